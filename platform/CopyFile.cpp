// The file copier.
#include "platform/CopyFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The event loop runs at most this often during a copy.
constexpr qint64 OdstepZdarzenMs = 10;

qint64 TerazMs()
{
    static QElapsedTimer zegar = [] {
        QElapsedTimer z;
        z.start();
        return z;
    }();
    return zegar.elapsed();
}

// A file descriptor closed when it goes out of scope.
class Deskryptor {
public:
    explicit Deskryptor(int fd) : fd_(fd) {}
    ~Deskryptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Deskryptor(const Deskryptor&) = delete;
    Deskryptor& operator=(const Deskryptor&) = delete;
    operator int() const { return fd_; }
    // Closes now; false when the close reports an error (a write that failed late).
    bool Zamknij()
    {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes all n bytes; false on an error.
bool ZapiszWszystko(int fd, const char* dane, qint64 n)
{
    while (n > 0) {
        const ssize_t zapisano = ::write(fd, dane, size_t(n));
        if (zapisano < 0 && errno == EINTR)
            continue;
        if (zapisano <= 0)
            return false;
        dane += zapisano;
        n -= zapisano;
    }
    return true;
}

}  // namespace

void TCopyFile::LetEventsRun()
{
    const qint64 teraz = TerazMs();
    if (teraz - lastEvents_ < OdstepZdarzenMs || !QCoreApplication::instance())
        return;
    lastEvents_ = teraz;
    QCoreApplication::processEvents();
}

void TCopyFile::Copy(const QString& source, const QString& destination)
{
    const QByteArray nazwaZrodla = QFile::encodeName(source);
    // Opened without waiting, so a named pipe is refused at once instead of holding the copy up.
    Deskryptor zrodlo(source.isEmpty() ? -1 : ::open(nazwaZrodla.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (zrodlo < 0 || ::fstat(zrodlo, &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError("Cannot open file " + source.toStdString());
    ::fcntl(zrodlo, F_SETFL, ::fcntl(zrodlo, F_GETFL) & ~O_NONBLOCK);

    const QByteArray nazwaCelu = QFile::encodeName(destination);
    struct stat stCel {};
    const bool celJest = !destination.isEmpty() && ::lstat(nazwaCelu.constData(), &stCel) == 0;
    if (celJest && S_ISREG(stCel.st_mode) && stCel.st_dev == st.st_dev && stCel.st_ino == st.st_ino) {
        if (OnProgress)
            OnProgress(qint64(st.st_size));
        return;
    }
    // Whatever has the name goes (a folder stays, and the copy then cannot be made): the copy is
    // a new file, so nothing that a link or a second name leads to is written.
    if (celJest && !S_ISDIR(stCel.st_mode))
        ::unlink(nazwaCelu.constData());
    Deskryptor cel(destination.isEmpty() ? -1
                                         : ::open(nazwaCelu.constData(),
                                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (cel < 0)
        throw EFCreateError("Cannot create file " + destination.toStdString());
    // From here a failure takes the unfinished copy away.
    struct Sprzatanie {
        const QByteArray& nazwa;
        bool gotowe = false;
        ~Sprzatanie()
        {
            if (!gotowe)
                ::unlink(nazwa.constData());
        }
    } sprzatanie{nazwaCelu};

    const qint64 blok = qMax<qint64>(BlockSize, 1);
    std::vector<char> bufor;
    bool wJadrze = true;  // copy_file_range while the file systems allow it, else read and write
    qint64 skopiowano = 0;
    for (;;) {
        LetEventsRun();
        ssize_t przeczytano = -1;
        if (wJadrze) {
            przeczytano = ::copy_file_range(zrodlo, nullptr, cel, nullptr, size_t(blok), 0);
            // Not between these file systems, or a failure: read and write from where it stopped,
            // which also tells a read error from a write error.
            if (przeczytano < 0 && errno != EINTR) {
                wJadrze = false;
                continue;
            }
        } else {
            if (bufor.empty())
                bufor.resize(size_t(blok));
            przeczytano = ::read(zrodlo, bufor.data(), bufor.size());
            if (przeczytano < 0 && errno != EINTR)
                throw Exception("Stream read error");
            if (przeczytano > 0 && !ZapiszWszystko(cel, bufor.data(), przeczytano))
                throw Exception("Stream write error");
        }
        if (przeczytano < 0)
            continue;  // interrupted: again
        if (przeczytano == 0)
            break;
        skopiowano += przeczytano;
        if (OnProgress)
            OnProgress(skopiowano);
    }
    if (skopiowano != qint64(st.st_size))
        throw EFChangedError(source.toStdString(), skopiowano, qint64(st.st_size));
    // The run permission of a program (and the rest of the mode) goes with the copy.
    ::fchmod(cel, st.st_mode & 07777);
    if (CopyDateTime) {
        const struct timespec czasy[2] = {{0, UTIME_NOW}, st.st_mtim};
        ::futimens(cel, czasy);
    }
    if (!cel.Zamknij())
        throw Exception("Stream write error");
    sprzatanie.gotowe = true;
}
