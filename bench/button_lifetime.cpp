// Creating and destroying 1,000 TButtons on a TForm against creating and
// destroying 1,000 raw "Button" windows, with a font each, on a raw window of
// the form's styles. Both parents stay hidden: on a shown parent the system's
// own repainting and clipping would hide the library's part of the cost.
#include "brimlo/controls/button.h"
#include "brimlo/forms/form.h"

#include <memory>

#include "timing.h"

using namespace brimlo;

namespace {

constexpr int Buttons = 1000;
constexpr int Rounds = 7;


void LibraryRound(TForm& form) {
  std::unique_ptr<TButton[]> buttons(new TButton[Buttons]);
  for (int i = 0; i < Buttons; ++i) {
    TButton& b = buttons[i];
    b.SetText("OK");
    b.SetLeft(bench::GridLeft(i));
    b.SetTop(bench::GridTop(i));
    b.SetParent(form.AsControl());
  }
}

void RawRound(HWND parent) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  std::unique_ptr<HWND[]> buttons(new HWND[Buttons]);
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  for (int i = 0; i < Buttons; ++i) {
    buttons[i] = CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, bench::GridLeft(i),
                                 bench::GridTop(i), 75, 25, parent, reinterpret_cast<HMENU>(INT_PTR(1001 + i)),
                                 instance, nullptr);
    SendMessageW(buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  for (int i = 0; i < Buttons; ++i) DestroyWindow(buttons[i]);
}

}  // namespace

int main() {
  TForm form;
  form.SetWidth(820);
  form.SetHeight(640);
  form.SetParent(nullptr);
  HWND raw = bench::RawTopLevel(820, 640);
  if (!form.GetHandle() || !raw) {
    std::printf("window creation failed\n");
    return 1;
  }

  LibraryRound(form);  // warm up
  RawRound(raw);
  bench::Pair lifetime;
  for (int r = 0; r < Rounds; ++r) {
    const double a = bench::Seconds([&] { LibraryRound(form); });
    const double b = bench::Seconds([&] { RawRound(raw); });
    lifetime.Add(a, b);
  }
  lifetime.Print("button_create_destroy_1000", Buttons, "button");
  DestroyWindow(raw);
  return 0;
}
