// The main of every benchmark program: private folders, so no benchmark touches the user's notes
// or preferences, and an offscreen application for timers, fonts and text layout (with widgets for
// the benchmarks of views).
#ifdef NIMBRAL_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("NIMBRAL_DATA", (home.path() + QStringLiteral("/nimbral")).toUtf8());
    qputenv("NIMBRAL_CLOUD", (home.path() + QStringLiteral("/no-cloud")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
