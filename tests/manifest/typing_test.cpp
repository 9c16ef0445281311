// Real keyboard input under the UTF-8 manifest: characters typed as Unicode
// packets (SendInput with KEYEVENTF_UNICODE, as input methods type them)
// reach the library's Unicode windows whole, beyond the Basic Multilingual
// Plane too, and the texts of the window side cross to the system in UTF-16
// both ways.
#include <gtest/gtest.h>

#include "brimlo/brimlo.h"
#include "support.h"

#include <string>
#include <vector>

using namespace brimlo;

namespace {

const char* const Typed = "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\x98\x80";  // "Zoë 日本語 😀"
const std::vector<std::string> TypedCharacters = {"Z", "o", "\xc3\xab", " ", "\xe6\x97\xa5", "\xe6\x9c\xac",
                                                  "\xe8\xaa\x9e", " ", "\xf0\x9f\x98\x80"};

// Every UTF-16 unit of text as a key press and release of a Unicode packet.
void SendUnicode(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t unit : text)
    for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = unit;
      in.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(in);
    }
  ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

std::wstring Wide(const char* utf8) {
  wchar_t buffer[256] = {};
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buffer, 256);
  return buffer;
}

// The library's own loop step, as RunMessageLoop takes it, until done()
// holds or two seconds pass.
bool RunUntil(bool (*done)()) {
  const DWORD start = GetTickCount();
  while (!done()) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!IsFormMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    if (GetTickCount() - start > 2000) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

std::vector<std::string> g_typed;
std::string g_pressed;
void TypedText(TForm*, const char* text) { g_typed.push_back(text); }
void KeyPressed(TForm*, char key) { g_pressed.push_back(key); }

struct TypingForm {
  TForm form;
  TEdit edit;
  TEdit memo;
  TComboBox combo;
  TypingForm() {
    g_typed.clear();
    g_pressed.clear();
    form.OnTypedText = TypedText;
    form.OnKeyPress = KeyPressed;
    form.SetParent(nullptr);
    memo.SetMultiLine(1);
    memo.SetTop(40);
    memo.SetHeight(60);
    combo.SetTop(110);
    edit.SetParent(form.AsControl());
    memo.SetParent(form.AsControl());
    combo.SetParent(form.AsControl());
    form.SetVisible(1);
    SetForegroundWindow(form.GetHandle());
    testkit::PumpFor(50);
  }
};

// The window that has the keyboard focus when a control is focused: a
// combo box's own edit field for an editable combo box.
HWND FocusOf(TControl& control) {
  control.SetFocus();
  return GetFocus();
}

}  // namespace

TEST(Typing, EveryScriptArrivesWholeInEditsAndTheFormEvent) {
  TypingForm t;
  struct Case {
    const char* name;
    TControl* control;
    std::string (*text)(TypingForm&);
  } cases[] = {
      {"edit", t.edit.AsControl(), [](TypingForm& f) { return f.edit.GetText(); }},
      {"multi-line edit", t.memo.AsControl(), [](TypingForm& f) { return f.memo.GetText(); }},
      {"editable combo box", t.combo.AsControl(), [](TypingForm& f) { return f.combo.GetText(); }},
  };
  static TypingForm* current;
  static std::string (*read)(TypingForm&);
  current = &t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_typed.clear();
    HWND focus = FocusOf(*c.control);
    ASSERT_NE(focus, nullptr);
    SendUnicode(Wide(Typed));
    read = c.text;
    EXPECT_TRUE(RunUntil([] { return read(*current) == Typed && g_typed.size() >= TypedCharacters.size(); }));
    EXPECT_EQ(c.text(t), Typed);
    // As the system's W function sees the field: the emoji is one pair.
    wchar_t wide[64] = {};
    GetWindowTextW(focus, wide, 64);
    EXPECT_EQ(std::wstring(wide), Wide(Typed));
    EXPECT_EQ(g_typed, TypedCharacters);
  }
  // Typed into the controls, none of it reached the form's own OnKeyPress.
  EXPECT_EQ(g_pressed, "");
}

TEST(Typing, OnKeyPressGetsOnlyCharactersOfOneByte) {
  TypingForm t;
  SetFocus(t.form.GetHandle());
  // Under UTF-8 only ASCII is one byte: a, never a cut é, 日 or surrogate.
  SendUnicode(L"a\u00e9\u65e5\U0001F600b");
  EXPECT_TRUE(RunUntil([] { return g_typed.size() >= 5; }));
  EXPECT_EQ(g_pressed, "ab");
  EXPECT_EQ(g_typed, (std::vector<std::string>{"a", "\xc3\xa9", "\xe6\x97\xa5", "\xf0\x9f\x98\x80", "b"}));
}

// The setters and getters of the window side, as the system's W functions
// see them, in both directions.
TEST(Typing, WindowTextsRoundTripAsTheWideFunctionsSeeThem) {
  const char* const text = Typed;
  const std::wstring wide = Wide(Typed);
  TForm form;
  form.SetParent(nullptr);
  TEdit edit;
  TLabel label;
  TComboBox combo;
  TGroupBox group;
  edit.SetParent(form.AsControl());
  label.SetParent(form.AsControl());
  combo.SetParent(form.AsControl());
  group.SetParent(form.AsControl());
  wchar_t buffer[128] = {};

  // Edit selections count characters; the emoji takes two of them.
  edit.SetText("[]");
  edit.SetSelStart(1);
  edit.SetSelText(text);
  GetWindowTextW(edit.GetHandle(), buffer, 128);
  EXPECT_EQ(std::wstring(buffer), L"[" + wide + L"]");
  edit.SetSelStart(1);
  edit.SetSelLength(static_cast<int>(wide.size()));
  EXPECT_EQ(edit.GetSelText(), text);

  label.SetCaption(text);
  GetWindowTextW(label.GetHandle(), buffer, 128);
  EXPECT_EQ(std::wstring(buffer), wide);
  SetWindowTextW(group.GetHandle(), wide.c_str());
  EXPECT_EQ(group.GetCaption(), text);

  // An editable combo box's field, and an item the system added in UTF-16.
  combo.SetText(text);
  GetWindowTextW(combo.GetHandle(), buffer, 128);
  EXPECT_EQ(std::wstring(buffer), wide);
  SendMessageW(combo.GetHandle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  ASSERT_EQ(combo.Items.Count, 1);
  EXPECT_STREQ(combo.Items.Items[0], text);

  // The class names are the library's, in UTF-16.
  GetClassNameW(edit.GetHandle(), buffer, 128);
  EXPECT_EQ(std::wstring(buffer), L"TEdit");
  EXPECT_TRUE(IsWindowUnicode(form.GetHandle()));
  EXPECT_TRUE(IsWindowUnicode(combo.GetHandle()));
}
