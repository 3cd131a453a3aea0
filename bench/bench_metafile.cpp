// Metafile pictures drawn by the helper program fabulant-metafile, one process a picture: what a
// stage picture costs from the loader's call to the decoded image.
//
// BM_HelperStart: the helper started on one byte that is no metafile: the cost every metafile
// pays before anything is drawn (process start, libraries, the application object).
// BM_Wmf/<width>, BM_Emf/<width>: a picture of a few filled shapes, width x (width * 3 / 4)
// pixels, through DecodeWmf and DecodeEmf.
// At the end: milliseconds a picture for a 640 x 480 picture of each kind against the aim (at
// most 250 ms, so that turning to a stage with a metafile stays quick).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <map>

#include "platform/Picture.h"

namespace {

void Put(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char(value >> (8 * i)));
}

// A placeable WMF of width x height pixels at 96 dpi: a background, a rectangle and an ellipse.
QByteArray Wmf(int width, int height)
{
    QByteArray records;
    auto record = [&records](quint16 function, std::initializer_list<int> params) {
        Put(records, quint32(3 + params.size()), 4);
        Put(records, function, 2);
        for (int p : params)
            Put(records, quint32(p), 2);
    };
    record(0x020B, {0, 0});                                    // window origin
    record(0x020C, {height, width});                           // window extent
    record(0x02FC, {0, 0x30, 0xA0, 0});                        // a solid brush
    record(0x012D, {0});                                       // select it
    record(0x041B, {height, width, 0, 0});                     // background
    record(0x02FC, {0, 0xC0, 0x20, 0});                        // a second brush
    record(0x012D, {1});
    record(0x041B, {height / 2, width / 2, height / 8, width / 8});
    record(0x0418, {height - 10, width - 10, height / 3, width / 3});  // ellipse
    record(0x0000, {});
    QByteArray wmf;
    Put(wmf, 0x9AC6CDD7, 4);
    Put(wmf, 0, 2);
    const quint16 frame[] = {0, 0, quint16(width), quint16(height), 96};
    for (quint16 v : frame)
        Put(wmf, v, 2);
    Put(wmf, 0, 4);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= quint16(uchar(wmf[i]) | uchar(wmf[i + 1]) << 8);
    Put(wmf, checksum, 2);
    Put(wmf, 1, 2);
    Put(wmf, 9, 2);
    Put(wmf, 0x300, 2);
    Put(wmf, quint32((18 + records.size()) / 2), 4);
    Put(wmf, 2, 2);
    Put(wmf, 8, 4);
    Put(wmf, 0, 2);
    return wmf + records;
}

// An EMF of width x height pixels (at 96 dpi): a background, a rectangle and an ellipse.
QByteArray Emf(int width, int height)
{
    QByteArray records;
    auto record = [&records](quint32 type, std::initializer_list<quint32> params) {
        Put(records, type, 4);
        Put(records, quint32(8 + 4 * params.size()), 4);
        for (quint32 p : params)
            Put(records, p, 4);
    };
    record(39, {1, 0, 0x00A03000, 0});  // a solid brush, object 1
    record(37, {1});                    // select it
    record(43, {0, 0, quint32(width - 1), quint32(height - 1)});
    record(39, {2, 0, 0x0020C000, 0});
    record(37, {2});
    record(43, {quint32(width / 8), quint32(height / 8), quint32(width / 2), quint32(height / 2)});
    record(42, {quint32(width / 3), quint32(height / 3), quint32(width - 10), quint32(height - 10)});
    record(14, {0, 16, 20});  // end of file
    QByteArray header;
    auto hundredths = [](int pixels) { return quint32(pixels * 2540 / 96); };
    Put(header, 1, 4);
    Put(header, 88, 4);
    for (quint32 v : {0u, 0u, quint32(width - 1), quint32(height - 1)})
        Put(header, v, 4);
    for (quint32 v : {0u, 0u, hundredths(width), hundredths(height)})
        Put(header, v, 4);
    Put(header, 0x464D4520, 4);
    Put(header, 0x10000, 4);
    Put(header, quint32(88 + records.size()), 4);
    Put(header, 9, 4);  // records
    Put(header, 3, 2);  // handles
    Put(header, 0, 2);
    Put(header, 0, 4);  // description
    Put(header, 0, 4);
    Put(header, 0, 4);  // palette
    for (quint32 v : {1024u, 768u, 270u, 203u})  // the reference device: pixels and millimetres
        Put(header, v, 4);
    return header + records;
}

std::map<std::string, double> MsAPicture;

void Measure(benchmark::State& state, const std::string& name, const QByteArray& bytes,
             QImage (*decode)(const QByteArray&), bool drawn)
{
    using Clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QImage image = decode(bytes);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (image.isNull() == drawn) {
            state.SkipWithError("the helper did not answer as expected");
            return;
        }
    }
    MsAPicture[name] = 1000 * seconds / double(state.iterations());
    state.counters["ms_a_picture"] = MsAPicture[name];
}

void BM_HelperStart(benchmark::State& state)
{
    Measure(state, "start", QByteArray("x"), DecodeWmf, false);
}
BENCHMARK(BM_HelperStart)->Unit(benchmark::kMillisecond);

void BM_Wmf(benchmark::State& state)
{
    const int width = int(state.range(0));
    Measure(state, "wmf " + std::to_string(width), Wmf(width, width * 3 / 4), DecodeWmf, true);
}
BENCHMARK(BM_Wmf)->Arg(320)->Arg(640)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_Emf(benchmark::State& state)
{
    const int width = int(state.range(0));
    Measure(state, "emf " + std::to_string(width), Emf(width, width * 3 / 4), DecodeEmf, true);
}
BENCHMARK(BM_Emf)->Arg(320)->Arg(640)->Arg(1600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    constexpr double aim = 250;
    for (const char* name : {"wmf 640", "emf 640"})
        if (MsAPicture.count(name))
            std::printf("A %s x 480 picture through the helper: %.0f ms (aim: at most %.0f ms, ratio %.2f)\n",
                        name, MsAPicture[name], aim, MsAPicture[name] / aim);
    if (MsAPicture.count("start"))
        std::printf("Of which the helper's start: %.0f ms\n", MsAPicture["start"]);
    return 0;
}
