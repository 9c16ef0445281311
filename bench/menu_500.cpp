// A 500-item TPopupMenu built, captioned and destroyed, against a raw popup
// menu doing the same: each entry inserted with its caption, id and item
// data, each caption changed by position, and the menu destroyed. The items
// are destroyed both ways users write it: with the menu going first, and
// each item first (each leaves the menu; raw, each entry is removed). Both
// sides format the same narrow captions and hand them to the W menu
// functions, the raw side converting each with MultiByteToWideChar.
#include "brimlo/menus/popup_menu.h"

#include <cstdio>
#include <memory>

#include "timing.h"

using namespace brimlo;

namespace {

constexpr int Items = 500;
constexpr int Rounds = 31;

const char* CaptionOf(int i, const char* word) {
  static char text[32];
  std::snprintf(text, sizeof text, "%s %d", word, i);
  return text;
}

// The same caption, in UTF-16 as the W functions take it: what a raw
// program with the library's narrow strings does before each call.
const wchar_t* WideCaptionOf(int i, const char* word) {
  static wchar_t text[32];
  MultiByteToWideChar(CP_ACP, 0, CaptionOf(i, word), -1, text, 32);
  return text;
}

struct LibraryMenu {
  std::unique_ptr<TPopupMenu> menu;
  std::unique_ptr<TMenuItem[]> items;
  void Build() {
    menu.reset(new TPopupMenu);
    items.reset(new TMenuItem[Items]);
    for (int i = 0; i < Items; ++i) {
      items[i].Id = 1001 + i;
      items[i].SetCaption(CaptionOf(i, "item"));
      menu->Add(&items[i]);
    }
  }
  void Caption() {
    for (int i = 0; i < Items; ++i) items[i].SetCaption(CaptionOf(i, "caption"));
  }
};

struct RawMenu {
  HMENU menu = nullptr;
  void Build() {
    menu = CreatePopupMenu();
    for (int i = 0; i < Items; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_STRING | MIIM_ID | MIIM_DATA;
      info.wID = 1001 + i;
      info.dwItemData = static_cast<ULONG_PTR>(i);
      info.dwTypeData = const_cast<wchar_t*>(WideCaptionOf(i, "item"));
      InsertMenuItemW(menu, static_cast<UINT>(i), TRUE, &info);
    }
  }
  void Caption() {
    for (int i = 0; i < Items; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_STRING;
      info.dwTypeData = const_cast<wchar_t*>(WideCaptionOf(i, "caption"));
      SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    }
  }
};

}  // namespace

int main() {
  bench::Pair build, caption, menuFirst, itemsFirst;
  for (int r = 0; r < Rounds; ++r) {
    LibraryMenu lib;
    RawMenu raw;
    double a = bench::Seconds([&] { lib.Build(); });
    double b = bench::Seconds([&] { raw.Build(); });
    build.Add(a, b);
    a = bench::Seconds([&] { lib.Caption(); });
    b = bench::Seconds([&] { raw.Caption(); });
    caption.Add(a, b);
    a = bench::Seconds([&] {
      lib.menu.reset();
      lib.items.reset();
    });
    b = bench::Seconds([&] { DestroyMenu(raw.menu); });
    menuFirst.Add(a, b);

    lib.Build();
    raw.Build();
    a = bench::Seconds([&] {
      lib.items.reset();
      lib.menu.reset();
    });
    b = bench::Seconds([&] {
      // In the order delete[] destroys the items: the last first.
      for (int i = Items - 1; i >= 0; --i) RemoveMenu(raw.menu, static_cast<UINT>(i), MF_BYPOSITION);
      DestroyMenu(raw.menu);
    });
    itemsFirst.Add(a, b);
  }
  build.Print("menu_500_build", Items, "item");
  caption.Print("menu_500_caption", Items, "item");
  menuFirst.Print("menu_500_destroy_menu_first", Items, "item");
  itemsFirst.Print("menu_500_destroy_items_first", Items, "item");
  return 0;
}
