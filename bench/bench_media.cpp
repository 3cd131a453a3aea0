// The pace of an animation whose frames take long to draw: a GIF of two frames without delays on
// a canvas of 1028 x 14648 pixels (60 MB a frame), played by the movie LoadAnimation makes.
//
// BM_LargeCanvasPace: the event loop runs while the movie plays; each iteration lasts until the
// next frame is shown. Counters: frames_per_s, and cpu_share, the processor time the program took
// as a fraction of the time that passed (the aim: about 0.25, as each frame then pauses three
// times as long as it took to draw, where QMovie alone drew the next frame at once).
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QMovie>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/PictureAnimation.h"

namespace {

double OstatniUdzial = -1;

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void BM_LargeCanvasPace(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::unique_ptr<QMovie> movie =
        LoadAnimation(QStringLiteral(FABULANT_SOURCE_DIR "/tests/platform/data/pictures/no_delays_tall_canvas.gif"));
    QEventLoop loop;
    QObject::connect(movie.get(), &QMovie::frameChanged, &loop, &QEventLoop::quit);
    movie->start();
    const double cpu0 = ProcessorSeconds();
    const auto t0 = Clock::now();
    for (auto _ : state)
        loop.exec();
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    movie->stop();
    state.counters["frames_per_s"] = double(state.iterations()) / wall;
    OstatniUdzial = (ProcessorSeconds() - cpu0) / wall;
    state.counters["cpu_share"] = OstatniUdzial;
}
BENCHMARK(BM_LargeCanvasPace)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

}  // namespace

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
    if (OstatniUdzial >= 0)
        std::printf("An animation on a large canvas took %.0f%% of a processor "
                    "(aim: about 25%%, each frame pausing three times its drawing)\n",
                    100 * OstatniUdzial);
    return 0;
}
