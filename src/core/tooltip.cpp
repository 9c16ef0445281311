// Hints. The controls on one top-level control share one tooltip window: the
// top-level control makes it for the first hint and owns it, and it goes with
// that control's window. A control has a tool there only while it has a
// window, a Hint and its hint switched on; the control's own window procedure
// relays its mouse messages to the tooltip, so no window is subclassed.
#include "core/window_proc.h"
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
LRESULT SendTool(HWND tip, UINT msg, TControl& c, const wchar_t* text) {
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
  if (top.ToolTipHandle && !IsWindow(top.ToolTipHandle)) top.ToolTipHandle = nullptr;
  if (!top.ToolTipHandle && top.Handle)
    top.ToolTipHandle = Checked(CreateWindowExW(0, TOOLTIPS_CLASSW, L"", TTS_ALWAYSTIP, 0, 0, 0, 0, top.Handle,
                                                nullptr, GetModuleHandleW(nullptr), nullptr),
                                FailureWindow);
  return top.ToolTipHandle;
}

// Takes the control's tool out of its tooltip (which hides a tip it shows).
// A top-level control keeps the tooltip it owns.
void DropTool(TControl& c) {
  if (!c.ToolInfo.uId) return;
  if (c.ToolTipHandle && IsWindow(c.ToolTipHandle))
    SendTool(c.ToolTipHandle, TTM_DELTOOLW, c, nullptr);
  c.ToolInfo.uId = 0;
  if (c.Parent) c.ToolTipHandle = nullptr;
}

void UpdateText(TControl& c) {
  // With a non-null text pointer the tooltip would copy the old text into
  // it (up to 80 characters): refresh the record without one.
  SendTool(c.ToolTipHandle, TTM_GETTOOLINFOW, c, nullptr);
  c.ToolInfo.lpszText = HintText(c.Hint);
  SendTool(c.ToolTipHandle, TTM_UPDATETIPTEXTW, c, WideFromAnsi(c.Hint.c_str()).c_str());
}

// Puts the tool in, updates it or takes it out, as the record asks. Only a
// window that this library runs relays its mouse, so only such a window
// gets a tool.
void SyncTool(TControl& c) {
  const bool wanted = c.Handle && !c.Hint.empty() && !c.HintSwitchedOff && BoundControl(c.Handle) == &c;
  if (c.ToolInfo.uId && (!wanted || c.ToolInfo.uId != reinterpret_cast<UINT_PTR>(c.Handle))) DropTool(c);
  // Storing may have moved Hint's characters: the record never keeps a
  // pointer to the old ones, with or without a window.
  c.ToolInfo.lpszText = HintText(c.Hint);
  if (!wanted) return;
  if (c.ToolInfo.uId) {
    UpdateText(c);
    return;
  }
  HWND tip = SharedToolTip(TopOf(c));
  if (!tip) return;
  c.ToolInfo.cbSize = sizeof(ToolInfo44);
  c.ToolInfo.uFlags = ToolFlags;
  if (c.Parent) c.ToolInfo.hwnd = c.Parent->Handle;
  c.ToolInfo.hinst = GetModuleHandleA(nullptr);
  c.ToolInfo.uId = reinterpret_cast<UINT_PTR>(c.Handle);
  if (SendTool(tip, TTM_ADDTOOLW, c, WideFromAnsi(c.Hint.c_str()).c_str()))
    c.ToolTipHandle = tip;
  else
    c.ToolInfo.uId = 0;
}

void DropTools(TControl& c) {
  DropTool(c);
  for (TControl* child : c.Children) DropTools(*child);
}

void SyncTools(TControl& c) {
  SyncTool(c);
  for (TControl* child : c.Children) SyncTools(*child);
}

}  // namespace

void RelayToToolTip(const TControl& control, const WindowMessage& m) {
  const DWORD pos = GetMessagePos();
  MSG msg{m.hwnd, m.msg, m.wParam, m.lParam, static_cast<DWORD>(GetMessageTime()),
          {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))}};
  SendMessageW(control.ToolTipHandle, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

void EndToolOfWindow(TControl& control) {
  DropTool(control);
  // Owned by the window, the system has mostly destroyed it already; not
  // when the top-level control's window is a child of a foreign one.
  if (!control.Parent && control.ToolTipHandle) {
    if (IsWindow(control.ToolTipHandle)) DestroyWindow(control.ToolTipHandle);
    control.ToolTipHandle = nullptr;
  }
}

void MoveTools(TControl& control, bool wasTopLevel) {
  HWND previous = control.ToolTipHandle;
  DropTools(control);
  // A tooltip the control owned as a top-level control serves nobody now;
  // one it only shared stays with its owner.
  control.ToolTipHandle = nullptr;
  if (wasTopLevel && previous && IsWindow(previous)) DestroyWindow(previous);
  SyncTools(control);
}

void TControl::CreateToolTip() {
  if (!Handle) return;
  // A new window starts with its hint switched on, whatever ShowHint says.
  HintSwitchedOff = 0;
  SyncTool(*this);
}

void TControl::SetHint(const char* value) {
  Hint = StrOrEmpty(value);
  SyncTool(*this);
}

void TControl::SetShowHint(int value) {
  ShowHint = value;
  if (!Handle) return;
  HintSwitchedOff = value == 0;
  SyncTool(*this);
}

}  // namespace brimlo
