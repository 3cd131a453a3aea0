// fabulant-metafile: renders one Windows or enhanced metafile read from its standard input and
// writes the picture to its standard output (the answer of platform/PictureMetafile.h). The
// picture loader starts it once a picture, so a metafile that crashes its library, keeps it busy
// or asks for gigabytes ends only this process. It limits its own processor time and memory
// before it reads anything.

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/resource.h>

#include "tools/metafile/Metafile.h"

namespace {

// Processor seconds before the system ends the process (SIGXCPU, then SIGKILL a second later).
constexpr rlim_t ProcessorSeconds = 4;
// Address space for the program and its libraries; each copy of the picture the renderers make
// (at most three at once) adds the picture's own bytes.
constexpr rlim_t ProgramMemory = rlim_t(1) << 30;
constexpr rlim_t LargestPictureWithoutLimit = rlim_t(32767) * 32767 * 4;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

void Limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit limit{soft, hard};
    setrlimit(resource, &limit);
}

void LimitResources(qint64 largest)
{
    Limit(RLIMIT_CPU, ProcessorSeconds, ProcessorSeconds + 1);
    // A crash leaves no core file behind.
    Limit(RLIMIT_CORE, 0, 0);
    // AddressSanitizer reserves terabytes of address space up front: no address limit under it.
    if (!AddressSanitizer) {
        const rlim_t picture = largest > 0 ? rlim_t(largest) : LargestPictureWithoutLimit;
        const rlim_t memory = ProgramMemory + 3 * picture;
        Limit(RLIMIT_AS, memory, memory);
    }
}

QByteArray ReadAll(std::FILE* in)
{
    QByteArray bytes;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

bool WriteAnswer(const QImage& image, std::FILE* out)
{
    const QByteArray start = MetafileAnswerStart(quint32(image.width()), quint32(image.height()));
    if (std::fwrite(start.constData(), 1, size_t(start.size()), out) != size_t(start.size()))
        return false;
    const size_t row = size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        if (std::fwrite(image.constScanLine(y), 1, row, out) != row)
            return false;
    return std::fflush(out) == 0;
}

int Usage()
{
    std::fputs("usage: fabulant-metafile wmf|emf <largest picture in bytes>\n"
               "Renders the metafile on standard input; writes the picture to standard output.\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Usage();
    const bool wmf = std::strcmp(argv[1], "wmf") == 0;
    if (!wmf && std::strcmp(argv[1], "emf") != 0)
        return Usage();
    char* end = nullptr;
    const long long largest = std::strtoll(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || largest < 0)
        return Usage();
    LimitResources(largest);

    // Text in an enhanced metafile is drawn by Qt, which needs an application for its fonts;
    // libwmf draws its own (and a WMF is drawn sooner without starting one).
    std::unique_ptr<QGuiApplication> application;
    int qtArgc = 1;
    if (!wmf) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(qtArgc, argv);
    }

    const QByteArray bytes = ReadAll(stdin);
    if (std::ferror(stdin))
        return 1;
    const QImage image = wmf ? RenderWmf(bytes, largest) : RenderEmf(bytes, largest);
    if (image.isNull())
        return 1;
    // The answer goes out in large writes: the picture can be megabytes.
    static char outBuffer[1 << 20];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    return WriteAnswer(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), stdout) ? 0 : 1;
}
