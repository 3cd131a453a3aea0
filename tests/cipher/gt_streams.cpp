/*
 * Exercises the in-memory and file-backed streams: reading and writing at the position, seeking
 * past the end, resizing, reserving room, and saving or loading files. ReadAt turns a Read into
 * the bytes it actually delivered. Failure turns a thrown Exception into its message, so error
 * texts compare as plain strings. The file tests work in a TempDir that is removed when it leaves
 * scope.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "cipher/Streams.h"
#include "support/CipherTestSupport.h"

namespace {

// Reads up to count bytes and keeps only as many as Read reported, so a read at or past the end
// yields an empty string rather than zeros.
std::string ReadAt(TStream& s, int64_t count)
{
    std::string out(size_t(count), '\0');
    out.resize(size_t(s.Read(out.data(), count)));
    return out;
}

// Returns the Exception message that f throws, or an empty string when f returns normally, so
// comparing with an expected message also fails when nothing is thrown; exceptions of other types
// pass through.
template <class F>
std::string Failure(F&& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

TEST(MemoryStream, ReadsWritesAndGrows)
{
    TMemoryStream s(std::string("abcdef"));
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.Size(), 6);
    // Six bytes read four at a time: the second read gets the two left, the third gets none.
    EXPECT_EQ(ReadAt(s, 4), "abcd");
    EXPECT_EQ(ReadAt(s, 4), "ef");
    EXPECT_EQ(ReadAt(s, 4), "");
    EXPECT_EQ(s.Position(), 6);

    s.SetPosition(4);
    EXPECT_EQ(s.Write("XYZ", 3), 3);  // overwrites two bytes, appends one
    EXPECT_EQ(s.ToString(), "abcdXYZ");
    EXPECT_EQ(s.Position(), 7);

    s.SetPosition(9);  // beyond the end: the gap reads as zeros
    // The size is still 7 here, so a read from position 9 delivers nothing.
    EXPECT_EQ(ReadAt(s, 1), "");
    s.Write("!", 1);
    EXPECT_EQ(s.ToString(), std::string("abcdXYZ\0\0!", 10));

    EXPECT_EQ(s.Write("", 0), 0);
    EXPECT_EQ(s.Read(nullptr, 0), 0);
    // A negative position makes writes return 0 and reads deliver nothing, and the size stays at
    // 10.
    s.SetPosition(-1);
    EXPECT_EQ(s.Write("x", 1), 0);
    EXPECT_EQ(ReadAt(s, 1), "");
    EXPECT_EQ(s.Size(), 10);
}

TEST(MemoryStream, SizeClearAndConstruction)
{
    TMemoryStream s(std::vector<uint8_t>{1, 2, 3, 4, 5});
    s.SetPosition(5);
    // Shrinking below the position pulls it back to the new end, 5 becoming 2; growing afterwards
    // pads with zeros and leaves it there.
    s.SetSize(2);
    EXPECT_EQ(s.Position(), 2);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1, 2}));
    s.SetSize(4);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1, 2, 0, 0}));
    EXPECT_EQ(s.Position(), 2);
    s.Clear();
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);

    const std::string withZero("a\0b", 3);
    EXPECT_EQ(TMemoryStream(withZero).Size(), 3);
    EXPECT_EQ(TMemoryStream(withZero).ToString(), withZero);
}

// Room made ahead changes nothing a reader sees, and writes within it never move the bytes.
// Large streams (past the size where the room is offered huge pages) keep every byte.
TEST(MemoryStream, ReserveMakesRoomAhead)
{
    TMemoryStream s(std::string("abc"));
    s.SetPosition(1);
    s.Reserve(6 << 20);
    EXPECT_EQ(s.Size(), 3);
    EXPECT_EQ(s.Position(), 1);
    EXPECT_EQ(s.Text(), "abc");
    // Text and Bytes look at the same storage, so the pointer taken next tracks the buffer itself.
    EXPECT_EQ(static_cast<const void*>(s.Text().data()), s.Bytes().data());
    const uint8_t* room = s.Bytes().data();

    std::string expected = "a";
    char chunk[4096];
    // Writes 4096-byte chunks of one letter each, cycling A to Z, from position 1, so the first
    // chunk overwrites bc; the loop stops at 5 MiB, inside the 6 MiB reserved, so the buffer must
    // not have moved.
    for (int n = 0; expected.size() < (5u << 20); ++n) {
        std::memset(chunk, 'A' + n % 26, sizeof chunk);
        s.Write(chunk, sizeof chunk);
        expected.append(chunk, sizeof chunk);
    }
    EXPECT_EQ(s.Bytes().data(), room);
    s.SetPosition(s.Size() + 3);
    s.Write("!", 1);
    expected += std::string(3, '\0') + "!";
    // EXPECT_TRUE keeps gtest from printing two strings of over 5 MiB when they differ.
    EXPECT_TRUE(s.Text() == expected);
    s.Reserve(10);  // less than there is: nothing changes
    EXPECT_TRUE(s.Text() == expected);
}

TEST(MemoryStream, FilesRoundTripAndReportTheirErrors)
{
    TempDir dir;
    const std::string bytes("\x00\x01\xFFtext\r\n", 9);
    TMemoryStream s(bytes);
    s.SaveToFile(dir.Path("f.bin"));
    TMemoryStream loaded(std::string("old"));
    loaded.SetPosition(2);
    // Loading replaces the old three bytes entirely and resets the position to 0 from 2.
    loaded.LoadFromFile(dir.Path("f.bin"));
    EXPECT_EQ(loaded.ToString(), bytes);
    EXPECT_EQ(loaded.Position(), 0);

    TMemoryStream empty;
    empty.SaveToFile(dir.Path("f.bin"));
    loaded.LoadFromFile(dir.Path("f.bin"));
    EXPECT_EQ(loaded.Size(), 0);

    const std::string missing = dir.Path("missing.bin");
    EXPECT_EQ(Failure([&] { loaded.LoadFromFile(missing); }), "Cannot open file " + missing);
    // An empty name gives the folder's own path, which cannot be opened as a file.
    EXPECT_EQ(Failure([&] { loaded.LoadFromFile(dir.Path("")); }), "Cannot open file " + dir.Path(""));
    const std::string badFolder = dir.Path("none/f.bin");
    EXPECT_EQ(Failure([&] { s.SaveToFile(badFolder); }), "Cannot create file " + badFolder);
}

TEST(FileStream, ReadWriteSeekAndSize)
{
    TempDir dir;
    const std::string path = dir.Path("data");
    {
        // The old content is written first so that the emptying done by fmCreate can be seen.
        std::ofstream(path) << "previous content";
        TFileStream out(path, TFileStream::fmCreate);  // empties the file
        EXPECT_EQ(out.Size(), 0);
        EXPECT_EQ(out.Write("hello world", 11), 11);
        EXPECT_EQ(out.Position(), 11);
        out.SetPosition(6);
        out.Write("W", 1);
        EXPECT_EQ(out.Size(), 11);
        // Truncating to 8 keeps the position at 7, inside the new size; the file now holds hello
        // Wo.
        out.SetSize(8);
        EXPECT_EQ(out.Position(), 7);
        EXPECT_EQ(out.Size(), 8);
    }
    TFileStream in(path, TFileStream::fmOpenRead);
    EXPECT_EQ(in.Size(), 8);
    EXPECT_EQ(ReadAt(in, 5), "hello");
    EXPECT_EQ(in.Position(), 5);
    EXPECT_EQ(ReadAt(in, 10), " Wo");
    EXPECT_EQ(ReadAt(in, 10), "");
    in.SetPosition(1);
    EXPECT_EQ(ReadAt(in, 3), "ell");
    EXPECT_EQ(in.Write("x", 1), 0);  // opened for reading only
}

TEST(FileStream, OpeningFailures)
{
    TempDir dir;
    const std::string missing = dir.Path("missing");
    EXPECT_EQ(Failure([&] { TFileStream s(missing, TFileStream::fmOpenRead); }),
              "Cannot open file " + missing);
    const std::string folder = dir.Path("folder");
    mkdir(folder.c_str(), 0755);
    EXPECT_EQ(Failure([&] { TFileStream s(folder, TFileStream::fmOpenRead); }),
              "Cannot open file " + folder);
    EXPECT_EQ(Failure([&] { TFileStream s(folder, TFileStream::fmCreate); }),
              "Cannot create file " + folder);
}

}  // namespace
