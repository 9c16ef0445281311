// Hints. The controls on one top-level control share one tooltip window: the
// top-level control makes it for the first hint and owns it, and it goes with
// that control's window. A control has a tool there only while it has a
// window, a Hint and its hint switched on; the control's own window procedure
// relays its mouse messages to the tooltip, so no window is subclassed.
#include "core/window_proc.h"
#include "core/control_extra.h"
#include "lists/report.h"
#include "lists/wide_text.h"

#include <cstddef>

namespace brimlo {

namespace {

constexpr UINT ToolFlags = TTF_IDISHWND;

// The tool's text is the record's own Hint storage; null while it is empty.
LPSTR HintText(std::string& hint) { return hint.empty() ? nullptr : &hint[0]; }

// Sends the control's tool to the tooltip in UTF-16 (TTM_*W), with text as
// its text (null: none), and takes back what the tooltip filled in. The
// record keeps its own layout, its text pointing at Hint.
LRESULT SendTool(HWND tip, UINT msg, TControlExtra& c, const wchar_t* text) {
  static_assert(sizeof(ToolInfo44) == offsetof(TOOLINFOW, lParam) + sizeof(LPARAM), "TOOLINFOW without lpReserved");
  TOOLINFOW ti{};
  ti.cbSize = sizeof(ToolInfo44);
  ti.uFlags = c.ToolInfo.uFlags;
  ti.hwnd = c.ToolInfo.hwnd;
  ti.uId = c.ToolInfo.uId;
  ti.rect = c.ToolInfo.rect;
  ti.hinst = c.ToolInfo.hinst;
  ti.lpszText = const_cast<wchar_t*>(text);
  ti.lParam = c.ToolInfo.lParam;
  const LRESULT result = SendMessageW(tip, msg, 0, reinterpret_cast<LPARAM>(&ti));
  if (msg == TTM_GETTOOLINFOW && result) {
    c.ToolInfo.uFlags = ti.uFlags;
    c.ToolInfo.rect = ti.rect;
    c.ToolInfo.lParam = ti.lParam;
  }
  return result;
}

TControl& TopOf(TControl& c) {
  TControl* top = &c;
  while (top->Parent) top = top->Parent;
  return *top;
}

// The top-level control's tooltip, made on first use; null without a window.
HWND SharedToolTip(TControl& top) {
  TControlExtra& x = ExtraOf(top);
  if (x.ToolTipHandle && !IsWindow(x.ToolTipHandle)) x.ToolTipHandle = nullptr;
  if (!x.ToolTipHandle && top.Handle)
    x.ToolTipHandle = Checked(CreateWindowExW(0, TOOLTIPS_CLASSW, L"", TTS_ALWAYSTIP, 0, 0, 0, 0, top.Handle,
                                              nullptr, GetModuleHandleW(nullptr), nullptr),
                              FailureWindow);
  return x.ToolTipHandle;
}

// Takes the control's tool out of its tooltip (which hides a tip it shows).
// A top-level control keeps the tooltip it owns.
void DropTool(TControl& c) {
  if (!ToolIdOf(c)) return;
  TControlExtra& x = *c.Extra;
  if (x.ToolTipHandle && IsWindow(x.ToolTipHandle)) SendTool(x.ToolTipHandle, TTM_DELTOOLW, x, nullptr);
  x.ToolInfo.uId = 0;
  if (c.Parent) x.ToolTipHandle = nullptr;
}

void UpdateText(TControlExtra& x) {
  // With a non-null text pointer the tooltip would copy the old text into
  // it (up to 80 characters): refresh the record without one.
  SendTool(x.ToolTipHandle, TTM_GETTOOLINFOW, x, nullptr);
  x.ToolInfo.lpszText = HintText(x.Hint);
  SendTool(x.ToolTipHandle, TTM_UPDATETIPTEXTW, x, WideFromAnsi(x.Hint.c_str()).c_str());
}

// Puts the tool in, updates it or takes it out, as the record asks. Only a
// window that this library runs relays its mouse, so only such a window
// gets a tool. A control that never had a hint has nothing to do.
void SyncTool(TControl& c) {
  if (!c.Extra) return;
  TControlExtra& x = *c.Extra;
  const bool wanted = c.Handle && !x.Hint.empty() && !x.HintSwitchedOff && BoundControl(c.Handle) == &c;
  if (x.ToolInfo.uId && (!wanted || x.ToolInfo.uId != reinterpret_cast<UINT_PTR>(c.Handle))) DropTool(c);
  // Storing may have moved Hint's characters: the record never keeps a
  // pointer to the old ones, with or without a window.
  x.ToolInfo.lpszText = HintText(x.Hint);
  if (!wanted) return;
  if (x.ToolInfo.uId) {
    UpdateText(x);
    return;
  }
  HWND tip = SharedToolTip(TopOf(c));
  if (!tip) return;
  x.ToolInfo.cbSize = sizeof(ToolInfo44);
  x.ToolInfo.uFlags = ToolFlags;
  if (c.Parent) x.ToolInfo.hwnd = c.Parent->Handle;
  x.ToolInfo.hinst = GetModuleHandleA(nullptr);
  x.ToolInfo.uId = reinterpret_cast<UINT_PTR>(c.Handle);
  if (SendTool(tip, TTM_ADDTOOLW, x, WideFromAnsi(x.Hint.c_str()).c_str()))
    x.ToolTipHandle = tip;
  else
    x.ToolInfo.uId = 0;
}

void DropTools(TControl& c) {
  DropTool(c);
  for (TControl* child : ChildrenOf(c)) DropTools(*child);
}

void SyncTools(TControl& c) {
  SyncTool(c);
  for (TControl* child : ChildrenOf(c)) SyncTools(*child);
}

void Relay(const TControl& control, const WindowMessage& m) {
  const DWORD pos = GetMessagePos();
  MSG msg{m.hwnd, m.msg, m.wParam, m.lParam, static_cast<DWORD>(GetMessageTime()),
          {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))}};
  SendMessageW(control.Extra->ToolTipHandle, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

void EndOfWindow(TControl& control) {
  if (!control.Extra) return;
  DropTool(control);
  // Owned by the window, the system has mostly destroyed it already; not
  // when the top-level control's window is a child of a foreign one.
  HWND& tip = control.Extra->ToolTipHandle;
  if (!control.Parent && tip) {
    if (IsWindow(tip)) DestroyWindow(tip);
    tip = nullptr;
  }
}

void Move(TControl& control, bool wasTopLevel) {
  HWND previous = control.Extra ? control.Extra->ToolTipHandle : nullptr;
  DropTools(control);
  // A tooltip the control owned as a top-level control serves nobody now;
  // one it only shared stays with its owner.
  if (control.Extra) control.Extra->ToolTipHandle = nullptr;
  if (wasTopLevel && previous && IsWindow(previous)) DestroyWindow(previous);
  SyncTools(control);
}

void Create(TControl& control) { control.CreateToolTip(); }

const ToolTipParts Parts{Relay, EndOfWindow, Move, Create};

// Before any hint exists: from the start of the program, and again from the
// hint setters for a control given one by a constructor that runs earlier.
void Install() { ToolTips.store(&Parts, std::memory_order_release); }
[[maybe_unused]] const bool Installed = (Install(), true);

}  // namespace

void TControl::CreateToolTip() {
  if (!Handle || !Extra) return;
  // A new window starts with its hint switched on, whatever ShowHint says.
  Extra->HintSwitchedOff = 0;
  SyncTool(*this);
}

std::string TControl::GetHint() const { return Extra ? Extra->Hint : std::string(); }

void TControl::SetHint(const char* value) {
  Install();
  if (!Extra && !(value && *value)) return;
  ExtraOf(*this).Hint = StrOrEmpty(value);
  SyncTool(*this);
}

int TControl::GetShowHint() const { return Extra ? Extra->ShowHint : 0; }

void TControl::SetShowHint(int value) {
  Install();
  TControlExtra& x = ExtraOf(*this);
  x.ShowHint = value;
  if (!Handle) return;
  x.HintSwitchedOff = value == 0;
  SyncTool(*this);
}

const ToolInfo44& TControl::GetToolInfo() const {
  static const ToolInfo44 none{};
  return Extra ? Extra->ToolInfo : none;
}

HWND TControl::GetToolTipHandle() const { return Extra ? Extra->ToolTipHandle : nullptr; }

}  // namespace brimlo
