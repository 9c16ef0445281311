// Bad input to the standard kinds: null strings, values outside every range
// and windows the system destroyed behind the records' backs.
#include "controls_fixture.h"

using namespace brimlo;
using namespace controls_test;

namespace {

// Runs the same abuse on all the kinds, with live windows in the first test and after their
// destruction in the second. The calls check nothing themselves; the tests look at the resulting
// state.
struct AbusedKinds : AllKinds {
  // Every setter with what it should refuse or survive.
  void Abuse() {
    edit.SetText(nullptr);
    edit.SetSelText(nullptr);
    edit.SetSelStart(-5);
    edit.SetSelStart(1 << 30);
    edit.SetSelLength(1 << 30);
    edit.SetMaxLength(-3);
    edit.SetMultiLine(7);
    edit.GetSelText();
    label.SetCaption(nullptr);
    label.SetAlignment(-9);
    check.SetState(-1);
    check.SetAllowGrayed(42);
    radio.SetChecked(-1);
    list.SetItemIndex(-2);
    list.SetItemIndex(1 << 30);
    list.SetSelected(-1, 1);
    list.SetSelected(1 << 30, 1);
    list.SetMultiSelect(3);
    list.Items.Add(nullptr);
    list.Items.Delete(99);
    combo.SetText(nullptr);
    combo.SetStyle(99);
    combo.SetItemIndex(77);
    combo.SetDropDownCount(-4);
    combo.Items.Insert(-1, "x");
    // The lower bound goes far up before the upper one goes far down, so the two requests
    // contradict each other.
    progress.SetMin(1 << 30);
    progress.SetMax(-(1 << 30));
    progress.SetStep(1 << 30);
    // Two steps of 1 << 30 add up to 2147483648, one more than an int can hold.
    progress.StepIt();
    progress.StepIt();
    panel.SetBevelOuter(-1);
    panel.SetCaption(nullptr);
  }
};

}  // namespace

TEST(ControlsBadInput, NullsAndValuesOutsideEveryRange) {
  AbusedKinds k;
  k.Abuse();
  PumpFor(30);
  EXPECT_EQ(k.edit.GetText(), "");
  EXPECT_EQ(k.edit.GetMaxLength(), 0);
  EXPECT_EQ(k.edit.GetMultiLine(), 1);
  EXPECT_EQ(k.label.GetAlignment(), TextAlignLeft);
  // The state -1 ends up as checked, and any nonzero flag, such as 42 or 7, reads back as 1.
  EXPECT_EQ(k.check.GetState(), CheckChecked);
  EXPECT_EQ(k.check.GetAllowGrayed(), 1);
  EXPECT_EQ(k.radio.GetChecked(), 1);
  EXPECT_EQ(k.list.Items.GetCount(), 3);
  EXPECT_EQ(k.list.GetSelCount(), 0);
  EXPECT_EQ(k.combo.GetStyle(), ComboDropDown);
  // The requested -4 is raised to the smallest count, 1.
  EXPECT_EQ(k.combo.GetDropDownCount(), 1);
  EXPECT_EQ(k.combo.GetItemIndex(), -1);
  EXPECT_GE(k.progress.GetPosition(), k.progress.GetMin());
  EXPECT_LE(k.progress.GetPosition(), k.progress.GetMax());
  // The progress bar window must hold the same position as the record.
  EXPECT_EQ(SendMessageA(k.progress.GetHandle(), PBM_GETPOS, 0, 0), k.progress.GetPosition());
}

TEST(ControlsBadInput, RecordsOutliveWindowsTheSystemDestroyed) {
  AbusedKinds k;
  k.edit.SetText("kept");
  k.check.SetChecked(1);
  k.list.SetItemIndex(1);
  // Destroying the form's window also destroys its child windows, so every control placed on it
  // loses its handle.
  DestroyWindow(k.form.GetHandle());  // from outside: the records are not asked
  EXPECT_EQ(k.edit.GetHandle(), nullptr);
  EXPECT_EQ(k.list.GetHandle(), nullptr);
  EXPECT_EQ(k.edit.GetFont().Window, nullptr);
  // From here on the values have to come from the records, as no window is left to ask.
  EXPECT_EQ(k.edit.GetText(), "kept");
  EXPECT_EQ(k.check.GetChecked(), 1);
  EXPECT_EQ(k.list.GetItemIndex(), 1);
  EXPECT_EQ(k.list.GetSelected(1), 0) << "no window, nothing selected";
  k.Abuse();
  k.list.Items.Add("c");
  // One Abuse leaves three items, as in the test above, and the item just added makes four.
  EXPECT_EQ(k.list.Items.GetCount(), 4);
  EXPECT_EQ(k.edit.GetSelText(), "");
}
