#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the fuzzing harnesses share. Each harness defines LLVMFuzzerTestOneInput (and, when it
// needs set-up, LLVMFuzzerInitialize); libFuzzer or the plain replay driver calls it.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Stops the run with the message when a property that every input must keep is broken: both
// libFuzzer and the replay driver report the abort as a failing input.
void FuzzCheck(bool ok, const char* what);

// The input as 8-bit text.
inline std::string_view FuzzText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Writes the bytes to a file of the given name inside a private folder of this process (made at
// the first call, removed at exit) and gives the file's path, for readers that take a path.
std::string FuzzFile(const std::string& name, const uint8_t* data, size_t size);

// The input as a file of one of several kinds: the first byte chooses the extension (its value
// modulo the number of extensions), the rest is written to "<stem>.<extension>" as FuzzFile does.
// The input must not be empty.
template <size_t N>
std::string FuzzKindFile(const char* stem, const char* const (&extensions)[N], const uint8_t* data,
                         size_t size)
{
    return FuzzFile(std::string(stem) + "." + extensions[data[0] % N], data + 1, size - 1);
}

// Sets up what the readers of pictures, sounds and skins need: windows on the offscreen
// platform and sound on SDL's dummy driver (unless the environment says otherwise), and one
// QApplication for the whole run.
void FuzzApplication();
