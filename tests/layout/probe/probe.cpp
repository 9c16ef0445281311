// A program built on the library that the layout tests start as a second
// process:
//   brimlo_layout_probe design    a form laid out in 96-dpi pixels (the default)
//   brimlo_layout_probe pixels    the same form with its design DPI switched off
//   brimlo_layout_probe forge FORM MINW MINH
//                                 posts and sends WM_DPICHANGED with pointers that
//                                 mean nothing in FORM's program, then asks FORM
//                                 for its size limits; exit code 0 when they are
//                                 MINW x MINH and the system refused the posted ask
// The forms run until they are closed.
#include <brimlo/brimlo.h>

#include <cstdlib>
#include <cstring>

using namespace brimlo;

namespace {

TForm Form;
TPanel Strip;
TEdit Field;
TButton Corner;
TLabel Words;

void Closed(TForm*, int&) { PostQuitMessage(0); }

int Show(bool design) {
  if (!design) Form.SetDesignDpi(0);
  Form.OnClose = Closed;
  Form.SetCaption(design ? "Probe design" : "Probe pixels");
  Form.SetLeft(40);
  Form.SetTop(30);
  Form.SetWidth(480);
  Form.SetHeight(320);
  Strip.SetCaption("strip");
  Strip.SetAlign(AlignTop);
  Strip.SetHeight(30);
  Strip.SetMargins({4, 4, 4, 4});
  Strip.SetParent(Form.AsControl());
  Field.SetText("field");
  Field.SetLeft(20);
  Field.SetTop(100);
  Field.SetWidth(121);
  Field.SetHeight(21);
  Field.SetParent(Form.AsControl());
  Corner.SetCaption("corner");
  Corner.SetLeft(300);
  Corner.SetTop(200);
  Corner.SetWidth(80);
  Corner.SetHeight(25);
  Corner.SetAnchors(AnchorRight | AnchorBottom);
  Corner.SetParent(Form.AsControl());
  Words.SetCaption("Words");
  Words.SetLeft(20);
  Words.SetTop(150);
  Words.SetParent(Form.AsControl());
  Form.SetParent(nullptr);
  Form.SetVisible(1);
  return RunMessageLoop();
}

LRESULT Send(HWND to, UINT msg, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(to, msg, wParam, lParam, SMTO_BLOCK, 2000, &answer);
  return static_cast<LRESULT>(answer);
}

int Forge(HWND form, int minWidth, int minHeight) {
  const LPARAM wild = 0x1234;
  for (int dpi : {1, 96, 65535, 96, 144}) {
    PostMessageA(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), wild);
    Send(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), wild);
  }
  const bool postRefused = !PostMessageA(form, WM_GETMINMAXINFO, 0, wild);
  MINMAXINFO info{};
  Send(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  int code = 0;
  if (info.ptMinTrackSize.x != minWidth || info.ptMinTrackSize.y != minHeight) code |= 4;
  if (!postRefused) code |= 8;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "design") == 0) return Show(true);
  if (argc >= 2 && std::strcmp(argv[1], "pixels") == 0) return Show(false);
  if (argc >= 5 && std::strcmp(argv[1], "forge") == 0)
    return Forge(reinterpret_cast<HWND>(std::strtoull(argv[2], nullptr, 16)), std::atoi(argv[3]), std::atoi(argv[4]));
  return 2;
}
