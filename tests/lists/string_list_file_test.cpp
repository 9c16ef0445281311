/*
 * Checks how TStringList loads and saves text files, byte by byte, on real files in the temporary
 * directory. The fixture picks a path but creates nothing there, so each test decides whether it
 * is a file, a directory or missing. The load tables write raw bytes and compare the resulting
 * strings, while the save table fills a list and compares the resulting bytes.
 */
#include "list_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using brimlo::TStringList;
using lists_test::StringsOf;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// A path of its own in the temporary directory, removed with whatever the
// test left there.
class ListFile : public ::testing::Test {
 protected:
  // The random number keeps simultaneous runs of the same test apart. Only the name is made here,
  // and the missing-file tests rely on nothing existing under it.
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("brimlo_" + std::string(info->name()) + "_" + std::to_string(std::random_device{}()));
  }
  void TearDown() override {
    // The error code overload reports a failure instead of throwing, and a path that was never
    // created counts as nothing to remove.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

  std::string Name() const { return path_.string(); }

  void Write(const std::string& bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
  }

  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream bytes;
    // An empty file sets failbit on bytes, but str() still gives the empty string that the save
    // case without lines expects.
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The list as LoadFromFile gives it for these file bytes.
  Strings Load(const std::string& bytes) const {
    Write(bytes);
    TStringList list;
    // No expected result contains this string, so a load that appended instead of replacing would
    // fail.
    list.Add("held before");
    list.LoadFromFile(Name().c_str());
    return StringsOf(list);
  }

  fs::path path_;
};

// A final line end closes the last line without opening another: "A\r\n" gives one string,
// "A\r\n\r\n" gives two. The NUL cases pass a length because a bare literal would stop at the NUL.
// In the five-byte one, B lies behind the NUL in its line and is dropped, leaving "A" and "C".
TEST_F(ListFile, LoadRecognisesEveryLineEnd) {
  const struct {
    const char* name;
    std::string bytes;
    Strings lines;
  } cases[] = {
      {"mixed ends", "P\r\nQ\nR\rS", {"P", "Q", "R", "S"}},
      {"empty file", "", {}},
      {"final CR LF", "A\r\n", {"A"}},
      {"final LF", "A\n", {"A"}},
      {"final CR", "A\r", {"A"}},
      {"only a line end", "\r\n", {""}},
      {"empty lines", "A\n\n\r\n\rB", {"A", "", "", "", "B"}},
      {"empty line before the final end", "A\r\n\r\n", {"A", ""}},
      {"LF then CR is two ends", "\n\r", {"", ""}},
      {"CR CR LF is two ends", "A\r\r\nB", {"A", "", "B"}},
      {"a string ends at a NUL byte", std::string("A\0B\nC", 5), {"A", "C"}},
      {"a NUL-only last line", std::string("A\n\0", 3), {"A", ""}},
      {"Ctrl-Z is an ordinary byte", "A\x1A" "B\n\x1A", {"A\x1A" "B", "\x1A"}},
      {"high bytes", "\xE9t\xE9\n\xFF", {"\xE9t\xE9", "\xFF"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(c.bytes), c.lines);
  }
}

// A first line of 2^k - 2 or 2^k - 1 bytes puts its line end on the last
// bytes of any power-of-two read buffer up to 1 MiB, so that every kind of
// line end also arrives split across two reads.
TEST_F(ListFile, LoadJoinsLineEndsSplitAcrossReads) {
  const struct {
    const char* end;
    Strings after;  // the lines after the first one
  } ends[] = {
      {"\r\n", {"y"}},
      {"\r\r\n", {"", "y"}},
      {"\r", {"y"}},
      {"\n", {"y"}},
      {"\n\r\n", {"", "y"}},
  };
  for (const auto& e : ends) {
    for (std::size_t block = 4; block <= (std::size_t{1} << 20); block *= 2) {
      // With block 4 and "\r\n", a first line of 2 bytes puts CR and LF at offsets 2 and 3, just
      // inside the block. With 3 bytes the CR is at offset 3 and the LF opens the next block.
      for (std::size_t first = block - 2; first < block; ++first) {
        SCOPED_TRACE(::testing::PrintToString(std::string(e.end)) + " after " + std::to_string(first));
        Strings expected{std::string(first, 'x')};
        expected.insert(expected.end(), e.after.begin(), e.after.end());
        EXPECT_TRUE(Load(expected[0] + e.end + "y") == expected);
      }
    }
  }
}

TEST_F(ListFile, LoadHasNoLineLengthLimit) {
  const std::string huge(6 * 1024 * 1024, 'h');
  const std::string other(3 * 1024 * 1024 + 17, 'o');
  EXPECT_TRUE(Load(huge) == Strings{huge});
  EXPECT_TRUE(Load(huge + "\r\n" + other + "\r") == (Strings{huge, other}));
}

TEST_F(ListFile, LoadOfAMissingFileEmptiesTheList) {
  TStringList list;
  list.Add("held before");
  EXPECT_FALSE(list.LoadFromFile(Name().c_str()));
  EXPECT_EQ(list.Count, 0);
  EXPECT_FALSE(fs::exists(path_));

  // Added again before each attempt, so the zero count comes from that failed load.
  list.Add("held before");
  EXPECT_FALSE(list.LoadFromFile(nullptr));
  EXPECT_EQ(list.Count, 0);

  // A directory is no text file either.
  fs::create_directory(path_);
  list.Add("held before");
  EXPECT_FALSE(list.LoadFromFile(Name().c_str()));
  EXPECT_EQ(list.Count, 0);
}

TEST_F(ListFile, LoadReplacesOnEveryCall) {
  TStringList list;
  Write("one\ntwo\n");
  EXPECT_TRUE(list.LoadFromFile(Name().c_str()));
  Write("three");
  list.LoadFromFile(Name().c_str());
  EXPECT_EQ(StringsOf(list), (Strings{"three"}));
  list.Clear();
  list.LoadFromFile(Name().c_str());
  EXPECT_EQ(StringsOf(list), (Strings{"three"}));
}

TEST_F(ListFile, SaveWritesCrLfWithoutTranslation) {
  const struct {
    Strings lines;
    std::string bytes;
  } cases[] = {
      {{"A", ""}, "A\r\n\r\n"},
      {{}, ""},
      {{"a\nb"}, "a\nb\r\n"},
      {{"x\r"}, "x\r\r\n"},
      {{"\x1A", "\xFF"}, "\x1A\r\n\xFF\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Every expected result is shorter than this, so leftover bytes would show if the save didn't
    // replace the old content.
    Write("longer content that must be cut away");
    TStringList list;
    for (const std::string& s : c.lines) list.Add(s.c_str());
    list.SaveToFile(Name().c_str());
    EXPECT_EQ(Read(), c.bytes);
  }
}

TEST_F(ListFile, SaveThenLoadGivesTheSameList) {
  const std::string huge(5 * 1024 * 1024, 'z');
  const Strings lines{"first", "", "  spaced  ", "\t\x1A\xE9", huge, ""};
  TStringList list;
  for (const std::string& s : lines) list.Add(s.c_str());
  EXPECT_TRUE(list.SaveToFile(Name().c_str()));
  // The short strings hold 5 + 0 + 10 + 3 + 0 = 18 bytes, and six CR LF pairs add 12, which makes
  // 30.
  EXPECT_EQ(fs::file_size(path_), huge.size() + 30);
  TStringList back;
  EXPECT_TRUE(back.LoadFromFile(Name().c_str()));
  EXPECT_TRUE(StringsOf(back) == lines);
}

TEST_F(ListFile, SaveToAnUnopenablePathChangesNothing) {
  TStringList list;
  list.Add("A");

  const fs::path inMissingDir = path_ / "file.txt";
  EXPECT_FALSE(list.SaveToFile(inMissingDir.string().c_str()));
  EXPECT_FALSE(fs::exists(path_));

  fs::create_directory(path_);
  EXPECT_FALSE(list.SaveToFile(Name().c_str()));
  EXPECT_TRUE(fs::is_directory(path_));
  // A failed save must not leave a helper file inside the directory either.
  EXPECT_TRUE(fs::is_empty(path_));

  EXPECT_FALSE(list.SaveToFile(nullptr));
  EXPECT_FALSE(list.SaveToFile(""));
  EXPECT_EQ(StringsOf(list), (Strings{"A"}));
}

}  // namespace
