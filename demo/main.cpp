// The demonstration: one form with one button. A click swaps the cursors of
// the button and the form for the executable's own; closing asks first.
#include "brimlo/controls/button.h"
#include "brimlo/forms/form.h"

#include <cstdlib>

using namespace brimlo;

TForm Form1;
TButton Button1;
TCursor ButtonCursor;
TCursor ArrowCursor;

void ButtonClick(TButton*) {
  Button1.GetCursor().Assign(ButtonCursor);
  Form1.SetCursor(ArrowCursor);
}

void FormCreate(TForm* form) {
  form->SetWidth(form->GetWidth() + 70);
  form->SetCaption("Wellcome to brimlo windows gui qx wrapper libary");
  form->SetCenter(1);
  Button1.SetParent(form->AsControl());
  Button1.SetText("Click me!");
  Button1.OnClick = ButtonClick;
  Button1.SetFocus();
}

void FormClose(TForm* form, int& Action) {
  int answer = MessageBoxA(form->GetHandle(), "Quit ?", "Brimlo", MB_YESNO);
  if (answer == IDYES) {
    PostQuitMessage(0);
    // Ends here, inside the event: the globals' destructors run, the loop
    // never sees the quit message.
    std::exit(0);
  }
  if (answer == IDNO) Action = 0;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Form1.OnCreate = FormCreate;
  Form1.OnClose = FormClose;
  Form1.SetParent(nullptr);
  Form1.SetVisible(1);
  Form1.SetBorderStyle(2);
  ButtonCursor.Load("button");
  ArrowCursor.Load("arrow");

  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
