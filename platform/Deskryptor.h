// An open file descriptor owned by one scope, and writing a whole buffer to one.
#pragma once

#include <QtGlobal>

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
