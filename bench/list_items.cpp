// Filling a TListBox and a TComboBox through Items against the system's own
// messages to raw "ListBox" and "ComboBox" windows with the same styles, side
// by side: 20,000 lines added one at a time, and the same lines filled at
// once (Items.SetText, Items.Assign) with redraw off on both sides, as a
// program filling a big list turns it off. Every round starts from empty
// windows. The raw windows have the library's styles and font, so that what
// the system does for each string (with redraw on, most of it is updating
// the vertical scroll bar) is the same on both sides. The parents stay
// hidden, as in the other window benchmarks.
#include "brimlo/controls/combo_box.h"
#include "brimlo/controls/list_box.h"
#include "brimlo/forms/form.h"

#include <cstdio>
#include <string>
#include <vector>

#include "timing.h"

using namespace brimlo;

namespace {

constexpr int Lines = 20000;
constexpr int Rounds = 5;

struct Lists {
  UINT add, reset;
};
constexpr Lists ListBoxLists{LB_ADDSTRING, LB_RESETCONTENT};
constexpr Lists ComboBoxLists{CB_ADDSTRING, CB_RESETCONTENT};

void RawFill(HWND window, const Lists& lists, const std::vector<std::string>& lines, bool redrawOff) {
  if (redrawOff) SendMessageA(window, WM_SETREDRAW, FALSE, 0);
  for (const std::string& line : lines) SendMessageA(window, lists.add, 0, reinterpret_cast<LPARAM>(line.c_str()));
  if (redrawOff) SendMessageA(window, WM_SETREDRAW, TRUE, 0);
}

// Times one way of filling the library's box against RawFill, round after
// round, each side starting empty.
template <class Box, class Fill>
void Measure(const char* name, Box& box, HWND raw, const Lists& lists, const std::vector<std::string>& lines,
             bool redrawOff, Fill fill) {
  bench::Pair pair;
  for (int r = 0; r <= Rounds; ++r) {
    box.Items.Clear();
    SendMessageA(raw, lists.reset, 0, 0);
    const double a = bench::Seconds([&] {
      if (redrawOff) SendMessageA(box.GetHandle(), WM_SETREDRAW, FALSE, 0);
      fill();
      if (redrawOff) SendMessageA(box.GetHandle(), WM_SETREDRAW, TRUE, 0);
    });
    const double b = bench::Seconds([&] { RawFill(raw, lists, lines, redrawOff); });
    const int held = static_cast<int>(SendMessageA(box.GetHandle(), lists.add == LB_ADDSTRING ? LB_GETCOUNT : CB_GETCOUNT, 0, 0));
    if (held != Lines) std::printf("%s: the window holds %d lines\n", name, held);
    if (r > 0) pair.Add(a, b);  // the first round warms up
  }
  pair.Print(name, Lines, "line");
}

}  // namespace

int main() {
  TForm form;
  form.SetWidth(400);
  form.SetHeight(400);
  form.SetParent(nullptr);
  TListBox list;
  list.SetParent(form.AsControl());
  TComboBox combo;
  combo.SetTop(200);
  combo.SetParent(form.AsControl());
  HWND parent = bench::RawTopLevel(400, 400);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // An empty window shows no scroll bar, and its style then says so: the
  // styles are the library's own, not read back.
  constexpr DWORD Child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL;
  HWND rawList = CreateWindowExA(WS_EX_CLIENTEDGE, "ListBox", "", Child | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 121,
                                 97, parent, reinterpret_cast<HMENU>(INT_PTR(1)), instance, nullptr);
  HWND rawCombo = CreateWindowExA(0, "ComboBox", "", Child | CBS_AUTOHSCROLL | CBS_DROPDOWN, 0, 200, 145, 200, parent,
                                  reinterpret_cast<HMENU>(INT_PTR(2)), instance, nullptr);
  for (HWND raw : {rawList, rawCombo}) SendMessageA(raw, WM_SETFONT, SendMessageA(list.GetHandle(), WM_GETFONT, 0, 0), 0);
  if (!list.GetHandle() || !combo.GetHandle() || !rawList || !rawCombo) {
    std::printf("window creation failed\n");
    return 1;
  }

  std::vector<std::string> lines;
  std::string text;
  TStringList source;
  for (int i = 0; i < Lines; ++i) {
    lines.push_back("line " + std::to_string(i * 7919 % Lines));
    text += lines.back();
    if (i + 1 < Lines) text += '\n';
    source.Add(lines.back().c_str());
  }

  auto addEach = [&](auto& box) {
    return [&] {
      for (const std::string& line : lines) box.Items.Add(line.c_str());
    };
  };
  Measure("listbox_add_20000_one_by_one", list, rawList, ListBoxLists, lines, false, addEach(list));
  Measure("combobox_add_20000_one_by_one", combo, rawCombo, ComboBoxLists, lines, false, addEach(combo));
  Measure("listbox_settext_20000_redraw_off", list, rawList, ListBoxLists, lines, true,
          [&] { list.Items.SetText(text.c_str()); });
  Measure("listbox_assign_20000_redraw_off", list, rawList, ListBoxLists, lines, true,
          [&] { list.Items.Assign(source); });
  Measure("combobox_settext_20000_redraw_off", combo, rawCombo, ComboBoxLists, lines, true,
          [&] { combo.Items.SetText(text.c_str()); });
  DestroyWindow(parent);
  return 0;
}
