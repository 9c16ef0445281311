// Inside the library: the GDI objects that controls share. Every control
// starts with the default font and colour, so one font and one brush a
// distinct description serve them all; a control that changes its font or
// colour takes another shared object (or a new one) and never changes the
// one its neighbours hold.
#pragma once

#include <windows.h>

namespace brimlo {

// A counted reference to the font of that description, made on first use;
// null (reported as "GDI object") when the system cannot make it.
HFONT ShareFont(const LOGFONTW& description);
// A counted reference to the solid brush of that colour.
HBRUSH ShareBrush(COLORREF color);
// Gives back one reference taken by ShareFont or ShareBrush; the object is
// deleted with its last reference. Null, and handles the table never handed
// out, are ignored.
void Unshare(HGDIOBJ object);

}  // namespace brimlo
