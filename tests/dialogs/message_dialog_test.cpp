// The message dialog as a user meets it: the box over the active form shows
// the text, caption, buttons and icon asked for, and the button pressed comes
// back.
#include "brimlo/dialogs/message_dialog.h"
#include "brimlo/forms/form.h"
#include "support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brimlo;
using namespace brimlo::testkit;

namespace {

// Reads the title as UTF-16, so the comparison does not depend on the process code page. Text past
// 255 characters is cut off, and a window without text gives an empty string because the buffer
// starts zeroed.
std::wstring WideTextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// Walks the direct children for a visible static of the icon type that really holds an icon. The
// type bits alone are not enough, since other window classes give the same style bits other
// meanings.
bool HasIcon(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
        SendMessageA(child, STM_GETICON, 0, 0))
      return true;
  return false;
}

}  // namespace

TEST(MessageDialog, ShowsWhatWasAskedOverTheActiveFormAndAnswersTheButtonPressed) {
  TForm form;
  form.SetParent(nullptr);
  form.SetVisible(1);
  SetForegroundWindow(form.GetHandle());
  // The expected owner is the active window, so the dialog may only be opened once the form has
  // really become active.
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == form.GetHandle(); }, 1000));
  // A character outside ASCII, in the process code page.
  const bool utf8 = GetACP() == CP_UTF8;
  // The dialog takes char text, so the bytes must suit the code page: U+00EB is C3 AB in UTF-8 and
  // EB in 1252. Other code pages fall back to plain ASCII.
  const char* name = utf8 ? "Zo\xC3\xAB" : GetACP() == 1252 ? "Zo\xEB" : "Zoe";
  const std::wstring wideName = GetACP() == CP_UTF8 || GetACP() == 1252 ? L"Zo\u00EB" : L"Zoe";

  struct Case {
    const char* name;
    int buttons, icon;
    // OnShown probes the ids in rising order, so Yes/No/Cancel is listed as IDCANCEL (2), IDYES
    // (6), IDNO (7), not in screen order.
    std::vector<int> shown;  // the buttons the box has, in the order of the ids
    bool icon_shown;
    int press, expected;
  } cases[] = {
      {"OK", MessageButtonsOk, MessageIconInformation, {IDOK}, true, IDOK, IDOK},
      {"OK/Cancel, Cancel", MessageButtonsOkCancel, MessageIconWarning, {IDOK, IDCANCEL}, true, IDCANCEL, IDCANCEL},
      {"Yes/No, No", MessageButtonsYesNo, MessageIconQuestion, {IDYES, IDNO}, true, IDNO, IDNO},
      {"Yes/No/Cancel, Yes", MessageButtonsYesNoCancel, MessageIconError, {IDCANCEL, IDYES, IDNO}, true, IDYES, IDYES},
      {"Abort/Retry/Ignore, Retry", MessageButtonsAbortRetryIgnore, MessageIconNone, {IDABORT, IDRETRY, IDIGNORE},
       false, IDRETRY, IDRETRY},
      {"Retry/Cancel, Retry", MessageButtonsRetryCancel, MessageIconNone, {IDCANCEL, IDRETRY}, false, IDRETRY, IDRETRY},
      {"buttons out of the table: OK", 99, 0x77, {IDOK}, false, IDOK, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case. ownerEnabled starts true, so a box whose OnShown did not run fails the
    // check instead of passing by default.
    struct {
      HWND owner = nullptr;
      bool ownerEnabled = true, icon = false;
      std::wstring text, caption;
      std::vector<int> buttons;
    } seen;
    MessageBoxAnswerer answer(c.press);
    // MessageDialog returns only after the box has closed, so everything about the box has to be
    // read in this callback, which must be set before the call.
    answer.OnShown = [&](HWND box) {
      seen.owner = GetWindow(box, GW_OWNER);
      seen.ownerEnabled = IsWindowEnabled(form.GetHandle()) != 0;
      seen.text = WideTextOf(GetDlgItem(box, 0xFFFF));
      seen.caption = WideTextOf(box);
      seen.icon = HasIcon(box);
      for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
        if (HWND b = GetDlgItem(box, id); b && IsWindowVisible(b)) seen.buttons.push_back(id);
    };
    const std::string text = std::string("Save the changes to ") + name + "?";
    EXPECT_EQ(MessageDialog(text.c_str(), name, c.buttons, c.icon), c.expected);
    EXPECT_EQ(answer.Shown(), 1);
    EXPECT_EQ(seen.owner, form.GetHandle());
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_EQ(seen.text, L"Save the changes to " + wideName + L"?");
    EXPECT_EQ(seen.caption, wideName);
    EXPECT_EQ(seen.icon, c.icon_shown);
    EXPECT_EQ(seen.buttons, c.shown);
    // The owner was disabled while the box was up and must take input again afterwards.
    EXPECT_TRUE(IsWindowEnabled(form.GetHandle()));
  }
}

TEST(MessageDialog, WithoutAnActiveWindowTheBoxHasNoOwnerAndNullTextsAreEmpty) {
  // No active window of the thread: the box has no owner.
  SetActiveWindow(nullptr);
  struct {
    // Neither start value is an expected one, so null and the empty string below can only come
    // from OnShown having run.
    HWND owner = reinterpret_cast<HWND>(1);
    std::wstring text = L"x";
  } seen;
  MessageBoxAnswerer answer(IDCANCEL);
  answer.OnShown = [&](HWND box) {
    seen.owner = GetWindow(box, GW_OWNER);
    seen.text = WideTextOf(GetDlgItem(box, 0xFFFF));
  };
  EXPECT_EQ(MessageDialog(nullptr, nullptr, MessageButtonsOkCancel), IDCANCEL);
  EXPECT_EQ(seen.owner, nullptr);
  EXPECT_EQ(seen.text, L"");
}
