// Every kind of the library, one row each: what registration, the window
// procedure protocol and the message loop know of it (see core/kind.h).
#include "controls/kinds.h"

#include <commctrl.h>

namespace brimlo {

namespace {
constexpr DWORD Child = WS_CHILD | WS_CLIPSIBLINGS;
// What every kind with a font of its own on a coloured background does.
constexpr unsigned Painted = KindTakesFont | KindPaintsColor;
}  // namespace

// Field order: class, system class (null: own class), common controls,
// own class style, own class background, style, extended style, width,
// height, colour, traits.
const KindDescription ButtonKind{"TButton", "Button", 0, 0, 0,
                                 Child | WS_CLIPCHILDREN | WS_TABSTOP | BS_PUSHBUTTON, 0, 75, 25, COLOR_BTNFACE,
                                 KindTakesFont | KindPushButton | KindAccessKey};
const KindDescription EditKind{"TEdit", "Edit", 0, 0, 0, Child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                               121, 21, COLOR_WINDOW, Painted | KindTextField};
const KindDescription LabelKind{"TLabel", "Static", 0, 0, 0, Child | SS_LEFTNOWORDWRAP, 0, 0, 0, COLOR_BTNFACE,
                                Painted | KindAccessKey | KindLabelsNext};
const KindDescription CheckBoxKind{"TCheckBox", "Button", 0, 0, 0, Child | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 97, 17,
                                   COLOR_BTNFACE, Painted | KindAccessKey};
const KindDescription RadioButtonKind{"TRadioButton", "Button", 0, 0, 0, Child | WS_TABSTOP | BS_RADIOBUTTON, 0,
                                      113, 17, COLOR_BTNFACE, Painted | KindAccessKey | KindRadioButton};
const KindDescription GroupBoxKind{"TGroupBox", "Button", 0, 0, 0, Child | WS_CLIPCHILDREN | BS_GROUPBOX,
                                   WS_EX_CONTROLPARENT, 185, 105, COLOR_BTNFACE,
                                   Painted | KindHoldsChildren | KindReflectsScrolls | KindAccessKey | KindLabelsNext |
                                       KindFramesChildren};
const KindDescription ListBoxKind{"TListBox", "ListBox", 0, 0, 0,
                                  Child | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                  WS_EX_CLIENTEDGE, 121, 97, COLOR_WINDOW, Painted};
const KindDescription ComboBoxKind{"TComboBox", "ComboBox", 0, 0, 0,
                                   Child | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWN, 0, 145, 21,
                                   COLOR_WINDOW, Painted | KindDropsDown};
const KindDescription ProgressBarKind{"TProgressBar", PROGRESS_CLASSA, ICC_PROGRESS_CLASS, 0, 0, Child, 0, 150, 17,
                                      COLOR_BTNFACE, Painted};
// The views share the image lists they are given, so the system must not
// destroy them with the window.
const KindDescription ListViewKind{"TListView", WC_LISTVIEWA, ICC_LISTVIEW_CLASSES, 0, 0,
                                   Child | WS_TABSTOP | LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS | LVS_REPORT |
                                       LVS_SINGLESEL,
                                   WS_EX_CLIENTEDGE, 250, 150, COLOR_WINDOW, Painted};
const KindDescription TreeViewKind{"TTreeView", WC_TREEVIEWA, ICC_TREEVIEW_CLASSES, 0, 0,
                                   Child | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                                       TVS_SHOWSELALWAYS,
                                   WS_EX_CLIENTEDGE, 150, 150, COLOR_WINDOW, Painted};
// Own class: redrawn whole on every size, so that the caption stays centred.
const KindDescription PanelKind{"TPanel", nullptr, 0, CS_HREDRAW | CS_VREDRAW, 0, Child | WS_CLIPCHILDREN,
                                WS_EX_CONTROLPARENT, 185, 41, COLOR_BTNFACE,
                                Painted | KindHoldsChildren | KindReflectsScrolls};
const KindDescription PageControlKind{"TPageControl", WC_TABCONTROLA, ICC_TAB_CLASSES, 0, 0,
                                      Child | WS_CLIPCHILDREN | WS_TABSTOP, WS_EX_CONTROLPARENT, 289, 193, COLOR_BTNFACE,
                                      Painted | KindHoldsChildren | KindReflectsScrolls | KindSwitchesPages};
const KindDescription TabSheetKind{"TTabSheet", nullptr, 0, 0, 0, Child | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 200,
                                   150, COLOR_BTNFACE, Painted | KindHoldsChildren | KindReflectsScrolls};
// The system sizes the status bar's height for its font and keeps it at its
// parent's bottom; the library's layout places it there too, below every
// other control aligned to the bottom.
const KindDescription StatusBarKind{"TStatusBar", STATUSCLASSNAMEA, ICC_BAR_CLASSES, 0, 0, Child | CCS_BOTTOM, 0, 200,
                                    19, COLOR_BTNFACE, Painted | KindKeepsBottom};
// The system sizes the tool bar's height for its rows; the library's layout
// places it (CCS_NOPARENTALIGN keeps the system from moving it).
const KindDescription ToolBarKind{"TToolBar", TOOLBARCLASSNAMEA, ICC_BAR_CLASSES, 0, 0,
                                  Child | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN | CCS_NODIVIDER | CCS_TOP, 0, 200, 29,
                                  COLOR_BTNFACE, Painted};
const KindDescription TrackBarKind{"TTrackBar", TRACKBAR_CLASSA, ICC_BAR_CLASSES, 0, 0,
                                   Child | WS_TABSTOP | TBS_AUTOTICKS, 0, 150, 45, COLOR_BTNFACE, Painted};
// The number without thousands separators, so that the edit's text reads
// back as the number it is.
const KindDescription UpDownKind{"TUpDown", UPDOWN_CLASSA, ICC_UPDOWN_CLASS, 0, 0,
                                 Child | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 17, 21, COLOR_BTNFACE,
                                 Painted | KindStepsAssociate};
// A thin bar of its own class between two aligned controls; the arrow keys
// move it while it has the focus.
const KindDescription SplitterKind{"TSplitter", nullptr, 0, 0, 0, Child, 0, 5, 5, COLOR_BTNFACE,
                                   KindTakesFont | KindWantsArrows};
// An overlapped window clipping its siblings and children; its border style
// changes the styles later.
const KindDescription FormKind{"TForm", nullptr, 0, 0, COLOR_BTNFACE + 1, 0x06CF0000, WS_EX_CONTROLPARENT, 300, 250,
                               COLOR_BTNFACE, KindHoldsChildren | KindForm};

bool (*SwitchToNextPage)(TControl& pages, int forward) = nullptr;

}  // namespace brimlo
