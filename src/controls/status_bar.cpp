/*
 * Drives the system's status bar from a list of panels that the bar owns, plus one simple text
 * shown in their place when SimplePanel is set. Setters store their value first and touch the
 * window only when it is live; on creation ApplyAll sends everything stored. A panel reaches its
 * part of the window by its Index, which must equal its place in Panels. The size grip and the
 * height are worked out again after each WM_SIZE.
 */
#include "brimlo/controls/status_bar.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "lists/wide_text.h"

namespace brimlo {

namespace {


// The system's status bar aligns a part's text by the tabs before it: one
// centres it, two put it on the right.
WideString PartText(const std::string& text, int alignment) {
  WideString wide = WideFromAnsi(text.c_str());
  if (alignment == TextAlignCenter) return L"\t" + wide;
  if (alignment == TextAlignRight) return L"\t\t" + wide;
  return wide;
}

// Paints at once when the text changed on the bar's own thread: a long task
// that reports its progress runs no message loop.
void ShowNow(const TStatusBar& bar) {
  // A text set from another thread waits for the bar's normal repaint.
  if (GetWindowThreadProcessId(bar.Control.Handle, nullptr) == GetCurrentThreadId()) UpdateWindow(bar.Control.Handle);
}

// Alignment travels inside the text as tabs, so a change of either sends the whole string again.
void ApplyPanelText(const TStatusBar& bar, const TStatusPanel& panel) {
  WideString text = PartText(panel.Text, panel.Alignment);
  SendMessageW(bar.Control.Handle, SB_SETTEXTW, static_cast<WPARAM>(panel.Index), reinterpret_cast<LPARAM>(text.c_str()));
}

void ApplyParts(const TStatusBar& bar) {
  HWND h = bar.Control.Handle;
  std::vector<int> edges;
  int right = 0;
  for (const TStatusPanel* panel : bar.Panels) {
    // The system wants right edges, not widths: 100, 50 and 80 become 100, 150 and 230. A negative
    // width counts as 0.
    right += panel->Width > 0 ? panel->Width : 0;
    edges.push_back(right);
  }
  // An edge of -1 runs to the end of the bar; with no panels a single such part is left.
  if (edges.empty()) edges.push_back(-1);
  if (bar.AutoSizeLast) edges.back() = -1;
  SendMessageW(h, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void ApplyAll(TStatusBar& bar) {
  if (!bar.Control.Handle) return;
  HWND h = bar.Control.Handle;
  // Parts come first, since a text can only go to a part that exists.
  ApplyParts(bar);
  for (const TStatusPanel* panel : bar.Panels) ApplyPanelText(bar, *panel);
  WideString simple = WideFromAnsi(bar.SimpleText.c_str());
  SendMessageW(h, SB_SIMPLE, bar.SimplePanel ? TRUE : FALSE, 0);
  SendMessageW(h, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(simple.c_str()));
}

// The grip shows only where it can size the form.
void ApplyGrip(TStatusBar& bar) {
  HWND root = GetAncestor(bar.Control.Handle, GA_ROOT);
  // The form must have a sizing border and not be maximized. WM_SIZE runs this again, so the grip
  // goes and returns as the form is maximized and restored.
  bool grip = bar.SizeGrip && root && (GetWindowLongW(root, GWL_STYLE) & WS_THICKFRAME) && !IsZoomed(root);
  DWORD style = bar.Control.GetStyle() & ~static_cast<DWORD>(SBARS_SIZEGRIP);
  DWORD wanted = grip ? style | SBARS_SIZEGRIP : style;
  // Compared first, so that a resize which leaves the grip alone causes no extra repaint here.
  if (wanted != bar.Control.GetStyle()) {
    bar.Control.SetStyle(wanted);
    InvalidateRect(bar.Control.Handle, nullptr, TRUE);
  }
}


void Handle(TStatusBar& bar, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      ApplyAll(bar);
      ApplyGrip(bar);
      TakeSystemHeight(bar.Control, m.hwnd);
      break;
    case WM_SIZE:
      // The system's bar handles the new size first; the grip and the height are settled after it.
      CallBaseProc(ClassOf<TStatusBar>(), m);
      ApplyGrip(bar);
      TakeSystemHeight(bar.Control, m.hwnd);
      return;
    case WM_SETFONT:
      CallBaseProc(ClassOf<TStatusBar>(), m);
      // The system takes the new font's height at its next WM_SIZE.
      SendMessageW(m.hwnd, WM_SIZE, 0, 0);
      return;
  }
  CallBaseProc(ClassOf<TStatusBar>(), m);
}

}  // namespace

void TStatusPanel::SetText(const char* value) {
  Text = StrOrEmpty(value);
  if (!Bar || !HasLiveWindow(Bar->Control)) return;
  ApplyPanelText(*Bar, *this);
  ShowNow(*Bar);
}

void TStatusPanel::SetWidth(int value) {
  Width = value;
  if (Bar && HasLiveWindow(Bar->Control)) ApplyParts(*Bar);
}

void TStatusPanel::SetAlignment(int value) {
  Alignment = value;
  if (Bar && HasLiveWindow(Bar->Control)) ApplyPanelText(*Bar, *this);
}

TStatusBar::TStatusBar() : Control(StatusBarKind) {
  StartKind<TStatusBar, Handle>(*this);
  Control.Align = AlignBottom;
}

TStatusBar::~TStatusBar() {
  // The window goes first, while the panels its handler reads still exist.
  Control.DestroyControl();
  for (TStatusPanel* panel : Panels) delete panel;
}

void TStatusBar::SetSimplePanel(int value) {
  SimplePanel = value ? 1 : 0;
  if (HasLiveWindow(Control)) SendMessageW(Control.Handle, SB_SIMPLE, SimplePanel ? TRUE : FALSE, 0);
}

void TStatusBar::SetSimpleText(const char* value) {
  SimpleText = StrOrEmpty(value);
  if (!HasLiveWindow(Control)) return;
  WideString text = WideFromAnsi(SimpleText.c_str());
  SendMessageW(Control.Handle, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
  ShowNow(*this);
}

// With a live window this tells whether the grip shows now, not what was asked for: on a maximized
// form it gives 0 while SizeGrip stays 1.
int TStatusBar::GetSizeGrip() {
  if (HasLiveWindow(Control)) return (GetWindowLongW(Control.Handle, GWL_STYLE) & SBARS_SIZEGRIP) ? 1 : 0;
  return SizeGrip;
}

void TStatusBar::SetSizeGrip(int value) {
  SizeGrip = value ? 1 : 0;
  if (HasLiveWindow(Control)) ApplyGrip(*this);
}

void TStatusBar::SetAutoSizeLast(int value) {
  AutoSizeLast = value ? 1 : 0;
  if (HasLiveWindow(Control)) ApplyParts(*this);
}

// The bar owns the panel; the pointer is good until DeletePanel, ClearPanels or the bar's end.
TStatusPanel* TStatusBar::AddPanel() {
  TStatusPanel* panel = new TStatusPanel;
  panel->Bar = this;
  panel->Index = static_cast<int>(Panels.size());
  Panels.push_back(panel);
  if (HasLiveWindow(Control)) {
    // The new part must exist before its text is sent.
    ApplyParts(*this);
    ApplyPanelText(*this, *panel);
  }
  return panel;
}

void TStatusBar::DeletePanel(int index) {
  if (index < 0 || index >= GetPanelCount()) return;
  delete Panels[static_cast<size_t>(index)];
  Panels.erase(Panels.begin() + index);
  // Later panels move down one place: after deleting index 1 of four, the old 2 and 3 become 1 and
  // 2. Their texts would otherwise go to the wrong parts.
  for (size_t i = static_cast<size_t>(index); i < Panels.size(); ++i) Panels[i]->Index = static_cast<int>(i);
  // The parts behind it move along with their texts.
  if (HasLiveWindow(Control)) ApplyAll(*this);
}

void TStatusBar::ClearPanels() {
  for (TStatusPanel* panel : Panels) delete panel;
  Panels.clear();
  if (HasLiveWindow(Control)) ApplyAll(*this);
}

TStatusPanel* TStatusBar::GetPanel(int index) const {
  return index >= 0 && index < GetPanelCount() ? Panels[static_cast<size_t>(index)] : nullptr;
}

}  // namespace brimlo
