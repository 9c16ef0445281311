// Failures with real causes reach the failure handler: a full GDI table, a
// full USER table, a child without a parent window, a class the system
// refuses, files that cannot be read, saves onto a full or read-only disk.
#include <brimlo/brimlo.h>

#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace brimlo;

namespace {

struct Reported {
  std::string what;
  unsigned long error;
};
std::vector<Reported> g_reported;
void Record(const char* what, unsigned long error) { g_reported.push_back({what, error}); }

// Installs the recording handler for one test and takes it away after.
struct Recording {
  Recording() {
    g_reported.clear();
    SetFailureHandler(Record);
  }
  ~Recording() { SetFailureHandler(nullptr); }
  int Count(const char* what) const {
    int n = 0;
    for (const Reported& r : g_reported) n += r.what == what;
    return n;
  }
};

// Takes every free slot of a system table with objects that make() creates
// and release() frees, and gives them back at the end.
template <class Handle>
struct TableFiller {
  std::vector<Handle> taken;
  void (*release)(Handle);
  TableFiller(Handle (*make)(), void (*releaseOne)(Handle), int limit) : release(releaseOne) {
    for (int i = 0; i < limit; ++i) {
      Handle h = make();
      if (!h) break;
      taken.push_back(h);
    }
  }
  ~TableFiller() {
    for (Handle h : taken) release(h);
  }
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The small disks that the test fixture mounted; empty when there are none
// (not root, or Windows itself), and then the test skips.
std::string SmallDisk(const char* which) {
#ifdef BRIMLO_SMALL_DISKS
  std::string dir = std::string(BRIMLO_SMALL_DISKS) + "/" + which;
  ULARGE_INTEGER free{}, total{};
  if (GetDiskFreeSpaceExA((dir + "/").c_str(), &free, &total, nullptr) && total.QuadPart <= 1 << 20)
    return dir;
#endif
  (void)which;
  return std::string();
}

}  // namespace

TEST(Failures, WithoutAHandlerNothingIsReported) {
  g_reported.clear();
  TStringList list;
  list.LoadFromFile("Z:/no/such/folder/list.txt");
  EXPECT_TRUE(g_reported.empty());
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(Failures, AFullGdiTableIsReportedForEveryKindOfGdiObject) {
  TForm form;
  form.SetParent(nullptr);
  TBitmap source;
  source.SetHandle(CreateBitmap(4, 4, 1, 32, nullptr));
  Recording r;
  {
    // Wine's table holds about 65,480 GDI objects a process.
    TableFiller<HBRUSH> full([] { return CreateSolidBrush(RGB(1, 2, 3)); },
                             [](HBRUSH b) { DeleteObject(b); }, 70000);
    ASSERT_GT(full.taken.size(), 1000u);
    ASSERT_EQ(CreateSolidBrush(0), nullptr) << "the table is full";

    // The default font is shared and made already: a new size needs a new one.
    TFont font;
    font.SetSize(30);
    EXPECT_EQ(font.Handle, nullptr);
    TBrush brush(BS_SOLID, RGB(1, 1, 1), 0);
    TPen pen(PS_SOLID, RGB(1, 1, 1), 1);
    form.SetColor(RGB(9, 9, 9));
    TBitmap copy;
    copy.Assign(source);
    EXPECT_EQ(copy.GetHandle(), nullptr);
    EXPECT_GE(r.Count(FailureGdiObject), 5) << "font, brush, pen, the form's brush, the copy";
  }
  // With room again, everything works and nothing more is reported.
  g_reported.clear();
  TFont font;
  font.SetSize(30);
  EXPECT_NE(font.Handle, nullptr);
  EXPECT_TRUE(g_reported.empty());
}

// Windows gives a process 10,000 GDI objects. Controls with the default font
// and colour share one font and a brush a colour, so 6,000 of them fit in
// what is left of such a quota, where two objects a control would not. Wine's
// table is larger: it is filled up to the last 10,000 slots.
TEST(Failures, SixThousandDefaultControlsFitInTheDefaultGdiQuota) {
  constexpr int Quota = 10000;
  Recording r;
  TableFiller<HBRUSH> full([] { return CreateSolidBrush(RGB(1, 2, 3)); },
                           [](HBRUSH b) { DeleteObject(b); }, 70000);
  ASSERT_GT(full.taken.size(), size_t(Quota));
  for (int i = 0; i < Quota; ++i) {
    DeleteObject(full.taken.back());
    full.taken.pop_back();
  }
  {
    TForm form;
    form.SetParent(nullptr);
    constexpr int Count = 1500;
    std::vector<std::unique_ptr<TButton>> buttons;
    std::vector<std::unique_ptr<TEdit>> edits;
    std::vector<std::unique_ptr<TLabel>> labels;
    std::vector<std::unique_ptr<TCheckBox>> boxes;
    for (int i = 0; i < Count; ++i) {
      buttons.push_back(std::make_unique<TButton>());
      edits.push_back(std::make_unique<TEdit>());
      labels.push_back(std::make_unique<TLabel>());
      boxes.push_back(std::make_unique<TCheckBox>());
      buttons.back()->SetParent(form.AsControl());
      edits.back()->SetParent(form.AsControl());
      labels.back()->SetParent(form.AsControl());
      boxes.back()->SetParent(form.AsControl());
    }
    EXPECT_EQ(r.Count(FailureGdiObject), 0);
    EXPECT_EQ(r.Count(FailureWindow), 0);
    // Every control's window shows a live font and holds a live brush, and
    // together they hold a handful of distinct objects.
    auto shown = [](HWND window) { return reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)); };
    std::vector<HGDIOBJ> distinct;
    auto note = [&](HGDIOBJ object) {
      ASSERT_NE(GetObjectType(object), 0u);
      if (std::find(distinct.begin(), distinct.end(), object) == distinct.end()) distinct.push_back(object);
    };
    for (int i = 0; i < Count; ++i) {
      ASSERT_NE(buttons[i]->GetHandle(), nullptr);
      ASSERT_NE(boxes[i]->GetHandle(), nullptr);
      note(shown(buttons[i]->GetHandle()));
      note(shown(edits[i]->GetHandle()));
      note(buttons[i]->Control.Brush);
      note(edits[i]->Control.Brush);
      note(labels[i]->Control.Brush);
      note(boxes[i]->Control.Brush);
    }
    EXPECT_LE(distinct.size(), 4u);
    // They work: the last check box takes a click, and one control's own
    // font and colour cost one object each and change nobody else's.
    SendMessageA(boxes.back()->GetHandle(), BM_CLICK, 0, 0);
    EXPECT_EQ(boxes.back()->GetChecked(), 1);
    HGDIOBJ before = shown(edits[1]->GetHandle());
    edits[0]->GetFont().SetSize(14);
    edits[0]->SetColor(RGB(250, 240, 230));
    EXPECT_NE(shown(edits[0]->GetHandle()), before);
    EXPECT_EQ(shown(edits[1]->GetHandle()), before);
    EXPECT_EQ(edits[1]->GetColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(r.Count(FailureGdiObject), 0);
  }
}

// A label measures its caption in a memory device context of its thread,
// which goes with the thread: threads that measure and end leave the GDI
// table as they found it.
TEST(Failures, ThreadsThatMeasureLabelsLeaveNoGdiObjectBehind) {
  constexpr int Threads = 50;
  auto measure = [] {
    TLabel label;
    label.SetCaption("Measured");
    label.AdjustSize();
  };
  // What the first label of the process makes once stays made.
  std::thread(measure).join();
  TableFiller<HBRUSH> full([] { return CreateSolidBrush(RGB(3, 2, 1)); },
                           [](HBRUSH b) { DeleteObject(b); }, 70000);
  ASSERT_GT(full.taken.size(), size_t(Threads) * 2);
  // Room for each thread's label font and context, and for as many brushes
  // afterwards.
  for (int i = 0; i < Threads * 2; ++i) {
    DeleteObject(full.taken.back());
    full.taken.pop_back();
  }
  for (int i = 0; i < Threads; ++i) std::thread(measure).join();
  int made = 0;
  for (; made < Threads * 2; ++made) {
    HBRUSH b = CreateSolidBrush(RGB(3, 2, 1));
    if (!b) break;
    full.taken.push_back(b);
  }
  EXPECT_EQ(made, Threads * 2);
}

// A window refused for want of USER handles is reported the same way on
// Windows; Wine 8 instead ends the process inside CreateWindowEx once the
// table is full (raw Win32 too), so windows are left out here: their failure
// is covered by the missing parent below.
TEST(Failures, AFullUserTableIsReportedForMenus) {
  Recording r;
  // Wine's table holds about 32,744 menus, windows and cursors a process.
  TableFiller<HMENU> full([] { return CreatePopupMenu(); }, [](HMENU m) { DestroyMenu(m); }, 40000);
  ASSERT_GT(full.taken.size(), 1000u);
  TPopupMenu popup;
  EXPECT_EQ(popup.Handle, nullptr);
  TMenuItem parent, child;
  parent.Add(&child);  // the sub-menu cannot be made
  EXPECT_EQ(parent.SubMenu, nullptr);
  TMainMenu bar;
  EXPECT_EQ(bar.Handle, nullptr);
  EXPECT_EQ(r.Count(FailureMenu), 3);
}

TEST(Failures, AChildWithoutAParentWindowIsReported) {
  Recording r;
  TButton button;
  button.SetParent(nullptr);  // a child window needs a parent window
  EXPECT_EQ(button.GetHandle(), nullptr);
  ASSERT_EQ(r.Count(FailureWindow), 1);
  EXPECT_EQ(g_reported[0].error, 1406u) << "ERROR_TLW_WITH_WSCHILD";
}

TEST(Failures, AClassTheSystemRefusesIsReported) {
  Recording r;
  // Class names are atoms of at most 255 characters.
  const std::string name(300, 'X');
  EXPECT_EQ(RegisterButtonClass(name.c_str(), "Button"), 0);
  EXPECT_EQ(r.Count(FailureWindowClass), 1);
}

TEST(Failures, FilesThatCannotBeReadAreReported) {
  Recording r;
  TStringList list;
  list.LoadFromFile("Z:/no/such/folder/list.txt");
  TBitmap bitmap;
  bitmap.LoadFromFile("Z:/no/such/folder/picture.bmp");
  TCursor cursor;
  cursor.LoadFromFile("Z:/no/such/folder/pointer.cur");
  EXPECT_EQ(r.Count(FailureFileRead), 3);
  EXPECT_NE(g_reported.at(0).error, 0u);
}

namespace {
// Saves a list of lines of 100 bytes and a bitmap of side x side pixels,
// each over an old file in dir, and checks that nothing was lost. The caller
// records the reports.
void SaveOverOldFiles(const std::string& dir, int lines, int side, const Recording& r) {
  const std::string listPath = dir + "/list.txt", bitmapPath = dir + "/picture.bmp";
  const std::string old = "old\r\n";
  std::ofstream(listPath, std::ios::binary) << old;
  std::ofstream(bitmapPath, std::ios::binary) << old;
  ASSERT_EQ(Read(listPath), old);

  TStringList list;
  const std::string line(100, 'x');
  for (int i = 0; i < lines; ++i) list.Add(line.c_str());
  TBitmap bitmap;
  bitmap.SetHandle(CreateBitmap(side, side, 1, 32, nullptr));
  list.SaveToFile(listPath.c_str());
  bitmap.SaveToFile(bitmapPath.c_str());
  EXPECT_EQ(r.Count(FailureFileWrite), 2);
  for (const std::string& p : {listPath, bitmapPath}) {
    EXPECT_EQ(Read(p), old) << "the old file is intact";
    EXPECT_FALSE(Exists(p + ".~0")) << "no partial file is left";
    DeleteFileA(p.c_str());
  }
}
}  // namespace

TEST(Failures, ASaveOnAFullDiskLosesNothing) {
  const std::string disk = SmallDisk("full");
  if (disk.empty()) GTEST_SKIP() << "needs the 64 KiB disk the test fixture mounts (as root)";
  Recording r;
  // 100 KiB of lines and a 256 x 256 bitmap (192 KiB) cannot fit.
  SaveOverOldFiles(disk, 1000, 256, r);
  for (const Reported& rep : g_reported) EXPECT_EQ(rep.error, unsigned(ERROR_DISK_FULL)) << rep.what;

  // What fits is saved whole, over the old file.
  TStringList small;
  small.Add("new");
  const std::string path = disk + "/small.txt";
  std::ofstream(path, std::ios::binary) << "old\r\n";
  g_reported.clear();
  small.SaveToFile(path.c_str());
  EXPECT_TRUE(g_reported.empty());
  EXPECT_EQ(Read(path), "new\r\n");
  DeleteFileA(path.c_str());
}

TEST(Failures, ASaveIntoAReadOnlyFolderLosesNothing) {
  const std::string disk = SmallDisk("readonly");
  if (disk.empty()) GTEST_SKIP() << "needs the read-only disk the test fixture mounts (as root)";
  // The fixture left old.txt there; nothing can be added.
  const std::string path = disk + "/old.txt";
  ASSERT_EQ(Read(path), "old\r\n");
  TStringList list;
  list.Add("new");
  Recording r;
  list.SaveToFile(path.c_str());
  TBitmap bitmap;
  bitmap.SetHandle(CreateBitmap(8, 8, 1, 32, nullptr));
  bitmap.SaveToFile(path.c_str());
  EXPECT_EQ(r.Count(FailureFileWrite), 2);
  EXPECT_EQ(Read(path), "old\r\n");
  EXPECT_FALSE(Exists(path + ".~0"));
}
