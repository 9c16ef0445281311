// The canvas's record, apart from its drawing: every form holds a canvas, and
// a program that never draws on one links none of the drawing code.
#include "brimlo/graphics/canvas.h"

namespace brimlo {

TCanvas::TCanvas(TControl* owner)
    : Pen(PS_SOLID, 0, 1), Brush(BS_SOLID, GetSysColor(COLOR_WINDOW), 0) {
  Owner = owner;
}

TCanvas::~TCanvas() { Owner = nullptr; }

}  // namespace brimlo
