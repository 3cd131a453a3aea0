// The file copier.
#include "platform/CopyFile.h"
#include "platform/Deskryptor.h"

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

// Opens the destination for a copy, never through a link: a regular file with no other name is
// emptied and written again (it is checked once open, so a name swapped meanwhile is not
// trusted); whatever else has the name (a symbolic or hard link, a pipe, a device) is taken away
// and a new file made (a folder stays, and the copy then cannot be made). jest: what lstat found
// at the name, null when nothing. Returns the descriptor, or -1; tryb gets the mode of a file
// written again, or -1 for a new one.
int OtworzCel(const QByteArray& nazwa, const struct stat* jest, int& tryb)
{
    tryb = -1;
    if (jest && S_ISREG(jest->st_mode) && jest->st_nlink == 1) {
        const int fd = ::open(nazwa.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat otwarty {};
        if (fd >= 0 && ::fstat(fd, &otwarty) == 0 && S_ISREG(otwarty.st_mode) && otwarty.st_nlink == 1 &&
            otwarty.st_dev == jest->st_dev && otwarty.st_ino == jest->st_ino && ::ftruncate(fd, 0) == 0) {
            tryb = int(otwarty.st_mode & 07777);
            return fd;
        }
        if (fd >= 0)
            ::close(fd);
    }
    if (jest && !S_ISDIR(jest->st_mode))
        ::unlink(nazwa.constData());
    return ::open(nazwa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

void TCopyFile::Copy(const QString& source, const QString& destination, const CopyLimits& limits)
{
    const QByteArray nazwaZrodla = QFile::encodeName(source);
    // Opened without waiting, so a named pipe is refused at once instead of holding the copy up.
    Deskryptor zrodlo(source.isEmpty() ? -1 : ::open(nazwaZrodla.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (zrodlo < 0 || ::fstat(zrodlo, &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError("Cannot open file " + source.toStdString());
    // (Reading a regular file never waits, so the flag may stay.)
    if (limits.Largest >= 0 && qint64(st.st_size) > limits.Largest)
        throw EFRefusedError("Refused file " + source.toStdString());
    if (limits.FirstBytes) {
        const std::optional<QByteArray> poczatek = CzytajPoczatek(zrodlo, qMin<qint64>(limits.FirstBytesCount, st.st_size));
        if (!poczatek)
            throw EFOpenError("Cannot open file " + source.toStdString());
        if (!limits.FirstBytes(*poczatek))
            throw EFRefusedError("Refused file " + source.toStdString());
    }

    const QByteArray nazwaCelu = QFile::encodeName(destination);
    struct stat stCel {};
    const bool celJest = !destination.isEmpty() && ::lstat(nazwaCelu.constData(), &stCel) == 0;
    if (celJest && S_ISREG(stCel.st_mode) && stCel.st_dev == st.st_dev && stCel.st_ino == st.st_ino) {
        if (OnProgress)
            OnProgress(qint64(st.st_size));
        return;
    }
    int trybKopii = -1;
    Deskryptor cel(destination.isEmpty() ? -1 : OtworzCel(nazwaCelu, celJest ? &stCel : nullptr, trybKopii));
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
    const qint64 rozmiar = qint64(st.st_size);
    for (;;) {
        LetEventsRun();
        if (skopiowano >= rozmiar) {
            // The whole size the source had: a byte more means it grew, and is not written.
            char nadmiar;
            ssize_t n;
            do
                n = ::read(zrodlo, &nadmiar, 1);
            while (n < 0 && errno == EINTR);
            if (n > 0)
                throw EFChangedError(source.toStdString(), skopiowano + n, rozmiar);
            if (n < 0)
                throw Exception("Stream read error");
            break;
        }
        // No block reaches past the size the source had when it was opened.
        const qint64 tenBlok = qMin(blok, rozmiar - skopiowano);
        ssize_t przeczytano = -1;
        if (wJadrze) {
            przeczytano = ::copy_file_range(zrodlo, nullptr, cel, nullptr, size_t(tenBlok), 0);
            // Not between these file systems, or a failure: read and write from where it stopped,
            // which also tells a read error from a write error.
            if (przeczytano < 0 && errno != EINTR) {
                wJadrze = false;
                continue;
            }
        } else {
            if (bufor.empty())
                bufor.resize(size_t(blok));
            przeczytano = ::read(zrodlo, bufor.data(), size_t(tenBlok));
            if (przeczytano < 0 && errno != EINTR)
                throw Exception("Stream read error");
            if (przeczytano > 0 && !ZapiszCalosc(cel, bufor.data(), przeczytano))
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
    if (skopiowano != rozmiar)
        throw EFChangedError(source.toStdString(), skopiowano, rozmiar);
    // The run permission of a program (and the rest of the mode) goes with the copy.
    if (trybKopii != int(st.st_mode & 07777))
        ::fchmod(cel, st.st_mode & 07777);
    if (CopyDateTime) {
        const struct timespec czasy[2] = {{0, UTIME_NOW}, st.st_mtim};
        ::futimens(cel, czasy);
    }
    if (!cel.Zamknij())
        throw Exception("Stream write error");
    sprzatanie.gotowe = true;
}
