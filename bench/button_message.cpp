// A message sent to a real TButton, with a hint and without, against the same
// message sent to a raw "Button" on a raw window; both parents hidden.
#include "brimlo/controls/button.h"
#include "brimlo/forms/form.h"

#include "timing.h"

using namespace brimlo;

namespace {

constexpr int PerRound = 20000;
constexpr int Rounds = 21;

}  // namespace

int main() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  TForm form;
  form.SetParent(nullptr);
  TButton plain, hinted;
  plain.SetText("plain");
  plain.SetParent(form.AsControl());
  hinted.SetText("hinted");
  hinted.SetTop(40);
  hinted.SetHint("a hint");
  hinted.SetParent(form.AsControl());

  HWND rawParent = bench::RawTopLevel(300, 250);
  HWND raw = CreateWindowExW(0, L"Button", L"raw", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 75, 25,
                             rawParent, nullptr, instance, nullptr);
  if (!plain.GetHandle() || !hinted.GetHandle() || !raw) {
    std::printf("window creation failed\n");
    return 1;
  }

  bench::SendMessages(plain.GetHandle(), PerRound);  // warm up
  bench::SendMessages(raw, PerRound);
  bench::Pair withHint, withoutHint;
  for (int r = 0; r < Rounds; ++r) {
    const double a = bench::Seconds([&] { bench::SendMessages(hinted.GetHandle(), PerRound); });
    const double b = bench::Seconds([&] { bench::SendMessages(raw, PerRound); });
    const double c = bench::Seconds([&] { bench::SendMessages(plain.GetHandle(), PerRound); });
    withHint.Add(a, b);
    withoutHint.Add(c, b);
  }
  withHint.Print("button_message_with_hint", PerRound, "message");
  withoutHint.Print("button_message_without_hint", PerRound, "message");
  DestroyWindow(rawParent);
  return 0;
}
