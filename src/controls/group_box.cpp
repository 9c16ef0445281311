/*
 * Realigns the children of a group box when its window gets WM_SIZE, and returns false so that the
 * message still goes on.
 */
#include "brimlo/controls/group_box.h"

#include "controls/kinds.h"
#include "controls/machinery.h"

namespace brimlo {

namespace {

bool Handle(TGroupBox& box, WindowMessage& m) {
  if (m.msg == WM_SIZE) box.Control.AlignChildren();
  return false;
}

}  // namespace

TGroupBox::TGroupBox() : Control(GroupBoxKind) { StartKind<TGroupBox, Handle>(*this); }

TGroupBox::~TGroupBox() { Control.DestroyControl(); }

}  // namespace brimlo
