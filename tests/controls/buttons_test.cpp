// Check boxes, radio buttons and the containers, clicked with the real mouse.
#include "controls_fixture.h"

#include <vector>

using namespace brimlo;
using namespace controls_test;
using brimlo::testkit::CheckStateOf;
using testing_support::CentreOf;
using testing_support::ClickAt;

namespace {
// Holds untyped addresses so that check boxes and radio buttons can share one list in click order.
// Tests clear it before they count.
std::vector<void*> g_clicks;
void CheckClicked(TCheckBox* b) { g_clicks.push_back(b); }
void RadioClicked(TRadioButton* b) { g_clicks.push_back(b); }

}  // namespace

TEST(CheckBox, ClicksCheckAndUncheckAndRaiseOnClick) {
  ShownForm f;
  TCheckBox box;
  box.SetCaption("Fill");
  box.OnClick = CheckClicked;
  Place(box, f.AsControl(), 10, 10);
  // The type bits are masked out and compared as a whole, since button types are numbers and not
  // independent flags.
  EXPECT_EQ(StyleOf(box.GetHandle()) & (BS_TYPEMASK | WS_TABSTOP), DWORD(BS_AUTOCHECKBOX | WS_TABSTOP));
  g_clicks.clear();
  ClickAt(CentreOf(box.GetHandle()));
  // Mouse input arrives as messages, so the test pumps until the click has been recorded before it
  // reads the state.
  EXPECT_TRUE(PumpUntil([] { return g_clicks.size() == 1; }));
  EXPECT_EQ(box.GetChecked(), 1);
  EXPECT_EQ(CheckStateOf(box.GetHandle()), BST_CHECKED);
  ClickAt(CentreOf(box.GetHandle()));
  EXPECT_TRUE(PumpUntil([] { return g_clicks.size() == 2; }));
  EXPECT_EQ(box.GetChecked(), 0);
  EXPECT_EQ(g_clicks, (std::vector<void*>{&box, &box}));

  // Code raises no click.
  box.SetChecked(5);
  EXPECT_EQ(box.GetState(), CheckChecked);
  // Gives a wrongly raised click time to arrive; the count must stay at the two real ones.
  PumpFor(50);
  EXPECT_EQ(g_clicks.size(), 2u);
}

TEST(CheckBox, GrayedStateNeedsAllowGrayedAndClicksCycleThroughIt) {
  ShownForm f;
  TCheckBox box;
  // Set before the box has a window, so the state is kept in the record until Place creates one.
  box.SetState(CheckGrayed);
  EXPECT_EQ(box.GetState(), CheckChecked) << "no grayed state without AllowGrayed";
  box.SetAllowGrayed(1);
  box.SetState(CheckGrayed);
  Place(box, f.AsControl(), 10, 10);
  EXPECT_EQ(CheckStateOf(box.GetHandle()), BST_INDETERMINATE) << "the stored state reaches the new window";
  // AllowGrayed selects the three-state button type, which steps through its states by itself when
  // clicked.
  EXPECT_EQ(StyleOf(box.GetHandle()) & BS_TYPEMASK, DWORD(BS_AUTO3STATE));
  box.OnClick = CheckClicked;
  g_clicks.clear();
  std::vector<int> states;
  for (int i = 0; i < 3; ++i) {
    ClickAt(CentreOf(box.GetHandle()));
    // Waits for each click separately, so that every state is read after exactly one step.
    PumpUntil([&] { return g_clicks.size() == static_cast<size_t>(i + 1); });
    states.push_back(box.GetState());
  }
  // The box starts grayed, so the first click wraps round to unchecked, followed by checked and
  // grayed.
  EXPECT_EQ(states, (std::vector<int>{CheckUnchecked, CheckChecked, CheckGrayed}));
  box.SetAllowGrayed(0);
  // The loop left the box grayed; taking AllowGrayed away turns that into checked and the window
  // back into a two-state box.
  EXPECT_EQ(box.GetState(), CheckChecked);
  EXPECT_EQ(StyleOf(box.GetHandle()) & BS_TYPEMASK, DWORD(BS_AUTOCHECKBOX));
}

TEST(RadioButton, OneCheckedPerParentAfterEachClick) {
  ShownForm f;
  TPanel panel;
  panel.SetWidth(200);
  panel.SetHeight(80);
  Place(panel, f.AsControl(), 200, 10);
  TRadioButton a, b, c, onPanel1, onPanel2;
  TCheckBox unrelated;
  TRadioButton* formGroup[] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) Place(*formGroup[i], f.AsControl(), 10, 10 + 25 * i);
  // The check box shares its parent with a, b and c, so it would show if the unchecking reached
  // beyond radio buttons.
  Place(unrelated, f.AsControl(), 10, 90);
  Place(onPanel1, panel.AsControl(), 10, 10);
  Place(onPanel2, panel.AsControl(), 10, 40);
  for (TRadioButton* r : {&a, &b, &c, &onPanel1, &onPanel2}) r->OnClick = RadioClicked;
  // BS_RADIOBUTTON, unlike BS_AUTORADIOBUTTON, does not check itself or uncheck its neighbours on
  // a click, so the library has to do both.
  EXPECT_EQ(StyleOf(a.GetHandle()) & BS_TYPEMASK, DWORD(BS_RADIOBUTTON));
  unrelated.SetChecked(1);
  onPanel2.SetChecked(1);
  // The system keeps the tab stop on the checked radio button.
  EXPECT_EQ(onPanel2.GetTabStop(), 1);
  EXPECT_EQ(onPanel1.GetTabStop(), 0);
  g_clicks.clear();

  struct Step {
    TRadioButton* click;
    // The third step clicks c while it is already checked: the click must still be reported and c
    // must stay checked.
    std::vector<int> form;  // a, b, c
  } steps[] = {{&b, {0, 1, 0}}, {&c, {0, 0, 1}}, {&c, {0, 0, 1}}, {&a, {1, 0, 0}}};
  for (const Step& s : steps) {
    size_t before = g_clicks.size();
    ClickAt(CentreOf(s.click->GetHandle()));
    // Asserted, because back() on the next line needs an entry that belongs to this click.
    ASSERT_TRUE(PumpUntil([&] { return g_clicks.size() == before + 1; }));
    EXPECT_EQ(g_clicks.back(), s.click);
    std::vector<int> now{a.GetChecked(), b.GetChecked(), c.GetChecked()};
    EXPECT_EQ(now, s.form);
    EXPECT_EQ(onPanel2.GetChecked(), 1) << "another parent, another group";
    EXPECT_EQ(unrelated.GetChecked(), 1) << "check boxes are no part of it";
  }

  // The panel reflects its children's clicks to them.
  ClickAt(CentreOf(onPanel1.GetHandle()));
  // The loop above left entries in g_clicks, so back() is valid even before this click arrives.
  ASSERT_TRUE(PumpUntil([&] { return g_clicks.back() == &onPanel1; }));
  EXPECT_EQ(onPanel1.GetChecked(), 1);
  EXPECT_EQ(onPanel2.GetChecked(), 0);
  // The click inside the panel leaves the form's group as the last step set it, with a checked.
  EXPECT_EQ(a.GetChecked(), 1);

  // In code: checking unchecks the rest, unchecking touches only itself.
  b.SetChecked(1);
  EXPECT_EQ(CheckStateOf(a.GetHandle()), BST_UNCHECKED);
  EXPECT_EQ(CheckStateOf(b.GetHandle()), BST_CHECKED);
  b.SetChecked(0);
  // A sum of 0 shows that unchecking b does not pick another button: a group may have none
  // checked.
  EXPECT_EQ(a.GetChecked() + b.GetChecked() + c.GetChecked(), 0);
}

TEST(Containers, ChildrenLieInsideAndTheirClicksComeBack) {
  ShownForm f;
  TGroupBox group;
  group.SetCaption("Pen");
  Place(group, f.AsControl(), 10, 10);
  TPanel panel;
  panel.SetCaption("Tools");
  Place(panel, f.AsControl(), 210, 10);
  TCheckBox inGroup, onPanel;
  Place(inGroup, group.AsControl(), 10, 20);
  Place(onPanel, panel.AsControl(), 10, 10);
  // The window's real parent is the container and not the form, so the positions given to Place
  // count from the container.
  EXPECT_EQ(GetParent(inGroup.GetHandle()), group.GetHandle());
  EXPECT_EQ(GetParent(onPanel.GetHandle()), panel.GetHandle());
  EXPECT_EQ(StyleOf(group.GetHandle()) & BS_TYPEMASK, DWORD(BS_GROUPBOX));
  inGroup.OnClick = onPanel.OnClick = CheckClicked;
  g_clicks.clear();
  ClickAt(CentreOf(inGroup.GetHandle()));
  ClickAt(CentreOf(onPanel.GetHandle()));
  // Both clicks are sent before the wait, and the order in the list must match the order of
  // clicking.
  EXPECT_TRUE(PumpUntil([] { return g_clicks.size() == 2; }));
  EXPECT_EQ(g_clicks, (std::vector<void*>{&inGroup, &onPanel}));
  EXPECT_EQ(inGroup.GetChecked() + onPanel.GetChecked(), 2);
}

TEST(Panel, AlignsItsChildrenAndPaintsColourAndBevels) {
  ShownForm f;
  TPanel panel;
  panel.SetAlign(AlignLeft);
  panel.SetWidth(150);
  panel.SetColor(RGB(0, 0, 255));
  panel.SetBevelOuter(BevelNone);
  Place(panel, f.AsControl(), 0, 0);
  // Left alignment takes the height from the form's client area; only the width of 150 is the
  // panel's own.
  EXPECT_EQ(panel.GetHeight(), f.form.GetClientHeight()) << "aligned on the form";
  EXPECT_TRUE(GetWindowLongA(panel.GetHandle(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);

  TPanel top;
  top.SetAlign(AlignTop);
  top.SetHeight(30);
  TLabel client;
  // Auto size is turned off so that the label's size is left to the alignment.
  client.SetAutoSize(0);
  client.SetAlign(AlignClient);
  top.SetParent(panel.AsControl());
  client.SetParent(panel.AsControl());
  RECT r = testing_support::RectInParent(top.GetHandle());
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  // Without a bevel the top child reaches from edge to edge: 0 to 150 across and 0 to 30 down.
  EXPECT_EQ(r.right, 150);
  EXPECT_EQ(r.bottom, 30);
  r = testing_support::RectInParent(client.GetHandle());
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, 150);
  // The client-aligned label takes what the top panel leaves, from 30 down to the panel's bottom.
  EXPECT_EQ(r.bottom, panel.GetHeight());

  // A resized panel lays out again.
  panel.SetWidth(120);
  r = testing_support::RectInParent(top.GetHandle());
  EXPECT_EQ(r.right, 120);

  client.SetVisible(0);
  // With the label hidden, the point (5, 60) lies below the 30-pixel top panel and shows the
  // panel's own colour.
  EXPECT_EQ(PixelAt(panel.GetHandle(), 5, 60), RGB(0, 0, 255));
  panel.SetBevelOuter(BevelRaised);
  // Column 0 is the outermost left edge, where a raised bevel is light and a lowered one dark.
  EXPECT_EQ(PixelAt(panel.GetHandle(), 0, 60), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the raised bevel's light edge";
  panel.SetBevelOuter(BevelLowered);
  EXPECT_EQ(PixelAt(panel.GetHandle(), 0, 60), GetSysColor(COLOR_BTNSHADOW));
}

TEST(Kinds, EveryKindHasItsWindowClassTagAndTabStop) {
  AllKinds k;
  struct Row {
    TControl* control;
    const char* className;
    // Whether the window should carry WS_TABSTOP.
    int tabStop;
  } rows[] = {{k.button.AsControl(), "TButton", 1},  {k.edit.AsControl(), "TEdit", 1},
              {k.label.AsControl(), "TLabel", 0},    {k.check.AsControl(), "TCheckBox", 1},
              {k.radio.AsControl(), "TRadioButton", 0 /* unchecked */}, {k.group.AsControl(), "TGroupBox", 0},
              {k.list.AsControl(), "TListBox", 1},   {k.combo.AsControl(), "TComboBox", 1},
              {k.progress.AsControl(), "TProgressBar", 0}, {k.panel.AsControl(), "TPanel", 0}};
  intptr_t tag = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    // The tag is written straight into the shared control record here and read through the kinds'
    // own getters below, so both must reach the same value. Tags run from 1 to 10 in row order.
    row.control->Tag = tag++;
    HWND h = row.control->Handle;
    ASSERT_NE(h, nullptr);
    char name[32] = {};
    GetClassNameA(h, name, sizeof name);
    EXPECT_STREQ(name, row.className);
    // The way back from the window has to give the very record that owns it.
    EXPECT_EQ(ControlOfWindow(h), row.control);
    EXPECT_EQ((StyleOf(h) & WS_TABSTOP) != 0, row.tabStop == 1);
    EXPECT_TRUE(IsWindowVisible(h));
  }
  EXPECT_EQ(k.button.GetTag(), 1);
  EXPECT_EQ(k.panel.GetTag(), 10);
  k.panel.SetTag(-7);
  EXPECT_EQ(k.panel.Control.Tag, -7);
  k.edit.SetTabStop(0);
  // The style of the existing window must change along with the property.
  EXPECT_EQ(StyleOf(k.edit.GetHandle()) & WS_TABSTOP, 0u);
  EXPECT_EQ(k.edit.GetTabStop(), 0);
  k.form.SetTag(intptr_t(-1));
  EXPECT_EQ(k.form.GetTag(), -1);
}
