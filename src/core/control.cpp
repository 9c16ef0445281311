#include "core/window_proc.h"

#include "core/layout.h"
#include "core/liveness.h"
#include "core/shared_gdi.h"

#include <cctype>

namespace brimlo {

TControl::TControl(const char* className, const char* baseClassName, const char* text, int left,
                   int top, int width, int height, DWORD style, DWORD exStyle, TControl* parent) {
  InitControl(className, baseClassName, text, left, top, width, height, style, exStyle, parent);
}

TControl::~TControl() {
  DestroyControl();
  RecordGone(this);
}

TControl::TControl(const KindDescription& kind)
    : TControl(kind.ClassName, kind.SystemClass, "", 0, 0, 0, 0, 0, 0, nullptr) {
  Kind = &kind;
}

void TControl::InitControl(const char* className, const char* baseClassName, const char* text,
                           int left, int top, int width, int height, DWORD style, DWORD exStyle,
                           TControl* parent) {
  // Copy the strings first: a caller may pass this record's own strings.
  std::string cls = StrOrEmpty(className), base = StrOrEmpty(baseClassName), txt = StrOrEmpty(text);
  // The record is about to forget its tool and the tooltip it owns: neither
  // may outlive it in the tooltip or as a window.
  EndToolOfWindow(*this);
  ClassName = std::move(cls);
  BaseClassName = std::move(base);
  Kind = nullptr;
  ExStyle = exStyle;
  Style = style;
  Text = std::move(txt);
  Align = 0;
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  ClientWidth = ClientHeight = 0;
  Enabled = 1;
  Visible = (style & WS_VISIBLE) ? -1 : 0;
  Handle = ParentHandle = nullptr;
  Parent = parent;
  ChildCount = 0;
  Children.clear();
  Children.shrink_to_fit();
  IgnoreMouse = 0;
  Brush = nullptr;
  FrontIndex = 0;
  ToolInfo = ToolInfo44{};
  ToolTipHandle = nullptr;
  Hint.clear();
  ShowHint = 0;
  MouseTarget = nullptr;
  Reserved.clear();
  Id = 0;
  OwnsBrush = 0;
  HintSwitchedOff = 0;
  Tag = 0;
  DropLayout(*this);
}

void TControl::DestroyControl() {
  if (Handle && IsWindow(Handle)) DestroyWindow(Handle);
  // The window's last message ended its tool and the tooltip it owned; this
  // ends them where no such message came (the window was not ours, or gone).
  EndToolOfWindow(*this);
  // No record may keep a pointer to this one once it is gone.
  if (Parent) Parent->RemoveChild(this);
  for (TControl* child : Children)
    if (child->Parent == this) child->Parent = nullptr;
  Children.clear();
  Children.shrink_to_fit();
  ChildCount = 0;
  if (OwnsBrush) Unshare(Brush);
  if (OwnsBrush) Brush = nullptr;
  OwnsBrush = 0;
  Reserved.clear();
  DropLayout(*this);
  Hint.clear();
  Text.clear();
  BaseClassName.clear();
  ClassName.clear();
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && !b[i];
}

namespace {
// Children keeps exactly ChildCount slots: every change builds the new array.
void Replace(std::vector<TControl*>& children, std::vector<TControl*>&& next) {
  next.shrink_to_fit();
  children.swap(next);
}
}  // namespace

int TControl::IndexOfChild(const TControl* child) const {
  for (int i = 0; i < ChildCount; ++i)
    if (Children[i] == child) return i;
  return -1;
}

TControl* TControl::ChildAt(int index) const {
  if (index < 0 || index >= ChildCount) return nullptr;
  return Children[index];
}

void TControl::AddChild(TControl* child) {
  if (IndexOfChild(child) >= 0) return;
  std::vector<TControl*> next;
  next.reserve(ChildCount + 1);
  next.assign(Children.begin(), Children.end());
  next.push_back(child);
  Replace(Children, std::move(next));
  ++ChildCount;
}

void TControl::InsertChild(int index, TControl* child) {
  if (IndexOfChild(child) >= 0) return;
  if (index < 0 || index >= ChildCount) return;
  std::vector<TControl*> next;
  next.reserve(ChildCount + 1);
  next.assign(Children.begin(), Children.begin() + index);
  next.push_back(child);
  next.insert(next.end(), Children.begin() + index, Children.end());
  Replace(Children, std::move(next));
  ++ChildCount;
}

void TControl::RemoveChild(TControl* child) {
  int index = IndexOfChild(child);
  if (index < 0) return;
  std::vector<TControl*> next;
  next.reserve(ChildCount - 1);
  next.assign(Children.begin(), Children.begin() + index);
  next.insert(next.end(), Children.begin() + index + 1, Children.end());
  Replace(Children, std::move(next));
  --ChildCount;
}

void TControl::SetIgnoreMouse(int value) {
  IgnoreMouse = value;
  for (int i = 0; i < ChildCount; ++i) Children[i]->SetIgnoreMouse(value);
}

}  // namespace brimlo
