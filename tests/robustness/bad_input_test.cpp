// What callers can get wrong: null and very long strings, indexes outside
// every range, objects whose window the system destroyed, files that are no
// images or cannot be written, and windows of other libraries that look like
// ours. Each case checks the state it leaves, not only that nothing crashed.
#include <gtest/gtest.h>

#include "brimlo/brimlo.h"
#include "support.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace brimlo;
using testing_support::PumpUntil;

namespace {

// One named step of a test. The body is a std::function, so its lambda can capture the test's own
// objects by reference.
struct Case {
  const char* name;
  std::function<void()> run;
};

// Runs the cases in order on whatever objects they share, so a case sees what the earlier ones
// left. An ASSERT that fails inside a case leaves only that case's lambda; the ones after it still
// run.
void RunAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

// Text whose every position differs from its neighbours, so that a cut or a
// shifted copy cannot pass for the original.
std::string Long(size_t size) {
  std::string s(size, ' ');
  // The step of 7 visits all 26 letters before it repeats, and i / 26 shifts each block by one
  // more letter. Index 0 gives 'a', 1 gives 'h' and 26 gives (182 + 1) % 26 = 1, a 'b', where a
  // plain cycle would start at 'a' again.
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return s;
}

// The buffer has one byte more than the reported length for the terminator. GetWindowTextA returns
// the count without it, so the resize drops it again; a call that fails returns 0 and gives an
// empty string.
std::string TextOfWindow(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

// Reads the name stored in the font object, not the face the system would pick for drawing. The
// field has 32 bytes with its terminator, so at most 31 come back.
std::string FaceOf(HFONT font) {
  LOGFONTA lf{};
  GetObjectA(font, sizeof lf, &lf);
  return lf.lfFaceName;
}

// The text of a menu entry as the system holds it.
std::string EntryText(HMENU menu, int pos) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  // With no buffer in dwTypeData this first call only reports the length in cch. The marker text
  // keeps a missing entry apart from an entry with an empty caption.
  if (!GetMenuItemInfoA(menu, pos, TRUE, &info)) return "<no entry>";
  std::string text(info.cch + 1, '\0');
  info.dwTypeData = &text[0];
  // Going in, cch counts the terminator; coming back it does not, which is why the text is resized
  // to it afterwards.
  info.cch = static_cast<UINT>(text.size());
  GetMenuItemInfoA(menu, pos, TRUE, &info);
  text.resize(info.cch);
  return text;
}

// The text the control's tooltip holds for it, read into a buffer that fits
// any text the control could have given it.
std::string ToolText(TControl& c) {
  std::string buffer(c.GetHint().size() + 1024, '\0');
  TOOLINFOA ti{};
  // The V2 size leaves out the structure's last member, lpReserved, so that older common controls
  // accept it too.
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = c.GetToolInfo().hwnd;
  // With TTF_IDISHWND a tool is identified by its window handle in uId together with the owner in
  // hwnd. Both have to match the registered tool, or the buffer stays empty.
  ti.uId = reinterpret_cast<UINT_PTR>(c.Handle);
  ti.lpszText = &buffer[0];
  SendMessageA(c.GetToolTipHandle(), TTM_GETTEXTA, buffer.size(), reinterpret_cast<LPARAM>(&ti));
  // Returning through c_str() ends the string at the first NUL and so drops the unused rest of the
  // buffer.
  return buffer.c_str();
}

// A form with a button on it, both with windows and shown.
struct Window {
  // The button is declared after the form and is therefore destroyed before it.
  TForm form;
  TButton button;
  Window() {
    form.SetParent(nullptr);
    button.SetParent(form.AsControl());
    form.SetVisible(1);
  }
};

// A private folder for the file cases, removed with everything in it.
struct Folder {
  std::string path;
  Folder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    // The process id keeps test programs that run at the same time out of each other's folder.
    // GetTempPathA returns a path that already ends in a backslash, so none is added.
    path = std::string(temp) + "brimlo_robustness_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
  }
  // RemoveDirectoryA takes only an empty folder, so the files go first and the search handle is
  // closed before the folder is removed. Only plain files directly inside are deleted; a test that
  // made a subfolder would have to remove it itself.
  ~Folder() {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        std::string name = found.cFileName;
        if (name != "." && name != "..") DeleteFileA((path + "\\" + name).c_str());
      } while (FindNextFileA(find, &found));
      FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
  }
  // Only joins the names; nothing is created, so it also serves for paths that are meant to be
  // missing.
  std::string operator/(const char* name) const { return path + "\\" + name; }
};

// Binary mode keeps every byte as given, CR LF included. The ASSERT returns from this helper
// alone, so the calling test goes on after a failure.
void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A file that cannot be opened gives the same empty string as an empty file, so compare the result
// with contents that are not empty.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
    std::fclose(f);
  }
  return bytes;
}

// Ends whatever menu is open on this thread; it serves as the emergency exit for a menu loop that
// should not have started.
void CALLBACK EndMenuTimer(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Appends the lowest byte first, the order that BMP and ICO files use: 54 in 4 bytes becomes 36 00
// 00 00 in hex.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// An 8 x 8, 24-bit BMP file.
std::string BmpFile() {
  std::string f = "BM";
  // The file size: 14 bytes of file header, 40 of info header and 8 rows of 24 bytes, 246 in all.
  // A row of 8 pixels at 3 bytes is already a multiple of 4 and needs no padding.
  Put(f, 54 + 8 * 24, 4);
  Put(f, 0, 4);
  // The offset of the pixels, right behind both headers.
  Put(f, 54, 4);
  Put(f, 40, 4);
  Put(f, 8, 4);
  Put(f, 8, 4);
  Put(f, 1, 2);
  Put(f, 24, 2);
  Put(f, 0, 4);
  Put(f, 8 * 24, 4);
  Put(f, 0, 16);
  // Low byte first gives C0 80 30, which a 24-bit bitmap reads as blue, green and red.
  for (int i = 0; i < 8 * 8; ++i) Put(f, 0x3080C0, 3);
  return f;
}

// A 16 x 16, 32-bit cursor (hot spot 3, 5) or icon file.
std::string IconFile(bool cursor) {
  // The info header, 16 x 16 pixels of 4 bytes and the mask: 40 + 1024 + 64 = 1128 bytes. A mask
  // row needs 16 bits, but rows are padded to 4 bytes, hence 16 * 4.
  const uint32_t image = 40 + 16 * 16 * 4 + 16 * 4;
  std::string f;
  Put(f, 0, 2);
  // The type field tells the two formats apart: 1 is an icon, 2 a cursor. The two fields commented
  // below change their meaning with it.
  Put(f, cursor ? 2 : 1, 2);
  Put(f, 1, 2);
  Put(f, 16, 1);
  Put(f, 16, 1);
  Put(f, 0, 2);
  Put(f, cursor ? 3 : 1, 2);   // hot spot x, or planes
  Put(f, cursor ? 5 : 32, 2);  // hot spot y, or bits per pixel
  Put(f, image, 4);
  // The image starts behind the 6-byte directory header and its single 16-byte entry.
  Put(f, 22, 4);
  Put(f, 40, 4);
  Put(f, 16, 4);
  Put(f, 32, 4);  // the colour and the mask image, one above the other
  Put(f, 1, 2);
  Put(f, 32, 2);
  Put(f, 0, 24);
  for (int i = 0; i < 16 * 16; ++i) Put(f, 0xFF2060A0, 4);
  Put(f, 0, 16 * 4);
  return f;
}

}  // namespace

TEST(BadStrings, NullIsTheEmptyString) {
  Window w;
  TMenuItem item;
  // Gives the popup menu an entry at position 0, which the menu caption case reads back from the
  // system.
  w.form.PopupMenu.Add(&item);
  RunAll({
      {"control record built from nulls",
       [] {
         TControl c(nullptr, nullptr, nullptr, 0, 0, 10, 10, 0, 0, nullptr);
         EXPECT_EQ(c.GetClassName(), "");
         EXPECT_EQ(c.GetText(), "");
         c.CreateHandle();
         EXPECT_EQ(c.GetHandle(), nullptr) << "no class, no window";
       }},
      {"button text without a window",
       [] {
         TButton b;
         b.SetText("before");
         // A text is set first, so the empty result shows that null replaces the old text and is
         // not simply ignored.
         b.SetText(nullptr);
         EXPECT_EQ(b.GetText(), "");
       }},
      {"button text",
       [&] {
         w.button.SetText("before");
         w.button.SetText(nullptr);
         // The window and the object each hold the text, and both have to be empty.
         EXPECT_EQ(TextOfWindow(w.button.GetHandle()), "");
         EXPECT_EQ(w.button.GetText(), "");
       }},
      {"form caption",
       [&] {
         w.form.SetCaption("before");
         w.form.SetCaption(nullptr);
         EXPECT_EQ(TextOfWindow(w.form.GetHandle()), "");
         EXPECT_EQ(w.form.GetCaption(), "");
       }},
      {"hint",
       [&] {
         w.button.SetHint("before");
         // Proves that the tooltip can be read at all; without this, the empty text expected below
         // could also come from a failed query.
         ASSERT_EQ(ToolText(w.button.Control), "before");
         w.button.SetHint(nullptr);
         EXPECT_EQ(w.button.GetHint(), "");
         EXPECT_EQ(ToolText(w.button.Control), "");
       }},
      {"font name",
       [] {
         TFont f;
         f.SetName(nullptr);
         EXPECT_EQ(f.GetName(), "");
         ASSERT_NE(f.Handle, nullptr);
         EXPECT_EQ(FaceOf(f.Handle), "");
       }},
      {"menu caption",
       [&] {
         item.SetCaption("before");
         item.SetCaption(nullptr);
         EXPECT_EQ(item.GetCaption(), "");
         EXPECT_EQ(EntryText(w.form.PopupMenu.Handle, 0), "");
       }},
      {"string list",
       [] {
         TStringList list;
         list.Add("a");
         // The calls lead from "a" to "a", "" and then "", "a", "". The replacement at index 1
         // then removes the "a" and leaves three empty strings.
         list.Add(nullptr);
         list.Insert(0, nullptr);
         list.SetStrings(1, nullptr);
         // The count of 3 below shows that a null text leaves the list as it is, while a null file
         // name further down empties it.
         list.SetText(nullptr);
         ASSERT_EQ(list.GetCount(), 3);
         EXPECT_EQ(list.GetStrings(0), "");
         EXPECT_EQ(list.GetStrings(1), "") << "a null replacement is the empty string";
         EXPECT_EQ(list.GetStrings(2), "");
         // Null is searched as the empty string, so the first of the three matches.
         EXPECT_EQ(list.IndexOf(nullptr), 0);
         list.SaveToFile(nullptr);
         EXPECT_EQ(list.GetCount(), 3);
         list.LoadFromFile(nullptr);
         EXPECT_EQ(list.GetCount(), 0) << "a file that cannot be opened leaves the list empty";
       }},
      {"image loads by a null name",
       [] {
         int notices = 0;
         static int* counter;
         // The handlers capture nothing and cannot see the local count, so they reach it through a
         // static pointer that is set anew on each run.
         counter = &notices;
         TCursor cursor;
         TIcon icon;
         TBitmap bitmap;
         cursor.OnChange = [](TCursor*) { ++*counter; };
         icon.OnChange = [](TIcon*) { ++*counter; };
         bitmap.OnChange = [](TBitmap*) { ++*counter; };
         cursor.Load(nullptr);
         icon.Load(nullptr);
         bitmap.Load(nullptr);
         EXPECT_EQ(cursor.Handle, nullptr);
         EXPECT_EQ(icon.Handle, nullptr);
         EXPECT_EQ(bitmap.Handle, nullptr);
         EXPECT_EQ(bitmap.GetWidth(), 0);
         // One notice for each of the three objects: a load that fails still reports a change.
         EXPECT_EQ(notices, 3);
       }},
      {"bitmap saved under a null name",
       [] {
         TBitmap bitmap;
         bitmap.SetHandle(CreateBitmap(4, 4, 1, 32, nullptr));
         HBITMAP image = bitmap.Handle;
         bitmap.SaveToFile(nullptr);
         EXPECT_EQ(bitmap.Handle, image);
         EXPECT_EQ(bitmap.GetWidth(), 4);
       }},
      {"canvas text",
       [&] {
         HDC dc = GetDC(w.form.GetHandle());
         // This pixel lies just inside the spot where text at (10, 10) would start. Even a narrow
         // strip of red background would change it.
         const COLORREF before = GetPixel(dc, 12, 12);
         w.form.Canvas.TextOut(10, 10, nullptr, RGB(255, 0, 0));
         EXPECT_EQ(GetPixel(dc, 12, 12), before) << "no text, no background";
         ReleaseDC(w.form.GetHandle(), dc);
         EXPECT_EQ(w.form.Canvas.TextWidth(nullptr), 0);
         EXPECT_GT(w.form.Canvas.TextHeight(nullptr), 0) << "the font's height, whatever the text";
       }},
  });
}

TEST(BadStrings, VeryLongStringsArriveWhole) {
  Window w;
  TMenuItem item;
  w.form.PopupMenu.Add(&item);
  // One megabyte, 1,048,576 characters, far beyond any fixed buffer a setter might use.
  const std::string big = Long(1 << 20);
  RunAll({
      {"button text",
       [&] {
         w.button.SetText(big.c_str());
         // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both megabyte
         // strings on a failure.
         EXPECT_TRUE(TextOfWindow(w.button.GetHandle()) == big);
         EXPECT_TRUE(w.button.GetText() == big);
       }},
      {"form caption",
       [&] {
         w.form.SetCaption(big.c_str());
         EXPECT_TRUE(TextOfWindow(w.form.GetHandle()) == big);
         EXPECT_TRUE(w.form.GetCaption() == big);
       }},
      {"hint",
       [&] {
         w.button.SetHint(big.c_str());
         EXPECT_TRUE(w.button.GetHint() == big);
         // The tooltip may keep only the start of it; what it keeps is ours.
         const std::string shown = ToolText(w.button.Control);
         EXPECT_FALSE(shown.empty());
         // Whatever length the tooltip kept, it has to be an exact prefix of the hint.
         EXPECT_EQ(big.compare(0, shown.size(), shown), 0);
       }},
      {"font names over 31 bytes",
       [&] {
         // 31 bytes just fit the system's face name field and 32 are the first to be cut. The
         // object keeps the full name at every size; only the system font gets the shortened one.
         for (size_t size : {size_t(31), size_t(32), size_t(40), big.size()}) {
           TFont f;
           f.SetName(big.substr(0, size).c_str());
           EXPECT_EQ(f.GetName().size(), size);
           ASSERT_NE(f.Handle, nullptr);
           EXPECT_EQ(FaceOf(f.Handle), big.substr(0, 31)) << size << " bytes";
         }
       }},
      {"menu caption",
       [&] {
         item.SetCaption(big.c_str());
         EXPECT_TRUE(item.GetCaption() == big);
         EXPECT_TRUE(EntryText(w.form.PopupMenu.Handle, 0) == big);
       }},
      {"image loads by a very long name",
       [&] {
         TCursor cursor;
         TBitmap bitmap;
         cursor.Load(big.c_str());
         bitmap.Load(big.c_str());
         EXPECT_EQ(cursor.Handle, nullptr);
         EXPECT_EQ(bitmap.Handle, nullptr);
       }},
  });
}

TEST(BadStrings, StringListLinesOfSeveralMegabytes) {
  Folder folder;
  // Dropping 7 characters makes the second line start at another point of the pattern, so it
  // cannot pass for a piece of the first. The "!" occurs nowhere else and shows that the end
  // arrived.
  const std::string a = Long(5 << 20), b = Long(3 << 20).substr(7) + "!";
  TStringList list;
  list.Add(a.c_str());
  list.Add("");
  list.Add(b.c_str());
  const std::string text = list.GetText();
  // One LF for each of the three lines, the empty one included. The saved file needs two bytes per
  // line end, hence the 6 below.
  EXPECT_EQ(text.size(), a.size() + b.size() + 3);
  EXPECT_TRUE(text == a + "\n\n" + b + "\n");

  const std::string file = folder / "lines.txt";
  list.SaveToFile(file.c_str());
  EXPECT_EQ(ReadFile(file).size(), a.size() + b.size() + 6) << "every line ends in CR LF";
  TStringList loaded;
  loaded.LoadFromFile(file.c_str());
  ASSERT_EQ(loaded.GetCount(), 3);
  EXPECT_TRUE(loaded.GetStrings(0) == a);
  EXPECT_EQ(loaded.GetStrings(1), "");
  EXPECT_TRUE(loaded.GetStrings(2) == b);

  TStringList split;
  // No line end follows the last line here, and it still has to count as a line.
  split.SetText((a + "\n" + b).c_str());
  ASSERT_EQ(split.GetCount(), 2);
  EXPECT_TRUE(split.GetStrings(0) == a);
  EXPECT_TRUE(split.GetStrings(1) == b);
}

TEST(BadIndexes, OutsideEveryRangeNothingChanges) {
  // Three entries in every container; each case reads back all it holds.
  TControl parent, children[3], extra;
  // The spare control stays outside, so a misplaced insert would show up in the parent's list.
  for (TControl& c : children) parent.AddChild(&c);

  TPointerList pointers;
  int values[3];
  // Only the addresses of these integers matter; their values are never read.
  for (int& v : values) pointers.Add(&v);

  TStringList strings;
  for (const char* s : {"p", "q", "r"}) strings.Add(s);

  TMenuItem root, rootChildren[3], menuExtra;
  TPopupMenu popup;
  TMainMenu bar;
  TMenuItem popupItems[3], barItems[3];
  // Each container gets items of its own, since an item records one parent and one position.
  for (int i = 0; i < 3; ++i) {
    root.Add(&rootChildren[i]);
    popup.Add(&popupItems[i]);
    bar.Add(&barItems[i]);
  }

  TImageList images;
  TBitmap picture, ownImage;
  picture.SetHandle(CreateBitmap(16, 16, 1, 32, nullptr));
  // 5 x 5 instead of the list's 16 x 16, so the width alone tells whether a failed extraction
  // replaced the image.
  ownImage.SetHandle(CreateBitmap(5, 5, 1, 32, nullptr));
  for (int i = 0; i < 3; ++i) images.AddMasked(picture, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateBitmap(32, 32, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, target);

  // Lists the data value of every native entry in menu order. Together with the objects' own list
  // it reveals a change made on only one of the two sides.
  auto nativeEntries = [](HMENU menu) {
    std::string out;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_DATA;
      GetMenuItemInfoA(menu, i, TRUE, &info);
      out += std::to_string(info.dwItemData) + " ";
    }
    return out;
  };
  // Writes each item as address@position, so a wrong stored position shows even when the order is
  // right.
  auto listed = [](const std::vector<TMenuItem*>& items) {
    std::string out;
    for (TMenuItem* item : items) out += std::to_string(reinterpret_cast<uintptr_t>(item)) + "@" + std::to_string(item->Position) + " ";
    return out;
  };

  struct IndexCase {
    const char* name;
    int count;
    // Everything the container holds, as one string. RunAll is not used here because each case
    // runs once per bad index and is compared before and after.
    std::function<std::string()> state;
    std::function<void(int)> misuse;  // every operation that takes an index
  };
  const IndexCase cases[] = {
      {"control children", 3,
       [&] {
         std::string out;
         for (int i = 0; i < parent.GetChildCount(); ++i) out += std::to_string(reinterpret_cast<uintptr_t>(parent.ChildAt(i))) + " ";
         return out + std::to_string(parent.GetChildCount());
       },
       [&](int i) {
         // A read outside the range gives null, and the insert must not fall back to appending:
         // the child count is part of the state.
         EXPECT_EQ(parent.ChildAt(i), nullptr);
         parent.InsertChild(i, &extra);
       }},
      {"pointer list", 3,
       [&] {
         std::string out;
         for (int i = 0; i < pointers.Count; ++i) out += std::to_string(reinterpret_cast<uintptr_t>(pointers.Items[i])) + " ";
         return out;
       },
       [&](int i) {
         pointers.Insert(i, &values[0]);
         pointers.Delete(i);
         // The bad index is tried on both sides, as each argument needs its own range check.
         pointers.Exchange(i, 0);
         pointers.Exchange(0, i);
       }},
      {"string list", 3,
       [&] { return strings.GetText(); },
       [&](int i) {
         EXPECT_EQ(strings.GetStrings(i), "");
         strings.SetStrings(i, "z");
         strings.Insert(i, "z");
         strings.Delete(i);
         strings.Exchange(i, 0);
         strings.Exchange(0, i);
       }},
      {"menu item children", 3,
       [&] { return listed(root.Items) + "| " + nativeEntries(root.SubMenu); },
       [&](int i) {
         EXPECT_EQ(root.GetItems(i), nullptr);
         root.SetItems(i, &menuExtra);
         root.Insert(i, &menuExtra);
       }},
      {"popup menu", 3,
       [&] { return listed(popup.Items) + "| " + nativeEntries(popup.Handle); },
       [&](int i) {
         EXPECT_EQ(popup.GetItems(i), nullptr);
         popup.SetItems(i, &menuExtra);
         popup.Insert(i, &menuExtra);
       }},
      {"menu bar", 3,
       [&] { return listed(bar.Items) + "| " + nativeEntries(bar.Handle); },
       [&](int i) {
         EXPECT_EQ(bar.GetItems(i), nullptr);
         bar.SetItems(i, &menuExtra);
         bar.Insert(i, &menuExtra);
       }},
      {"image list", 3,
       [&] { return std::to_string(images.GetCount()) + " " + std::to_string(reinterpret_cast<uintptr_t>(ownImage.Handle)); },
       [&](int i) {
         EXPECT_FALSE(images.Delete(i));
         EXPECT_FALSE(images.Draw(i, dc, 0, 0));
         EXPECT_FALSE(images.DrawEx(i, dc, 0, 0, 16, 16, CLR_NONE, CLR_NONE));
         images.GetBitmap(ownImage, i);
         images.GetMask(ownImage, i);
         EXPECT_EQ(ownImage.GetWidth(), 5) << "the destination keeps its own image";
         TIcon icon;
         images.GetIcon(icon, i);
         EXPECT_EQ(icon.Handle, nullptr) << "an extraction that fails hands out no icon";
       }},
  };
  for (const IndexCase& c : cases) {
    // The nearest values on both sides of the range, then the extremes, where index arithmetic
    // could overflow. For the child and menu containers, count itself is also out of range for
    // Insert: it must not append.
    for (int index : {-1, c.count, c.count + 1, INT_MAX, INT_MIN}) {
      SCOPED_TRACE(std::string(c.name) + ", index " + std::to_string(index));
      // Taken anew for every index, so damage done by one is not reported again for the next.
      const std::string before = c.state();
      c.misuse(index);
      EXPECT_EQ(c.state(), before);
    }
  }
  EXPECT_EQ(menuExtra.Parent, nullptr) << "the spare item joined no container";
  EXPECT_EQ(menuExtra.OwnerMenu, nullptr);
  // The bitmap has to leave the device context first, as GDI does not delete one that is still
  // selected.
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
}

TEST(DestroyedWindows, ObjectsKeepWorkingOnTheirStoredState) {
  Window w;
  TForm& form = w.form;
  TButton& button = w.button;
  form.SetCaption("form");
  form.SetLeft(40);
  form.SetTop(30);
  button.SetText("button");
  button.SetLeft(12);
  // Read while the window still exists; the cases below expect the same values from the stored
  // record.
  const DWORD buttonStyle = button.Control.GetStyle(), buttonExStyle = button.Control.GetExStyle();
  const int clientWidth = button.GetClientWidth();
  ASSERT_GT(clientWidth, 0);
  // The old handles are kept so that the test can prove that both windows are really gone.
  HWND formWindow = form.GetHandle(), buttonWindow = button.GetHandle();

  // The system destroys the form's window, and with it the button's.
  DestroyWindow(formWindow);
  ASSERT_FALSE(IsWindow(formWindow));
  ASSERT_FALSE(IsWindow(buttonWindow));

  // These cases build on each other. The text "after", the disabled button and the changed frame
  // remain in the records and are checked again on the new windows at the end.
  RunAll({
      {"button text",
       [&] {
         EXPECT_EQ(button.GetText(), "button") << "the stored text outlives the window";
         button.SetText("after");
         EXPECT_EQ(button.GetText(), "after");
       }},
      {"button styles",
       [&] {
         EXPECT_EQ(button.Control.GetStyle(), buttonStyle);
         EXPECT_EQ(button.Control.GetExStyle(), buttonExStyle);
       }},
      {"button geometry, state and colour",
       [&] {
         button.SetLeft(7);
         button.SetWidth(90);
         button.SetEnabled(0);
         button.SetColor(RGB(1, 2, 3));
         EXPECT_EQ(button.GetLeft(), 7);
         EXPECT_EQ(button.GetWidth(), 90);
         EXPECT_EQ(button.GetEnabled(), 0);
         EXPECT_EQ(button.GetColor(), RGB(1, 2, 3));
         EXPECT_EQ(button.GetClientWidth(), clientWidth) << "the last size known";
         EXPECT_EQ(button.GetVisible(), 0) << "a destroyed window is not visible";
       }},
      {"button hint",
       [&] {
         button.SetHint("tip");
         button.SetShowHint(1);
         EXPECT_EQ(button.GetHint(), "tip");
         EXPECT_EQ(button.GetShowHint(), 1);
       }},
      {"button window calls",
       [&] {
         button.Invalidate();
         button.Repaint();
         button.Update();
         button.SetFocus();
         button.BringToFront();
         button.SendBack();
         POINT p{5, 6};
         button.ClientToScreen(p);
         // With no window to convert by, the two calls together still have to give the point back.
         button.ScreenToClient(p);
         EXPECT_EQ(p.x, 5);
         EXPECT_EQ(p.y, 6);
       }},
      {"button font",
       [&] {
         button.GetFont().SetSize(14);
         EXPECT_EQ(button.GetFont().GetSize(), 14);
         EXPECT_NE(button.GetFont().Handle, nullptr);
       }},
      {"button popup menu",
       [&] {
         // Should the system open a menu loop after all, a timer ends it.
         UINT_PTR timer = SetTimer(nullptr, 0, 2000, EndMenuTimer);
         // The emergency timer fires after 2 seconds and the limit is 1 second, so a menu that did
         // open would be closed by the timer and still fail the check.
         const DWORD start = GetTickCount();
         button.GetPopupMenu().Popup(10, 10);
         EXPECT_LT(GetTickCount() - start, 1000u) << "no menu for a window that is gone";
         KillTimer(nullptr, timer);
       }},
      {"form caption and frame",
       [&] {
         EXPECT_EQ(form.GetCaption(), "form");
         form.SetCaption("after");
         form.SetBorderStyle(2);
         form.SetAlphaBlend(1);
         EXPECT_EQ(form.GetCaption(), "after");
         EXPECT_EQ(form.Control.GetStyle(), 0x86C80080u);
         EXPECT_EQ(form.Control.GetExStyle(), 0x00010101u | WS_EX_LAYERED);
       }},
      {"form icon and show command",
       [&] {
         TIcon icon;
         form.SetIcon(icon);
         form.SetShowCmd(SW_SHOWMAXIMIZED);
         form.SetCenter(1);
         EXPECT_EQ(form.GetIcon().Handle, icon.Handle);
         EXPECT_EQ(form.GetShowCmd(), SW_SHOWMAXIMIZED);
       }},
      {"form canvas",
       [&] {
         // GetDC for a null window returns the context of the whole screen, so drawing without a
         // check would paint on the desktop.
         form.Canvas.Rectangle(0, 0, 200, 200);
         form.Canvas.TextOut(0, 0, "gone", RGB(250, 0, 250));
         // No device context for a window that is gone, and none of the screen's
         // in its place.
         EXPECT_FALSE(form.Canvas.BeginDraw());
         EXPECT_EQ(form.Canvas.DC, nullptr);
         EXPECT_EQ(form.Canvas.TextHeight("x"), 0) << "nothing to measure with";
       }},
      {"form menus",
       [&] {
         TMenuItem item;
         form.MainMenu.Add(&item);
         EXPECT_EQ(form.MainMenu.GetCount(), 1);
         EXPECT_NE(item.SubMenu, nullptr);
         // The item lives only inside this case and the menu outlives it, so it has to be taken
         // out before it is destroyed.
         form.MainMenu.Remove(&item);
         form.CancelMode(form.AsControl());
       }},
      {"modal display",
       [&] {
         // Has to return at once: a modal loop for a window that does not exist would leave the
         // user nothing to close.
         EXPECT_EQ(form.ShowModal(), 0);
         EXPECT_EQ(form.Modal, 0);
       }},
  });

  // New windows are built from what the records kept.
  form.Control.RecreateHandle();
  ASSERT_TRUE(IsWindow(form.GetHandle()));
  EXPECT_EQ(TextOfWindow(form.GetHandle()), "after");
  constexpr DWORD visible = WS_VISIBLE;
  // Visibility is masked out on both sides, so only the rest of the style is compared.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(form.GetHandle(), GWL_STYLE)) & ~visible, 0x86C80080u & ~visible);
  // The form's window is rebuilt first, because the button's new child window needs it as its
  // parent.
  button.SetParent(form.AsControl());
  button.Control.RecreateHandle();
  ASSERT_TRUE(IsWindow(button.GetHandle()));
  EXPECT_EQ(GetParent(button.GetHandle()), form.GetHandle());
  EXPECT_EQ(TextOfWindow(button.GetHandle()), "after");
  EXPECT_FALSE(IsWindowEnabled(button.GetHandle()));
}

TEST(BadFiles, LoadsOfUnusableFilesLeaveNoImage) {
  Folder folder;
  const std::string bmp = BmpFile(), cur = IconFile(true), ico = IconFile(false);
  const std::string notImage = "This is plain text, not an image.\r\n";
  // Whether a short file still makes an image is the system loader's call:
  // Wine takes a bitmap whose pixel rows are cut off (and fills them), while
  // it refuses a cut cursor or icon. The object then holds what the loader
  // gave, and its measures say so.
  enum Outcome { Image, NoImage, LoaderDecides };
  // The truncated bitmap keeps 150 of 246 bytes, which is 4 of its 8 rows. The truncated cursor
  // and icon keep their headers and 500 of the 1024 colour bytes.
  struct File {
    const char* name;
    std::string bmp, cur, ico;  // contents per kind; "-" for no file at all
    Outcome outcome;
  } files[] = {
      {"whole", bmp, cur, ico, Image},
      {"missing", "-", "-", "-", NoImage},
      {"empty", "", "", "", NoImage},
      {"not an image", notImage, notImage, notImage, NoImage},
      {"truncated", bmp.substr(0, 54 + 8 * 12), cur.substr(0, 22 + 40 + 500), ico.substr(0, 22 + 40 + 500),
       LoaderDecides},
      {"header only", bmp.substr(0, 54), cur.substr(0, 22), ico.substr(0, 22), LoaderDecides},
  };
  static int notices;
  // The "whole" entry has to stay first: its pass writes the three good files that every pass
  // loads before its bad ones.
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    const std::string base = folder / f.name;
    if (f.bmp != "-") WriteFile(base + ".bmp", f.bmp);
    if (f.cur != "-") WriteFile(base + ".cur", f.cur);
    if (f.ico != "-") WriteFile(base + ".ico", f.ico);

    // Each object holds an image from a good load first: a bad load replaces it.
    TBitmap bitmap;
    TCursor cursor;
    TIcon icon;
    bitmap.LoadFromFile((folder / "whole.bmp").c_str());
    cursor.LoadFromFile((folder / "whole.cur").c_str());
    icon.LoadFromFile((folder / "whole.ico").c_str());
    ASSERT_NE(bitmap.Handle, nullptr);
    ASSERT_NE(cursor.Handle, nullptr);
    ASSERT_NE(icon.Handle, nullptr);
    bitmap.OnChange = [](TBitmap*) { ++notices; };
    cursor.OnChange = [](TCursor*) { ++notices; };
    icon.OnChange = [](TIcon*) { ++notices; };
    // The handlers are attached after the good loads, so only the loads below count. The counter
    // is static and keeps the last pass's value without this reset.
    notices = 0;

    bitmap.Load((base + ".bmp").c_str());
    cursor.Load((base + ".cur").c_str());
    icon.Load((base + ".ico").c_str());
    EXPECT_EQ(notices, 3) << "every load tells, failed or not";
    const bool bitmapLoaded = bitmap.Handle != nullptr, cursorLoaded = cursor.Handle != nullptr,
               iconLoaded = icon.Handle != nullptr;
    if (f.outcome != LoaderDecides) {
      EXPECT_EQ(bitmapLoaded, f.outcome == Image);
      EXPECT_EQ(cursorLoaded, f.outcome == Image);
      EXPECT_EQ(iconLoaded, f.outcome == Image);
    }
    // The measures have to follow the handle: 8 with an image, 0 without, and never the size left
    // over from the good load.
    EXPECT_EQ(bitmap.GetWidth(), bitmapLoaded ? 8 : 0);
    EXPECT_EQ(bitmap.GetHeight(), bitmapLoaded ? 8 : 0);
    EXPECT_EQ(cursor.Width, cursorLoaded ? 16 : 0);
    // 3 and 5 are the hot spot that IconFile writes into the cursor's directory entry.
    EXPECT_EQ(cursor.HotSpotX, cursorLoaded ? 3 : 0);
    EXPECT_EQ(cursor.HotSpotY, cursorLoaded ? 5 : 0);
    EXPECT_EQ(icon.Width, iconLoaded ? 16 : 0);
  }

  // A folder is no file either.
  TBitmap bitmap;
  TCursor cursor;
  bitmap.Load(folder.path.c_str());
  cursor.Load(folder.path.c_str());
  EXPECT_EQ(bitmap.Handle, nullptr);
  EXPECT_EQ(cursor.Handle, nullptr);
}

TEST(BadFiles, StringListLoadsOfUnusableFilesLeaveItEmpty) {
  Folder folder;
  WriteFile(folder / "empty.txt", "");
  // The length is given because the text contains a NUL, where a plain literal would end. Of its 9
  // bytes the list keeps "ab" and "ef"; "cd", between the NUL and the line end, is lost.
  WriteFile(folder / "zero_byte.txt", std::string("ab\0cd\r\nef", 9));
  struct {
    const char* name;
    std::string path;
    std::vector<std::string> lines;
  } cases[] = {
      {"missing", folder / "missing.txt", {}},
      {"empty", folder / "empty.txt", {}},
      {"a folder", folder.path, {}},
      {"a NUL byte ends its line's string", folder / "zero_byte.txt", {"ab", "ef"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TStringList list;
    // This line has to disappear in every case, including those where no file can be opened.
    list.Add("held before");
    list.LoadFromFile(c.path.c_str());
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetStrings(i));
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(BadFiles, SavesToPathsThatCannotBeWrittenWriteNothing) {
  Folder folder;
  const std::string locked = folder / "locked.txt";
  WriteFile(locked, "keep me");
  // Held open by another handle that shares neither reading nor writing.
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Without the lock the third path would be writable and its case would prove nothing.
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);

  TBitmap bitmap;
  bitmap.SetHandle(CreateBitmap(4, 4, 1, 32, nullptr));
  TStringList list;
  list.Add("line");
  struct {
    const char* name;
    std::string path;
  } paths[] = {
      {"in a missing folder", folder / "missing\\out.bmp"},
      {"a folder", folder.path},
      {"a file held open", locked},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.name);
    bitmap.SaveToFile(p.path.c_str());
    list.SaveToFile(p.path.c_str());
    // A failed save must not cost the object its contents.
    EXPECT_EQ(bitmap.GetWidth(), 4);
    EXPECT_EQ(list.GetCount(), 1);
  }
  // Closed before the file is read back: the handle shares nothing, so ReadFile could not open the
  // file and would return an empty string.
  CloseHandle(holder);
  // The failed save must not have created the missing folder either.
  EXPECT_FALSE(Exists(folder / "missing"));
  EXPECT_EQ(GetFileAttributesA(folder.path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(ReadFile(locked), "keep me");
}

namespace {

// A push button of another library: a superclass of "Button" whose last
// pointer-sized extra bytes hold that library's own pointer, here the address of a record
// that looks like one of ours.
LRESULT CALLBACK ForeignButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Looks up the system button's own procedure and passes every message on, so this class behaves
  // like a plain push button.
  WNDCLASSEXA system{};
  system.cbSize = sizeof system;
  GetClassInfoExA(nullptr, "Button", &system);
  return CallWindowProcA(system.lpfnWndProc, hwnd, msg, wParam, lParam);
}

const char* ForeignButtonClass() {
  // The static makes the registration happen once, on the first call. Registering the same name
  // again would fail.
  static const ATOM atom = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    GetClassInfoExA(nullptr, "Button", &wc);
    wc.lpfnWndProc = ForeignButtonProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    // Adds one slot behind the extra bytes that the system button already uses, so both can keep
    // their data.
    wc.cbWndExtra += sizeof(LONG_PTR);
    wc.lpszClassName = "OtherLibraryButton";
    return RegisterClassExA(&wc);
  }();
  return atom ? "OtherLibraryButton" : nullptr;
}

// Shared between the test and the timer callback: the handles go in, and what the callback saw
// comes out.
struct ModalRun {
  TForm* form;
  HWND foreign;
  HWND ours;
  bool stillShownAfterForeignClick = false;
  // Starts at -1, so a first step that never ran cannot pass for the expected 0.
  int resultAfterForeignClick = -1;
  int step = 0;
};
// A timer callback gets no pointer of the caller's, so the current run is passed through this
// global. It has to be set before the timer starts and stay valid until the timer is killed.
ModalRun* g_run;

// Clicks the foreign button, then ours; hides the form after a few seconds
// should the loop still run.
void CALLBACK DriveModalRun(HWND, UINT, UINT_PTR, DWORD) {
  ModalRun& r = *g_run;
  // The switch uses the old value, so step already counts the current tick inside the cases. One
  // click per tick leaves the modal loop time to react in between.
  switch (r.step++) {
    case 0:
      // SendMessageA returns after the click has been handled, so the form's state can be read on
      // the next line.
      SendMessageA(r.foreign, BM_CLICK, 0, 0);
      r.stillShownAfterForeignClick = IsWindowVisible(r.form->GetHandle()) != 0;
      r.resultAfterForeignClick = r.form->ModalResult;
      break;
    case 1:
      SendMessageA(r.ours, BM_CLICK, 0, 0);
      break;
    default:
      // At 30 ms a tick, the 101st comes after about 3 seconds. The test then fails on its step
      // limit instead of hanging.
      if (r.step > 100) r.form->SetVisible(0);
  }
}

}  // namespace

TEST(ForeignButtons, ModalResultOnAnotherLibrarysButtonIsNotOurs) {
  ASSERT_NE(ForeignButtonClass(), nullptr);
  TControl lookalike("TButton", "Button", "", 0, 0, 0, 0, 0, 0, nullptr);
  struct {
    const char* name;
    const char* className;
    bool lookalikeInSlot;  // the system button keeps state of its own there
  } cases[] = {
      {"system button", "Button", false},
      {"another library's superclass of it", ForeignButtonClass(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TForm form;
    TButton ok;
    form.SetParent(nullptr);
    ok.SetParent(form.AsControl());
    ok.SetTop(40);
    // Our button carries 2 and the foreign one 9, so the result tells which of them ended the
    // loop.
    SetPropA(ok.GetHandle(), "ModalResult", reinterpret_cast<HANDLE>(2));
    // Made a child of the form, so its click notifies the same window as a click on our button.
    HWND foreign = CreateWindowExA(0, c.className, "foreign", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 80, 25,
                                   form.GetHandle(), reinterpret_cast<HMENU>(77), GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(foreign, nullptr);
    SetPropA(foreign, "ModalResult", reinterpret_cast<HANDLE>(9));
    // The class's extra size minus one pointer is the offset of the last slot, the one that
    // ForeignButtonClass added. The plain system button has no such spare slot and is left alone.
    if (c.lookalikeInSlot)
      SetWindowLongPtrA(foreign, GetClassLongA(foreign, GCL_CBWNDEXTRA) - static_cast<int>(sizeof(LONG_PTR)),
                        reinterpret_cast<LONG_PTR>(&lookalike));

    ModalRun run{&form, foreign, ok.GetHandle()};
    g_run = &run;
    // The timer belongs to no window and is started before ShowModal blocks; the modal loop itself
    // dispatches its ticks.
    UINT_PTR timer = SetTimer(nullptr, 0, 30, DriveModalRun);
    const int result = form.ShowModal();
    KillTimer(nullptr, timer);
    g_run = nullptr;
    EXPECT_TRUE(run.stillShownAfterForeignClick);
    EXPECT_EQ(run.resultAfterForeignClick, 0);
    EXPECT_EQ(result, 2) << "our button ended the loop with its result";
    EXPECT_LE(run.step, 100);
    // The window may already be gone by now; if it still exists, the property is removed before
    // the window is destroyed.
    if (IsWindow(foreign)) RemovePropA(foreign, "ModalResult");
  }
}
