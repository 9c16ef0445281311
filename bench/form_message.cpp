// A message sent to a real TForm against the same message sent to a raw
// top-level window whose class procedure is DefWindowProcA.
#include "brimlo/forms/form.h"

#include "timing.h"

using namespace brimlo;

namespace {

constexpr int PerRound = 20000;
constexpr int Rounds = 21;

void Send(HWND window) {
  for (int i = 0; i < PerRound; ++i) SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
}

}  // namespace

int main() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  TForm form;
  form.SetCaption("form");
  form.SetParent(nullptr);

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = "RawTopLevel";
  RegisterClassExA(&wc);
  HWND raw = CreateWindowExA(WS_EX_CONTROLPARENT, "RawTopLevel", "form", 0x06CF0000, 0, 0, 300, 250,
                             nullptr, nullptr, instance, nullptr);
  if (!form.GetHandle() || !raw) {
    std::printf("window creation failed\n");
    return 1;
  }

  Send(form.GetHandle());  // warm up
  Send(raw);
  bench::Pair message;
  for (int r = 0; r < Rounds; ++r) {
    const double a = bench::Seconds([&] { Send(form.GetHandle()); });
    const double b = bench::Seconds([&] { Send(raw); });
    message.Add(a, b);
  }
  message.Print("form_message", PerRound, "message");
  DestroyWindow(raw);
  return 0;
}
