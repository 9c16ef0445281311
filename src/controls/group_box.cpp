#include "brimlo/controls/group_box.h"

#include "controls/kind_rules.h"

namespace brimlo {

namespace {

const KindClass& Kind() { return ClassOf<TGroupBox>(); }

void Handle(TGroupBox& box, WindowMessage& m) {
  if (StandardKindRule(Kind(), m, box.Control, box.Font, box.Cursor.Handle)) return;
  if (ReflectChildRule(Kind(), m) || ReflectScrollRule(m)) return;
  if (m.msg == WM_SIZE) box.Control.AlignChildren();
  CallBaseProc(Kind(), m);
}

LRESULT CALLBACK GroupBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return KindWindowProc<TGroupBox, Handle>(hwnd, msg, wParam, lParam);
}

}  // namespace

TGroupBox::TGroupBox() : Control(WindowClassName, "Button", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RegisterSuperclass(ClassOf<TGroupBox>(), WindowClassName, "Button", GroupBoxWindowProc);
  StartKind(Control, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | BS_GROUPBOX, WS_EX_CONTROLPARENT, 185, 105,
            GetSysColor(COLOR_BTNFACE));
}

TGroupBox::~TGroupBox() { Control.DestroyControl(); }

}  // namespace brimlo
