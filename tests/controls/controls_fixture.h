// A shown, focused form for the standard kinds, and small readers of their
// window state.
#pragma once

#include "brimlo/brimlo.h"
#include "../forms/form_events.h"
#include "keyboard_input.h"
#include "mouse_input.h"
#include "support.h"
#include "test_kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace controls_test {

using testing_support::PumpFor;
using testing_support::PumpUntil;

// A 420 x 320 form in the foreground, at a fixed place on the screen.
struct ShownForm {
  brimlo::TForm form;
  ShownForm() {
    form.SetLeft(60);
    form.SetTop(60);
    form.SetWidth(420);
    form.SetHeight(320);
    form_events::ShowForm(form);
    PumpFor(30);
  }
  brimlo::TControl* AsControl() { return form.AsControl(); }
};

// Places a kind on a parent at (x, y).
template <class Kind>
void Place(Kind& kind, brimlo::TControl* parent, int x, int y) {
  kind.SetLeft(x);
  kind.SetTop(y);
  kind.SetParent(parent);
}

inline DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

// The colour at a client point of a window, after it has painted.
inline COLORREF PixelAt(HWND window, int x, int y) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(window);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

// Clicks a client point of a window with the real mouse.
inline void ClickClient(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  testing_support::ClickAt(p);
}

// Every kind on one form, the lists with two items.
struct AllKinds : ShownForm {
  brimlo::TButton button;
  brimlo::TEdit edit;
  brimlo::TLabel label;
  brimlo::TCheckBox check;
  brimlo::TRadioButton radio;
  brimlo::TGroupBox group;
  brimlo::TListBox list;
  brimlo::TComboBox combo;
  brimlo::TProgressBar progress;
  brimlo::TPanel panel;
  AllKinds() {
    for (brimlo::TControl* c : {button.AsControl(), edit.AsControl(), label.AsControl(), check.AsControl(),
                                radio.AsControl(), group.AsControl(), list.AsControl(), combo.AsControl(),
                                progress.AsControl(), panel.AsControl()})
      c->SetParent(AsControl());
    list.Items.SetText("a\nb");
    combo.Items.SetText("a\nb");
  }
};

// PumpUntil with the forms' keyboard: every message goes through
// IsFormMessage first, as in RunMessageLoop.
inline bool PumpForms(const std::function<bool()>& cond, DWORD timeoutMs = 2000) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (brimlo::IsFormMessage(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (cond()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// The library control that has the focus, or null.
inline brimlo::TControl* Focused() {
  for (HWND w = GetFocus(); w; w = GetParent(w))
    if (brimlo::TControl* c = brimlo::ControlOfWindow(w)) return c;
  return nullptr;
}

}  // namespace controls_test
