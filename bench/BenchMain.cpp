// The benchmark binary's entry: drawing and the window need a Qt application (offscreen without a
// display).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "qt/PlatformMessages.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    daz::QuietHarmlessPlatformNotices();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
