// Texts that cross to the system outside the controls' windows: menu entries
// and shortcut texts, the file dialogs, font names, the library's message
// box and the names of loaded and saved files. Each goes in through a setter
// and comes back through its getter as the same bytes, and the system's wide
// functions see the same characters. This file is built twice: under the
// UTF-8 manifest (test_manifest) and without any manifest (test_ansi_texts),
// where the samples that the ANSI code page can hold must work the same way.
#include <gtest/gtest.h>

#include "brimlo/brimlo.h"
#include "brimlo/dialogs/file_dialog.h"
#include "support.h"
#include "test_kinds.h"

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

using namespace brimlo;

namespace {

struct Sample {
  const char* utf8;
  const wchar_t* wide;
};
const Sample Samples[] = {
    {"Zoë", L"Zo\u00eb"},
    {"Zoë 日本語 😀", L"Zo\u00eb \u65e5\u672c\u8a9e \U0001F600"},
    {"中文文件名", L"\u4e2d\u6587\u6587\u4ef6\u540d"},
};

// A sample in the process code page: its UTF-8 bytes under the manifest, the
// code page's bytes otherwise; false when the code page cannot hold it.
bool Narrow(const Sample& s, std::string& out) {
  if (GetACP() == CP_UTF8) {
    out = s.utf8;
    return true;
  }
  BOOL lost = FALSE;
  char buffer[256] = {};
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, s.wide, -1, buffer, sizeof buffer, nullptr, &lost);
  out = buffer;
  return n > 0 && !lost;
}

// The samples this process can carry, with their bytes; at least "Zoë" in
// any Western code page, all of them under the manifest.
struct Text {
  std::string narrow;
  std::wstring wide;
};
std::vector<Text> Texts() {
  std::vector<Text> texts;
  for (const Sample& s : Samples) {
    std::string narrow;
    if (Narrow(s, narrow)) texts.push_back({narrow, s.wide});
  }
  return texts;
}

std::string NarrowOf(const std::wstring& wide) {
  char buffer[1024] = {};
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, buffer, sizeof buffer, nullptr, nullptr);
  return buffer;
}

std::wstring TempFolderW() {
  wchar_t path[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, path);
  std::wstring folder = path;
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

// The entry's text and state as the system holds them.
std::wstring EntryTextW(HMENU menu, int position) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) return L"(no entry)";
  std::wstring text(info.cch + 1, L'\0');
  info.dwTypeData = &text[0];
  info.cch = static_cast<UINT>(text.size());
  GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
  text.resize(info.cch);
  return text;
}

std::wstring WindowTextW(HWND window) {
  wchar_t buffer[1024] = {};
  GetWindowTextW(window, buffer, 1024);
  return buffer;
}

// The names in folder that match pattern, as the file system lists them.
std::vector<std::wstring> FilesLike(const std::wstring& folder, const std::wstring& pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.push_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

TEST(Texts, TheCodePageIsTheOneThisBuildAsksFor) {
#ifdef BRIMLO_ANSI_TEXTS
  EXPECT_NE(GetACP(), static_cast<UINT>(CP_UTF8));
#else
  EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
  EXPECT_EQ(Texts().size(), sizeof Samples / sizeof Samples[0]);
#endif
  EXPECT_FALSE(Texts().empty());
}

// Captions on a bar, in a drop-down and in a popup menu, with shortcuts: the
// entry holds the caption, a tab and the shortcut's text, in UTF-16.
TEST(Texts, MenuEntriesHoldTheCaptionsAndShortcutTexts) {
  for (const Text& t : Texts()) {
    SCOPED_TRACE(t.narrow);
    TForm form;
    TMenuItem top, child, grandchild;
    TPopupMenu popup;
    TMenuItem loose;
    form.SetParent(nullptr);
    top.SetCaption(t.narrow.c_str());
    child.SetCaption(t.narrow.c_str());
    child.SetShortCut(TextToShortCut("Ctrl+Shift+S"));
    form.MainMenu.Add(&top);
    top.Add(&child);
    loose.SetCaption(t.narrow.c_str());
    loose.SetShortCut(TextToShortCut("F7"));
    popup.Add(&loose);

    EXPECT_EQ(EntryTextW(form.MainMenu.GetHandle(), 0), t.wide);
    EXPECT_EQ(EntryTextW(top.SubMenu, 0), t.wide + L"\tCtrl+Shift+S");
    EXPECT_EQ(EntryTextW(popup.GetHandle(), 0), t.wide + L"\tF7");
    EXPECT_EQ(top.GetCaption(), t.narrow);
    EXPECT_EQ(child.GetCaption(), t.narrow);

    // A changed caption, and an entry that gains a drop-down, are described
    // again in UTF-16.
    const std::string longer = t.narrow + " " + t.narrow;
    child.SetCaption(longer.c_str());
    child.Add(&grandchild);
    grandchild.SetCaption(t.narrow.c_str());
    EXPECT_EQ(EntryTextW(top.SubMenu, 0), t.wide + L" " + t.wide + L"\tCtrl+Shift+S");
    EXPECT_EQ(EntryTextW(child.SubMenu, 0), t.wide);
    EXPECT_EQ(child.GetCaption(), longer);

    // Long captions convert whole too.
    std::string huge;
    std::wstring hugeWide;
    for (int i = 0; i < 400; ++i) {
      huge += t.narrow;
      hugeWide += t.wide;
    }
    grandchild.SetCaption(huge.c_str());
    EXPECT_EQ(EntryTextW(child.SubMenu, 0), hugeWide);
    EXPECT_EQ(grandchild.GetCaption(), huge);
  }
}

// Keys outside the fixed names are named by the character they type in the
// keyboard layout: every such name reads back as its key, the system types
// that character with that key, and the menu entry shows it. On a US layout
// (Wine under Xvfb) these are ASCII punctuation; on a German one they include
// "Ö", "Ä" and "Ü", which reach the entry through the same conversion.
TEST(Texts, LayoutKeysHaveTheNamesTheyTypeAndReadBack) {
  int named = 0;
  for (int key = 1; key < 256; ++key) {
    const int shortCut = ShortCutCtrl | key;
    const std::string text = ShortCutToText(shortCut);
    if (text.empty()) continue;
    SCOPED_TRACE(text);
    EXPECT_EQ(TextToShortCut(text.c_str()), shortCut);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || (key >= VK_F1 && key <= VK_F24)) continue;
    const std::string name = text.substr(5);  // after "Ctrl+"
    wchar_t typed[4] = {};
    MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, typed, 4);
    if (std::wcslen(typed) != 1 || std::wstring(L"+-,.").find(typed[0]) != std::wstring::npos) continue;
    // The key the system says types that character (in either case).
    const SHORT scan = VkKeyScanW(static_cast<wchar_t>(
        reinterpret_cast<ULONG_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(typed[0]))))));
    EXPECT_EQ(scan & 0xFF, key);
    ++named;
    TPopupMenu popup;
    TMenuItem item;
    const Text caption = Texts().back();
    item.SetCaption(caption.narrow.c_str());
    item.SetShortCut(shortCut);
    popup.Add(&item);
    EXPECT_EQ(EntryTextW(popup.GetHandle(), 0), caption.wide + L"\tCtrl+" + typed);
  }
  // Every layout has keys that type punctuation.
  EXPECT_GT(named, 0);
  // Characters that no key types without Shift are no shortcut.
  for (const char* text : {"Ctrl+日本", "Ctrl+日", "Ctrl+😀", "Ctrl+*", "Ctrl+Ω"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TextToShortCut(text), 0);
  }
}

// A font's name reaches its description in UTF-16 and comes back as the
// same bytes, from the setter and from a handle made with the wide function.
TEST(Texts, FontNamesReachTheDescription) {
  for (const Text& t : Texts()) {
    SCOPED_TRACE(t.narrow);
    TFont font;
    font.SetName(t.narrow.c_str());
    EXPECT_EQ(font.GetName(), t.narrow);
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(font.Handle, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(std::wstring(lf.lfFaceName), t.wide);

    LOGFONTW made{};
    made.lfHeight = -12;
    t.wide.copy(made.lfFaceName, LF_FACESIZE - 1);
    HFONT handle = CreateFontIndirectW(&made);
    TFont read;
    read.SetHandle(handle);  // takes a copy of the description
    EXPECT_EQ(read.GetName(), t.narrow);
    DeleteObject(handle);
  }
}

// Names of files, with contents in the same code page: string lists and
// bitmaps save and load under them, and the file system lists exactly those
// characters.
TEST(Texts, FilesSaveAndLoadUnderTheirNames) {
  const std::wstring folder = TempFolderW();
  const std::string narrowFolder = NarrowOf(folder);
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, narrowFolder.c_str(), -1, nullptr, 0) - 1,
            static_cast<int>(folder.size()));
  for (const Text& t : Texts()) {
    SCOPED_TRACE(t.narrow);
    const std::wstring stem = L"brimlo texts " + t.wide;
    const std::string name = narrowFolder + "\\brimlo texts " + t.narrow;

    TStringList lines;
    lines.Add(t.narrow.c_str());
    lines.Add("second");
    ASSERT_TRUE(lines.SaveToFile((name + ".txt").c_str()));
    EXPECT_EQ(FilesLike(folder, stem + L".txt*"), std::vector<std::wstring>{stem + L".txt"});
    TStringList loaded;
    ASSERT_TRUE(loaded.LoadFromFile((name + ".txt").c_str()));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetStrings(0), t.narrow);
    // Saved again over itself: the temporary file beside it goes too.
    ASSERT_TRUE(loaded.SaveToFile((name + ".txt").c_str()));
    EXPECT_EQ(FilesLike(folder, stem + L".txt*"), std::vector<std::wstring>{stem + L".txt"});

    TBitmap bitmap;
    HDC screen = GetDC(nullptr);
    bitmap.SetHandle(CreateCompatibleBitmap(screen, 7, 5));
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(bitmap.SaveToFile((name + ".bmp").c_str()));
    EXPECT_EQ(FilesLike(folder, stem + L".bmp*"), std::vector<std::wstring>{stem + L".bmp"});
    TBitmap reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile((name + ".bmp").c_str()));
    EXPECT_EQ(reloaded.GetWidth(), 7);
    EXPECT_EQ(reloaded.GetHeight(), 5);
    reloaded.SetHandle(nullptr);
    reloaded.Load((name + ".bmp").c_str());  // no such resource: the file
    EXPECT_EQ(reloaded.GetWidth(), 7);

    DeleteFileW((folder + L"\\" + stem + L".txt").c_str());
    DeleteFileW((folder + L"\\" + stem + L".bmp").c_str());
    EXPECT_FALSE(loaded.LoadFromFile((name + ".txt").c_str()));
    EXPECT_FALSE(reloaded.LoadFromFile((name + ".bmp").c_str()));
  }
}

// A dialog up in this thread with this caption, as the system shows it.
struct DialogSearch {
  const std::wstring* caption;
  HWND found;
};
BOOL CALLBACK MatchDialog(HWND window, LPARAM p) {
  auto* s = reinterpret_cast<DialogSearch*>(p);
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  if (std::wstring(cls) != L"#32770" || !IsWindowVisible(window) || WindowTextW(window) != *s->caption) return TRUE;
  s->found = window;
  return FALSE;
}
HWND DialogCaptioned(const std::wstring& caption) {
  DialogSearch search{&caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// What a timer saw of the dialog before it pressed Enter.
struct Seen {
  std::wstring caption;
  std::wstring fileName;
  std::wstring filter;
  bool found = false;
  int ticks = 0;
};
Seen* g_seen = nullptr;
const std::wstring* g_caption = nullptr;

void CALLBACK LookAndAccept(HWND, UINT, UINT_PTR timer, DWORD) {
  if (++g_seen->ticks > 200) {  // about ten seconds: whatever is up goes
    KillTimer(nullptr, timer);
    if (HWND any = testing_support::FindProcessWindow(0, "#32770", nullptr))
      PostMessageW(any, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  HWND dialog = DialogCaptioned(*g_caption);
  if (!dialog) return;
  KillTimer(nullptr, timer);
  g_seen->found = true;
  g_seen->caption = WindowTextW(dialog);
  // The name box of the explorer-style dialog (cmb13, or edt1 in older
  // templates) and the file-type list (cmb1).
  HWND name = GetDlgItem(dialog, 0x47C);
  if (!name) name = GetDlgItem(dialog, 0x480);
  g_seen->fileName = WindowTextW(name);
  g_seen->filter = WindowTextW(GetDlgItem(dialog, 0x470));
  testing_support::BringToFront(dialog, 1000);
  SetFocus(name);
  testing_support::PressKeys({}, VK_RETURN);
}

// The title, the filter's description, the folder and the proposed name
// reach the dialog in UTF-16, and the name chosen comes back as the same
// bytes. The open dialog gets a whole path, the save dialog a bare name in
// a folder of the sample's name.
TEST(Texts, FileDialogsShowAndAnswerTheTexts) {
  for (const Text& t : Texts()) {
    for (bool save : {false, true}) {
      SCOPED_TRACE(t.narrow + (save ? " save" : " open"));
      std::wstring folder = TempFolderW();
      if (save) {
        folder += L"\\brimlo folder " + t.wide;
        CreateDirectoryW(folder.c_str(), nullptr);
      }
      const std::string narrowFolder = NarrowOf(folder);
      const std::wstring file = L"brimlo dialog " + t.wide + L".txt";
      const std::string path = narrowFolder + "\\brimlo dialog " + t.narrow + ".txt";
      DeleteFileW((folder + L"\\" + file).c_str());
      if (!save) {
        HANDLE made = CreateFileW((folder + L"\\" + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        CloseHandle(made);
      }
      const std::wstring title = t.wide + (save ? L" save" : L" open");
      const std::string filter = t.narrow + " (*.txt)|*.txt|All|*.*";
      TOpenDialog open;
      TSaveDialog saving;
      TFileDialog& dialog = save ? static_cast<TFileDialog&>(saving) : open;
      dialog.SetTitle((t.narrow + (save ? " save" : " open")).c_str());
      dialog.SetFilter(filter.c_str());
      if (save) {
        dialog.SetInitialDir(narrowFolder.c_str());
        dialog.SetFileName(("brimlo dialog " + t.narrow + ".txt").c_str());
      } else {
        dialog.SetFileName(path.c_str());
      }
      Seen seen;
      g_seen = &seen;
      g_caption = &title;
      SetTimer(nullptr, 0, 50, LookAndAccept);
      const bool chosen = save ? saving.Execute() : open.Execute();
      g_seen = nullptr;
      ASSERT_TRUE(seen.found);
      EXPECT_EQ(seen.caption, title);
      EXPECT_EQ(seen.fileName, file);
      EXPECT_EQ(seen.filter, t.wide + L" (*.txt)");
      ASSERT_TRUE(chosen);
      EXPECT_EQ(dialog.GetFileName(), path);
      EXPECT_EQ(dialog.GetTitle(), t.narrow + (save ? " save" : " open"));
      EXPECT_EQ(dialog.GetFilter(), filter);
      DeleteFileW((folder + L"\\" + file).c_str());
      if (save) RemoveDirectoryW(folder.c_str());
    }
  }
}

// The library's own message box, as the system shows it: caption and text
// read by the wide function while the box is up.
TEST(Texts, TheUnlinkedBoxIsReadInUtf16) {
  testing_support::RegisterTestWindowClass();
  testing_support::MessageBoxAnswerer answer(IDOK);
  std::wstring caption, text;
  answer.OnShown = [&](HWND box) {
    caption = WindowTextW(box);
    text = WindowTextW(GetDlgItem(box, 0xFFFF));
  };
  HWND h = CreateWindowExA(0, "TTestWindow", "x", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  EXPECT_EQ(h, nullptr);
  ASSERT_GE(answer.Shown(), 1);
  EXPECT_EQ(caption, L"TTestWindow");
  EXPECT_EQ(text, L"Unlinked object.");
}

}  // namespace
