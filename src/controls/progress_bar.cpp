/*
 * Keeps a Windows progress bar and the fields that describe it in step. While the window is live
 * the getters copy its values into the fields; the range and position setters refresh what they
 * don't set, change one field and send the result out through ApplyRange. Without a window the
 * fields hold the state until WM_CONTROL_CREATED sends it.
 */
#include "brimlo/controls/progress_bar.h"

#include "controls/kinds.h"
#include "controls/machinery.h"

namespace brimlo {

namespace {


// Expects Min <= Max, which SetMin and SetMax see to, and clamps Position even when there is no
// window to tell.
void ApplyRange(TProgressBar& bar) {
  if (bar.Position < bar.Min) bar.Position = bar.Min;
  if (bar.Position > bar.Max) bar.Position = bar.Max;
  if (!bar.Control.Handle) return;
  SendMessageA(bar.Control.Handle, PBM_SETRANGE32, static_cast<WPARAM>(bar.Min), bar.Max);
  SendMessageA(bar.Control.Handle, PBM_SETPOS, static_cast<WPARAM>(bar.Position), 0);
}

bool Handle(TProgressBar& bar, WindowMessage& m) {
  if (m.msg == WM_CONTROL_CREATED) {
    SendMessageA(m.hwnd, PBM_SETSTEP, static_cast<WPARAM>(bar.Step), 0);
    ApplyRange(bar);
  }
  return false;
}

}  // namespace

TProgressBar::TProgressBar() : Control(ProgressBarKind) { StartKind<TProgressBar, Handle>(*this); }

TProgressBar::~TProgressBar() { Control.DestroyControl(); }

void TProgressBar::SetMin(int value) {
  GetMax();
  GetPosition();
  Min = value;
  // The other limit gives way: a Min of 150 on 0..100 makes 150..150.
  if (Max < Min) Max = Min;
  ApplyRange(*this);
}

void TProgressBar::SetMax(int value) {
  GetMin();
  GetPosition();
  Max = value;
  if (Min > Max) Min = Max;
  ApplyRange(*this);
}

int TProgressBar::GetMin() {
  if (HasLiveWindow(Control)) Min = static_cast<int>(SendMessageA(Control.Handle, PBM_GETRANGE, TRUE, 0));
  return Min;
}

int TProgressBar::GetMax() {
  if (HasLiveWindow(Control)) Max = static_cast<int>(SendMessageA(Control.Handle, PBM_GETRANGE, FALSE, 0));
  return Max;
}

int TProgressBar::GetPosition() {
  if (HasLiveWindow(Control)) Position = static_cast<int>(SendMessageA(Control.Handle, PBM_GETPOS, 0, 0));
  return Position;
}

void TProgressBar::SetPosition(int value) {
  GetMin();
  GetMax();
  Position = value;
  ApplyRange(*this);
}

void TProgressBar::SetStep(int value) {
  Step = value;
  if (Control.Handle) SendMessageA(Control.Handle, PBM_SETSTEP, static_cast<WPARAM>(value), 0);
}

void TProgressBar::StepIt() {
  GetMin();
  GetMax();
  GetPosition();
  // 64 bits, as Max - Min or Position + Step can overflow an int.
  long long range = static_cast<long long>(Max) - Min;
  long long next = static_cast<long long>(Position) + Step;
  // An empty range would divide by zero below. Otherwise the step wraps: on 0..100, 95 plus 10
  // gives 5, and 5 minus 10 gives 95, while landing exactly on a limit stays there.
  if (range == 0)
    next = Min;
  else if (next > Max)
    next = (next - Min) % range + Min;
  else if (next < Min)
    next = (next - Min) % range + Max;
  Position = static_cast<int>(next);
  ApplyRange(*this);
}

}  // namespace brimlo
