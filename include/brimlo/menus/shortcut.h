// Menu shortcuts: a virtual-key code in the low byte with modifier bits, and
// their text ("Ctrl+S", "Shift+F3", "Ctrl+Alt+Del").
#pragma once

#include <string>

namespace brimlo {

// The modifier bits of a shortcut, and the mask of its virtual key.
constexpr int ShortCutShift = 0x2000;
constexpr int ShortCutCtrl = 0x4000;
constexpr int ShortCutAlt = 0x8000;
constexpr int ShortCutKeyMask = 0xFF;

// Reads modifiers and one key joined by "+", without regard to case or to
// spaces around the parts: the modifiers "Ctrl" (or "Control"), "Shift" and
// "Alt"; the keys A-Z, 0-9, F1-F24, "Backspace", "Tab", "Enter", "Esc",
// "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down",
// "Ins", "Del" (also "Escape", "Return", "PageUp", "PageDown", "Insert",
// "Delete"), and the characters "+", "-", ",", ".". Any other key is named
// by the one character (in the process code page, so "Ö" is two bytes of
// UTF-8 under the manifest) that it types without Shift or AltGr in the
// current keyboard layout, in either case: "Ctrl+Ö" on a German layout,
// "Ctrl+;" on a US one. Anything else, a null pointer included, gives 0 (no
// shortcut).
int TextToShortCut(const char* text);

// The text of a shortcut in the first spelling above, modifiers in the order
// Ctrl, Shift, Alt: "Ctrl+Shift+S"; other keys by the upper case of the
// character they type in the current layout. "" for 0 and for a key without
// a name (one that types nothing, a key of the numeric pad whose character
// another key types too, a character the process code page cannot hold).
// TextToShortCut reads every text written here back as the same shortcut.
std::string ShortCutToText(int shortCut);

}  // namespace brimlo
