#include "brimlo/controls/label.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "core/layout.h"
#include "lists/wide_text.h"

#include <algorithm>

namespace brimlo {

namespace {

constexpr DWORD TextStyles = SS_TYPEMASK;

DWORD TextStyle(int alignment, int wordWrap) {
  if (alignment == TextAlignRight) return SS_RIGHT;
  if (alignment == TextAlignCenter) return SS_CENTER;
  return wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

void Restyle(TLabel& label) {
  label.Control.SetStyle((label.Control.GetStyle() & ~TextStyles) | TextStyle(label.Alignment, label.WordWrap));
}

bool Handle(TLabel& label, WindowMessage& m) {
  if (m.msg != WM_CONTROL_CREATED && m.msg != WM_SETFONT) return false;
  CallBaseProc(ClassOf<TLabel>(), m);
  // A rebuilt font arrives here as well; the font the label was measured in
  // (a new window gets it too) needs no second measure, unless the label
  // was scaled for a DPI since: its size is its text's, not a design value.
  HFONT font = m.msg == WM_SETFONT ? reinterpret_cast<HFONT>(m.wParam) : FontHandleFor(label.Font, label.Control);
  const bool scaled = m.msg == WM_CONTROL_CREATED && label.Control.Layout && label.Control.Layout->Dpi;
  if (font != label.MeasuredFont || scaled) label.AdjustSize();
  return true;
}

// How far the ink of the lines' last glyphs reaches past their advance:
// DrawText measures advances only, and the window clips its text to its own
// width. Italics reach past it by their negative C width; a smoothed edge
// (grey or coloured fringes) one pixel past the black box the metrics give.
int Overhang(HDC dc, const WideString& text) {
  int most = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(L'\n', start);
    if (end == WideString::npos) end = text.size();
    size_t last = end;
    while (last > start && text[last - 1] == L'\r') --last;
    ABC abc{};
    if (last > start && GetCharABCWidthsW(dc, text[last - 1], text[last - 1], &abc) && abc.abcC < 0)
      most = std::max(most, -abc.abcC);
    start = end + 1;
  }
  // A font without ABC widths: the overhang the system gives it.
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc, &tm)) most = std::max(most, static_cast<int>(tm.tmOverhang));
  return most + 1;
}

}  // namespace

TLabel::TLabel() : Control(LabelKind) {
  StartKind<TLabel, Handle>(*this);
  AdjustSize();
}

TLabel::~TLabel() { Control.DestroyControl(); }

void TLabel::SetCaption(const char* value) {
  Control.SetText(value);
  AdjustSize();
}

void TLabel::SetAlignment(int value) {
  Alignment = value == TextAlignRight || value == TextAlignCenter ? value : TextAlignLeft;
  Restyle(*this);
}

void TLabel::SetAutoSize(int value) {
  AutoSize = value ? 1 : 0;
  AdjustSize();
}

void TLabel::SetWordWrap(int value) {
  WordWrap = value ? 1 : 0;
  Restyle(*this);
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!AutoSize) return;
  WideString text = WideFromAnsi(Control.GetText().c_str());
  // An empty caption still has the height of one line.
  if (text.empty()) text = L" ";
  // One memory context a thread measures every label: a screen context is
  // taken from the system and given back for each measure, at several times
  // the cost of the measure itself. It goes when its thread ends.
  struct MeasuringContext {
    HDC dc = CreateCompatibleDC(nullptr);
    ~MeasuringContext() {
      if (dc) DeleteDC(dc);
    }
  };
  static thread_local MeasuringContext measuring;
  HDC dc = measuring.dc;
  if (!dc) return;
  const HFONT font = FontHandleFor(Font, Control);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, WordWrap ? Control.Width : 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_EXPANDTABS | (WordWrap ? DT_WORDBREAK : 0));
  if (!WordWrap) r.right += Overhang(dc, text);
  SelectObject(dc, old);
  MeasuredFont = font;
  if (!WordWrap) Control.SetWidth(r.right);
  Control.SetHeight(r.bottom);
}

}  // namespace brimlo
