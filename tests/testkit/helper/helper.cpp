// A program for the test kit's tests to find and read from another process:
// a form "Kit helper" of the library's kinds in a known Tab order, and one
// raw Unicode edit. Its state changes only through the user's input.
#include <brimlo/brimlo.h>

using namespace brimlo;

TForm Form;
TLabel NameLabel, CityLabel;
TEdit Name, City;
TCheckBox Remember, Spam;
TRadioButton Small, Large;
TListBox Colours;
TComboBox Sizes;
TButton Delete, Hidden;

void FormClose(TForm*, int&) { PostQuitMessage(0); }

template <typename Kind>
void Place(Kind& control, const char* caption, int left, int top, int width, int height) {
  if (caption) control.SetCaption(caption);
  control.SetLeft(left);
  control.SetTop(top);
  control.SetWidth(width);
  control.SetHeight(height);
  control.SetParent(Form.AsControl());
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Form.SetCaption("Kit helper");
  Form.SetWidth(420);
  Form.SetHeight(300);
  Form.OnClose = FormClose;
  Form.SetParent(nullptr);

  Place(NameLabel, "&Name:", 10, 12, 50, 20);
  Name.SetText("Ada");
  Place(Name, nullptr, 70, 10, 120, 22);
  Place(CityLabel, "&City:", 10, 42, 50, 20);
  Place(City, nullptr, 70, 40, 120, 22);
  Place(Remember, "&Remember", 10, 70, 100, 20);
  Remember.SetChecked(1);
  Place(Spam, "S&pam", 120, 70, 100, 20);
  Place(Small, "&Small", 10, 95, 100, 20);
  Place(Large, "&Large", 120, 95, 100, 20);
  Large.SetChecked(1);
  Colours.Items.SetText("red\ngreen\nblue");
  Place(Colours, nullptr, 10, 120, 100, 60);
  Colours.SetItemIndex(1);
  Sizes.SetStyle(ComboDropDownList);
  Sizes.Items.SetText("one\ntwo\nthree");
  Place(Sizes, nullptr, 120, 120, 100, 100);
  Sizes.SetItemIndex(2);
  Place(Delete, "&Delete", 230, 10, 80, 25);
  Delete.SetEnabled(0);
  Place(Hidden, "&Hidden", 230, 40, 80, 25);
  Hidden.SetVisible(0);
  // A Unicode window whatever the library's own windows are.
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 10, 200, 300, 24,
                  Form.GetHandle(), nullptr, GetModuleHandleW(nullptr), nullptr);

  Form.SetVisible(1);
  // A loop of its own, with the W functions, so that the Unicode edit gets
  // every typed character whole; IsFormMessage keeps Tab and access keys.
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsFormMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
