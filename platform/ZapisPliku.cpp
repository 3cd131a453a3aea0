// Writing a whole file through a temporary file and a rename.
#include "platform/ZapisPliku.h"
#include "platform/Deskryptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- Signals that would end the program while a temporary file has a name

// The signals whose default action ends the program and which a user or the system sends to end
// it. While a write is between creating its temporary file and renaming it, such a signal is held
// back and acted on once the temporary file is gone, so it never stays behind.
constexpr int Konczace[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                            SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR};
volatile std::sig_atomic_t odlozony = 0;

void Odloz(int sygnal)
{
    odlozony = sygnal;
}

// Holds the ending signals back for its life (only those the program leaves at their default
// action; a program's own handler or an ignored signal stays as it is), then acts on one that
// came meanwhile as it would have.
class WstrzymaneSygnaly {
public:
    WstrzymaneSygnaly()
    {
        odlozony = 0;
        struct sigaction odkladanie {};
        odkladanie.sa_handler = Odloz;
        sigemptyset(&odkladanie.sa_mask);
        for (size_t i = 0; i < std::size(Konczace); ++i) {
            struct sigaction stara {};
            sigaction(Konczace[i], nullptr, &stara);
            zmieniony_[i] = stara.sa_handler == SIG_DFL && !(stara.sa_flags & SA_SIGINFO);
            if (zmieniony_[i])
                sigaction(Konczace[i], &odkladanie, nullptr);
        }
    }
    ~WstrzymaneSygnaly()
    {
        struct sigaction domyslna {};
        domyslna.sa_handler = SIG_DFL;
        sigemptyset(&domyslna.sa_mask);
        for (size_t i = 0; i < std::size(Konczace); ++i)
            if (zmieniony_[i])
                sigaction(Konczace[i], &domyslna, nullptr);
        if (const int sygnal = odlozony) {
            odlozony = 0;
            std::raise(sygnal);
        }
    }
    WstrzymaneSygnaly(const WstrzymaneSygnaly&) = delete;
    WstrzymaneSygnaly& operator=(const WstrzymaneSygnaly&) = delete;

private:
    bool zmieniony_[std::size(Konczace)] = {};
};

// One write at a time: the held-back signals are the process's.
std::mutex jedenZapis;

// ---- Files

bool ZapiszWszystko(int fd, QByteArrayView bytes)
{
    if (!ZapiszCalosc(fd, bytes.data(), bytes.size()))
        return false;
    // Down to the disk before the name moves: a crash right after the rename keeps the content.
    // A file system that cannot sync (EINVAL) has nothing more to do.
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// The file that path names, its links followed (a link keeps leading to the file it led to).
QString Cel(const QString& path)
{
    QString cel = path;
    for (int glebokosc = 0; glebokosc < 40; ++glebokosc) {
        const QFileInfo info(cel);
        if (!info.isSymLink())
            break;
        cel = info.symLinkTarget();
    }
    return cel;
}

// A new name beside the target for the new content: the target's name, a dot and six random
// letters or digits.
QByteArray NazwaTymczasowa(const QByteArray& cel)
{
    static const char znaki[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray nazwa = cel + '.';
    for (int i = 0; i < 6; ++i)
        nazwa += znaki[QRandomGenerator::system()->bounded(int(sizeof znaki - 1))];
    return nazwa;
}

// Moves the finished temporary file over the target; on failure the temporary file goes.
bool Zamien(const QByteArray& tymczasowa, const QByteArray& cel)
{
    if (::rename(tymczasowa.constData(), cel.constData()) == 0)
        return true;
    ::unlink(tymczasowa.constData());
    return false;
}

struct Stary {
    bool jest = false;
    mode_t prawa = 0;
};

// The content in a file without a name in the target's folder, which then gets the target's name:
// at once when no file has it, otherwise a temporary name for the moment of the rename. Nothing
// with a name exists while the content is written. Returns false with `wykonalny` false when the
// file system or the system offers no such file, and nothing has been done.
bool ZapiszBezNazwy(const QByteArray& folder, const QByteArray& cel, const Stary& stary,
                    QByteArrayView bytes, bool& wykonalny)
{
    wykonalny = false;
#ifdef O_TMPFILE
    if (ZapisPlikuProby::BezNienazwanego)
        return false;
    Deskryptor plik(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, stary.jest ? 0600 : 0666));
    if (plik.fd() < 0)
        return false;
    const QByteArray zrodlo = "/proc/self/fd/" + QByteArray::number(plik.fd());
    struct stat proc {};
    if (::stat(zrodlo.constData(), &proc) != 0)
        return false;  // no /proc: the file could never get a name
    wykonalny = true;
    if (stary.jest && ::fchmod(plik.fd(), stary.prawa) != 0)
        return false;
    if (!ZapiszWszystko(plik.fd(), bytes))
        return false;
    if (ZapisPlikuProby::PrzedZamiana)
        ZapisPlikuProby::PrzedZamiana();
    auto nazwij = [&](const QByteArray& nazwa) {
        return ::linkat(AT_FDCWD, zrodlo.constData(), AT_FDCWD, nazwa.constData(), AT_SYMLINK_FOLLOW) == 0;
    };
    bool nazwany = !stary.jest && nazwij(cel);
    if (!nazwany) {
        if (!stary.jest && errno != EEXIST)
            return false;
        // linkat never replaces a file: a temporary name for the moment between it and the rename.
        QByteArray tymczasowa;
        do
            tymczasowa = NazwaTymczasowa(cel);
        while (!(nazwany = nazwij(tymczasowa)) && errno == EEXIST);
        if (!nazwany)
            return false;
        if (!Zamien(tymczasowa, cel))
            return false;
    }
    return plik.Zamknij();
#else
    (void)folder, (void)cel, (void)stary, (void)bytes;
    return false;
#endif
}

// The content in a named temporary file beside the target, renamed over it.
bool ZapiszZNazwa(const QByteArray& cel, const Stary& stary, QByteArrayView bytes)
{
    QByteArray tymczasowa;
    Deskryptor plik;
    do {
        tymczasowa = NazwaTymczasowa(cel);
        plik.Ustaw(::open(tymczasowa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          stary.jest ? 0600 : 0666));
    } while (plik.fd() < 0 && errno == EEXIST);
    if (plik.fd() < 0)
        return false;
    const bool zapisany = (!stary.jest || ::fchmod(plik.fd(), stary.prawa) == 0) &&
                          ZapiszWszystko(plik.fd(), bytes);
    if (zapisany && ZapisPlikuProby::PrzedZamiana)
        ZapisPlikuProby::PrzedZamiana();
    if (!plik.Zamknij() || !zapisany) {
        ::unlink(tymczasowa.constData());
        return false;
    }
    return Zamien(tymczasowa, cel);
}

}  // namespace

bool ZapiszPlikAtomowo(const QString& path, QByteArrayView bytes)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(Cel(path));
    const QByteArray cel = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    Stary stary;
    struct stat st {};
    if (::stat(cel.constData(), &st) == 0) {
        // Only a file this user may write is replaced, and it keeps its rights.
        if (S_ISDIR(st.st_mode) || ::access(cel.constData(), W_OK) != 0)
            return false;
        stary = {true, mode_t(st.st_mode & 0777)};
    }
    const std::lock_guard jeden(jedenZapis);
    const WstrzymaneSygnaly wstrzymane;
    bool wykonalny = false;
    if (ZapiszBezNazwy(folder, cel, stary, bytes, wykonalny))
        return true;
    return !wykonalny && ZapiszZNazwa(cel, stary, bytes);
}
