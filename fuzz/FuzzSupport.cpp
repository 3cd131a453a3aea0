/*
 * Shared helpers for the fuzz harnesses. FuzzCheck aborts when a property breaks. FuzzFile writes
 * inputs into one temporary folder; a function-local static creates it on the first call and its
 * destructor removes it at exit. FuzzApplication creates a single QApplication on offscreen video
 * and dummy sound drivers.
 */
#include "fuzz/FuzzSupport.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "cipher/Exception.h"

void FuzzCheck(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

namespace {

struct Folder {
    std::filesystem::path path;
    Folder()
    {
        const char* base = std::getenv("TMPDIR");
        // TMPDIR is used when it is set and not empty, else /tmp. mkdtemp creates the folder and
        // replaces the XXXXXX in place, so pattern becomes its real path.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fabulant-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw Exception("Cannot create folder " + pattern);
        path = pattern;
    }
    ~Folder()
    {
        std::error_code ignored;
        // The error_code overload keeps a removal failure at exit from throwing.
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

std::string FuzzFile(const std::string& name, const uint8_t* data, size_t size)
{
    static const Folder folder;
    const std::filesystem::path path = folder.path / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // The stream is closed before it is checked, so a failed final flush also fails the check.
    out.close();
    FuzzCheck(bool(out), "the input could not be written to the fuzzing folder");
    return path.string();
}

void FuzzApplication()
{
    if (QApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // These are static because QApplication keeps argc and argv, which must outlive it.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static const auto app = std::make_unique<QApplication>(argc, argv);
}
