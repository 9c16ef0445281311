// A resize of a TForm whose layout pass places 200 children (100 strips
// aligned to the top, 100 panels anchored to both sides), against moving the
// same 200 windows by hand with DeferWindowPos to the same places after
// resizing a raw top-level window. Each step goes to a width the windows are
// not at, turn about for the two sides; the form is hidden, so that neither
// side paints.
#include "brimlo/controls/panel.h"
#include "brimlo/forms/form.h"

#include <memory>

#include "timing.h"

using namespace brimlo;

namespace {

constexpr int Children = 200;
constexpr int StepsPerRound = 30;
constexpr int Rounds = 21;
constexpr int Height = 700;

int WidthOf(int step) { return 420 + (step % 3) * 40; }

// Where the pass puts child i in a client area cw wide.
RECT Place(int i, int cw) {
  if (i % 2 == 0) return RECT{0, i, cw, i + 2};            // top strips, 2 high, stacked
  return RECT{10, 300 + i, 10 + (cw - 40), 300 + i + 2};  // anchored left and right
}

}  // namespace

int main() {
  TForm form;
  form.SetCaption("layout");
  form.SetWidth(WidthOf(0));
  form.SetHeight(Height);
  form.SetParent(nullptr);
  RECT window{}, client{};
  GetWindowRect(form.GetHandle(), &window);
  GetClientRect(form.GetHandle(), &client);
  const int frame = (window.right - window.left) - client.right;

  std::unique_ptr<TPanel[]> panels(new TPanel[Children]);
  for (int i = 0; i < Children; ++i) {
    TPanel& p = panels[i];
    p.SetBevelOuter(BevelNone);
    if (i % 2 == 0) {
      p.SetHeight(2);
      p.SetAlign(AlignTop);
    } else {
      const RECT r = Place(i, client.right);
      p.SetLeft(r.left);
      p.SetTop(r.top);
      p.SetWidth(r.right - r.left);
      p.SetHeight(2);
      p.SetAnchors(AnchorLeft | AnchorRight | AnchorTop);
    }
    p.SetParent(form.AsControl());
  }
  HWND raw = bench::RawTopLevel(WidthOf(0), Height);
  if (!form.GetHandle() || !raw) {
    std::printf("window creation failed\n");
    return 1;
  }
  // The pass must place them where the raw side does.
  for (int i = 0; i < Children; ++i) {
    RECT r{};
    GetWindowRect(panels[i].GetHandle(), &r);
    MapWindowPoints(nullptr, form.GetHandle(), reinterpret_cast<POINT*>(&r), 2);
    const RECT want = Place(i, client.right);
    if (!EqualRect(&r, &want)) {
      std::printf("child %d is not where the raw side puts it\n", i);
      return 1;
    }
  }

  auto libraryStep = [&](int step) {
    SetWindowPos(form.GetHandle(), nullptr, 0, 0, WidthOf(step), Height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  };
  auto rawStep = [&](int step) {
    SetWindowPos(raw, nullptr, 0, 0, WidthOf(step), Height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    const int cw = WidthOf(step) - frame;
    HDWP batch = BeginDeferWindowPos(Children);
    for (int i = 0; i < Children && batch; ++i) {
      const RECT r = Place(i, cw);
      batch = DeferWindowPos(batch, panels[i].GetHandle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch) EndDeferWindowPos(batch);
  };

  int step = 1;
  for (int warm = 0; warm < 6; ++warm, ++step) {
    if (step % 2)
      libraryStep(step);
    else
      rawStep(step);
  }
  bench::Pair resize;
  for (int r = 0; r < Rounds; ++r) {
    double library = 0, rawTime = 0;
    for (int s = 0; s < 2 * StepsPerRound; ++s, ++step) {
      if (step % 2)
        library += bench::Seconds([&] { libraryStep(step); });
      else
        rawTime += bench::Seconds([&] { rawStep(step); });
    }
    resize.Add(library, rawTime);
  }
  resize.Print("layout_200_children", StepsPerRound, "resize");
  DestroyWindow(raw);
  return 0;
}
