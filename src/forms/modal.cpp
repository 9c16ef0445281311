// Modal display of a form: the other windows of the thread are disabled while
// a nested message loop runs until the form is hidden.
#include "brimlo/forms/form.h"
#include "brimlo/lists/pointer_list.h"

namespace brimlo {

namespace {

// Only windows bound to a control are taken: the thread also owns tooltips,
// message boxes and windows the system makes for it.
BOOL CALLBACK CollectControl(HWND window, LPARAM list) {
  if (TControl* control = ControlOfWindow(window)) reinterpret_cast<TPointerList*>(list)->Add(control);
  return TRUE;
}

void EnableOthers(TForm& form, int enabled) {
  TPointerList controls;
  EnumThreadWindows(GetCurrentThreadId(), CollectControl, reinterpret_cast<LPARAM>(&controls));
  for (int i = 0; i < controls.Count; ++i) {
    TControl* control = static_cast<TControl*>(controls.Items[i]);
    if (control != &form.Control) control->SetEnabled(enabled);
  }
}

}  // namespace

void TForm::DisableOtherWindows() { EnableOthers(*this, 0); }

void TForm::EnableOtherWindows() { EnableOthers(*this, 1); }

int TForm::ShowModal() {
  HWND previous = GetActiveWindow();
  // Without a live window the loop would have nothing that could end it.
  if (!IsWindow(Control.Handle)) return 0;
  if (Control.GetVisible()) return 0;
  Control.SetVisible(1);
  DisableOtherWindows();
  Modal = 1;

  bool quit = false;
  int exitCode = 0;
  for (;;) {
    MSG msg;
    bool got = PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != 0;
    if (got) {
      // The quit belongs to the application's own loop: end as if hidden and
      // hand it on below.
      if (msg.message == WM_QUIT) {
        quit = true;
        exitCode = static_cast<int>(msg.wParam);
        Control.SetVisible(0);
        break;
      }
      DispatchMessageA(&msg);
      TranslateMessage(&msg);
    }
    if (!Control.GetVisible()) break;
    // Sleep until something arrives instead of polling; input that is queued
    // but was already seen by the peek wakes it too.
    if (!got) MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }

  EnableOtherWindows();
  Modal = 0;
  SetActiveWindow(previous);
  if (quit) PostQuitMessage(exitCode);
  return ModalResult;
}

}  // namespace brimlo
