// Start to first paint of the main window: creating it (all start-up steps, with a full
// settings store in a file) until its editor has painted once.

#include "FullStore.h"
#include "QtBench.h"
#include "app/QtDesktop.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "platform/FileRegistry.h"
#include "platform/qt/QtPrompter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Times the main window's way to its first paint twice over: inside this process, and across a
// freshly spawned one. main settles the role first: with "--child" and its three values it runs
// one start and prints the elapsed nanoseconds, otherwise it records its own path in selfPath and
// runs the benchmarks. The process benchmark spawns that path and reads the child's figure from a
// pipe, so selfPath must be set before the benchmarks run.
extern char** environ;

namespace {

using vt::bench::PaintWatch;

void BM_StartToFirstPaint(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string storePath = dir.path().toStdString() + "/registry.reg";
    {
        // The block ends this registry's life before an iteration opens the same path.
        vt::FileRegistry registry(storePath);
        vt::FillFullStore(registry);
    }
    vt::QtPrompter prompter;
    vt::QtDesktop desktop;
    for (auto _ : state) {
        vt::FileRegistry registry(storePath);
        PaintWatch watch;
        QElapsedTimer timer;
        // Opening the store lies outside this measurement; the child process has it inside its
        // own.
        timer.start();
        vt::TfrmMain window(desktop.context(registry, prompter, dir.path().toStdString() + "/"));
        // Installed before show(), so that the first paint can't slip past the watch. The window
        // must have a "reCode" child, as the pointer is used unchecked.
        window.findChild<QWidget*>("reCode")->installEventFilter(&watch);
        window.show();
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        window.hide();
    }
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The monotonic clock is shared by the processes of one running system, so a child can subtract
// its parent's reading. 12 s and 5 ns give 12000000005.
std::int64_t monotonicNs()
{
    timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::string selfPath;

// The whole way of a real start: a new process, its libraries, the application object, the
// fonts, the window and its first paint. The child prints the nanoseconds since the parent
// started it.
void BM_ProcessStartToFirstPaint(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string storePath = dir.path().toStdString() + "/registry.reg";
    {
        vt::FileRegistry registry(storePath);
        vt::FillFullStore(registry);
    }
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const std::string started = std::to_string(monotonicNs());
        const std::string folder = dir.path().toStdString() + "/";
        // With the closing null left out these are five arguments, the count main demands of a
        // child.
        const char* args[] = {selfPath.c_str(), "--child", started.c_str(), storePath.c_str(), folder.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, so its printf reaches the
        // parent.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, selfPath.c_str(), &actions, nullptr, const_cast<char**>(args), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        char buffer[64] = {};
        // Waits for the child's line. The parent's write end is closed by now, so a child that
        // ends silently gives 0 instead of a endless wait. The byte held back keeps the buffer
        // terminated for strtod.
        const ssize_t n = rc == 0 ? ::read(out[0], buffer, sizeof buffer - 1) : -1;
        ::close(out[0]);
        int status = 0;
        if (rc == 0)
            ::waitpid(pid, &status, 0);
        if (n <= 0) {
            state.SkipWithError("child gave no time");
            return;
        }
        // Manual time is in seconds: 250000000 ns become 0.25.
        state.SetIterationTime(std::strtod(buffer, nullptr) / 1e9);
    }
}
BENCHMARK(BM_ProcessStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int runChild(int argc, char** argv)
{
    const std::int64_t started = std::strtoll(argv[2], nullptr, 10);
    QApplication app(argc, argv);
    vt::FileRegistry registry(argv[3]);
    vt::QtPrompter prompter;
    vt::QtDesktop desktop;
    PaintWatch watch;
    vt::TfrmMain window(desktop.context(registry, prompter, argv[4]));
    window.findChild<QWidget*>("reCode")->installEventFilter(&watch);
    window.show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%lld\n", static_cast<long long>(monotonicNs() - started));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before any QApplication exists, and passed on to the children through environ.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    char path[4096] = {};
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t len = ::readlink("/proc/self/exe", path, sizeof path - 1);
    selfPath = len > 0 ? std::string(path, std::size_t(len)) : std::string(argv[0]);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
