#include "cli/GuiApp.h"

#include <QGuiApplication>
#include <cstdlib>

#include "qt/PlatformMessages.h"

namespace daz::cli {

void EnsureGuiApplication() {
    if (QGuiApplication::instance())
        return;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#if defined(__linux__)
    if ((!platform || !*platform) && !display)
        qputenv("QT_QPA_PLATFORM", "offscreen");
#else
    (void)platform;
    (void)display;
#endif
    QuietHarmlessPlatformNotices();
    static int argc = 1;
    static char name[] = "daz-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace daz::cli
