#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cipher/Exception.h"

// A sequence of bytes with a position: what the cipher reads from and writes to.
class TStream {
public:
    virtual ~TStream() = default;
    // Reads up to count bytes at the position and advances it; returns how many were read.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    // Writes count bytes at the position and advances it; returns how many were written.
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t position) = 0;
    virtual int64_t Size() const = 0;
    virtual void SetSize(int64_t size) = 0;
    // Says the stream is about to grow to size bytes, so it can make room once instead of step
    // by step. Changes neither the size nor the position; a stream may ignore it.
    virtual void Reserve(int64_t size) { (void)size; }
};

// A stream held in memory.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    explicit TMemoryStream(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Position() const override { return position_; }
    void SetPosition(int64_t position) override;
    int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
    void SetSize(int64_t size) override;
    void Reserve(int64_t size) override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::string ToString() const { return std::string(Text()); }
    // The content as text, without a copy; valid until the stream next changes.
    std::string_view Text() const
    {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }
    void Clear();
    // Replaces the content with the whole file; raises Exception "Cannot open file <path>".
    void LoadFromFile(const std::string& path);
    // Writes the whole content to the file; raises Exception "Cannot create file <path>".
    void SaveToFile(const std::string& path) const;

private:
    std::vector<uint8_t> bytes_;
    int64_t position_ = 0;
};

// A stream over a file on disk.
class TFileStream : public TStream {
public:
    enum Mode { fmOpenRead, fmCreate };
    // Raises Exception "Cannot open file <path>" (fmOpenRead) or "Cannot create file <path>".
    TFileStream(const std::string& path, Mode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    int64_t Size() const override;
    void SetSize(int64_t size) override;

private:
    int fd_ = -1;
};
