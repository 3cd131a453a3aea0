// An open file descriptor owned by one scope, writing a whole buffer to one and reading the first
// bytes of one.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

#include <cerrno>
#include <unistd.h>

class Deskryptor {
public:
    explicit Deskryptor(int fd = -1) : fd_(fd) {}
    ~Deskryptor() { Zamknij(); }
    Deskryptor(const Deskryptor&) = delete;
    Deskryptor& operator=(const Deskryptor&) = delete;
    int fd() const { return fd_; }
    operator int() const { return fd_; }
    // Closes what is held and holds fd instead.
    void Ustaw(int fd)
    {
        Zamknij();
        fd_ = fd;
    }
    // Closes now; false when the close reports an error (a write that failed late).
    bool Zamknij()
    {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

// Writes all n bytes, going on after an interrupted write; false on an error (a full disk, a
// file-size limit, which is EFBIG once SIGXFSZ is ignored, a failing device).
inline bool ZapiszCalosc(int fd, const char* data, qint64 n)
{
    while (n > 0) {
        const ssize_t zapisano = ::write(fd, data, size_t(n));
        if (zapisano < 0 && errno == EINTR)
            continue;
        if (zapisano <= 0)
            return false;
        data += zapisano;
        n -= zapisano;
    }
    return true;
}

// The first n bytes of the file fd (fewer when it is shorter), read from its start whatever its
// position; nothing on a read error.
inline std::optional<QByteArray> CzytajPoczatek(int fd, qint64 n)
{
    QByteArray bajty(qsizetype(qMax<qint64>(n, 0)), '\0');
    qsizetype mam = 0;
    while (mam < bajty.size()) {
        const ssize_t przeczytano = ::pread(fd, bajty.data() + mam, size_t(bajty.size() - mam), off_t(mam));
        if (przeczytano < 0 && errno == EINTR)
            continue;
        if (przeczytano < 0)
            return std::nullopt;
        if (przeczytano == 0)
            break;
        mam += przeczytano;
    }
    bajty.resize(mam);
    return bajty;
}
