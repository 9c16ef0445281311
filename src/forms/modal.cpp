// Modal display of a form: the other windows of the thread are disabled while
// a nested message loop runs until the form is hidden.
#include "forms/modal.h"

#include "brimlo/forms/message_loop.h"
#include "brimlo/lists/pointer_list.h"
#include "core/liveness.h"

#include <utility>
#include <vector>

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

// One running ShowModal: the other top-level library windows of the thread
// that were enabled when it began, each with the control bound to it, until
// they are given back. Runs nest, the innermost first.
struct ModalRun {
  TForm* Form;
  std::vector<std::pair<HWND, TControl*>> Windows;
  ModalRun* Outer;
};

thread_local ModalRun* t_innermost = nullptr;

BOOL CALLBACK CollectEnabled(HWND window, LPARAM param) {
  auto& run = *reinterpret_cast<ModalRun*>(param);
  TControl* control = window != run.Form->Control.Handle ? ControlOfWindow(window) : nullptr;
  if (control && IsWindowEnabled(window)) run.Windows.emplace_back(window, control);
  return TRUE;
}

// A window whose control has gone, or that now belongs to another control,
// is left alone.
void GiveBack(ModalRun& run) {
  for (auto& w : run.Windows)
    if (ControlOfWindow(w.first) == w.second) w.second->SetEnabled(1);
  run.Windows.clear();
}

// Whether focus may take the keyboard back in window: still there, visible
// and enabled.
bool CanTakeFocus(HWND window, HWND focus) {
  return focus && IsWindow(focus) && (focus == window || IsChild(window, focus)) && IsWindowVisible(focus) &&
         IsWindowEnabled(focus);
}

void GiveBackOf(TForm& form) {
  for (ModalRun* run = t_innermost; run; run = run->Outer)
    if (run->Form == &form) return GiveBack(*run);
}

// Linked only with ShowModal, this file hands the form's procedure its part.
[[maybe_unused]] const bool GiveBackSet = (GiveBackDisabledWindows = GiveBackOf, true);

}  // namespace

void TForm::DisableOtherWindows() { EnableOthers(*this, 0); }

void TForm::EnableOtherWindows() { EnableOthers(*this, 1); }

int TForm::ShowModal() {
  HWND previous = GetActiveWindow();
  HWND previousFocus = GetFocus();
  // Without a live window the loop would have nothing that could end it.
  if (!IsWindow(Control.Handle)) return 0;
  if (Control.GetVisible()) return 0;
  Control.SetVisible(1);
  // Only what is enabled now is disabled, and only that is given back: an
  // outer modal form keeps its own windows disabled until it ends.
  ModalRun run{this, {}, t_innermost};
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&run));
  for (auto& w : run.Windows) w.second->SetEnabled(0);
  t_innermost = &run;
  Modal = 1;

  // An event may delete the form, or destroy its window, while the loop runs.
  Watch alive(this);
  bool quit = false;
  int exitCode = 0;
  for (;;) {
    MSG msg;
    bool got = PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != 0;
    if (got) {
      // The quit belongs to the application's own loop: end as if hidden and
      // hand it on below.
      if (msg.message == WM_QUIT) {
        quit = true;
        exitCode = static_cast<int>(msg.wParam);
        Control.SetVisible(0);
        break;
      }
      if (!IsFormMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    if (!alive.Alive() || !Control.Handle || !Control.GetVisible()) break;
    // Sleep until something arrives instead of polling; input that is queued
    // but was already seen by the peek wakes it too.
    if (!got) MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }

  // As the system's dialogs end: enabled again (usually already, just before
  // the hide), then the activation and the keyboard go back where they were.
  t_innermost = run.Outer;
  GiveBack(run);
  if (previous && IsWindow(previous)) {
    SetActiveWindow(previous);
    if (CanTakeFocus(previous, previousFocus) && GetFocus() != previousFocus) ::SetFocus(previousFocus);
  }
  if (quit) PostQuitMessage(exitCode);
  if (!alive.Alive()) return 0;
  Modal = 0;
  return ModalResult;
}

}  // namespace brimlo
