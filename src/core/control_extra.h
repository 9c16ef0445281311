// Inside the library: the part of a control's record that most controls
// never use, made on first use, and the views of the record that read it.
#pragma once

#include "brimlo/core/control.h"

#include <string>
#include <vector>

namespace brimlo {

struct TControlExtra {
  // The class names of a record without a kind (InitControl); a kind's
  // come from its description.
  std::string ClassName;
  std::string BaseClassName;
  // The child controls in the order they joined; not owned.
  std::vector<TControl*> Children;
  // The tooltip entry (see TControl::GetToolInfo), its tooltip and text.
  ToolInfo44 ToolInfo{};
  HWND ToolTipHandle = nullptr;
  std::string Hint;
  int ShowHint = 0;
  // 1 after ShowHint was set to 0 on the current window: its tool stays out
  // of the tooltip until ShowHint is set non-zero or a new window is made.
  int HintSwitchedOff = 0;
  TControl* MouseTarget = nullptr;
  int FrontIndex = 0;
  int IgnoreMouse = 0;
  // The client size last read from the window, for a parent laid out while
  // it has none.
  int ClientWidth = 0;
  int ClientHeight = 0;
};

// The control's extra state, made empty on first use.
TControlExtra& ExtraOf(TControl& control);

// The child list (empty for a control that never had children).
const std::vector<TControl*>& ChildrenOf(const TControl& control);

// The class names the record makes its windows of and derives from.
const char* ClassNameOf(const TControl& control);
const char* BaseClassNameOf(const TControl& control);

// The window of a record that stays is going: its client size is kept as
// the last one known (see TControl::GetClientWidth). A record that is being
// destroyed keeps nothing.
void KeepClientSize(TControl& control, HWND window);

// The tooltip entry, all zero for a control that never had one.
inline UINT_PTR ToolIdOf(const TControl& control) { return control.Extra ? control.Extra->ToolInfo.uId : 0; }

// The mouse lock's value (see TControl::GetIgnoreMouse).
inline int IgnoreMouseOf(const TControl& control) { return control.Extra ? control.Extra->IgnoreMouse : 0; }

}  // namespace brimlo
