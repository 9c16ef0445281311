// Each windowed control has a tooltip window of its own with the control as
// its one tool.
#include "brimlo/core/control.h"

namespace brimlo {

namespace {

constexpr UINT ToolFlags = TTF_IDISHWND | TTF_SUBCLASS;

// The tool's text is the record's own Hint storage; null while it is empty.
LPSTR HintText(std::string& hint) { return hint.empty() ? nullptr : &hint[0]; }

}  // namespace

void TControl::CreateToolTip() {
  if (!Handle) return;
  if (ToolTipHandle) DestroyWindow(ToolTipHandle);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ToolTipHandle = CreateWindowExA(0, TOOLTIPS_CLASSA, "", TTS_ALWAYSTIP, 0, 0, 0, 0, Handle, nullptr,
                                  instance, nullptr);
  ToolInfo.cbSize = sizeof(ToolInfo44);
  ToolInfo.uFlags = ToolFlags;
  if (Parent) ToolInfo.hwnd = Parent->Handle;
  ToolInfo.hinst = instance;
  ToolInfo.uId = reinterpret_cast<UINT_PTR>(Handle);
  ToolInfo.lpszText = HintText(Hint);
  SendMessageA(ToolTipHandle, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ToolInfo));
}

void TControl::SetHint(const char* value) {
  Hint = StrOrEmpty(value);
  // Storing may have moved Hint's characters: the record never keeps a
  // pointer to the old ones, with or without a window.
  ToolInfo.lpszText = HintText(Hint);
  if (!Handle || !ToolTipHandle) return;
  // With a non-null text pointer the tooltip would copy the old text into
  // it (up to 80 bytes): refresh the record without one.
  ToolInfo.lpszText = nullptr;
  SendMessageA(ToolTipHandle, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ToolInfo));
  // The tool gets the new characters, an empty text when the hint was cleared.
  ToolInfo.lpszText = &Hint[0];
  SendMessageA(ToolTipHandle, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ToolInfo));
  ToolInfo.lpszText = HintText(Hint);
}

void TControl::SetShowHint(int value) {
  ShowHint = value;
  if (Handle) SendMessageA(ToolTipHandle, TTM_ACTIVATE, static_cast<WPARAM>(value), 0);
}

}  // namespace brimlo
