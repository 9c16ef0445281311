// Inside the library: the font and cursor a control shows until it asks
// for objects of its own.
#pragma once

#include <windows.h>

namespace brimlo {

// One counted reference to the shared font of a new TFont's description at
// dpi (0: the screen's), as a TFont at that DPI would hold it; give it back
// with Unshare.
HFONT ShareDefaultFont(int dpi);

// The cursor a new TCursor holds: the system's arrow, loaded once.
HCURSOR DefaultCursor();

}  // namespace brimlo
