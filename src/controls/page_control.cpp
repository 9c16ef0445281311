#include "brimlo/controls/page_control.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "lists/wide_text.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace brimlo {

namespace {


int IndexOf(const TPageControl& pages, const TTabSheet* page) {
  for (size_t i = 0; i < pages.Pages.size(); ++i)
    if (pages.Pages[i] == page) return static_cast<int>(i);
  return -1;
}

// The page's tab: the count of tabs before it.
int TabOf(const TPageControl& pages, const TTabSheet* page) {
  if (!page->TabVisible) return -1;
  int tab = 0;
  for (const TTabSheet* p : pages.Pages) {
    if (p == page) return tab;
    tab += p->TabVisible;
  }
  return -1;
}

void InsertTab(TPageControl& pages, TTabSheet& page) {
  WideString caption = WideFromAnsi(page.Control.Text.c_str());
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = const_cast<wchar_t*>(caption.c_str());
  item.lParam = reinterpret_cast<LPARAM>(&page);
  SendMessageW(pages.Control.Handle, TCM_INSERTITEMW, static_cast<WPARAM>(TabOf(pages, &page)),
               reinterpret_cast<LPARAM>(&item));
}

// The area below the tabs, in the page control's client coordinates.
RECT PageArea(const TPageControl& pages) {
  RECT r{0, 0, pages.Control.Width, pages.Control.Height};
  if (HasLiveWindow(pages.Control)) {
    GetClientRect(pages.Control.Handle, &r);
    SendMessageW(pages.Control.Handle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  }
  return r;
}

// Whether each control under parent is shown itself, which the system's
// destruction of their windows would forget (Visible reads 0 under a hidden
// page: the window's own style tells).
void KeepVisible(const TControl& parent, std::vector<std::pair<TControl*, int>>& out) {
  for (TControl* child : ChildrenOf(parent)) {
    const int shown = child->Handle ? (GetWindowLongW(child->Handle, GWL_STYLE) & WS_VISIBLE) != 0 : child->Visible;
    out.emplace_back(child, shown);
    KeepVisible(*child, out);
  }
}

void PlacePage(TTabSheet& page, const RECT& r) {
  TControl& c = page.Control;
  c.Left = r.left;
  c.Top = r.top;
  c.Width = r.right > r.left ? r.right - r.left : 0;
  c.Height = r.bottom > r.top ? r.bottom - r.top : 0;
  if (c.Handle) MoveWindow(c.Handle, c.Left, c.Top, c.Width, c.Height, TRUE);
}

void PlacePages(TPageControl& pages) {
  const RECT r = PageArea(pages);
  for (TTabSheet* page : pages.Pages) PlacePage(*page, r);
}

// Puts page on show (null: none) and the tab selection with it. The focus
// in a page going away moves to the tabs, where the user's keys still work.
void Show(TPageControl& pages, TTabSheet* page) {
  TTabSheet* old = pages.Active;
  pages.Active = page;
  if (HasLiveWindow(pages.Control))
    SendMessageW(pages.Control.Handle, TCM_SETCURSEL, static_cast<WPARAM>(page ? TabOf(pages, page) : -1), 0);
  if (old == page) return;
  if (page) {
    page->Control.SetVisible(1);
    // While hidden its controls counted as hidden to the layout.
    page->Control.AlignChildren();
  }
  if (!old) return;
  HWND focus = GetFocus();
  const bool hadFocus = old->Control.Handle && focus && (focus == old->Control.Handle || IsChild(old->Control.Handle, focus));
  old->Control.SetVisible(0);
  if (hadFocus && HasLiveWindow(pages.Control)) SetFocus(pages.Control.Handle);
}

// The next page with a tab after from in direction (+1 or -1), going round;
// null when no other page has one.
TTabSheet* NextWithTab(const TPageControl& pages, const TTabSheet* from, int direction) {
  const int n = pages.GetPageCount();
  int start = from ? IndexOf(pages, from) : -1;
  if (start < 0) start = direction > 0 ? -1 : 0;
  for (int step = 1; step <= n; ++step) {
    TTabSheet* p = pages.Pages[static_cast<size_t>(((start + direction * step) % n + n) % n)];
    if (p != from && p->TabVisible) return p;
  }
  return nullptr;
}

// The page on show loses its place (leaves, or its tab goes): the next page
// with a tab shows, else the one before.
void HandOn(TPageControl& pages, TTabSheet& leaving) {
  if (pages.Active != &leaving) return;
  Show(pages, NextWithTab(pages, &leaving, 1));
}

// A change the user asked for, with its two events.
bool UserShow(TPageControl& pages, TTabSheet* page) {
  if (!page || page == pages.Active) return false;
  int allow = 1;
  if (pages.OnChanging) pages.OnChanging(&pages, allow);
  if (!allow) return false;
  Show(pages, page);
  if (pages.OnChange) pages.OnChange(&pages);
  return true;
}

void FillTabs(TPageControl& pages) {
  for (TTabSheet* page : pages.Pages)
    if (page->TabVisible) InsertTab(pages, *page);
  if (pages.Active)
    SendMessageW(pages.Control.Handle, TCM_SETCURSEL, static_cast<WPARAM>(TabOf(pages, pages.Active)), 0);
  PlacePages(pages);
}

void HandlePages(TPageControl& pages, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      FillTabs(pages);
      break;
    case WM_REFLECT_NOTIFY: {
      m.result = 0;
      const UINT code = static_cast<UINT>(m.wParam);
      if (code == TCN_SELCHANGING) {
        int allow = 1;
        if (pages.OnChanging) pages.OnChanging(&pages, allow);
        // Non-zero keeps the tab as it is.
        m.result = allow ? FALSE : TRUE;
      } else if (code == TCN_SELCHANGE) {
        const int tab = static_cast<int>(SendMessageW(m.hwnd, TCM_GETCURSEL, 0, 0));
        TCITEMW item{};
        item.mask = TCIF_PARAM;
        TTabSheet* page = nullptr;
        if (tab >= 0 && SendMessageW(m.hwnd, TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item)))
          page = reinterpret_cast<TTabSheet*>(item.lParam);
        if (page && IndexOf(pages, page) >= 0 && page != pages.Active) {
          Show(pages, page);
          if (pages.OnChange) pages.OnChange(&pages);
        }
      }
      return;
    }
    case WM_SIZE:
    case WM_SETFONT:
      // The tabs' height follows the font.
      CallBaseProc(ClassOf<TPageControl>(), m);
      PlacePages(pages);
      return;
  }
  CallBaseProc(ClassOf<TPageControl>(), m);
}

void HandleSheet(TTabSheet& page, WindowMessage& m) {
  switch (m.msg) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(m.hwnd, &r);
      FillRect(reinterpret_cast<HDC>(m.wParam), &r, page.Control.Brush);
      m.result = 1;
      return;
    }
    case WM_SIZE:
      page.Control.AlignChildren();
      break;
  }
  CallBaseProc(ClassOf<TTabSheet>(), m);
}

}  // namespace

TTabSheet::TTabSheet() : Control(TabSheetKind) {
  StartKind<TTabSheet, HandleSheet>(*this);
  Control.Visible = 0;
}

TTabSheet::~TTabSheet() {
  SetPageControl(nullptr);
  Control.DestroyControl();
}

void TTabSheet::SetPageControl(TPageControl* control) {
  if (control == PageControl) return;
  if (TPageControl* old = PageControl) {
    const int tab = TabOf(*old, this);
    HandOn(*old, *this);
    if (tab >= 0 && HasLiveWindow(old->Control)) SendMessageW(old->Control.Handle, TCM_DELETEITEM, static_cast<WPARAM>(tab), 0);
    old->Pages.erase(old->Pages.begin() + IndexOf(*old, this));
    PageControl = nullptr;
    // A page belongs inside a page control: outside one it has no window.
    // Its controls get theirs back, shown as they were, when it returns.
    std::vector<std::pair<TControl*, int>> shown;
    KeepVisible(Control, shown);
    Control.DestroyHandle();
    for (const auto& kept : shown) kept.first->Visible = kept.second;
    old->Control.RemoveChild(&Control);
    Control.Parent = nullptr;
  }
  Control.Visible = 0;
  if (!control) return;
  PageControl = control;
  control->Pages.push_back(this);
  PlacePage(*this, PageArea(*control));
  if (HasLiveWindow(control->Control) && TabVisible) InsertTab(*control, *this);
  Control.SetParent(control->AsControl());
  if (!control->Active && TabVisible) Show(*control, this);
}

int TTabSheet::GetPageIndex() const { return PageControl ? IndexOf(*PageControl, this) : -1; }

void TTabSheet::SetPageIndex(int value) {
  if (!PageControl) return;
  TPageControl& pages = *PageControl;
  const int from = IndexOf(pages, this);
  const int last = pages.GetPageCount() - 1;
  if (value < 0) value = 0;
  if (value > last) value = last;
  if (value == from) return;
  const bool live = HasLiveWindow(pages.Control);
  int tab = TabOf(pages, this);
  if (tab >= 0 && live) SendMessageW(pages.Control.Handle, TCM_DELETEITEM, static_cast<WPARAM>(tab), 0);
  pages.Pages.erase(pages.Pages.begin() + from);
  pages.Pages.insert(pages.Pages.begin() + value, this);
  if (tab >= 0 && live) {
    InsertTab(pages, *this);
    if (pages.Active)
      SendMessageW(pages.Control.Handle, TCM_SETCURSEL, static_cast<WPARAM>(TabOf(pages, pages.Active)), 0);
  }
}

int TTabSheet::GetTabIndex() const { return PageControl ? TabOf(*PageControl, this) : -1; }

void TTabSheet::SetCaption(const char* value) {
  Control.SetText(value);
  if (!PageControl || !HasLiveWindow(PageControl->Control)) return;
  const int tab = TabOf(*PageControl, this);
  if (tab < 0) return;
  WideString caption = WideFromAnsi(Control.Text.c_str());
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(caption.c_str());
  SendMessageW(PageControl->Control.Handle, TCM_SETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
  // Tabs of another width may take another number of rows.
  PlacePages(*PageControl);
}

void TTabSheet::SetTabVisible(int value) {
  value = value ? 1 : 0;
  if (value == TabVisible) return;
  if (!PageControl) {
    TabVisible = value;
    return;
  }
  TPageControl& pages = *PageControl;
  const bool live = HasLiveWindow(pages.Control);
  if (!value) {
    const int tab = TabOf(pages, this);
    HandOn(pages, *this);
    TabVisible = 0;
    if (live) SendMessageW(pages.Control.Handle, TCM_DELETEITEM, static_cast<WPARAM>(tab), 0);
    // The selection's index moved with the tabs before it.
    if (pages.Active && live)
      SendMessageW(pages.Control.Handle, TCM_SETCURSEL, static_cast<WPARAM>(TabOf(pages, pages.Active)), 0);
  } else {
    TabVisible = 1;
    if (live) InsertTab(pages, *this);
    if (!pages.Active)
      Show(pages, this);
    else if (live)
      SendMessageW(pages.Control.Handle, TCM_SETCURSEL, static_cast<WPARAM>(TabOf(pages, pages.Active)), 0);
  }
  if (live) PlacePages(pages);
}

TPageControl::TPageControl() : Control(PageControlKind) {
  StartKind<TPageControl, HandlePages>(*this);
}

TPageControl::~TPageControl() {
  Control.DestroyControl();
  for (TTabSheet* page : Pages) page->PageControl = nullptr;
}

TTabSheet* TPageControl::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? Pages[static_cast<size_t>(index)] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && (page->PageControl != this || !page->TabVisible)) return;
  Show(*this, page);
}

int TPageControl::GetActivePageIndex() const { return Active ? IndexOf(*this, Active) : -1; }

void TPageControl::SetActivePageIndex(int index) { SetActivePage(GetPage(index)); }

bool TPageControl::SelectNextPage(int forward) {
  return UserShow(*this, NextWithTab(*this, Active, forward ? 1 : -1));
}

namespace {
bool SwitchPagesOf(TControl& pages, int forward) {
  return reinterpret_cast<TPageControl&>(pages).SelectNextPage(forward);
}
[[maybe_unused]] const bool SwitchSet = (SwitchToNextPage = SwitchPagesOf, true);
}  // namespace

}  // namespace brimlo
