/*
 * Checks TStringList in memory: its edits, change reports, searching, conversion to and from one
 * text, and memory use. Most tests run a table, building a fresh list for each row, applying one
 * operation and comparing the whole list through StringsOf, so an unwanted side effect on other
 * entries also shows. The later tests look at the public Items, Count, Capacity and Text directly,
 * to check pointer ownership and block sizes that the strings alone can't reveal.
 */
#include "list_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

using brimlo::TStringList;
using brimlo::TStringListChange;
using lists_test::StringsOf;
using Strings = std::vector<std::string>;

namespace {

// Goes through Add, so an OnChange handler set beforehand would run once for each string.
void Fill(TStringList& list, const Strings& strings) {
  for (const std::string& s : strings) list.Add(s.c_str());
}

struct StringCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*change)(TStringList&);
  Strings expected;
};

// An index outside the list leaves it unchanged. That includes Insert at Count: with three
// strings, Insert(3, "V") is ignored and doesn't append. A null string is stored as an empty one.
TEST(StringList, OperationsOnPQR) {
  const StringCase cases[] = {
      {"Add", [](TStringList& l) { l.Add("S"); }, {"P", "Q", "R", "S"}},
      {"Add empty", [](TStringList& l) { l.Add(""); }, {"P", "Q", "R", ""}},
      {"Add null", [](TStringList& l) { l.Add(nullptr); }, {"P", "Q", "R", ""}},
      {"Add present", [](TStringList& l) { l.Add("P"); }, {"P", "Q", "R", "P"}},
      {"Add ends at NUL", [](TStringList& l) { l.Add("A\0B"); }, {"P", "Q", "R", "A"}},
      {"Insert at 0", [](TStringList& l) { l.Insert(0, "V"); }, {"V", "P", "Q", "R"}},
      {"Insert at last", [](TStringList& l) { l.Insert(2, "V"); }, {"P", "Q", "V", "R"}},
      {"Insert empty", [](TStringList& l) { l.Insert(1, ""); }, {"P", "", "Q", "R"}},
      {"Insert null", [](TStringList& l) { l.Insert(1, nullptr); }, {"P", "", "Q", "R"}},
      {"Insert at Count", [](TStringList& l) { l.Insert(3, "V"); }, {"P", "Q", "R"}},
      {"Insert at -1", [](TStringList& l) { l.Insert(-1, "V"); }, {"P", "Q", "R"}},
      {"Delete first", [](TStringList& l) { l.Delete(0); }, {"Q", "R"}},
      {"Delete middle", [](TStringList& l) { l.Delete(1); }, {"P", "R"}},
      {"Delete last", [](TStringList& l) { l.Delete(2); }, {"P", "Q"}},
      {"Delete at Count", [](TStringList& l) { l.Delete(3); }, {"P", "Q", "R"}},
      {"Delete at -1", [](TStringList& l) { l.Delete(-1); }, {"P", "Q", "R"}},
      {"Set", [](TStringList& l) { l.SetStrings(1, "longer string"); }, {"P", "longer string", "R"}},
      {"Set empty", [](TStringList& l) { l.SetStrings(1, ""); }, {"P", "", "R"}},
      {"Set null", [](TStringList& l) { l.SetStrings(1, nullptr); }, {"P", "", "R"}},
      {"Set at Count", [](TStringList& l) { l.SetStrings(3, "X"); }, {"P", "Q", "R"}},
      {"Set at -1", [](TStringList& l) { l.SetStrings(-1, "X"); }, {"P", "Q", "R"}},
      {"Exchange 0 1", [](TStringList& l) { l.Exchange(0, 1); }, {"Q", "P", "R"}},
      {"Exchange 1 0", [](TStringList& l) { l.Exchange(1, 0); }, {"Q", "P", "R"}},
      {"Exchange 0 2", [](TStringList& l) { l.Exchange(0, 2); }, {"R", "Q", "P"}},
      {"Exchange 0 3", [](TStringList& l) { l.Exchange(0, 3); }, {"P", "Q", "R"}},
      {"Exchange 1 1", [](TStringList& l) { l.Exchange(1, 1); }, {"P", "Q", "R"}},
      {"Exchange -1 0", [](TStringList& l) { l.Exchange(-1, 0); }, {"P", "Q", "R"}},
      {"Clear", [](TStringList& l) { l.Clear(); }, {}},
      {"SetCount ignored", [](TStringList& l) { l.SetCount(0); }, {"P", "Q", "R"}},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.name);
    TStringList list;
    Fill(list, {"P", "Q", "R"});
    c.change(list);
    EXPECT_EQ(StringsOf(list), c.expected);
    EXPECT_EQ(list.GetCount(), static_cast<int>(c.expected.size()));
  }
}

// What an owner that shows the list elsewhere learns from each change.
TEST(StringList, OnChangeRunsOnceAndSaysWhatChanged) {
  // Static, so the lambda given to OnChange can use both without a capture.
  static int calls;
  static TStringListChange seen;
  const struct {
    const char* name;
    void (*change)(TStringList&);
    int calls;
    // Insert(1, "S") expects position 1, none removed, one added and -1 for the second position.
    // Only Exchange fills that last value: Exchange(2, 0) reports 2 and 0 in the order given, with
    // one removed and one added. Assign over three strings with four reports 3 removed and 4 added
    // from position 0.
    TStringListChange expected;
  } cases[] = {
      {"Add", [](TStringList& l) { l.Add("S"); }, 1, {3, 0, 1, -1}},
      {"Insert", [](TStringList& l) { l.Insert(1, "S"); }, 1, {1, 0, 1, -1}},
      {"Insert outside", [](TStringList& l) { l.Insert(3, "S"); }, 0, {}},
      {"Delete", [](TStringList& l) { l.Delete(2); }, 1, {2, 1, 0, -1}},
      {"SetStrings", [](TStringList& l) { l.SetStrings(0, "S"); }, 1, {0, 1, 1, -1}},
      {"Exchange", [](TStringList& l) { l.Exchange(2, 0); }, 1, {2, 1, 1, 0}},
      {"Clear", [](TStringList& l) { l.Clear(); }, 1, {0, 3, 0, -1}},
      {"SetText appends", [](TStringList& l) { l.SetText("x\ny"); }, 1, {3, 0, 2, -1}},
      {"LoadFromFile of no file", [](TStringList& l) { l.LoadFromFile(nullptr); }, 1, {0, 3, 0, -1}},
      {"Assign", [](TStringList& l) {
         TStringList other;
         other.SetText("x\ny\nz\nw");
         l.Assign(other);
       }, 1, {0, 3, 4, -1}},
      {"Assign itself", [](TStringList& l) { l.Assign(l); }, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TStringList list;
    // Filled before OnChange is set, so these three adds aren't counted.
    Fill(list, {"P", "Q", "R"});
    calls = 0;
    // Rows that expect no call compare against this default value, so a report from the previous
    // row can't leak in.
    seen = TStringListChange{};
    list.OnChange = [](TStringList* l) {
      ++calls;
      // Read inside the handler, which checks that LastChange is already filled in when the
      // handler runs.
      seen = l->LastChange;
    };
    c.change(list);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(seen.First, c.expected.First);
    EXPECT_EQ(seen.Removed, c.expected.Removed);
    EXPECT_EQ(seen.Added, c.expected.Added);
    EXPECT_EQ(seen.Second, c.expected.Second);
  }
  TStringList source, copy;
  Fill(source, {"a", "", "c"});
  copy.Add("old");
  copy.Assign(source);
  EXPECT_EQ(StringsOf(copy), (Strings{"a", "", "c"}));
  // On char pointers this compares addresses, not characters, so equal text in separate blocks
  // passes.
  EXPECT_NE(copy.Items[0], source.Items[0]) << "copies of its own";
}

TEST(StringList, ExchangeSwapsTheStringsThemselves) {
  TStringList list;
  Fill(list, {"P", "Q"});
  // The pointers are kept to show that Exchange swaps the addresses in Items and doesn't copy
  // characters between blocks.
  char* p = list.Items[0];
  char* q = list.Items[1];
  list.Exchange(0, 1);
  EXPECT_EQ(list.Items[0], q);
  EXPECT_EQ(list.Items[1], p);
}

TEST(StringList, TheListKeepsItsOwnCopies) {
  char buffer[] = "abc";
  TStringList list;
  list.Add(buffer);
  list.Insert(0, buffer);
  // A placeholder that gives SetStrings an existing index 2 to replace.
  list.Add("x");
  list.SetStrings(2, buffer);
  // Same length as "abc", so it fits the buffer. A list that had kept the caller's pointer would
  // now show "zzz".
  std::strcpy(buffer, "zzz");
  EXPECT_EQ(StringsOf(list), (Strings{"abc", "abc", "abc"}));
  std::string copy = list.GetStrings(0);
  copy[0] = 'Q';
  EXPECT_EQ(list.GetStrings(0), "abc");
}

TEST(StringList, StringsGetOutsideTheRangeIsEmpty) {
  TStringList list;
  EXPECT_EQ(list.GetStrings(0), "");
  Fill(list, {"P", "Q"});
  EXPECT_EQ(list.GetStrings(0), "P");
  EXPECT_EQ(list.GetStrings(1), "Q");
  EXPECT_EQ(list.GetStrings(-1), "");
  EXPECT_EQ(list.GetStrings(2), "");
}

TEST(StringList, IndexOfComparesWholeStringsWithCase) {
  TStringList empty;
  EXPECT_EQ(empty.IndexOf(""), -1);
  EXPECT_EQ(empty.IndexOf("a"), -1);

  TStringList list;
  // "a" stands at 0 and 4 to show that the first match wins. A null value is looked up as the
  // empty string, so it finds index 3.
  Fill(list, {"a", "A", "ab", "", "a"});
  const struct {
    const char* value;
    int index;
  } cases[] = {{"a", 0}, {"A", 1}, {"ab", 2}, {"", 3}, {nullptr, 3}, {"b", -1}, {"abc", -1}, {"AB", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(null)");
    EXPECT_EQ(list.IndexOf(c.value), c.index);
  }
}

TEST(StringList, OnlyAddActsOnAnEmptiedList) {
  TStringList list;
  list.Add("only");
  list.Delete(0);
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(list.Items, nullptr);
  // Index 0 equals Count here, so it is outside the list and Insert does nothing, as do the three
  // calls after it.
  list.Insert(0, "X");
  list.SetStrings(0, "X");
  list.Exchange(0, 1);
  list.Delete(0);
  EXPECT_EQ(list.Count, 0);
  list.Add("X");
  EXPECT_EQ(StringsOf(list), (Strings{"X"}));
}

TEST(StringList, TextJoinsWithLineFeeds) {
  const struct {
    Strings list;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{"A", "B"}, "A\nB\n"},
      {{""}, "\n"},
      {{"", ""}, "\n\n"},
      {{"X\r", "Y"}, "X\r\nY\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TStringList list;
    Fill(list, c.list);
    // GetText must rebuild Text from the strings and not return what was stored there.
    list.Text = "stale";
    EXPECT_EQ(list.GetText(), c.text);
    EXPECT_EQ(list.Text, c.text);
    EXPECT_EQ(StringsOf(list), c.list);
  }
}

// Only LF separates lines here, so "X\r\nY" keeps its CR, unlike a loaded file. Whatever follows
// the last LF is a line even when empty: "A\nB\n" gives three strings. An empty or null text adds
// none.
TEST(StringList, TextSetterAppendsTheLines) {
  const struct {
    Strings before;
    const char* text;
    Strings after;
  } cases[] = {
      {{}, "A\nB", {"A", "B"}},
      {{}, "A\nB\n", {"A", "B", ""}},
      {{}, "X\r\nY", {"X\r", "Y"}},
      {{}, "\r", {"\r"}},
      {{}, "\n", {"", ""}},
      {{}, "\n\nC", {"", "", "C"}},
      {{}, "", {}},
      {{}, nullptr, {}},
      {{"Z"}, "A\nB", {"Z", "A", "B"}},
      {{"Z"}, "", {"Z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    TStringList list;
    Fill(list, c.before);
    list.SetText(c.text);
    EXPECT_EQ(StringsOf(list), c.after);
    // Text holds just what was passed in, not the joined list: after "A\nB" is appended to "Z" it
    // is "A\nB".
    EXPECT_EQ(list.Text, c.text ? c.text : "");
  }
}

// GetText ends each string with LF, giving "A\nB\n", and SetText takes the nothing after the final
// LF as one more string.
TEST(StringList, TextRoundTripAddsAnEmptyLastString) {
  TStringList source;
  Fill(source, {"A", "B"});
  TStringList copy;
  copy.SetText(source.GetText().c_str());
  EXPECT_EQ(StringsOf(copy), (Strings{"A", "B", ""}));

  // The stored working text given back to the same list.
  TStringList self;
  self.SetText("one\ntwo");
  // The argument points into the list's own Text, which SetText also replaces, so the lines must
  // survive that overwrite.
  self.SetText(self.Text.c_str());
  EXPECT_EQ(StringsOf(self), (Strings{"one", "two", "one", "two"}));
}

TEST(StringList, SlotsDoubleAndShrinkWhileStringsStayExact) {
  if (!lists_test::CanTellBlockSizes) GTEST_SKIP() << "this allocator does not tell block sizes";
  TStringList list;
  // Checks that the array block matches Capacity, that Capacity lies between Count and most, and
  // that each string's block is its length plus the terminator. An emptied list must hold no array
  // at all, so most doesn't matter then.
  auto check = [&](const char* step, int most) {
    SCOPED_TRACE(step);
    if (list.Count == 0) {
      EXPECT_EQ(list.Items, nullptr);
      EXPECT_EQ(list.Capacity, 0);
      return;
    }
    EXPECT_EQ(lists_test::BlockSize(list.Items), static_cast<std::size_t>(list.Capacity) * sizeof(char*));
    EXPECT_GE(list.Capacity, list.Count);
    EXPECT_LE(list.Capacity, most);
    for (int i = 0; i < list.Count; ++i) EXPECT_EQ(lists_test::BlockSize(list.Items[i]), std::strlen(list.Items[i]) + 1) << i;
  };
  // 100,000 adds resize the array only when it is full, to twice its size.
  int resizes = 0;
  for (int i = 0, last = 0; i < 100000; ++i) {
    // Lengths run from 0 to 39, so empty strings are covered too.
    list.Add(std::string(static_cast<std::size_t>(i % 40), 'a').c_str());
    if (list.Capacity != last) {
      // The first add allocates 16 slots, and the add at i = 16 finds them full and goes to 32.
      EXPECT_EQ(list.Capacity, last ? 2 * last : 16) << "at " << i;
      ++resizes;
      last = list.Capacity;
    }
  }
  EXPECT_EQ(resizes, 14);  // 16 << 13 = 131,072
  check("Add", 2 * list.Count);
  list.Insert(5, "inserted");
  // The insert moved the old entry 5 here. This replacement is longer than the string it replaces
  // and the next one is shorter, so both blocks must be resized to fit exactly.
  list.SetStrings(6, "a much longer replacement");
  list.SetStrings(7, "s");
  check("Insert and set", 2 * list.Count);
  // Deleting gives the room back once a quarter of it is used.
  while (list.Count > 100) list.Delete(list.Count / 3);
  // With 100 strings left the limit is 400 slots, far below the 131,072 reached by adding, so an
  // array that never shrank would fail.
  check("Delete", 4 * list.Count);
  // Appends four strings, one of them empty, to the 100 that remain.
  list.SetText("x\nyy\n\nlast");
  check("Text", 4 * list.Count);
  while (list.Count > 0) list.Delete(0);
  check("empty", 0);
}

}  // namespace
