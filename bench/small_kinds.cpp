// What the small kinds cost against the system's own windows: creating and
// destroying 1,000 labels ("Static" with a font) and 1,000 panels (a window
// of a class of one's own), reading an edit's 1 MB text, and the heap bytes
// a push button or an edit holds above its raw window.
#include "brimlo/controls/button.h"
#include "brimlo/controls/edit.h"
#include "brimlo/controls/label.h"
#include "brimlo/controls/panel.h"
#include "brimlo/forms/form.h"

#include <memory>
#include <string>

#include "heap_use.h"
#include "timing.h"

using namespace brimlo;

namespace {

constexpr int Count = 1000;
constexpr int Rounds = 7;


template <class Kind, class Setup>
void LibraryRound(TForm& form, Setup setup) {
  std::unique_ptr<Kind[]> made(new Kind[Count]);
  for (int i = 0; i < Count; ++i) {
    setup(made[i]);
    made[i].SetLeft(bench::GridLeft(i));
    made[i].SetTop(bench::GridTop(i));
    made[i].SetParent(form.AsControl());
  }
}

// Makes all Count windows before destroying the first, so the parent holds 1,000 children at the
// peak, as it does in LibraryRound. The font is a stock object shared by every window, so nothing
// here has to delete it.
void RawRound(HWND parent, const wchar_t* className, DWORD style, const wchar_t* text, int width, int height) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  std::unique_ptr<HWND[]> made(new HWND[Count]);
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  for (int i = 0; i < Count; ++i) {
    made[i] = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, bench::GridLeft(i), bench::GridTop(i), width,
                              height, parent, reinterpret_cast<HMENU>(INT_PTR(1001 + i)), instance, nullptr);
    SendMessageW(made[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  for (int i = 0; i < Count; ++i) DestroyWindow(made[i]);
}

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

}  // namespace

int main() {
  TForm form;
  form.SetWidth(820);
  form.SetHeight(640);
  form.SetParent(nullptr);
  HWND raw = bench::RawTopLevel(820, 640);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"RawPanel";
  // RawRound looks this class up by name, so it has to be registered before the first timed round.
  RegisterClassExW(&wc);
  if (!form.GetHandle() || !raw) {
    std::printf("window creation failed\n");
    return 1;
  }

  auto label = [](TLabel& l) { l.SetCaption("Label"); };
  auto panel = [](TPanel&) {};
  bench::Pair labels, panels;
  // Runs Rounds + 1 times, 0 to 7: round 0 is timed but dropped, which leaves 7 samples for each
  // pair.
  for (int r = 0; r <= Rounds; ++r) {
    const double a = bench::Seconds([&] { LibraryRound<TLabel>(form, label); });
    const double b = bench::Seconds([&] { RawRound(raw, L"Static", SS_LEFTNOWORDWRAP, L"Label", 40, 13); });
    const double c = bench::Seconds([&] { LibraryRound<TPanel>(form, panel); });
    const double d = bench::Seconds([&] { RawRound(raw, L"RawPanel", 0, L"", 185, 41); });
    if (r == 0) continue;  // warm-up
    labels.Add(a, b);
    panels.Add(c, d);
  }
  labels.Print("label_create_destroy_1000", Count, "label");
  panels.Print("panel_create_destroy_1000", Count, "panel");

  // 1 MB of text in an edit; the raw side reads it as the system hands it out.
  TEdit edit;
  edit.SetMultiLine(1);
  edit.SetMaxLength(0x7FFFFFFE);
  edit.SetParent(form.AsControl());
  std::string text(1 << 20, 'x');
  // Puts a newline at 80, 161, 242 and so on, which gives lines of 80 characters within the
  // 1,048,576.
  for (size_t i = 80; i < text.size(); i += 81) text[i] = '\n';
  edit.SetText(text.c_str());
  bench::Pair reads;
  // Adding up the lengths uses each read's result, so the compiler can't discard the reads, and a
  // total of zero shows that both sides got nothing.
  size_t sink = 0;
  for (int r = 0; r <= Rounds; ++r) {
    const double a = bench::Seconds([&] { sink += edit.GetText().size(); });
    const double b = bench::Seconds([&] {
      HWND h = edit.GetHandle();
      // The length leaves out the terminating null but GetWindowTextW's limit counts it, hence the
      // + 1. The resize to the returned count then drops it again: 10 characters need a buffer of
      // 11 and end as a string of 10.
      std::wstring w(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
      w.resize(static_cast<size_t>(GetWindowTextW(h, &w[0], static_cast<int>(w.size()))));
      sink += w.size();
    });
    if (r == 0) continue;
    reads.Add(a, b);
  }
  reads.Print("edit_gettext_1mb", 1, "read");
  if (sink == 0) std::printf("nothing read\n");

  // The edit above is still alive with its text, but it is counted both before and after, so it
  // cancels out of the differences.
  std::printf("RESULT heap_bytes_per_button_above_raw %.0f bytes\n", bench::HeapAboveRaw<TButton>(form, L"Button", Count));
  std::printf("RESULT heap_bytes_per_edit_above_raw %.0f bytes\n", bench::HeapAboveRaw<TEdit>(form, L"Edit", Count));
  DestroyWindow(raw);
  return 0;
}
