/*
 * Checks the conversion between shortcut texts and key codes in both directions. A table drives
 * the first test: each text is parsed, then its code is written back and compared with one fixed
 * spelling. The second test holds texts that must parse to 0 and codes that must give an empty
 * text.
 */
#include "brimlo/menus/shortcut.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace brimlo;

TEST(ShortCutText, ReadsAndWritesEveryKeyAndModifier) {
  struct Case {
    const char* text;
    int shortCut;
    const char* written;  // null: the text itself
  } cases[] = {
      {"Ctrl+S", ShortCutCtrl | 'S', nullptr},
      {"ctrl + shift + s", ShortCutCtrl | ShortCutShift | 'S', "Ctrl+Shift+S"},
      {"Alt+Shift+Control+F4", ShortCutCtrl | ShortCutShift | ShortCutAlt | VK_F4, "Ctrl+Shift+Alt+F4"},
      {"F12", VK_F12, nullptr},
      {"Shift+F24", ShortCutShift | VK_F24, nullptr},
      {"Ctrl+0", ShortCutCtrl | '0', nullptr},
      {"Del", VK_DELETE, nullptr},
      {"Shift+Delete", ShortCutShift | VK_DELETE, "Shift+Del"},
      {"Ctrl+Escape", ShortCutCtrl | VK_ESCAPE, "Ctrl+Esc"},
      {"Alt+Enter", ShortCutAlt | VK_RETURN, nullptr},
      {"Ctrl+PageDown", ShortCutCtrl | VK_NEXT, "Ctrl+PgDn"},
      {"Ctrl++", ShortCutCtrl | VK_OEM_PLUS, nullptr},
      {"Ctrl+-", ShortCutCtrl | VK_OEM_MINUS, nullptr},
      {"+", VK_OEM_PLUS, nullptr},
      {"Space", VK_SPACE, nullptr},
      {"Backspace", VK_BACK, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToShortCut(c.text), c.shortCut);
    // Parsing forgives case, blanks, long key names and modifier order, writing does not: "ctrl +
    // shift + s" comes back as "Ctrl+Shift+S".
    EXPECT_EQ(ShortCutToText(c.shortCut), c.written ? c.written : c.text);
  }
}

TEST(ShortCutText, AnythingElseIsNoShortCut) {
  // A plus sign is a key only at the end: "Ctrl++" is valid above, "Ctrl++S" is not.
  const char* bad[] = {nullptr, "", "   ", "Ctrl", "Ctrl+", "+S", "Ctrl+Ctrl+S", "Hyper+S", "Ctrl+SS",
                       "F0", "F25", "F01", "F123456789012", "Ctrl+S+", "Ctrl++S", "S Ctrl"};
  for (const char* text : bad) EXPECT_EQ(TextToShortCut(text), 0) << (text ? text : "null");
  EXPECT_EQ(ShortCutToText(0), "");
  EXPECT_EQ(ShortCutToText(ShortCutCtrl), "") << "no key";
  EXPECT_EQ(ShortCutToText(ShortCutCtrl | VK_LWIN), "") << "a key without a name";
}
