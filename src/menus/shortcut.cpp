#include "brimlo/menus/shortcut.h"

#include "lists/wide_text.h"

#include <windows.h>

#include <cctype>
#include <cstring>

namespace brimlo {

namespace {

struct KeyName {
  const char* Name;
  int Key;
};
// The first name of a key is the one written.
constexpr KeyName Names[] = {
    {"Backspace", VK_BACK}, {"Tab", VK_TAB},       {"Enter", VK_RETURN},   {"Return", VK_RETURN},
    {"Esc", VK_ESCAPE},     {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},    {"PgUp", VK_PRIOR},
    {"PageUp", VK_PRIOR},   {"PgDn", VK_NEXT},     {"PageDown", VK_NEXT},  {"End", VK_END},
    {"Home", VK_HOME},      {"Left", VK_LEFT},     {"Up", VK_UP},          {"Right", VK_RIGHT},
    {"Down", VK_DOWN},      {"Ins", VK_INSERT},    {"Insert", VK_INSERT},  {"Del", VK_DELETE},
    {"Delete", VK_DELETE},  {"+", VK_OEM_PLUS},    {"-", VK_OEM_MINUS},    {",", VK_OEM_COMMA},
    {".", VK_OEM_PERIOD},
};
constexpr int FunctionKeys = 24;

bool Same(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string Trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

int LayoutKeyOf(const std::string& name);

int KeyOf(const std::string& name) {
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));
  for (const KeyName& k : Names)
    if (Same(name, k.Name)) return k.Key;
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > FunctionKeys) return 0;
      n = n * 10 + (name[i] - '0');
    }
    if (n >= 1 && n <= FunctionKeys && name[1] != '0') return VK_F1 + n - 1;
  }
  return LayoutKeyOf(name);
}

// Any other key is named by the character it types without Shift in the
// keyboard layout ("Ö", "Ç", ";"), which the system knows in UTF-16 only.
int LayoutKeyOf(const std::string& name) {
  const WideString wide = WideFromAnsi(name.c_str());
  if (wide.size() != 1 || wide[0] <= L' ') return 0;
  // A letter of either case is its key; a character typed with Shift or
  // AltGr is none.
  const wchar_t lower = static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
      CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(wide[0])))));
  const SHORT scan = VkKeyScanW(lower);
  if (scan == -1 || (scan & 0xFF00)) return 0;
  return scan & 0xFF;
}

std::string LayoutNameOf(int key) {
  // The top bit marks a dead key; its character names it all the same.
  const wchar_t typed = static_cast<wchar_t>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR) & 0xFFFF);
  if (typed <= L' ' || typed == 0x7F || IS_HIGH_SURROGATE(typed) || IS_LOW_SURROGATE(typed)) return std::string();
  const wchar_t upper = static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
      CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(typed)))));
  std::string name = AnsiFromWide(&upper, 1);
  // Only a name that reads back as this key: not a character of the numeric
  // pad that another key types too, nor one of the fixed names, nor one that
  // the code page cannot hold.
  return KeyOf(name) == key ? name : std::string();
}

}  // namespace

int TextToShortCut(const char* text) {
  if (!text) return 0;
  std::string all = Trimmed(text);
  if (all.empty()) return 0;
  // The key follows the last separator; a "+" at the very end is the key.
  std::string keyPart, modifierPart;
  bool hasModifiers;
  if (all.back() == '+') {
    keyPart = "+";
    std::string before = Trimmed(all.substr(0, all.size() - 1));
    hasModifiers = !before.empty();
    if (hasModifiers && before.back() != '+') return 0;
    if (hasModifiers) modifierPart = before.substr(0, before.size() - 1);
  } else {
    size_t split = all.rfind('+');
    hasModifiers = split != std::string::npos;
    keyPart = Trimmed(hasModifiers ? all.substr(split + 1) : all);
    if (hasModifiers) modifierPart = all.substr(0, split);
  }
  int key = KeyOf(keyPart);
  if (!key || !hasModifiers) return key;
  int modifiers = 0;
  modifierPart += '+';
  for (size_t start = 0, end; (end = modifierPart.find('+', start)) != std::string::npos; start = end + 1) {
    std::string part = Trimmed(modifierPart.substr(start, end - start));
    int bit = Same(part, "Ctrl") || Same(part, "Control") ? ShortCutCtrl
              : Same(part, "Shift")                        ? ShortCutShift
              : Same(part, "Alt")                          ? ShortCutAlt
                                                           : 0;
    if (!bit || (modifiers & bit)) return 0;
    modifiers |= bit;
  }
  return modifiers | key;
}

std::string ShortCutToText(int shortCut) {
  int key = shortCut & ShortCutKeyMask;
  std::string name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    name = std::string(1, static_cast<char>(key));
  } else if (key >= VK_F1 && key < VK_F1 + FunctionKeys) {
    name = "F" + std::to_string(key - VK_F1 + 1);
  } else {
    for (const KeyName& k : Names)
      if (k.Key == key) {
        name = k.Name;
        break;
      }
    if (name.empty() && key) name = LayoutNameOf(key);
  }
  if (name.empty()) return std::string();
  std::string text;
  if (shortCut & ShortCutCtrl) text += "Ctrl+";
  if (shortCut & ShortCutShift) text += "Shift+";
  if (shortCut & ShortCutAlt) text += "Alt+";
  return text + name;
}

}  // namespace brimlo
