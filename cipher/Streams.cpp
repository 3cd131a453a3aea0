#include "cipher/Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- TMemoryStream ------------------------------------------------------------------------------

namespace {

// Makes room for size bytes at once. A large buffer is offered to the kernel for huge pages
// before it is first touched, so it is mapped in a few faults instead of one per 4 KiB page
// (which costs more than enciphering the bytes on a virtual machine).
void MakeRoom(std::vector<uint8_t>& bytes, size_t size)
{
    if (size <= bytes.capacity())
        return;
    bytes.reserve(size);
    constexpr uintptr_t Huge = uintptr_t(2) << 20;
    const auto start = reinterpret_cast<uintptr_t>(bytes.data());
    const uintptr_t first = (start + bytes.size() + Huge - 1) & ~(Huge - 1);
    const uintptr_t last = (start + bytes.capacity()) & ~(Huge - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    const int64_t size = Size();
    if (count <= 0 || position_ < 0 || position_ >= size)
        return 0;
    const int64_t n = std::min(count, size - position_);
    std::memcpy(buffer, bytes_.data() + position_, size_t(n));
    position_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0 || position_ < 0)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    const int64_t end = position_ + count;
    if (size_t(end) > bytes_.capacity())
        MakeRoom(bytes_, std::max(size_t(end), 2 * bytes_.capacity()));
    if (position_ > Size())
        bytes_.resize(size_t(position_));  // a gap left by a position beyond the end reads as zeros
    // What goes past the end is appended, so new room is filled once, with the bytes written.
    const int64_t inside = std::min(count, Size() - position_);
    if (inside > 0)
        std::memcpy(bytes_.data() + position_, bytes, size_t(inside));
    bytes_.insert(bytes_.end(), bytes + inside, bytes + count);
    position_ = end;
    return count;
}

void TMemoryStream::SetPosition(int64_t position)
{
    position_ = position;
}

void TMemoryStream::SetSize(int64_t size)
{
    if (size < 0)
        size = 0;
    MakeRoom(bytes_, size_t(size));
    bytes_.resize(size_t(size));
    if (position_ > size)
        position_ = size;
}

void TMemoryStream::Reserve(int64_t size)
{
    if (size > 0)
        MakeRoom(bytes_, size_t(size));
}

void TMemoryStream::Clear()
{
    bytes_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& path)
{
    TFileStream file(path, TFileStream::fmOpenRead);
    const int64_t size = file.Size();
    std::vector<uint8_t> bytes;
    MakeRoom(bytes, size_t(size > 0 ? size : 0));
    bytes.resize(size_t(size > 0 ? size : 0));
    // The read goes on to the end of the file; a file that has shrunk meanwhile gives less.
    bytes.resize(size_t(file.Read(bytes.data(), int64_t(bytes.size()))));
    bytes_ = std::move(bytes);
    position_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& path) const
{
    TFileStream file(path, TFileStream::fmCreate);
    const int64_t size = Size();
    if (file.Write(bytes_.data(), size) != size)
        throw Exception("Stream write error");
}

// ---- TFileStream --------------------------------------------------------------------------------

TFileStream::TFileStream(const std::string& path, Mode mode)
{
    const bool reading = mode == fmOpenRead;
    const int flags = reading ? O_RDONLY | O_CLOEXEC : O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC;
    const char* const failure = reading ? "Cannot open file " : "Cannot create file ";
    do
        fd_ = ::open(path.c_str(), flags, 0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        throw Exception(failure + path);
    // A folder opens for reading, but it is no file to read.
    struct stat st;
    if (reading && (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
        throw Exception(failure + path);
    }
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {

// Repeats a read or write call until count bytes are through, the file ends or an error other
// than an interruption comes; gives how many bytes went through.
template <class Byte, class Call>
int64_t Whole(Byte* buffer, int64_t count, Call call)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = call(buffer + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

}  // namespace

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    return Whole(static_cast<char*>(buffer), count,
                 [this](char* p, size_t n) { return ::read(fd_, p, n); });
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    return Whole(static_cast<const char*>(buffer), count,
                 [this](const char* p, size_t n) { return ::write(fd_, p, n); });
}

int64_t TFileStream::Position() const
{
    const off_t p = ::lseek(fd_, 0, SEEK_CUR);
    return p < 0 ? 0 : int64_t(p);
}

void TFileStream::SetPosition(int64_t position)
{
    ::lseek(fd_, off_t(position < 0 ? 0 : position), SEEK_SET);
}

int64_t TFileStream::Size() const
{
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        return 0;
    return int64_t(st.st_size);
}

void TFileStream::SetSize(int64_t size)
{
    if (::ftruncate(fd_, off_t(size < 0 ? 0 : size)) != 0)
        throw Exception("Stream write error");
    if (Position() > size)
        SetPosition(size);
}
