// The common dialogs driven as a user would: while Execute's modal loop runs,
// a timer finds the dialog by its caption, brings it to the front and types.
#include "brimlo/dialogs/color_dialog.h"
#include "brimlo/dialogs/file_dialog.h"
#include "support.h"

#include <colordlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace brimlo;
using namespace brimlo::testkit;

namespace {

// What the user does once a dialog with this caption is up; the caption
// seen is kept.
struct User {
  User(const char* c, std::function<void(HWND)> a) : caption(c), act(std::move(a)) {}
  const char* caption;
  std::function<void(HWND)> act;
  HWND seen = nullptr;
  std::string seenCaption;
  int ticks = 0;
};
User* g_user = nullptr;

void CALLBACK LookForDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  // Give up after about ten seconds: Cancel whatever is up.
  if (++g_user->ticks > 200) {
    KillTimer(nullptr, timer);
    if (HWND any = FindProcessWindow(0, "#32770", nullptr)) PostMessageA(any, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  HWND dialog = FindProcessWindow(0, "#32770", g_user->caption);
  if (!dialog) return;
  KillTimer(nullptr, timer);
  g_user->seen = dialog;
  g_user->seenCaption = TextOf(dialog);
  BringToFront(dialog, 1000);
  g_user->act(dialog);
}

// Runs execute() while user acts on the dialog.
template <class Execute>
bool RunWith(User& user, Execute execute) {
  g_user = &user;
  SetTimer(nullptr, 0, 50, LookForDialog);
  bool chosen = execute();
  g_user = nullptr;
  return chosen;
}

std::string TempFolder() {
  char path[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, path);
  std::string folder = path;
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

void Touch(const std::string& path) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
}

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = testing_support::MakePlainWindow();
    BringToFront(owner_);
    folder_ = TempFolder();
  }
  void TearDown() override {
    if (HasFailure()) testing_support::SaveScreenshot(owner_, "file_dialog_owner");
    DestroyWindow(owner_);
  }
  HWND owner_ = nullptr;
  std::string folder_;
};

TEST_F(FileDialogs, OpenShowsTheTitleAndAnswersTheFileTypedInTheInitialFolder) {
  // A name with a byte above 127: it must come back as the same bytes.
  std::string name = "brimlo open \xE9t\xE9.bmp";
  Touch(folder_ + "\\" + name);
  TOpenDialog open;
  open.SetTitle("Pick a picture");
  open.SetInitialDir(folder_.c_str());
  open.SetFilter("Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*");
  open.SetFilterIndex(2);
  User user{"Pick a picture", [&](HWND) { TypeText((name + "\n").c_str()); }};
  ASSERT_TRUE(RunWith(user, [&] { return open.Execute(); }));
  EXPECT_EQ(open.GetFileName(), folder_ + "\\" + name);
  EXPECT_EQ(open.GetFilterIndex(), 2);
  EXPECT_FALSE(IsWindow(user.seen));
  std::remove((folder_ + "\\" + name).c_str());
}

TEST_F(FileDialogs, CancelAnswersFalseAndKeepsTheProperties) {
  TOpenDialog open;
  open.SetFileName("kept.bmp");
  open.SetTitle("Cancel me");
  User user{"Cancel me", [](HWND) { PressKeys({}, VK_ESCAPE); }};
  EXPECT_FALSE(RunWith(user, [&] { return open.Execute(); }));
  EXPECT_NE(user.seen, nullptr);
  EXPECT_EQ(open.GetFileName(), "kept.bmp");
  EXPECT_EQ(open.GetFilterIndex(), 1);
}

TEST_F(FileDialogs, SaveAddsTheDefaultExtensionToATypedName) {
  std::string path = folder_ + "\\brimlo saved.bmp";
  std::remove(path.c_str());
  for (const char* ext : {"bmp", ".bmp"}) {
    SCOPED_TRACE(ext);
    TSaveDialog save;
    save.SetDefaultExt(ext);
    save.SetFilter("Bitmaps (*.bmp)|*.bmp");
    save.SetInitialDir(folder_.c_str());
    User user{nullptr, [&](HWND) { TypeText("brimlo saved\n"); }};
    ASSERT_TRUE(RunWith(user, [&] { return save.Execute(); }));
    EXPECT_EQ(save.GetFileName(), path);
    // The system's own caption when Title is empty.
    EXPECT_EQ(user.seenCaption, "Save As");
  }
}

TEST_F(FileDialogs, OddFiltersAndOptionsStillShowTheDialog) {
  // A description without its pattern, empty parts, multiple selection asked
  // for: the dialog still comes up and answers one name.
  Touch(folder_ + "\\brimlo odd.txt");
  TOpenDialog open;
  open.SetTitle("Odd");
  open.SetInitialDir(folder_.c_str());
  open.SetFilter("Text (*.txt)|*.txt||*.*|Dangling");
  open.SetOptions(open.GetOptions() | OFN_ALLOWMULTISELECT);
  open.SetFilterIndex(-3);
  User user{"Odd", [](HWND) { TypeText("brimlo odd.txt\n"); }};
  ASSERT_TRUE(RunWith(user, [&] { return open.Execute(); }));
  EXPECT_EQ(open.GetFileName(), folder_ + "\\brimlo odd.txt");
  std::remove((folder_ + "\\brimlo odd.txt").c_str());
}

TEST_F(FileDialogs, APairWithAnEmptyDescriptionShowsItsPatternAndTheOthersStay) {
  // Pair 3 has no pattern: it is left out, and FilterIndex still counts it.
  const std::string name = "brimlo filters.bmp";
  Touch(folder_ + "\\" + name);
  TOpenDialog open;
  open.SetTitle("Filters");
  open.SetInitialDir(folder_.c_str());
  open.SetFilter("|*.txt|Bitmaps|*.bmp|Nothing||All|*.*");
  open.SetFilterIndex(4);
  std::vector<std::string> types;
  LRESULT shownFirst = -1;
  User user{"Filters", [&](HWND box) {
              HWND list = GetDlgItem(box, cmb1);  // the list of file types
              for (int i = 0; i < SendMessageA(list, CB_GETCOUNT, 0, 0); ++i) {
                char text[64] = {};
                SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                types.push_back(text);
              }
              shownFirst = SendMessageA(list, CB_GETCURSEL, 0, 0);
              HWND field = GetFocus();
              TypeText(name.c_str());
              PumpUntil([&] { return TextOf(field) == name; });
              SetFocus(list);
              PressKeys({}, VK_UP);  // the user picks "Bitmaps"
              PumpUntil([&] { return SendMessageA(list, CB_GETCURSEL, 0, 0) == 1; });
              PressKeys({}, VK_RETURN);
            }};
  ASSERT_TRUE(RunWith(user, [&] { return open.Execute(); }));
  EXPECT_EQ(types, (std::vector<std::string>{"*.txt", "Bitmaps", "All"}));
  EXPECT_EQ(shownFirst, 2) << "FilterIndex 4 is the third pair shown";
  EXPECT_EQ(open.GetFileName(), folder_ + "\\" + name);
  EXPECT_EQ(open.GetFilterIndex(), 2);
  std::remove((folder_ + "\\" + name).c_str());
}

TEST(ColorDialog, OkAnswersTheColourTypedIntoTheDialog) {
  HWND owner = testing_support::MakePlainWindow();
  BringToFront(owner);
  TColorDialog dialog;
  dialog.SetColor(RGB(10, 20, 30));
  dialog.SetOptions(CC_FULLOPEN);
  COLORREF shownFirst = CLR_INVALID;
  // Red, green and blue have edits of their own once the dialog is full.
  User user{nullptr, [&](HWND box) {
              shownFirst = RGB(GetDlgItemInt(box, COLOR_RED, nullptr, FALSE),
                               GetDlgItemInt(box, COLOR_GREEN, nullptr, FALSE),
                               GetDlgItemInt(box, COLOR_BLUE, nullptr, FALSE));
              HWND red = GetDlgItem(box, COLOR_RED);
              SetFocus(red);
              SendMessageA(red, EM_SETSEL, 0, -1);
              TypeText("200");
              PumpUntil([&] { return GetDlgItemInt(box, COLOR_RED, nullptr, FALSE) == 200; });
              PressKeys({}, VK_RETURN);
            }};
  ASSERT_TRUE(RunWith(user, [&] { return dialog.Execute(); }));
  EXPECT_EQ(shownFirst, RGB(10, 20, 30));
  EXPECT_EQ(dialog.GetColor(), RGB(200, 20, 30));

  User cancel{nullptr, [](HWND) { PressKeys({}, VK_ESCAPE); }};
  EXPECT_FALSE(RunWith(cancel, [&] { return dialog.Execute(); }));
  EXPECT_EQ(dialog.GetColor(), RGB(200, 20, 30));
  DestroyWindow(owner);
}

}  // namespace
