#include "core/window_proc.h"

#include "core/control_extra.h"
#include "core/layout.h"
#include "core/liveness.h"
#include "core/shared_gdi.h"

#include <cctype>

namespace brimlo {

std::atomic<const ToolTipParts*> ToolTips{nullptr};

TControl::TControl(const char* className, const char* baseClassName, const char* text, int left,
                   int top, int width, int height, DWORD style, DWORD exStyle, TControl* parent) {
  InitControl(className, baseClassName, text, left, top, width, height, style, exStyle, parent);
}

TControl::~TControl() {
  DestroyControl();
  RecordGone(this);
}

TControl::TControl(const KindDescription& kind)
    : TControl(nullptr, nullptr, "", 0, 0, 0, 0, 0, 0, nullptr) {
  Kind = &kind;
}

namespace {
// The record whose DestroyControl runs on this thread.
thread_local const TControl* t_ending = nullptr;
}  // namespace

void KeepClientSize(TControl& control, HWND window) {
  RECT r{};
  if (&control == t_ending || !GetClientRect(window, &r)) return;
  if (control.Extra || r.right || r.bottom) {
    ExtraOf(control).ClientWidth = r.right;
    control.Extra->ClientHeight = r.bottom;
  }
}

TControlExtra& ExtraOf(TControl& control) {
  if (!control.Extra) control.Extra = new TControlExtra;
  return *control.Extra;
}

const std::vector<TControl*>& ChildrenOf(const TControl& control) {
  static const std::vector<TControl*> none;
  return control.Extra ? control.Extra->Children : none;
}

const char* ClassNameOf(const TControl& control) {
  if (control.Kind) return control.Kind->ClassName;
  return control.Extra ? control.Extra->ClassName.c_str() : "";
}

const char* BaseClassNameOf(const TControl& control) {
  if (control.Kind) return StrOrEmpty(control.Kind->SystemClass);
  return control.Extra ? control.Extra->BaseClassName.c_str() : "";
}

std::string TControl::GetClassName() const { return ClassNameOf(*this); }
std::string TControl::GetBaseClassName() const { return BaseClassNameOf(*this); }

void TControl::InitControl(const char* className, const char* baseClassName, const char* text,
                           int left, int top, int width, int height, DWORD style, DWORD exStyle,
                           TControl* parent) {
  // Copy the strings first: a caller may pass this record's own strings.
  std::string cls = StrOrEmpty(className), base = StrOrEmpty(baseClassName), txt = StrOrEmpty(text);
  // The record is about to forget its tool and the tooltip it owns: neither
  // may outlive it in the tooltip or as a window.
  EndToolOfWindow(*this);
  delete Extra;
  Extra = nullptr;
  // A record without a kind keeps its names out of line; a kind's record
  // (whose constructor comes here with none) reads them from its kind.
  if (!cls.empty() || !base.empty()) {
    ExtraOf(*this).ClassName = std::move(cls);
    Extra->BaseClassName = std::move(base);
  }
  Kind = nullptr;
  ExStyle = exStyle;
  Style = style;
  Text = std::move(txt);
  Align = 0;
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  Enabled = 1;
  Visible = (style & WS_VISIBLE) ? -1 : 0;
  Handle = nullptr;
  Parent = parent;
  Brush = nullptr;
  Id = 0;
  OwnsBrush = 0;
  Tag = 0;
  DropLayout(*this);
}

void TControl::DestroyControl() {
  const TControl* const outer = t_ending;
  t_ending = this;
  if (Handle && IsWindow(Handle)) DestroyWindow(Handle);
  t_ending = outer;
  // The window's last message ended its tool and the tooltip it owned; this
  // ends them where no such message came (the window was not ours, or gone).
  EndToolOfWindow(*this);
  // No record may keep a pointer to this one once it is gone.
  if (Parent) Parent->RemoveChild(this);
  for (TControl* child : ChildrenOf(*this))
    if (child->Parent == this) child->Parent = nullptr;
  if (OwnsBrush) Unshare(Brush);
  if (OwnsBrush) Brush = nullptr;
  OwnsBrush = 0;
  DropLayout(*this);
  delete Extra;
  Extra = nullptr;
  Text.clear();
}

bool EqualsIgnoringCase(const char* a, const char* b) {
  size_t i = 0;
  for (; a[i] && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return !a[i] && !b[i];
}

int TControl::GetChildCount() const { return static_cast<int>(ChildrenOf(*this).size()); }

int TControl::IndexOfChild(const TControl* child) const {
  const std::vector<TControl*>& children = ChildrenOf(*this);
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i] == child) return static_cast<int>(i);
  return -1;
}

TControl* TControl::ChildAt(int index) const {
  const std::vector<TControl*>& children = ChildrenOf(*this);
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
  return children[static_cast<size_t>(index)];
}

void TControl::AddChild(TControl* child) {
  if (IndexOfChild(child) >= 0) return;
  ExtraOf(*this).Children.push_back(child);
}

void TControl::InsertChild(int index, TControl* child) {
  if (IndexOfChild(child) >= 0) return;
  if (index < 0 || index >= GetChildCount()) return;
  std::vector<TControl*>& children = Extra->Children;
  children.insert(children.begin() + index, child);
}

void TControl::RemoveChild(TControl* child) {
  int index = IndexOfChild(child);
  if (index < 0) return;
  std::vector<TControl*>& children = Extra->Children;
  children.erase(children.begin() + index);
}

int TControl::GetIgnoreMouse() const { return IgnoreMouseOf(*this); }

void TControl::SetIgnoreMouse(int value) {
  // Clearing the lock of a control that never had one makes nothing.
  if (value || Extra) ExtraOf(*this).IgnoreMouse = value;
  for (size_t i = 0; i < ChildrenOf(*this).size(); ++i) Extra->Children[i]->SetIgnoreMouse(value);
}

TControl* TControl::GetMouseTarget() const { return Extra ? Extra->MouseTarget : nullptr; }

void TControl::SetMouseTarget(TControl* value) {
  if (value || Extra) ExtraOf(*this).MouseTarget = value;
}

int TControl::GetFrontIndex() const { return Extra ? Extra->FrontIndex : 0; }

void TControl::SetFrontIndex(int value) {
  if (value || Extra) ExtraOf(*this).FrontIndex = value;
}

}  // namespace brimlo
