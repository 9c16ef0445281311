// The form record: construction and destruction, window creation and the
// form's own properties.
#include "brimlo/forms/form.h"

#include "brimlo/menus/shortcut.h"
#include "controls/kinds.h"
#include "controls/machinery.h"
#include "core/layout.h"
#include "core/liveness.h"

namespace brimlo {

namespace {

struct BorderStyles {
  DWORD ExStyle;
  DWORD Style;
};
constexpr BorderStyles BorderTable[] = {
    {0x00010000, 0x86000000},  // 0 popup
    {0x00010000, 0x86C00000},  // 1 caption
    {0x00010101, 0x86C80080},  // 2 dialog frame
    {0x00010000, 0x86CF0000},  // 3 sizeable
    {0x00010080, 0x86CC0000},  // 4 sizeable tool window
    {0x00010080, 0x86C80000},  // 5 tool window
};

// Registered before main as well: forms declared at namespace scope in other
// files may be constructed before or after this, so the constructor registers
// too.
const ATOM StartupRegistration = RegisterFormClass(TForm::WindowClassName);

}  // namespace

ATOM RegisterFormClass(const char* className) {
  return RegisterKind(ClassOf<TForm>(), FormKind, FormWindowProc, className, nullptr);
}

TForm::TForm()
    : Control(FormKind),
      ShowCmd(SW_HIDE),
      Center(0),
      BorderStyle(0),
      Modal(0),
      AlphaBlend(0),
      AlphaBlendValue(0),
      ActiveControl(nullptr),
      Canvas(nullptr),
      ModalResult(0),
      Dpi(0),
      OnCreate(nullptr),
      OnPaint(nullptr),
      OnClose(nullptr),
      OnActivate(nullptr),
      OnDeactivate(nullptr),
      OnResize(nullptr),
      OnShow(nullptr),
      OnHide(nullptr),
      OnTimer(nullptr),
      OnScroll(nullptr),
      OnMouseDown(nullptr),
      OnMouseUp(nullptr),
      OnMouseMove(nullptr),
      OnMouseWheel(nullptr),
      OnKeyPress(nullptr),
      OnKeyDown(nullptr),
      OnKeyUp(nullptr),
      OnDpiChanged(nullptr) {
  (void)StartupRegistration;
  BorderStyle = BorderSizeable;
  AlphaBlendValue = 254;
  StartKind<TForm>(*this, FormWindowProc);
  Canvas.SetOwner(&Control);
}

// The members then go in reverse order: menu bar, popup menu, canvas, caption,
// font, cursor, icon and last the control record.
TForm::~TForm() {
  if (Control.Handle && IsWindow(Control.Handle)) DestroyWindow(Control.Handle);
  if (Accelerators) DestroyAcceleratorTable(Accelerators);
}

void TForm::SetIcon(const TIcon& icon) {
  Icon.Assign(icon);
  if (Control.Handle)
    SendMessageA(Control.Handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Icon.Handle));
}

std::string TForm::GetCaption() {
  Caption = Control.GetText();
  return Caption;
}

void TForm::SetCaption(const char* value) {
  Caption = StrOrEmpty(value);
  Control.SetText(Caption.c_str());
}

void TForm::SetCenter(int value) {
  Center = value;
  if (!value) return;
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  // Offsets from the work area's own corner, so that a work area that does
  // not start at the screen's origin still centres the form.
  Control.SetLeft(area.left + (area.right - area.left - Control.Width) / 2);
  Control.SetTop(area.top + (area.bottom - area.top - Control.Height) / 2);
}

void TForm::SetBorderStyle(int value) {
  BorderStyle = value;
  if (value >= BorderNone && value <= BorderToolWindow) {
    Control.SetExStyle(BorderTable[value].ExStyle);
    Control.SetStyle(BorderTable[value].Style);
  }
  UpdateSystemMenu();
}

void TForm::SetShowCmd(int value) {
  ShowCmd = value;
  if (Control.Handle && IsWindowVisible(Control.Handle)) ShowWindow(Control.Handle, value);
}

void TForm::SetAlphaBlend(int value) {
  AlphaBlend = value;
  DWORD exStyle = Control.GetExStyle();
  Control.SetExStyle(value ? exStyle | WS_EX_LAYERED : exStyle & ~static_cast<DWORD>(WS_EX_LAYERED));
}

void TForm::SetAlphaBlendValue(int value) {
  AlphaBlendValue = value;
  if (Control.Handle) RedrawWindow(Control.Handle, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
}

int TForm::GetDpi() {
  HWND window = Control.Handle && IsWindow(Control.Handle) ? Control.Handle : nullptr;
  if (int dpi = WindowDpi(window)) return dpi;
  HDC dc = GetDC(window);
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dc) ReleaseDC(window, dc);
  return dpi;
}

void TForm::Close() {
  if (Control.Handle && IsWindow(Control.Handle)) SendMessageA(Control.Handle, WM_CLOSE, 0, 0);
}

void TForm::ScaleToDpi(int dpi) {
  const int old = Dpi > 0 ? Dpi : Control.GetLayoutDpi();
  if (dpi <= 0 || old <= 0 || dpi == old) return;
  Font.SetDpi(MulDiv(Font.GetDpi(), dpi, old));
  Canvas.Font.SetDpi(MulDiv(Canvas.Font.GetDpi(), dpi, old));
  // The form's own values are at Dpi even when it never was scaled.
  if (!Control.Layout || !Control.Layout->Dpi) LayoutOf(Control).Dpi = old;
  Control.ScaleChildrenForDpi(dpi);
  Dpi = dpi;
}

void TForm::SetActiveControl(TControl* control) {
  ActiveControl = control;
  // A hidden form waits for its activation: the focus would activate it.
  if (control && Control.Handle && IsWindowVisible(Control.Handle)) control->SetFocus();
}

void TForm::UpdateSystemMenu() {
  HWND window = Control.Handle;
  if (!window || !IsWindow(window)) return;
  HMENU menu = GetSystemMenu(window, FALSE);
  if (BorderStyle != BorderDialog) {
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Icon.Handle));
    return;
  }
  // Entries the menu does not have fail quietly.
  DeleteMenu(menu, SC_TASKLIST, MF_BYCOMMAND);
  DeleteMenu(menu, 7, MF_BYPOSITION);
  DeleteMenu(menu, 5, MF_BYPOSITION);
  DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
  DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
  DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
  DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
  // The class is shared: every form has these class styles from now on.
  SetClassLongA(window, GCL_STYLE, GetClassLongA(window, GCL_STYLE) | CS_BYTEALIGNWINDOW | CS_SAVEBITS);
  SendMessageA(window, WM_SETICON, ICON_BIG, 0);
}

namespace {
void CollectShortCuts(const std::vector<TMenuItem*>& items, std::vector<ACCEL>& out) {
  for (const TMenuItem* item : items) {
    if (item->SubMenu) {
      // A disabled drop-down runs none of its items: their keys go to the
      // focused control.
      if (item->Enabled) CollectShortCuts(item->Items, out);
      continue;
    }
    int key = item->ShortCut & ShortCutKeyMask;
    int id = item->CommandId();
    if (!key || !item->Enabled || id <= 0 || id > 0xFFFF) continue;
    BYTE flags = FVIRTKEY | ((item->ShortCut & ShortCutCtrl) ? FCONTROL : 0) | ((item->ShortCut & ShortCutShift) ? FSHIFT : 0) |
                 ((item->ShortCut & ShortCutAlt) ? FALT : 0);
    out.push_back(ACCEL{flags, static_cast<WORD>(key), static_cast<WORD>(id)});
  }
}

bool SameEntries(const std::vector<ACCEL>& a, const std::vector<ACCEL>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].fVirt != b[i].fVirt || a[i].key != b[i].key || a[i].cmd != b[i].cmd) return false;
  return true;
}
}  // namespace

HACCEL TForm::UpdateAccelerators() {
  std::vector<ACCEL> entries;
  CollectShortCuts(MainMenu.Items, entries);
  if (SameEntries(entries, AcceleratorEntries) && (Accelerators || entries.empty())) return Accelerators;
  if (Accelerators) DestroyAcceleratorTable(Accelerators);
  Accelerators = entries.empty() ? nullptr : CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
  AcceleratorEntries.swap(entries);
  return Accelerators;
}

void TForm::CancelMode(TControl* control) {
  if (!control) return;
  // Indexes are checked again after every send: a control may leave the list
  // while it handles the message, and an event it runs may delete it.
  Watch alive(control);
  for (int i = 0; alive.Alive() && i < control->GetChildCount(); ++i) {
    TControl* child = control->ChildAt(i);
    Watch childAlive(child);
    if (child->Handle) SendMessageA(child->Handle, WM_CANCELMODE, 0, 0);
    if (childAlive.Alive()) CancelMode(child);
  }
}

}  // namespace brimlo
