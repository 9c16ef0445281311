// A message sent to a real TForm against the same message sent to a raw
// top-level window whose class procedure is DefWindowProcA.
#include "brimlo/forms/form.h"

#include "timing.h"

using namespace brimlo;

namespace {

constexpr int PerRound = 20000;
constexpr int Rounds = 21;

}  // namespace

int main() {
  TForm form;
  form.SetCaption("form");
  form.SetParent(nullptr);

  HWND raw = bench::RawTopLevel(300, 250);
  if (!form.GetHandle() || !raw) {
    std::printf("window creation failed\n");
    return 1;
  }

  bench::SendMessages(form.GetHandle(), PerRound);  // warm up
  bench::SendMessages(raw, PerRound);
  bench::Pair message;
  for (int r = 0; r < Rounds; ++r) {
    const double a = bench::Seconds([&] { bench::SendMessages(form.GetHandle(), PerRound); });
    const double b = bench::Seconds([&] { bench::SendMessages(raw, PerRound); });
    message.Add(a, b);
  }
  message.Print("form_message", PerRound, "message");
  DestroyWindow(raw);
  return 0;
}
