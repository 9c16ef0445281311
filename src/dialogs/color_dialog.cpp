/*
 * Shows the system's colour picker starting from Color, which changes only when the user confirms
 * a choice.
 */
#include "brimlo/dialogs/color_dialog.h"

#include <commdlg.h>

namespace brimlo {

TColorDialog::TColorDialog() {
  for (COLORREF& c : CustomColors) c = RGB(255, 255, 255);
}

bool TColorDialog::Execute() {
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = Owner && Owner->Handle ? Owner->Handle : GetActiveWindow();
  cc.rgbResult = Color;
  cc.lpCustColors = CustomColors;
  // The hook and template flags are masked out because the fields they rely on stay zero here.
  cc.Flags = (Options | CC_RGBINIT) & ~static_cast<DWORD>(CC_ENABLEHOOK | CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE);
  if (!ChooseColorW(&cc)) return false;
  Color = cc.rgbResult;
  return true;
}

}  // namespace brimlo
