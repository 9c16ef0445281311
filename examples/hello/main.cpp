// A form with one button. Clicking the button closes the form. Started with
// "--click" it clicks its own button once the loop runs and exits with 0 when
// the click arrived and its manifest made the code page UTF-8 (used to check
// an installed library).
#include <brimlo/brimlo.h>

#include <cstring>

using namespace brimlo;

TForm MainForm;
TButton CloseButton;
bool Clicked = false;

void CloseClicked(TButton*) {
  Clicked = true;
  PostMessageA(MainForm.GetHandle(), WM_CLOSE, 0, 0);
}

void CALLBACK ClickSoon(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  SendMessageA(CloseButton.Control.Handle, BM_CLICK, 0, 0);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
  // The source and, under the manifest, the process code page are UTF-8.
  MainForm.SetCaption("Grüße from brimlo ✓");
  MainForm.SetWidth(300);
  MainForm.SetHeight(150);
  MainForm.SetParent(nullptr);

  CloseButton.SetText("Close");
  CloseButton.SetLeft(110);
  CloseButton.SetTop(40);
  CloseButton.OnClick = CloseClicked;
  CloseButton.SetParent(MainForm.AsControl());
  MainForm.SetVisible(1);

  const bool selfTest = cmdLine && std::strstr(cmdLine, "--click");
  if (selfTest) SetTimer(nullptr, 0, 100, ClickSoon);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (!IsWindow(MainForm.GetHandle()) || !MainForm.GetVisible()) break;
  }
  return selfTest && (!Clicked || GetACP() != CP_UTF8) ? 1 : 0;
}
