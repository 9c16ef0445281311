// Window handle operations: creating and destroying a control's window from
// its record, reparenting, z-order and the thin window-call wrappers.
#include "core/window_proc.h"

#include "core/control_extra.h"
#include "core/layout.h"
#include "core/liveness.h"
#include "core/shared_gdi.h"
#include "lists/report.h"
#include "lists/wide_text.h"

namespace brimlo {

namespace {

constexpr int FirstAutomaticId = 1001;
constexpr UINT_PTR MdiClientId = 0xCAC;
constexpr UINT MdiFirstChildId = 0xFF00;
constexpr UINT RepaintFlags = RDW_ERASE | RDW_INVALIDATE;
constexpr UINT SendBackFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW;

}  // namespace

void TControl::SetParent(TControl* parent) {
  TControl* old = Parent;
  Parent = parent;
  // Without a parent control there is no parent window either: the record
  // and the window must not disagree about where the control lives.
  HWND parentHandle = GetParentHandle();
  // A control never stays listed under a parent it has left, windowed or not.
  if (old && old != Parent) old->RemoveChild(this);

  // The system refuses a child window without a parent window: the child
  // waits in its parent's list, and the parent's CreateHandle makes it.
  if (Parent && !parentHandle && (Style & WS_CHILD)) {
    DestroyHandle();
    Parent->AddChild(this);
    return;
  }

  if (Handle) {
    ::SetParent(Handle, parentHandle);
    if (Parent) {
      Parent->AddChild(this);
      MatchParentDpi(*this);
      // An anchored control measures its distances in its new parent.
      if (Align == AlignNone) GeometryChanged(*this);
      Parent->AlignChildren();
    }
    if (old != Parent) MoveTools(*this, old == nullptr);
    AlignChildren();
    return;
  }

  Watch alive(this);
  CreateHandle();
  if (!alive.Alive()) return;
  if (Parent && Handle) {
    Parent->AddChild(this);
    // CreateHandle laid the parent out before the child joined it; an
    // aligned child takes its place now, an anchored one its distances.
    if (Align != AlignNone)
      Parent->AlignChildren();
    else
      GeometryChanged(*this);
  }
}

void TControl::CreateHandle() {
  const char* const className = ClassNameOf(*this);
  if (!*className) return;
  // A live window stays the control's one window; a second would be orphaned
  // while still bound to this record.
  if (Handle && IsWindow(Handle)) return;
  // The parent's window as it is now: it may have been made again, or
  // destroyed, since SetParent.
  HWND parentHandle = GetParentHandle();
  // The window is made at the DPI its parent is laid out for.
  MatchParentDpi(*this);

  InitCommonControlsOnce();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  const WideString wideClass = WideFromAnsi(className), text = WideFromAnsi(Text.c_str());
  // A failed creation leaves Id as it was.
  const int id = Id ? Id : (Parent ? Parent->GetChildCount() : 0) + FirstAutomaticId;
  const bool mdiClient = EqualsIgnoringCase(BaseClassNameOf(*this), "MDICLIENT");
  // A child window takes its id at creation; setting it afterwards would be
  // one more trip to the window server.
  const bool idAtCreation = (Style & WS_CHILD) && !mdiClient;
  PendingCreation = this;
  if (mdiClient) {
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = nullptr;
    ccs.idFirstChild = MdiFirstChildId;
    Handle = CreateWindowExW(ExStyle, wideClass.c_str(), text.c_str(), Style, Left, Top, Width, Height,
                             parentHandle, reinterpret_cast<HMENU>(MdiClientId), instance, &ccs);
  } else {
    HMENU menu = idAtCreation ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
    Handle = CreateWindowExW(ExStyle, wideClass.c_str(), text.c_str(), Style, Left, Top, Width, Height,
                             parentHandle, menu, instance, nullptr);
  }
  const DWORD error = GetLastError();
  PendingCreation = nullptr;
  if (!Handle) {
    ReportFailure(FailureWindow, error);
    return;
  }

  Id = id;
  if (!idAtCreation) SetWindowLongPtrA(Handle, GWLP_ID, Id);
  // The creation notice may run an event that deletes this record or
  // destroys its window.
  Watch alive(this);
  SendPrivate(Handle, WM_CONTROL_CREATED, 0, 0);
  if (!alive.Alive() || !Handle) return;
  EnableWindow(Handle, Enabled != 0);
  ShowWindow(Handle, Visible ? SW_SHOW : SW_HIDE);
  if (Parent) Parent->AlignChildren();
  AlignChildren();
  CreateToolTipOf(*this);
  // A window that cannot be seen (it or a parent is hidden) has nothing to
  // paint yet.
  if (IsWindowVisible(Handle)) UpdateWindow(Handle);

  // The children that waited for this window get theirs; so do those whose
  // windows went with this control's previous one.
  for (int i = 0; alive.Alive() && Handle && i < GetChildCount(); ++i) {
    TControl* child = ChildAt(i);
    if (child->Handle) continue;
    child->CreateHandle();
  }
}

void TControl::DestroyHandle() {
  if (!Handle) return;
  const int visible = Visible;
  DestroyWindow(Handle);
  Handle = nullptr;
  Visible = visible;
}

void TControl::RecreateHandle() {
  DestroyHandle();
  CreateHandle();
}

void TControl::Invalidate() {
  if (Handle) InvalidateRect(Handle, nullptr, TRUE);
}

void TControl::Repaint() {
  if (!Handle) return;
  RedrawWindow(Handle, nullptr, nullptr, RepaintFlags);
  UpdateWindow(Handle);
}

void TControl::Update() {
  if (Handle) UpdateWindow(Handle);
}

void TControl::SetFocus() {
  if (Handle) ::SetFocus(Handle);
}

void TControl::BringToFront() {
  if (!Handle) return;
  if (Parent) SetFrontIndex(Parent->IndexOfChild(this));
  BringWindowToTop(Handle);
}

void TControl::SendBack() {
  const int front = GetFrontIndex();
  if (!Handle || !Parent || front <= 0) return;
  // Siblings stack in child-list order (a new child window goes below the
  // existing ones), so the control belongs right below the nearest sibling
  // that preceded it when BringToFront recorded its position.
  HWND after = HWND_TOP;
  int start = front - 1;
  if (start > Parent->GetChildCount() - 1) start = Parent->GetChildCount() - 1;
  for (int i = start; i >= 0; --i) {
    TControl* sibling = Parent->ChildAt(i);
    if (sibling && sibling != this && sibling->Handle && IsWindow(sibling->Handle)) {
      after = sibling->Handle;
      break;
    }
  }
  SetWindowPos(Handle, after, 0, 0, 0, 0, SendBackFlags);
}

void TControl::ClientToScreen(POINT& point) {
  if (Handle) ::ClientToScreen(Handle, &point);
}

void TControl::ScreenToClient(POINT& point) {
  if (Handle) ::ScreenToClient(Handle, &point);
}

void TControl::InitControlFromHandle(HWND window) {
  // The record is about to forget its brush: release it if it is ours.
  if (OwnsBrush) Unshare(Brush);
  InitControl("", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  Enabled = 0;
  Visible = 0;
  OwnsBrush = 0;
  Handle = window;
  if (!window) return;

  std::string text = WindowText(window);
  size_t first = text.find_first_not_of(" \t");
  size_t last = text.find_last_not_of(" \t");
  Text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);

  ExStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  Style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  Id = static_cast<int>(GetWindowLongPtrA(window, GWLP_ID));

  RECT r{};
  GetWindowRect(window, &r);
  Width = r.right - r.left;
  Height = r.bottom - r.top;
  // A position MoveWindow takes back unchanged: the parent's client
  // coordinates for a child window, screen coordinates otherwise.
  POINT corner{r.left, r.top};
  if (Style & WS_CHILD) {
    if (HWND parentWindow = GetAncestor(window, GA_PARENT)) MapWindowPoints(nullptr, parentWindow, &corner, 1);
  }
  Left = corner.x;
  Top = corner.y;

  Enabled = IsWindowEnabled(window) ? 1 : 0;
  Visible = IsWindowVisible(window) ? 1 : 0;

  char className[256] = {};
  ::GetClassNameA(window, className, sizeof className);
  if (className[0]) ExtraOf(*this).ClassName = className;
}

}  // namespace brimlo
