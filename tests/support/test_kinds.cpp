/*
 * Runs two small test kinds through one shared set of message rules and offers helpers that check
 * where controls land. Each class's window procedure is an instance of KindWindowProc around a
 * handler, which passes its kind and a base-procedure call to CommonRules. There a message is
 * first recorded in Seen, then answered or passed on. Count reads that record, and NotifyFromChild
 * sends a private message through the same route.
 */
#include "test_kinds.h"

#include <gtest/gtest.h>

namespace testing_support {

using brimlo::WindowMessage;

namespace {

// NotifyFromChild's request, handed to the child through lParam.
constexpr UINT NotifyParentMessage = WM_APP + 0x3F0;
struct NotifyRequest {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;
};

template <class Kind>
int CountSeen(const Kind& k, UINT msg) {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& s : k.Seen) n += s.msg == msg;
  return n;
}

// Rules every kind follows; base() passes a message on.
template <class Kind, class Base>
void CommonRules(Kind& k, WindowMessage& m, Base base) {
  // Recording comes before the switch, so messages that return early, NotifyParentMessage
  // included, are counted too.
  k.Seen.push_back({&k.Control, m.msg, m.wParam, m.lParam});
  switch (m.msg) {
    case NotifyParentMessage: {
      auto* request = reinterpret_cast<NotifyRequest*>(m.lParam);
      request->result = SendMessageA(GetParent(m.hwnd), request->msg, request->wParam, request->lParam);
      return;
    }
    case WM_CREATE:
      // Bound before the base procedure runs, so the control already has its window while the base
      // handles WM_CREATE.
      brimlo::BindWindow(brimlo::ClassOf<Kind>(), &k.Control, m.hwnd);
      base(m);
      return;
    case WM_COMMAND:
      // A nonzero lParam is the window of the control that notifies; menu and accelerator commands
      // carry 0 and end here, without reaching the base.
      if (m.lParam) brimlo::ReflectCommand(m);
      return;
    case WM_DESTROY:
      m.result = 0;
      return;
    default:
      base(m);
  }
}

void WindowHandler(TTestWindow& k, WindowMessage& m) {
  CommonRules(k, m, [](WindowMessage& w) { brimlo::CallBaseProc(brimlo::ClassOf<TTestWindow>(), w); });
}

void ButtonHandler(TTestButton& k, WindowMessage& m) {
  CommonRules(k, m, [](WindowMessage& w) { brimlo::CallBaseProc(brimlo::ClassOf<TTestButton>(), w); });
}

}  // namespace

LRESULT NotifyFromChild(HWND child, UINT msg, WPARAM wParam, LPARAM lParam) {
  NotifyRequest request{msg, wParam, lParam, 0};
  // SendMessageA returns only after the child has handled the message, so the request can live on
  // this stack. The result stays 0 if nothing fills it in.
  SendMessageA(child, NotifyParentMessage, 0, reinterpret_cast<LPARAM>(&request));
  return request.result;
}

RECT RectInParent(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // The RECT is mapped as two points. With the parent's client origin at screen (100, 100), a left
  // edge at 110 becomes 10. GA_PARENT never yields an owner, as GetParent can.
  MapWindowPoints(nullptr, GetAncestor(child, GA_PARENT), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ExpectPlaced(const brimlo::TControl& c, const Box& want) {
  RECT r = RectInParent(c.Handle);
  EXPECT_EQ(r.left, want.x);
  EXPECT_EQ(r.top, want.y);
  EXPECT_EQ(r.right - r.left, want.w);
  EXPECT_EQ(r.bottom - r.top, want.h);
  EXPECT_EQ(c.Left, want.x);
  EXPECT_EQ(c.Top, want.y);
  EXPECT_EQ(c.Width, want.w);
  EXPECT_EQ(c.Height, want.h);
}

ATOM RegisterTestWindowClass() {
  // A Unicode class, as the library's own are: the protocol passes its
  // messages on through the W procedures.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = brimlo::KindWindowProc<TTestWindow, WindowHandler>;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  // Win32 takes a system colour as a class brush only as its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"TTestWindow";
  return brimlo::RegisterOwnClass(brimlo::ClassOf<TTestWindow>(), wc);
}

ATOM RegisterTestButtonClass() {
  return brimlo::RegisterSuperclass(brimlo::ClassOf<TTestButton>(), TTestButton::WindowClassName, "Button",
                                    brimlo::KindWindowProc<TTestButton, ButtonHandler>);
}

TTestWindow::TTestWindow(DWORD style, int width, int height)
    : Control(WindowClassName, "", "test window", 100, 100, width, height, style, 0, nullptr) {
  // Runs for each instance, so registration has to stay repeatable.
  RegisterTestWindowClass();
}

TTestWindow::~TTestWindow() { Control.DestroyControl(); }

int TTestWindow::Count(UINT msg) const { return CountSeen(*this, msg); }

TTestButton::TTestButton()
    : Control(WindowClassName, "Button", "button", 10, 10, 75, 25,
              WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, nullptr) {
  RegisterTestButtonClass();
}

TTestButton::~TTestButton() { Control.DestroyControl(); }

int TTestButton::Count(UINT msg) const { return CountSeen(*this, msg); }

}  // namespace testing_support
