/*
 * Checks the control record, its child list and its text type as plain data, without creating a
 * window. The list tests share Family, a parent with four unattached candidates, and compare the
 * whole order of children after each change. The text test sends one object through a chain of
 * assignments, so each value has to replace the one before it.
 */
#include "brimlo/core/control.h"

#include <gtest/gtest.h>

#include <cstring>

using brimlo::TControl;

TEST(ControlRecord, DefaultsFollowTheStyle) {
  TControl visible("A", "B", "text", 1, 2, 3, 4, WS_VISIBLE | WS_CHILD, WS_EX_TOPMOST, nullptr);
  // Taken from the WS_VISIBLE bit, and -1 rather than 1 when that is set, so code must not compare
  // it with 1.
  EXPECT_EQ(visible.Visible, -1);
  EXPECT_EQ(visible.Enabled, 1);
  EXPECT_EQ(visible.GetClassName(), "A");
  EXPECT_EQ(visible.GetBaseClassName(), "B");
  EXPECT_EQ(visible.Text, "text");
  EXPECT_EQ(visible.Left, 1);
  EXPECT_EQ(visible.Top, 2);
  EXPECT_EQ(visible.Width, 3);
  EXPECT_EQ(visible.Height, 4);
  EXPECT_EQ(visible.Style, DWORD(WS_VISIBLE | WS_CHILD));
  EXPECT_EQ(visible.ExStyle, DWORD(WS_EX_TOPMOST));
  EXPECT_EQ(visible.Handle, nullptr);
  EXPECT_EQ(visible.Id, 0);
  EXPECT_EQ(visible.GetToolInfo().cbSize, 0u);

  TControl hidden("A", "", nullptr, 0, 0, 0, 0, WS_CHILD, 0, nullptr);
  EXPECT_EQ(hidden.Visible, 0);
  // A null text is accepted and becomes the empty string.
  EXPECT_EQ(hidden.Text, "");
}

// The link is one-way: the child knows its parent, but a walk over the parent's children misses it
// until AddChild is called.
TEST(ControlRecord, ParentGivenAtConstructionDoesNotJoinItsList) {
  TControl parent;
  TControl child("A", "", "", 0, 0, 0, 0, 0, 0, &parent);
  EXPECT_EQ(child.GetParent(), &parent);
  EXPECT_EQ(parent.GetChildCount(), 0);
  EXPECT_EQ(child.GetParentHandle(), nullptr);
  EXPECT_EQ(child.Handle, nullptr);
}

namespace {
// The parent is declared first, so the four others are destroyed before it.
struct Family {
  TControl parent, a, b, c, d;
  std::vector<TControl*> List() const {
    std::vector<TControl*> out;
    for (int i = 0; i < parent.GetChildCount(); ++i) out.push_back(parent.ChildAt(i));
    return out;
  }
};

}  // namespace

TEST(ChildList, AddIsIdempotent) {
  Family f;
  f.parent.AddChild(&f.a);
  f.parent.AddChild(&f.b);
  // A repeated add neither duplicates the child nor moves it to the end.
  f.parent.AddChild(&f.a);
  EXPECT_EQ(f.List(), (std::vector<TControl*>{&f.a, &f.b}));
}

TEST(ChildList, InsertOnlyAtExistingPositions) {
  Family f;
  f.parent.InsertChild(0, &f.a);  // empty list: no position exists
  EXPECT_EQ(f.parent.GetChildCount(), 0);
  f.parent.AddChild(&f.a);
  f.parent.AddChild(&f.b);
  f.parent.AddChild(&f.c);
  f.parent.InsertChild(3, &f.d);  // equal to the count: cannot append
  f.parent.InsertChild(-1, &f.d);
  EXPECT_EQ(f.parent.GetChildCount(), 3);
  // Positions 0 to 2 exist now; inserting at 0 shifts the three others up by one.
  f.parent.InsertChild(0, &f.d);
  EXPECT_EQ(f.List(), (std::vector<TControl*>{&f.d, &f.a, &f.b, &f.c}));
  f.parent.InsertChild(2, &f.a);  // already present
  EXPECT_EQ(f.List(), (std::vector<TControl*>{&f.d, &f.a, &f.b, &f.c}));
}

TEST(ChildList, RemoveTakesOutOnlyItsChild) {
  Family f;
  f.parent.AddChild(&f.a);
  f.parent.RemoveChild(&f.b);  // not a child
  EXPECT_EQ(f.parent.GetChildCount(), 1);
  f.parent.RemoveChild(&f.a);
  EXPECT_EQ(f.parent.GetChildCount(), 0);

  f.parent.AddChild(&f.a);
  f.parent.AddChild(&f.b);
  f.parent.AddChild(&f.c);
  f.parent.RemoveChild(&f.b);
  EXPECT_EQ(f.List(), (std::vector<TControl*>{&f.a, &f.c}));
}

TEST(ChildList, LookupsOutsideTheRange) {
  Family f;
  f.parent.AddChild(&f.a);
  EXPECT_EQ(f.parent.ChildAt(-1), nullptr);
  EXPECT_EQ(f.parent.ChildAt(1), nullptr);
  EXPECT_EQ(f.parent.ChildAt(0), &f.a);
  EXPECT_EQ(f.parent.IndexOfChild(&f.b), -1);
  EXPECT_EQ(f.parent.IndexOfChild(&f.a), 0);
  // Neither setter has any effect here: the count stays 1 and the first child stays in place.
  f.parent.SetChildCount(7);
  f.parent.SetChildAt(0, &f.b);
  EXPECT_EQ(f.parent.GetChildCount(), 1);
  EXPECT_EQ(f.parent.ChildAt(0), &f.a);
}

// The record's own text: copies what it is given, grows and shrinks, and
// takes a piece of itself.
TEST(Text, CopiesGrowsAndTakesPiecesOfItself) {
  brimlo::TText t;
  EXPECT_TRUE(t.empty());
  EXPECT_STREQ(t.c_str(), "");
  EXPECT_TRUE(t == nullptr);
  const std::string long1(5000, 'x');
  // The order matters: 5000 characters after 2 force growth, and 3 after 5000 must leave no old
  // tail. The last value needs its explicit length, as a plain literal would end at the NUL.
  const struct {
    const char* name;
    std::string value;
  } cases[] = {{"short", "OK"}, {"long", long1}, {"shorter again", "abc"}, {"empty", ""}, {"with a NUL", std::string("a\0b", 3)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t = c.value;
    EXPECT_EQ(t.size(), c.value.size());
    EXPECT_EQ(std::string(t), c.value);
    EXPECT_TRUE(t == c.value);
    EXPECT_EQ(t.c_str()[t.size()], '\0');
  }
  EXPECT_FALSE(t == "a");  // the bytes after the NUL count
  t = "Zoë 日本語";
  // Counted in bytes, not characters: in UTF-8 the prefix takes 5 of 14 bytes, leaving 9 for the
  // three characters kept.
  const size_t name = std::strlen("Zoë ");
  // The source lies inside the text's own buffer, so assign must not free or overwrite it before
  // the bytes are copied.
  t.assign(t.c_str() + name, t.size() - name);
  EXPECT_TRUE(t == "日本語");
  t = t.c_str();
  EXPECT_TRUE(t == "日本語");
  t = nullptr;
  EXPECT_TRUE(t.empty());
}
