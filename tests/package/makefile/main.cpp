// Links the library and the test kit from their pkg-config files: a form
// with an edit that the kit finds by its label and types into. Exits with 0
// when the text arrived.
#include <brimlo/brimlo.h>
#include <brimlo/testkit.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  brimlo::TForm form;
  brimlo::TLabel label;
  brimlo::TEdit edit;
  form.SetCaption("make");
  form.SetParent(nullptr);
  label.SetCaption("&Name:");
  label.SetParent(form.AsControl());
  edit.SetLeft(60);
  edit.SetParent(form.AsControl());
  form.SetVisible(1);
  HWND found = brimlo::testkit::FindByLabel(form.GetHandle(), "Name:");
  if (found != edit.GetHandle() || !brimlo::testkit::BringToFront(form.GetHandle())) return 1;
  edit.SetFocus();
  brimlo::testkit::TypeText("typed");
  return brimlo::testkit::PumpUntil([&] { return edit.GetText() == "typed"; }) ? 0 : 2;
}
