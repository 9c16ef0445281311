#include "brimlo/controls/radio_button.h"

#include "controls/kind_rules.h"

namespace brimlo {

namespace {

const KindClass& Kind() { return ClassOf<TRadioButton>(); }

void Handle(TRadioButton& button, WindowMessage& m) {
  if (StandardKindRule(Kind(), m, button.Control, button.Font, button.Cursor.Handle)) return;
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      SendMessageA(m.hwnd, BM_SETCHECK, button.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case WM_REFLECT_COMMAND:
      // A plain radio button: the group is ours to keep, by parent rather
      // than by the dialog's WS_GROUP runs.
      // The second click of a double click comes as BN_DOUBLECLICKED.
      if (m.wParam == BN_CLICKED || m.wParam == BN_DOUBLECLICKED) {
        button.SetChecked(1);
        if (button.OnClick) button.OnClick(&button);
        m.result = 0;
        return;
      }
      break;
  }
  CallBaseProc(Kind(), m);
}

LRESULT CALLBACK RadioButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return KindWindowProc<TRadioButton, Handle>(hwnd, msg, wParam, lParam);
}

}  // namespace

TRadioButton::TRadioButton() : Control(WindowClassName, "Button", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RegisterSuperclass(ClassOf<TRadioButton>(), WindowClassName, "Button", RadioButtonWindowProc);
  StartKind(Control, WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_RADIOBUTTON, 0, 113, 17,
            GetSysColor(COLOR_BTNFACE));
}

TRadioButton::~TRadioButton() { Control.DestroyControl(); }

int TRadioButton::GetChecked() {
  if (Control.Handle && IsWindow(Control.Handle))
    Checked = SendMessageA(Control.Handle, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  return Checked;
}

void TRadioButton::SetChecked(int value) {
  Checked = value ? 1 : 0;
  if (Control.Handle) SendMessageA(Control.Handle, BM_SETCHECK, Checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!Checked || !Control.Parent) return;
  for (TControl* sibling : Control.Parent->Children)
    if (sibling != &Control && EqualsIgnoringCase(sibling->ClassName, WindowClassName))
      reinterpret_cast<TRadioButton*>(sibling)->SetChecked(0);
}

}  // namespace brimlo
