// Qt's own start-up notices that say nothing a user can act on. Without XDG_RUNTIME_DIR (a plain
// terminal, a cron job, CI) Qt warns and then makes the private runtime folder it needs by itself;
// that notice is dropped so a command that succeeds writes nothing on standard error, and so are
// the offscreen platform's notes on window features it does not have (screenshots, tests).
#pragma once

#include <string_view>

namespace daz {

// Whether a Qt log message is such a notice.
bool IsHarmlessPlatformNotice(std::string_view message);

// Routes Qt's log messages through a filter that drops the harmless notices and passes every
// other message to the handler that was in place. Call once, before the application object.
void QuietHarmlessPlatformNotices();

}  // namespace daz
