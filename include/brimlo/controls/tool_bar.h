// The tool bar: a superclass of the common controls' tool bar, aligned to
// the top of its parent, holding a row of tool buttons (which are not
// windows). Buttons show images of a TImageList (greyed ones of a second
// list while disabled) and, when the bar shows captions, their captions;
// their hints show as the bar's tooltips. A bar that is too narrow wraps
// its buttons onto more rows (Wrapable) or clips them, as the system's bar
// does, and takes the height its rows need. The bar takes no focus: its
// buttons are reached with the mouse, and through the OnClick of menu items
// or keys that call the same handlers.
#pragma once

#include "brimlo/controls/face.h"
#include "brimlo/graphics/imagelist.h"
#include "brimlo/menus/popup_menu.h"

#include <vector>

namespace brimlo {

struct TToolBar;

// Style values of a tool button.
constexpr int ToolButtonButton = 0;     // a push button
constexpr int ToolButtonCheck = 1;      // stays down until clicked again (or, Grouped, another of its group is)
constexpr int ToolButtonDropDown = 2;   // a push button with an arrow that drops its DropdownMenu down
constexpr int ToolButtonSeparator = 3;  // a gap between groups

// A button of a tool bar (not a window), declared as a variable and added to
// its bar.
struct TToolButton {
  // The record, in order.
  TToolBar* ToolBar = nullptr;
  std::string Caption;
  std::string Hint;
  int Style = ToolButtonButton;
  int ImageIndex = -1;
  int Enabled = 1;
  int Down = 0;
  int Grouped = 0;
  int Wrap = 0;
  TPopupMenu* DropdownMenu = nullptr;
  // After a click on the button (for a drop-down button, on its face, not
  // its arrow); a check button's Down has changed already.
  void (*OnClick)(TToolButton* sender) = nullptr;
  // The application's own value; the library never reads it.
  intptr_t Tag = 0;
  int Id = 0;  // the button's command in its bar, 0 outside one

  // A push button outside any bar, enabled, without image.
  TToolButton() = default;
  // Leaves its bar.
  ~TToolButton();
  TToolButton(const TToolButton&) = delete;
  TToolButton& operator=(const TToolButton&) = delete;

  // Puts the button at the end of bar's row (null: takes it out of its bar).
  TToolBar* GetToolBar() const { return ToolBar; }
  void SetToolBar(TToolBar* bar);
  // The button's place in its bar's row, -1 outside one.
  int GetIndex() const;

  // Shown on the button while its bar shows captions.
  std::string GetCaption() const { return Caption; }
  void SetCaption(const char* value);
  // Shown as the tooltip while the mouse rests on the button; empty: none.
  std::string GetHint() const { return Hint; }
  void SetHint(const char* value);
  // ToolButtonButton, ToolButtonCheck, ToolButtonDropDown or
  // ToolButtonSeparator.
  int GetStyle() const { return Style; }
  void SetStyle(int value);
  // The image in the bar's Images (and DisabledImages); -1: none.
  int GetImageIndex() const { return ImageIndex; }
  void SetImageIndex(int value);
  // A disabled button shows its DisabledImages image and takes no clicks.
  int GetEnabled() const { return Enabled; }
  void SetEnabled(int value);
  // Whether a check button is down: read back from the bar, which changes
  // it on clicks. Setting a grouped button down lets the other one up.
  int GetDown();
  void SetDown(int value);
  // Neighbouring grouped check buttons form a group with one of them down.
  int GetGrouped() const { return Grouped; }
  void SetGrouped(int value);
  // Whether the row breaks after this button.
  int GetWrap() const { return Wrap; }
  void SetWrap(int value);
  // The menu a drop-down button shows below itself; its items' OnClick run
  // as in any popup menu.
  TPopupMenu* GetDropdownMenu() const { return DropdownMenu; }
  void SetDropdownMenu(TPopupMenu* value) { DropdownMenu = value; }
};

// The tool bar (see the file's comment), declared as a variable and placed
// with SetParent; the common properties come from ControlFace.
struct TToolBar : ControlFace<TToolBar> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  std::vector<TToolButton*> Buttons;  // not owned
  TImageList* Images = nullptr;
  TImageList* DisabledImages = nullptr;
  int ShowCaptions = 0;
  int List = 0;
  int Flat = 1;
  int Wrapable = 1;
  int NextId = 1;
  std::wstring Tip;  // the text of the tooltip showing now
  int RowWidth = -1;  // the width the rows were last laid out for

  // The name of the window class the library registers for the kind (what
  // GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TToolBar";

  // Aligned to the top, flat, wrapping, without captions; no window until
  // it gets a parent.
  TToolBar();
  // Destroys the window first; its buttons stay, outside any bar.
  ~TToolBar();
  TToolBar(const TToolBar&) = delete;
  TToolBar& operator=(const TToolBar&) = delete;

  // How many buttons the bar has, in row order.
  int GetButtonCount() const { return static_cast<int>(Buttons.size()); }
  // Null for an index out of range.
  TToolButton* GetButton(int index) const;

  // The image lists are read, not owned: keep them alive while the bar
  // uses them, and set them again after changing their image size. The
  // bar's buttons take the size of the images.
  TImageList* GetImages() const { return Images; }
  void SetImages(TImageList* value);
  // The list whose images the disabled buttons show (null: the system greys
  // the normal ones), under the same rules as Images.
  TImageList* GetDisabledImages() const { return DisabledImages; }
  void SetDisabledImages(TImageList* value);
  // Whether the buttons show their captions (below the image, or beside it
  // in List mode).
  int GetShowCaptions() const { return ShowCaptions; }
  void SetShowCaptions(int value);
  // Whether captions stand beside the images rather than below them.
  int GetList() const { return List; }
  void SetList(int value);
  // Flat buttons raise only under the mouse.
  int GetFlat() const { return Flat; }
  void SetFlat(int value);
  // Whether buttons that do not fit go on to another row.
  int GetWrapable() const { return Wrapable; }
  void SetWrapable(int value);
};

}  // namespace brimlo
