/*
 * Wraps the system's track bar, with fields that outlast its window. Apply sends the fields to
 * each new window, and ApplyRange clamps the position and sends it with the limits. The user can
 * move only the position, so GetPosition alone reads the window back, and setters that change the
 * limits or remake the window call it first. OnChange answers scroll messages, not the setters.
 */
#include "brimlo/controls/track_bar.h"

#include "controls/kinds.h"
#include "controls/machinery.h"

namespace brimlo {

namespace {


void ApplyRange(TTrackBar& bar) {
  // With Min <= Max, which SetMin and SetMax keep, this leaves Position inside the range.
  if (bar.Position < bar.Min) bar.Position = bar.Min;
  if (bar.Position > bar.Max) bar.Position = bar.Max;
  if (!bar.Control.Handle) return;
  // The limits are set without a redraw, and the position sent last draws the result once.
  SendMessageW(bar.Control.Handle, TBM_SETRANGEMIN, FALSE, bar.Min);
  SendMessageW(bar.Control.Handle, TBM_SETRANGEMAX, FALSE, bar.Max);
  SendMessageW(bar.Control.Handle, TBM_SETPOS, TRUE, bar.Position);
}

void Apply(TTrackBar& bar) {
  HWND h = bar.Control.Handle;
  SendMessageW(h, TBM_SETLINESIZE, 0, bar.LineSize);
  SendMessageW(h, TBM_SETPAGESIZE, 0, bar.PageSize);
  SendMessageW(h, TBM_SETTICFREQ, static_cast<WPARAM>(bar.Frequency), 0);
  ApplyRange(bar);
}

void Handle(TTrackBar& bar, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      Apply(bar);
      break;
    case WM_REFLECT_HSCROLL:
    case WM_REFLECT_VSCROLL: {
      // The bar sends a scroll for each step and one more when the move
      // ends: only a changed position is a change.
      const int before = bar.Position;
      if (bar.GetPosition() != before && bar.OnChange) bar.OnChange(&bar);
      m.result = 0;
      return;
    }
  }
  CallBaseProc(ClassOf<TTrackBar>(), m);
}

}  // namespace

TTrackBar::TTrackBar() : Control(TrackBarKind) {
  StartKind<TTrackBar, Handle>(*this);
}

TTrackBar::~TTrackBar() { Control.DestroyControl(); }

void TTrackBar::SetMin(int value) {
  GetPosition();
  Min = value;
  // The limits push each other: a Min of 20 on 0..10 gives 20..20, and the position follows to 20.
  if (Max < Min) Max = Min;
  ApplyRange(*this);
}

void TTrackBar::SetMax(int value) {
  GetPosition();
  Max = value;
  if (Min > Max) Min = Max;
  ApplyRange(*this);
}

int TTrackBar::GetPosition() {
  if (HasLiveWindow(Control)) Position = static_cast<int>(SendMessageW(Control.Handle, TBM_GETPOS, 0, 0));
  return Position;
}

void TTrackBar::SetPosition(int value) {
  Position = value;
  ApplyRange(*this);
}

void TTrackBar::SetFrequency(int value) {
  // Zero and negative values become 1.
  Frequency = value > 0 ? value : 1;
  if (Control.Handle) {
    SendMessageW(Control.Handle, TBM_SETTICFREQ, static_cast<WPARAM>(Frequency), 0);
    InvalidateRect(Control.Handle, nullptr, TRUE);
  }
}

void TTrackBar::SetOrientation(int value) {
  value = value == TrackVertical ? TrackVertical : TrackHorizontal;
  if (value == Orientation) return;
  // Saves where the user left the thumb, since the new window is set up from the field.
  GetPosition();
  Orientation = value;
  DWORD style = Control.GetStyle() & ~static_cast<DWORD>(TBS_VERT | TBS_HORZ);
  Control.Style = style | (value == TrackVertical ? TBS_VERT : TBS_HORZ);
  // Width and height trade places: a bar of 150 by 30 becomes 30 by 150.
  const int width = Control.Width;
  Control.Width = Control.Height;
  Control.Height = width;
  // The system's bar lays out its channel and ticks at creation.
  if (Control.Handle) Control.RecreateHandle();
}

void TTrackBar::SetLineSize(int value) {
  LineSize = value;
  if (Control.Handle) SendMessageW(Control.Handle, TBM_SETLINESIZE, 0, value);
}

void TTrackBar::SetPageSize(int value) {
  PageSize = value;
  if (Control.Handle) SendMessageW(Control.Handle, TBM_SETPAGESIZE, 0, value);
}

}  // namespace brimlo
