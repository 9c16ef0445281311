// The page control: a superclass of the common controls' tab control whose
// tabs show the captions of its pages (TTabSheet), one page on show at a
// time in the area below the tabs. A page is a container window: controls
// given the page as their parent lie on it, Align and the Tab order work
// inside it as on a panel, and only the page on show has controls that Tab
// and access keys reach. The user changes pages by clicking a tab, with the
// arrow keys while the tabs have the focus, and with Ctrl+Tab and
// Ctrl+Shift+Tab (through RunMessageLoop or IsFormMessage) anywhere on the
// form: the page control that holds the focus, else the form's first one.
#pragma once

#include "brimlo/controls/face.h"

#include <vector>

namespace brimlo {

struct TPageControl;

// A page of a page control (see the file's comment), declared as a variable;
// the common properties come from ControlFace.
struct TTabSheet : ControlFace<TTabSheet> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  TPageControl* PageControl = nullptr;
  int TabVisible = 1;

  // The name of the window class the library registers for the kind (what
  // GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TTabSheet";

  // A page outside any page control, the button-face colour; no window until
  // it joins one (SetPageControl) whose window exists.
  TTabSheet();
  // Leaves its page control, then destroys its window.
  ~TTabSheet();
  TTabSheet(const TTabSheet&) = delete;
  TTabSheet& operator=(const TTabSheet&) = delete;

  // Puts the page last in control (null: takes it out, and its window goes).
  // The first page of a control goes on show. A page that leaves while on
  // show hands that to the next page with a tab (else the one before).
  TPageControl* GetPageControl() const { return PageControl; }
  void SetPageControl(TPageControl* control);
  // The page's place among its control's pages (-1 outside one); setting it
  // moves the page and its tab there.
  int GetPageIndex() const;
  void SetPageIndex(int value);
  // The page's place among the tabs, -1 while it has none.
  int GetTabIndex() const;
  // The tab's text (the page window's text too).
  std::string GetCaption() { return Control.GetText(); }
  void SetCaption(const char* value);
  // Whether the page has a tab. A page without one cannot be shown; hiding
  // the tab of the page on show shows the next page with a tab.
  int GetTabVisible() const { return TabVisible; }
  void SetTabVisible(int value);
};

// The page control (see the file's comment), declared as a variable and placed
// with SetParent; the common properties come from ControlFace.
struct TPageControl : ControlFace<TPageControl> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  std::vector<TTabSheet*> Pages;  // in tab order; not owned
  TTabSheet* Active = nullptr;
  // Before the user changes pages (a click, a key); setting AllowChange to 0
  // keeps the page on show.
  void (*OnChanging)(TPageControl* sender, int& AllowChange) = nullptr;
  // After the user changed pages. Neither runs for SetActivePage and
  // SetActivePageIndex.
  void (*OnChange)(TPageControl* sender) = nullptr;

  // The name of the window class the library registers for the kind (what
  // GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TPageControl";

  // 289 x 193, no pages, a tab stop; no window until it gets a parent.
  TPageControl();
  // Destroys its window and the pages' windows; the pages stay, outside
  // any control.
  ~TPageControl();
  TPageControl(const TPageControl&) = delete;
  TPageControl& operator=(const TPageControl&) = delete;

  // How many pages the control holds.
  int GetPageCount() const { return static_cast<int>(Pages.size()); }
  // Null for an index out of range.
  TTabSheet* GetPage(int index) const;
  // The page on show (null: none). Setting a page of another control, or
  // one without a tab, changes nothing.
  TTabSheet* GetActivePage() const { return Active; }
  void SetActivePage(TTabSheet* page);
  // The index of the page on show among Pages, -1 for none.
  int GetActivePageIndex() const;
  void SetActivePageIndex(int index);
  // Shows the next page with a tab (the previous one when forward is 0),
  // going round at the ends, as Ctrl+Tab does: OnChanging first, OnChange
  // after. Returns whether the page on show changed.
  bool SelectNextPage(int forward);
};

}  // namespace brimlo
