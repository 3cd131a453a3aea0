// Reading a medium from a regular file of a bounded size, without ever blocking in open().
#include "platform/OdczytMedium.h"
#include "platform/Deskryptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ZwyklyWGranicy(const struct stat& info, qint64 largest)
{
    return S_ISREG(info.st_mode) && info.st_size >= 0 && info.st_size <= largest;
}

// The file at path opened for reading, or -1. A path that is no regular file of at most
// `largest` bytes is never opened (opening a pipe waits for a writer, opening a device may do
// anything); O_NONBLOCK keeps the open from waiting should the path change in between, and the
// open file itself is then checked, so what is read is the file that was checked.
int OtworzMedium(const QString& path, qint64 largest, struct stat& info)
{
    if (path.isEmpty())
        return -1;
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) != 0 || !ZwyklyWGranicy(info, largest))
        return -1;
    int fd;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !ZwyklyWGranicy(info, largest)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

namespace {

// Reads the whole file at path into a buffer of type Bufor (QByteArray or DuzyTekst), with room
// for an eighth of the file more after it when zZapasem.
template <class Bufor>
std::optional<Bufor> CzytajDo(const QString& path, qint64 largest, bool zZapasem = false)
{
    struct stat info {};
    const Deskryptor file(OtworzMedium(path, largest, info));
    if (file.fd() < 0)
        return std::nullopt;
    // Room for the size the file has now and one byte more, which shows a file grown meanwhile.
    Bufor bytes;
    if (zZapasem)
        bytes.reserve(static_cast<decltype(bytes.size())>(info.st_size + 1 + info.st_size / 8));
    bytes.resize(static_cast<decltype(bytes.size())>(info.st_size + 1));
    qint64 got = 0;
    for (;;) {
        if (got == qint64(bytes.size())) {
            if (got > largest)
                return std::nullopt;
            bytes.resize(static_cast<decltype(bytes.size())>(std::min<qint64>(largest + 1, got * 2 + 4096)));
        }
        const ssize_t n = ::read(file.fd(), bytes.data() + got, size_t(qint64(bytes.size()) - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    if (got > largest)
        return std::nullopt;
    bytes.resize(static_cast<decltype(bytes.size())>(got));
    return bytes;
}

}  // namespace

std::optional<QByteArray> CzytajMedium(const QString& path, qint64 largest)
{
    return CzytajDo<QByteArray>(path, largest);
}

std::optional<DuzyTekst> CzytajMediumDoTekstu(const QString& path, qint64 largest)
{
    // A text read to be edited grows: room for an eighth more keeps its first edits from moving
    // all of it.
    return CzytajDo<DuzyTekst>(path, largest, true);
}

bool MediumDoOdczytu(const QString& path, qint64 largest)
{
    struct stat info {};
    const Deskryptor file(OtworzMedium(path, largest, info));
    return file.fd() >= 0;
}

std::optional<QByteArray> CzytajPoczatekMedium(const QString& path, qint64 largest, qint64 count)
{
    struct stat info {};
    const Deskryptor file(OtworzMedium(path, largest, info));
    if (file.fd() < 0)
        return std::nullopt;
    return CzytajPoczatek(file.fd(), std::min<qint64>(count, info.st_size));
}
