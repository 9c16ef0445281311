// One application window for the bar kinds: a tool bar, a page control of
// three pages (a named field, a check box, a track bar with a counter and
// its up-down button) and a status bar, with what their events did.
#pragma once

#include "../controls/controls_fixture.h"

#include <string>
#include <vector>

namespace bars_test {

using namespace brimlo;
using controls_test::ClickClient;
using controls_test::Focused;
using controls_test::PumpForms;
using controls_test::ShownForm;

// What the events of the fixture reported, in order.
inline std::vector<std::string>& Events() {
  // A static inside an inline function is one object for all the test sources, and the handlers
  // below, which capture nothing, can still reach it.
  static std::vector<std::string> events;
  return events;
}

// The length -1 converts the terminating zero too, so the text and its zero must fit in 256 wide
// characters.
inline std::wstring WideOf(const char* utf8) {
  wchar_t buffer[256] = {};
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buffer, 256);
  return buffer;
}

// The control copies at most cchTextMax characters, the zero included; if it copies none, the
// zeroed buffer gives an empty string.
inline std::wstring TabText(HWND tabs, int index) {
  wchar_t buffer[128] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 128;
  SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

inline RECT RectIn(HWND window, HWND parent) {
  RECT r{};
  GetWindowRect(window, &r);
  // From the screen (nullptr) to the parent's client area, the RECT taken as two points: with the
  // client origin at screen x 100, a left edge at 110 becomes 10.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A solid 16 x 16 bitmap.
inline HBITMAP SolidBitmap(COLORREF colour) {
  HDC screen = GetDC(nullptr);
  // Compatible with the screen, not the memory DC: a new memory DC holds a monochrome bitmap, and
  // the colour would be lost.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT r{0, 0, 16, 16};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  // The bitmap must leave the DC before others use it, as a bitmap can be selected into only one
  // DC at a time. The caller gets the handle.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

inline void FillImages(TImageList& list, std::initializer_list<COLORREF> colours) {
  for (COLORREF c : colours) {
    TBitmap b;
    b.SetHandle(SolidBitmap(c));
    list.AddMasked(b, RGB(255, 0, 255));
  }
}

// Members are destroyed in reverse order: pages and buttons go before their page control and tool
// bar, and the image lists last.
struct App : ShownForm {
  TImageList images, grey;
  TToolBar tools;
  TToolButton newButton, gap, left, right, open, off;
  TPopupMenu recent;
  TMenuItem first, second;
  TPanel footer;  // aligned to the bottom before the status bar
  TPageControl pages;
  TTabSheet general, options, numbers;
  TLabel nameLabel;
  TEdit name;
  TCheckBox bold;
  TTrackBar track;
  TEdit count;
  TUpDown spin;
  TStatusBar status;

  App() {
    // The list outlives each App, so entries of an earlier test go first. Tests compare the whole
    // list, so the setup below must add none.
    Events().clear();
    FillImages(images, {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(200, 200, 0), RGB(0, 200, 200)});
    // As many entries as in images, so that one image index, 0 to 4, fits both lists.
    FillImages(grey, {RGB(128, 128, 128), RGB(128, 128, 128), RGB(128, 128, 128), RGB(128, 128, 128),
                      RGB(128, 128, 128)});
    tools.SetImages(&images);
    tools.SetDisabledImages(&grey);
    // The rows are in bar order, so right is button 3. Left and right, both grouped, form the
    // check group; the separator has image -1, none.
    struct Setup {
      TToolButton* button;
      const char* caption;
      const char* hint;
      int style, image, grouped;
    } setups[] = {
        {&newButton, "New", "Néw file", ToolButtonButton, 0, 0},
        {&gap, "", "", ToolButtonSeparator, -1, 0},
        {&left, "Left", "Align left", ToolButtonCheck, 1, 1},
        {&right, "Right", "Align right", ToolButtonCheck, 2, 1},
        {&open, "Open", "Open recent", ToolButtonDropDown, 3, 0},
        {&off, "Off", "Never", ToolButtonButton, 4, 0},
    };
    for (const Setup& s : setups) {
      s.button->SetCaption(s.caption);
      s.button->SetHint(s.hint);
      s.button->SetStyle(s.style);
      s.button->SetImageIndex(s.image);
      s.button->SetGrouped(s.grouped);
      s.button->OnClick = [](TToolButton* b) { Events().push_back("click " + b->Caption); };
      s.button->SetToolBar(&tools);
    }
    left.SetDown(1);
    off.SetEnabled(0);
    first.SetCaption("First");
    first.OnClick = [](TMenuItem*) { Events().push_back("menu first"); };
    second.SetCaption("Second");
    second.OnClick = [](TMenuItem*) { Events().push_back("menu second"); };
    recent.Add(&first);
    recent.Add(&second);
    open.SetDropdownMenu(&recent);
    tools.SetParent(AsControl());

    footer.SetAlign(AlignBottom);
    footer.SetHeight(24);
    footer.SetParent(AsControl());

    pages.SetAlign(AlignClient);
    // The active page is still the old one here and the new one in OnChange. A nonzero Tag on the
    // control refuses the change, which leaves a "changing from" entry with no "change to" after
    // it.
    pages.OnChanging = [](TPageControl* p, int& allow) {
      Events().push_back("changing from " + p->GetActivePage()->GetCaption());
      allow = p->Control.Tag == 0;
    };
    pages.OnChange = [](TPageControl* p) { Events().push_back("change to " + p->GetActivePage()->GetCaption()); };
    pages.SetParent(AsControl());
    general.SetCaption("Général");
    options.SetCaption("Options");
    numbers.SetCaption("Numbers");
    for (TTabSheet* page : {&general, &options, &numbers}) page->SetPageControl(&pages);

    nameLabel.SetCaption("&Name");
    controls_test::Place(nameLabel, general.AsControl(), 10, 12);
    controls_test::Place(name, general.AsControl(), 80, 10);
    bold.SetCaption("&Bold");
    controls_test::Place(bold, options.AsControl(), 10, 10);
    track.OnChange = [](TTrackBar* t) { Events().push_back("track " + std::to_string(t->GetPosition())); };
    controls_test::Place(track, numbers.AsControl(), 10, 10);
    controls_test::Place(count, numbers.AsControl(), 10, 70);
    count.SetWidth(60);
    spin.SetMax(10);
    // Recorded before the Tag decides, so a refused step shows too. A step up from 5 gives "spin
    // changing 1", then "spin 1 to 6".
    spin.OnChanging = [](TUpDown* u, int& allow, int direction) {
      Events().push_back("spin changing " + std::to_string(direction));
      allow = u->Control.Tag == 0;
    };
    spin.OnClick = [](TUpDown* u, int direction) {
      Events().push_back("spin " + std::to_string(direction) + " to " + std::to_string(u->GetPosition()));
    };
    spin.SetParent(numbers.AsControl());
    spin.SetAssociate(&count);

    // Parented after the footer, though it must end up below it; the layout test relies on this
    // order.
    status.SetParent(AsControl());
    // The condition is never met, so messages left by the setup are handled until the time runs
    // out.
    PumpForms([] { return false; }, 50);
  }

  // Clicks the middle of tab index of the page control.
  void ClickTab(int index) {
    RECT r{};
    SendMessageW(pages.GetHandle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    ClickClient(pages.GetHandle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

}  // namespace bars_test
