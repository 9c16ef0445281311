// Menu shortcuts: a virtual-key code in the low byte with modifier bits, and
// their text ("Ctrl+S", "Shift+F3", "Ctrl+Alt+Del").
#pragma once

#include <string>

namespace brimlo {

constexpr int ShortCutShift = 0x2000;
constexpr int ShortCutCtrl = 0x4000;
constexpr int ShortCutAlt = 0x8000;
constexpr int ShortCutKeyMask = 0xFF;

// Reads modifiers and one key joined by "+", without regard to case or to
// spaces around the parts: the modifiers "Ctrl" (or "Control"), "Shift" and
// "Alt"; the keys A-Z, 0-9, F1-F24, "Backspace", "Tab", "Enter", "Esc",
// "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down",
// "Ins", "Del" (also "Escape", "Return", "PageUp", "PageDown", "Insert",
// "Delete"), and the characters "+", "-", ",", ".". Anything else, a null
// pointer included, gives 0 (no shortcut).
int TextToShortCut(const char* text);

// The text of a shortcut in the first spelling above, modifiers in the order
// Ctrl, Shift, Alt: "Ctrl+Shift+S". "" for 0 and for a key without a name.
std::string ShortCutToText(int shortCut);

}  // namespace brimlo
