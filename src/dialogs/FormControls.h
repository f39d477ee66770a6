// The controls of a dialog as plain values: what a view needs to draw each one (text, colour,
// visibility) and nothing of how. Forms keep one of these per control under its design name.
#pragma once

#include <string>

namespace daz {

// An entry box's background: the glass dialog marks a box that failed its check in red.
enum class BoxColour { White, Red };

struct EditBox {
    std::string text;
    BoxColour colour = BoxColour::White;
    bool visible = true;
};

struct RadioButton {
    std::string caption;
    bool checked = false;
};

struct Button {
    std::string caption;
    bool visible = true;
};

struct TextLabel {
    std::string caption;
    bool visible = true;
    bool underlined = false;
};

}  // namespace daz
