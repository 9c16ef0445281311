// The members of a kind made on first use, and the font and cursor its
// window shows until then.
#include "brimlo/controls/face.h"

#include "controls/machinery.h"
#include "core/shared_gdi.h"
#include "graphics/defaults.h"

namespace brimlo {

namespace {

bool TakesFont(const TControl& control) { return control.Kind && (control.Kind->Traits & KindTakesFont); }

// The DPI the control's font is shown at: the one its layout is in once it
// has a parent, else the screen's (0).
int ShownDpi(const TControl& control) {
  if (!control.Parent) return 0;
  const int dpi = control.GetLayoutDpi();
  return dpi > 0 ? dpi : 0;
}

// The slot holds the default font at dpi from now on.
HFONT HoldDefault(TFontSlot& slot, int dpi) {
  HFONT font = ShareDefaultFont(dpi);
  Unshare(slot.Default);
  slot.Default = font;
  return font;
}

}  // namespace

TFontSlot::~TFontSlot() {
  delete Made;
  Unshare(Default);
}

TFont& FontOf(TFontSlot& slot, TControl& control) {
  if (slot.Made) return *slot.Made;
  // The font takes over from the default, shown as a new window shows it.
  TFont* font = new TFont;
  slot.Made = font;
  if (control.Handle) ShowFont(*font, control, control.Handle);
  Unshare(slot.Default);
  slot.Default = nullptr;
  return *font;
}

TCursor& CursorOf(TMadeOnUse<TCursor>& slot) {
  if (!slot.Made) slot.Made = new TCursor;
  return *slot.Made;
}

HFONT FontHandleFor(TFontSlot& slot, const TControl& control) {
  if (slot.Made) return slot.Made->Handle;
  return slot.Default ? slot.Default : HoldDefault(slot, ShownDpi(control));
}

COLORREF FontColorOf(const TFontSlot& slot) { return slot.Made ? slot.Made->Color : 0; }

HCURSOR CursorHandleOf(const TMadeOnUse<TCursor>& slot) { return slot.Made ? slot.Made->Handle : DefaultCursor(); }

// A font left at the screen's DPI takes the DPI the control is laid out
// for: after a DPI change that is no longer the screen's.
void ShowFont(TFontSlot& slot, const TControl& control, HWND hwnd) {
  if (slot.Made) {
    ShowFont(*slot.Made, control, hwnd);
    return;
  }
  HFONT font = HoldDefault(slot, ShownDpi(control));
  if (TakesFont(control)) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
}

void ShowFont(TFont& font, const TControl& control, HWND hwnd) {
  const int dpi = ShownDpi(control);
  if (font.Dpi == 0 && dpi > 0 && dpi != font.GetDpi()) font.SetDpi(dpi);
  if (TakesFont(control)) font.SetWindow(hwnd);
}

void ScaleFont(TFont& font, const TControl&, HWND, int to, int from) {
  if (to > 0 && from > 0) font.SetDpi(MulDiv(font.GetDpi(), to, from));
}

void FontWindowGone(TFont& font, HWND hwnd) {
  if (font.Window == hwnd) font.Window = nullptr;
}

void ScaleFont(TFontSlot& slot, const TControl& control, HWND hwnd, int to, int from) {
  if (to <= 0 || from <= 0) return;
  if (slot.Made) {
    ScaleFont(*slot.Made, control, hwnd, to, from);
    return;
  }
  if (!slot.Default) return;
  HFONT font = HoldDefault(slot, to);
  if (TakesFont(control)) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
}

void FontWindowGone(TFontSlot& slot, HWND hwnd) {
  if (slot.Made) {
    FontWindowGone(*slot.Made, hwnd);
    return;
  }
  // No window shows the default any more.
  Unshare(slot.Default);
  slot.Default = nullptr;
}

}  // namespace brimlo
