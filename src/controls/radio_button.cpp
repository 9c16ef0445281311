#include "brimlo/controls/radio_button.h"

#include "controls/kinds.h"
#include "controls/machinery.h"

namespace brimlo {

namespace {

bool Handle(TRadioButton& button, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      SendMessageA(m.hwnd, BM_SETCHECK, button.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
      return false;
    case WM_REFLECT_COMMAND:
      // A plain radio button: the group is ours to keep, by parent rather
      // than by the dialog's WS_GROUP runs.
      // The second click of a double click comes as BN_DOUBLECLICKED.
      if (m.wParam != BN_CLICKED && m.wParam != BN_DOUBLECLICKED) return false;
      button.SetChecked(1);
      if (button.OnClick) button.OnClick(&button);
      m.result = 0;
      return true;
  }
  return false;
}

}  // namespace

TRadioButton::TRadioButton() : Control(RadioButtonKind) { StartKind<TRadioButton, Handle>(*this); }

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
  for (TControl* sibling : ChildrenOf(*Control.Parent))
    if (sibling != &Control && Has(sibling, KindRadioButton))
      reinterpret_cast<TRadioButton*>(sibling)->SetChecked(0);
}

}  // namespace brimlo
