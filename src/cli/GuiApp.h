// Drawing text needs a Qt GUI application; the commands that draw create one on first use
// (offscreen when there is no display).
#pragma once

namespace daz::cli {

void EnsureGuiApplication();

}  // namespace daz::cli
