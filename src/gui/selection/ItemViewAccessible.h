// The accessibility interface of the window's lists and grids: Qt's own one, except that an item
// of a view without the keyboard focus is never reported focused (Qt reports the current item
// focused whether or not its view has the focus, which makes a screen reader announce it).
#pragma once

namespace daz::gui {

// Installs the interface for every list and table view queried from now on (once per program).
void InstallItemViewAccessible();

}  // namespace daz::gui
