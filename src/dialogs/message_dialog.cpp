#include "brimlo/dialogs/message_dialog.h"

#include "lists/wide_text.h"
#include "lists/report.h"

#include <windows.h>

namespace brimlo {

int MessageDialog(const char* text, const char* caption, int buttons, int icon) {
  if (buttons < MessageButtonsOk || buttons > MessageButtonsRetryCancel) buttons = MessageButtonsOk;
  if (icon != MessageIconError && icon != MessageIconQuestion && icon != MessageIconWarning &&
      icon != MessageIconInformation)
    icon = MessageIconNone;
  // The W box: the A one would not follow every code page's characters.
  const WideString wideText = WideFromAnsi(text);
  const WideString wideCaption = WideFromAnsi(caption);
  return Checked(MessageBoxW(GetActiveWindow(), wideText.c_str(), wideCaption.c_str(), static_cast<UINT>(buttons | icon)),
                 FailureWindow);
}

}  // namespace brimlo
