#include "qt/PlatformMessages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace daz {

namespace {

QtMessageHandler previousHandler = nullptr;

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && IsHarmlessPlatformNotice(message.toStdString()))
        return;
    if (previousHandler) {
        previousHandler(type, context, message);
        return;
    }
    const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
}

}  // namespace

bool IsHarmlessPlatformNotice(std::string_view message) {
    // The offscreen platform (screenshots, tests) says so for every window feature it lacks.
    return message.rfind("QStandardPaths: XDG_RUNTIME_DIR not set", 0) == 0 ||
           message.rfind("This plugin does not support ", 0) == 0;
}

void QuietHarmlessPlatformNotices() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(FilterMessage);
}

}  // namespace daz
