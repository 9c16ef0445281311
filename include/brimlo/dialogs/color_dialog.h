// The system's colour dialog.
#pragma once

#include <windows.h>

#include "brimlo/core/control.h"

namespace brimlo {

// The colour dialog: Execute shows it.
struct TColorDialog {
  // The record, in order.
  COLORREF Color = RGB(0, 0, 0);  // shown selected; the chosen one afterwards
  DWORD Options = 0;              // CC_* flags of the system (CC_FULLOPEN...)
  COLORREF CustomColors[16];      // the dialog's sixteen custom colours, kept between runs
  TControl* Owner = nullptr;      // null: the active window

  TColorDialog();

  // Color, Options and Owner (above); stored only, read by Execute.
  COLORREF GetColor() const { return Color; }
  void SetColor(COLORREF value) { Color = value; }
  // See Options above.
  DWORD GetOptions() const { return Options; }
  void SetOptions(DWORD value) { Options = value; }
  // See Owner above.
  TControl* GetOwner() const { return Owner; }
  void SetOwner(TControl* value) { Owner = value; }

  // Shows the dialog modally with Color selected. True when the user chose
  // OK: Color is then the chosen colour. On Cancel, or when the dialog
  // cannot be shown, false and Color stays.
  bool Execute();
};

}  // namespace brimlo
