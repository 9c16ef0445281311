// The description of every kind of the library (the rows are in kinds.cpp).
#pragma once

#include "core/kind.h"

namespace brimlo {

extern const KindDescription ButtonKind;
extern const KindDescription EditKind;
extern const KindDescription LabelKind;
extern const KindDescription CheckBoxKind;
extern const KindDescription RadioButtonKind;
extern const KindDescription GroupBoxKind;
extern const KindDescription ListBoxKind;
extern const KindDescription ComboBoxKind;
extern const KindDescription ProgressBarKind;
extern const KindDescription PanelKind;
extern const KindDescription PageControlKind;
extern const KindDescription TabSheetKind;
extern const KindDescription StatusBarKind;
extern const KindDescription ToolBarKind;
extern const KindDescription TrackBarKind;
extern const KindDescription UpDownKind;
extern const KindDescription ListViewKind;
extern const KindDescription TreeViewKind;
extern const KindDescription SplitterKind;
extern const KindDescription FormKind;

// Ctrl+Tab in the message loop: shows the next (forward) or previous page of
// a control of the page control's kind. Set by the page control's file, so
// that programs without one link none of its code; null there.
extern bool (*SwitchToNextPage)(TControl& pages, int forward);

}  // namespace brimlo
