// The canvas state several drawings start from: white brush, black pen of width 1, black Arial.
#pragma once

#include "output/Canvas.h"

namespace daz {

// Keeps the current font height; sets the family, the colour and `bold`.
inline void UseBlackArialOnWhite(Canvas& canvas, bool bold) {
    canvas.SetBrush({kWhite, true});
    canvas.SetPen({kBlack, 1});
    Font font = canvas.CurrentFont();
    font.family = "Arial";
    font.bold = bold;
    font.colour = kBlack;
    canvas.SetFont(font);
}

}  // namespace daz
