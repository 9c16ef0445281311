// A hostile program on the same desktop: it is given the windows of a form
// and two of its push buttons and does what a careless or malicious program
// can do to them. It then makes a top-level window of a class of its own
// named "TButton" (caption "hostile"), posts messages that name it to the
// form, and stops answering for two seconds before it ends.
//   brimlo_hostile FORM BUTTON_A BUTTON_B   (window handles in hexadecimal)
// Given a list box holding a, b, c, d, a combo box holding the same and a
// progress bar, it changes their strings, selections and range behind the
// backs of their records instead:
//   brimlo_hostile lists LISTBOX COMBOBOX PROGRESSBAR
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

#include "brimlo/core/dispatch.h"

namespace {

HWND Arg(const char* text) { return reinterpret_cast<HWND>(std::strtoul(text, nullptr, 16)); }

void Send(HWND to, UINT msg, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer;
  SendMessageTimeoutA(to, msg, wParam, lParam, SMTO_BLOCK, 2000, &answer);
}

// a, b, c, d becomes b, c, zz, d with zz selected; the combo box also gets
// "end" at its end.
int ChangeLists(HWND list, HWND combo, HWND bar) {
  Send(list, LB_DELETESTRING, 0, 0);
  Send(list, LB_INSERTSTRING, 2, reinterpret_cast<LPARAM>("zz"));
  Send(list, LB_SETCURSEL, 2, 0);
  Send(combo, CB_DELETESTRING, 0, 0);
  Send(combo, CB_INSERTSTRING, 2, reinterpret_cast<LPARAM>("zz"));
  Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("end"));
  Send(combo, CB_SETCURSEL, 2, 0);
  Send(bar, PBM_SETRANGE32, 0, 1000);
  Send(bar, PBM_SETPOS, 700, 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && lstrcmpA(argv[1], "lists") == 0) return ChangeLists(Arg(argv[2]), Arg(argv[3]), Arg(argv[4]));
  if (argc < 4) return 2;
  const HWND form = Arg(argv[1]), a = Arg(argv[2]), b = Arg(argv[3]);
  const WPARAM clickA = MAKEWPARAM(GetDlgCtrlID(a), BN_CLICKED);
  const WPARAM clickB = MAKEWPARAM(GetDlgCtrlID(b), BN_CLICKED);

  // The library's private messages, posted and sent, with and without garbage.
  for (HWND to : {form, a, b}) {
    for (UINT msg = brimlo::WM_REFLECT_CTLCOLOR; msg <= brimlo::WM_REFLECT_OWNERDRAW; ++msg) {
      PostMessageA(to, msg, BN_CLICKED, 0);
      PostMessageA(to, msg, 0xDEAD, 0x12345678);
      Send(to, msg, BN_CLICKED, 0);
      Send(to, msg, 0xBEEF, 0x7FFF0000);
    }
  }
  // Commands: to a button naming the other, to the form naming a button, sent
  // and posted.
  Send(a, WM_COMMAND, clickB, reinterpret_cast<LPARAM>(b));
  Send(b, WM_COMMAND, clickA, reinterpret_cast<LPARAM>(a));
  Send(form, WM_COMMAND, clickA, reinterpret_cast<LPARAM>(a));
  PostMessageA(form, WM_COMMAND, clickB, reinterpret_cast<LPARAM>(b));
  PostMessageA(a, WM_COMMAND, clickB, reinterpret_cast<LPARAM>(b));
  // Notifications whose pointers mean nothing in the form's program (the
  // system copies no structure for WM_NOTIFY; posts copy none at all).
  Send(form, WM_NOTIFY, 1, 0x12345678);
  for (UINT msg : {UINT(WM_NOTIFY), UINT(WM_DRAWITEM), UINT(WM_MEASUREITEM)}) PostMessageA(form, msg, 1, 0x10);
  // A move the window never made.
  WINDOWPOS lie{form, nullptr, 5000, 6000, 7000, 8000, SWP_NOZORDER};
  Send(form, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&lie));

  // A window of this program's own "TButton" class.
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TButton";
  RegisterClassA(&wc);
  HWND foreign = CreateWindowExA(0, "TButton", "hostile", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                 wc.hInstance, nullptr);
  // Asked to pass these on to the foreign window, the form would wait for an
  // answer that does not come while this program sleeps.
  const LPARAM named = reinterpret_cast<LPARAM>(foreign);
  PostMessageA(form, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), named);
  PostMessageA(form, WM_CTLCOLORBTN, 0, named);
  PostMessageA(form, WM_HSCROLL, SB_LINEDOWN, named);
  Sleep(2000);
  DestroyWindow(foreign);
  return 0;
}
