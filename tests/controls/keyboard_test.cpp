// Keyboard navigation of a form: Tab order, radio groups, Enter and Esc,
// access keys, with real keys through the forms' message handling.
#include "controls_fixture.h"

#include <vector>

using namespace brimlo;
using namespace controls_test;
using testing_support::PressKey;
using brimlo::testkit::TypeText;

namespace {

// The form of a small dialog, in creation order: a name field, a disabled
// button, a check box, a panel holding a second field, a hidden field and a
// radio group, a label and a combo box.
struct Dialog : ShownForm {
  // The Tab stops follow the order of the Place calls in the constructor, not the order of these
  // declarations. The members are destroyed before the base, so the controls go while the form
  // still exists.
  TEdit name, inside, hidden;
  TButton disabled;
  TCheckBox check;
  TPanel panel;
  TRadioButton r1, r2, r3;
  TLabel label;
  TComboBox combo;
  Dialog() {
    // Six characters, the selection length the first test expects once Tab has come back to this
    // field.
    name.SetText("a name");
    Place(name, AsControl(), 10, 10);
    disabled.SetEnabled(0);
    Place(disabled, AsControl(), 150, 10);
    check.SetCaption("&Bold");
    Place(check, AsControl(), 10, 40);
    panel.SetWidth(200);
    panel.SetHeight(130);
    Place(panel, AsControl(), 200, 40);
    inside.SetText("inside");
    Place(inside, panel.AsControl(), 5, 5);
    // Hidden, and placed between the inner field and the radio buttons, so a walk that failed to
    // skip it would show it between those two stops.
    hidden.SetVisible(0);
    Place(hidden, panel.AsControl(), 5, 30);
    TRadioButton* radios[] = {&r1, &r2, &r3};
    // The tops are 55, 77 and 99, all within the panel's height of 130.
    for (int i = 0; i < 3; ++i) Place(*radios[i], panel.AsControl(), 5, 55 + 22 * i);
    // The middle button is checked, so a test can tell a stop at the checked button from a stop at
    // the first one.
    r2.SetChecked(1);
    label.SetCaption("&Width");
    // Placed directly before the combo box, which is where the label's access key is expected to
    // send the focus.
    Place(label, AsControl(), 10, 80);
    combo.Items.SetText("1\n2\n3");
    Place(combo, AsControl(), 10, 100);
  }
};

// Presses Tab one key at a time and notes where the focus is after each. Any nonzero shift holds
// Shift down. If the focus does not move, the wait ends after a second and the same control is
// noted again, so the comparison in the caller fails instead of hanging.
std::vector<TControl*> TabWalk(WORD shift, int presses) {
  std::vector<TControl*> seen;
  for (int i = 0; i < presses; ++i) {
    // Read before the press, because the wait below is for a focus that differs from this one.
    TControl* before = Focused();
    if (shift)
      PressKey(VK_TAB, {VK_SHIFT});
    else
      PressKey(VK_TAB);
    PumpForms([&] { return Focused() != before; }, 1000);
    seen.push_back(Focused());
  }
  return seen;
}

// The OnClick handlers capture nothing, so they count here. A test that uses the count sets it to
// zero first.
int g_clicks;

}  // namespace

TEST(Keyboard, TabFollowsCreationOrderAndSkipsWhatCannotTakeTheFocus) {
  Dialog d;
  d.name.SetFocus();
  // The condition is never true, so this only pumps for 30 ms and lets the effects of SetFocus
  // settle before the first key.
  PumpForms([] { return false; }, 30);
  // Four stops and then round to the start. The disabled button, the hidden field, the label, the
  // panel itself and the two unchecked radio buttons must not appear.
  std::vector<TControl*> forward{d.check.AsControl(), d.inside.AsControl(), d.r2.AsControl(), d.combo.AsControl(),
                                 d.name.AsControl()};
  EXPECT_EQ(TabWalk(0, 5), forward);
  // The forward walk ended on the name field, so the same ring is now walked the other way from
  // the same start.
  std::vector<TControl*> backward{d.combo.AsControl(), d.r2.AsControl(), d.inside.AsControl(), d.check.AsControl(),
                                  d.name.AsControl()};
  EXPECT_EQ(TabWalk(VK_SHIFT, 5), backward);
  EXPECT_EQ(d.name.GetSelLength(), 6) << "a field reached by Tab selects its text";

  // Nothing in a disabled container; no radio group while none is checked
  // is a stop at its first button.
  d.panel.SetEnabled(0);
  // With the panel disabled, neither its field nor its checked radio button is a stop, so one
  // press goes from the check box straight to the combo box.
  d.check.SetFocus();
  EXPECT_EQ(TabWalk(0, 1), std::vector<TControl*>{d.combo.AsControl()});
  d.panel.SetEnabled(1);
  d.r2.SetChecked(0);
  d.inside.SetFocus();
  EXPECT_EQ(TabWalk(0, 1), std::vector<TControl*>{d.r1.AsControl()});
  // The last walk left the focus on r1. Without the combo box no stop remains after it, and the
  // walk wraps to the name field.
  d.combo.SetTabStop(0);
  EXPECT_EQ(TabWalk(0, 1), std::vector<TControl*>{d.name.AsControl()});
}

// A press costs time linear in the number of controls: a quadratic walk
// over 2,000 radio buttons takes seconds a press, the linear one
// milliseconds.
TEST(Keyboard, TabCrossesALargeRadioGroupAtOnce) {
  constexpr int Count = 2000;
  ShownForm f;
  TEdit before, after;
  TPanel panel;
  Place(before, f.AsControl(), 10, 10);
  panel.SetWidth(400);
  panel.SetHeight(200);
  Place(panel, f.AsControl(), 10, 40);
  // The vector gets its full size here and never grows, so the controls stay at the addresses the
  // form and the expectations below refer to.
  std::vector<TRadioButton> radios(Count);
  for (int i = 0; i < Count; ++i) {
    radios[i].SetWidth(18);
    radios[i].SetHeight(4);
    // Twenty columns and a hundred rows. Rows are 2 pixels apart though a button is 4 high, so
    // they overlap, but the last row starts at 198 and all of them begin inside the panel. Button
    // 1500 lands at (0, 150).
    Place(radios[i], panel.AsControl(), i % 20 * 20, i / 20 * 2);
  }
  radios[1500].SetChecked(1);
  Place(after, f.AsControl(), 10, 250);
  before.SetFocus();
  PumpForms([] { return false; }, 30);
  const DWORD start = GetTickCount();
  // The whole group counts as one stop: the first press enters it at its checked button, the
  // second leaves it, whatever number of buttons lies on either side.
  EXPECT_EQ(TabWalk(0, 2), (std::vector<TControl*>{radios[1500].AsControl(), after.AsControl()}));
  EXPECT_EQ(TabWalk(VK_SHIFT, 2), (std::vector<TControl*>{radios[1500].AsControl(), before.AsControl()}));
  // TabWalk gives up on a press after 1,000 ms, so four presses that moved nothing would reach
  // this limit too. The unsigned difference stays right when the tick count wraps.
  EXPECT_LT(GetTickCount() - start, 4000u) << "four presses";
}

TEST(Keyboard, ArrowsMoveTheCheckWithinARadioGroup) {
  Dialog d;
  g_clicks = 0;
  for (TRadioButton* r : {&d.r1, &d.r2, &d.r3}) r->OnClick = [](TRadioButton*) { ++g_clicks; };
  d.r2.SetFocus();
  // Starting from r2, Down goes to r3, Right wraps from the last to r1, Up wraps from the first
  // back to r3, and Left goes to r2. Both key pairs and both ends are covered.
  struct Step {
    WORD key;
    TRadioButton* expected;
  } steps[] = {{VK_DOWN, &d.r3}, {VK_RIGHT, &d.r1}, {VK_UP, &d.r3}, {VK_LEFT, &d.r2}};
  int clicks = 0;
  for (const Step& s : steps) {
    PressKey(s.key);
    EXPECT_TRUE(PumpForms([&] { return Focused() == s.expected->AsControl(); }, 1000));
    // Each arrow is expected to raise a single click. The count runs on over the steps, so a
    // surplus click in one step makes the next step's equality fail.
    ++clicks;
    EXPECT_TRUE(PumpForms([&] { return g_clicks == clicks; }, 1000));
    // The weights 1, 2 and 4 turn the three states into one number that shows each of them: r3
    // alone gives 4, while r2 and r3 together would give 6.
    EXPECT_EQ(d.r1.GetChecked() + d.r2.GetChecked() * 2 + d.r3.GetChecked() * 4,
              s.expected == &d.r1 ? 1 : s.expected == &d.r2 ? 2 : 4);
  }
}

TEST(Keyboard, AccessKeysPressFocusAndClick) {
  Dialog d;
  TButton go;
  go.SetCaption("&Go");
  Place(go, d.AsControl(), 10, 140);
  g_clicks = 0;
  go.OnClick = [](TButton*) { ++g_clicks; };
  d.inside.SetFocus();

  PressKey('G', {VK_MENU});
  EXPECT_TRUE(PumpForms([] { return g_clicks == 1; }));
  // The wait above ends at the first click. These 50 ms give a second one, raised by the same key,
  // time to arrive before the count is checked again.
  PumpForms([] { return false; }, 50);
  EXPECT_EQ(g_clicks, 1) << "once";
  EXPECT_EQ(Focused(), d.inside.AsControl()) << "a push button is pressed where it is";

  // Unlike the push button, the check box takes the focus along with the click, which is why the
  // plain key below starts outside a text field.
  PressKey('B', {VK_MENU});
  EXPECT_TRUE(PumpForms([&] { return d.check.GetChecked() == 1; }));
  EXPECT_EQ(Focused(), d.check.AsControl());
  // Alone, the key works while the focus is on no text field.
  PressKey('B');
  EXPECT_TRUE(PumpForms([&] { return d.check.GetChecked() == 0; }));

  PressKey('W', {VK_MENU});
  EXPECT_TRUE(PumpForms([&] { return Focused() == d.combo.AsControl(); })) << "a label hands on the focus";
  d.name.SetFocus();
  // Puts the caret in front of the text with nothing selected, so the typed letter is added at the
  // start. With the text selected, it would replace it.
  d.name.SetSelStart(0);
  PressKey('B');
  EXPECT_TRUE(PumpForms([&] { return d.name.GetText() == "ba name"; })) << "a text field takes plain keys";
  EXPECT_EQ(d.check.GetChecked(), 0);
}

namespace {
// Runs steps from timers inside whatever loop pumps, here ShowModal's.
struct Script {
  // A timer procedure gets no pointer of the caller's, so the steps are static and only one Script
  // can run at a time.
  static inline std::vector<std::function<void()>> steps;
  static inline size_t next = 0;
  // Runs one step per tick. The index moves on before the step runs, so a tick that arrives while
  // a step pumps messages takes the next step and does not repeat this one. The tick after the
  // last step ends the timer.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    if (next < steps.size()) {
      steps[next++]();
      return;
    }
    KillTimer(nullptr, id);
  }
  explicit Script(std::vector<std::function<void()>> s) {
    steps = std::move(s);
    next = 0;
    // Without a window the system picks the timer's id and returns it, so it must be kept for
    // KillTimer. The 80 ms between ticks let the loop handle the keys one step has sent before the
    // next step looks at the result.
    timer = SetTimer(nullptr, 0, 80, Tick);
  }
  // The loop may end before the steps run out. Stopping the timer here keeps a later tick from
  // calling steps whose captured references are gone.
  ~Script() { KillTimer(nullptr, timer); }
  UINT_PTR timer;
};

// A form for ShowModal. Its three buttons sit in a panel, so Enter and Esc in a field must find
// the Default and Cancel buttons inside a nested container.
struct ModalDialog {
  TForm form;
  TEdit field, notes;
  TComboBox sizes;
  TPanel buttons;
  TButton ok, cancel, other;
  ModalDialog() {
    form.SetParent(nullptr);
    Place(field, form.AsControl(), 10, 10);
    notes.SetMultiLine(1);
    Place(notes, form.AsControl(), 10, 40);
    sizes.Items.SetText("1\n2");
    Place(sizes, form.AsControl(), 150, 10);
    buttons.SetAlign(AlignBottom);
    buttons.SetParent(form.AsControl());
    ok.SetCaption("OK");
    ok.SetDefault(1);
    ok.SetModalResult(ModalResultOk);
    cancel.SetCaption("Cancel");
    cancel.SetCancel(1);
    cancel.SetModalResult(ModalResultCancel);
    // Neither Default nor Cancel. Its own result tells a press of this button from a press of OK.
    other.SetModalResult(ModalResultRetry);
    Place(ok, buttons.AsControl(), 5, 5);
    Place(cancel, buttons.AsControl(), 85, 5);
    Place(other, buttons.AsControl(), 165, 5);
  }
};
}  // namespace

TEST(Keyboard, EnterAndEscPressTheDefaultAndCancelButtonsOfAModalForm) {
  struct Case {
    const char* name;
    std::function<void(ModalDialog&)> keys;
    int result;
  } cases[] = {
      {"Enter in a field", [](ModalDialog& d) { d.field.SetFocus(); PressKey(VK_RETURN); }, ModalResultOk},
      {"Esc", [](ModalDialog& d) { d.field.SetFocus(); PressKey(VK_ESCAPE); }, ModalResultCancel},
      {"Enter on another push button", [](ModalDialog& d) { d.other.SetFocus(); PressKey(VK_RETURN); }, ModalResultRetry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDialog d;
    EXPECT_TRUE(StyleOf(d.ok.GetHandle()) & BS_DEFPUSHBUTTON);
    // Both steps run from ticks inside ShowModal. The second hides the form, as a fallback for
    // keys that did not end it. The script is declared after the dialog and so is destroyed first.
    Script script({[&] { c.keys(d); }, [&] { d.form.SetVisible(0); }});
    EXPECT_EQ(d.form.ShowModal(), c.result);
  }

  // The first Esc closes an open drop-down list only; the second cancels.
  {
    ModalDialog d;
    bool opened = false, closed = false, shown = false;
    auto dropped = [&] { return SendMessageA(d.sizes.GetHandle(), CB_GETDROPPEDSTATE, 0, 0) != 0; };
    // The list's state is read before Esc is sent, and the effect of Esc only in the next step,
    // because the loop handles the key after this step has returned.
    Script script({[&] {
                     d.sizes.SetFocus();
                     SendMessageA(d.sizes.GetHandle(), CB_SHOWDROPDOWN, TRUE, 0);
                     opened = dropped();
                     PressKey(VK_ESCAPE);
                   },
                   [&] {
                     closed = !dropped();
                     // The form still being visible shows that the first Esc went no further than
                     // the list.
                     shown = IsWindowVisible(d.form.GetHandle()) != 0;
                     PressKey(VK_ESCAPE);
                   },
                   [&] { d.form.SetVisible(0); }});
    EXPECT_EQ(d.form.ShowModal(), ModalResultCancel);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(shown);
  }

  // A multi-line field keeps Enter; Esc still cancels.
  ModalDialog d;
  std::string notesSeen;
  bool openAfterEnter = false;
  // Focus, typing and reading are separate ticks, so the typed keys have reached the field before
  // its text is read.
  Script script({[&] { d.notes.SetFocus(); },
                 [&] { TypeText("a\nb"); },
                 [&] {
                   notesSeen = d.notes.GetText();
                   openAfterEnter = IsWindowVisible(d.form.GetHandle()) != 0;
                   PressKey(VK_ESCAPE);
                 },
                 [&] { d.form.SetVisible(0); }});
  EXPECT_EQ(d.form.ShowModal(), ModalResultCancel);
  EXPECT_TRUE(openAfterEnter);
  // The typed line feed is an Enter key, and a multi-line edit window stores that as a carriage
  // return and a line feed.
  EXPECT_EQ(notesSeen, "a\r\nb");
}

TEST(Keyboard, RunMessageLoopHandlesTheKeysAndReturnsTheExitCode) {
  Dialog d;
  d.name.SetFocus();
  TControl* afterTab = nullptr;
  // The loop should end with 7 in the second step. Were that ignored, the third would end it with
  // 99 and the comparison would fail without a hang. When 7 works, the script's destructor stops
  // the timer before 99 is posted.
  Script script({[] { PressKey(VK_TAB); }, [&] { afterTab = Focused(); PostQuitMessage(7); },
                 [] { PostQuitMessage(99); }});
  EXPECT_EQ(RunMessageLoop(), 7);
  EXPECT_EQ(afterTab, d.check.AsControl());
}

TEST(Keyboard, TheFocusComesBackWhenTheFormIsActiveAgain) {
  Dialog d;
  d.inside.SetFocus();
  ModalDialog other;
  Script script({[&] { PressKey(VK_ESCAPE); }, [&] { other.form.SetVisible(0); }});
  EXPECT_EQ(other.form.ShowModal(), ModalResultCancel);
  // The field inside the panel is expected, not the form's first stop, so the form has to remember
  // which control had the focus.
  EXPECT_TRUE(PumpForms([&] { return Focused() == d.inside.AsControl(); }, 1000)) << "after a modal form";

  TForm plain;
  form_events::ShowForm(plain);
  // A form without controls has the focus itself, so it has really left the first form before that
  // one is brought back.
  EXPECT_EQ(Focused(), plain.AsControl());
  SetForegroundWindow(d.form.GetHandle());
  EXPECT_TRUE(PumpForms([&] { return Focused() == d.inside.AsControl(); }, 1000)) << "after another form";
}

TEST(Keyboard, TheFocusedPushButtonTakesEnterAndTheDefaultFrame) {
  ShownForm f;
  TEdit field;
  TPanel panel;
  TButton ok, apply, other;
  // Static, so the handlers can use it without a capture. It outlives the test and is therefore
  // cleared at the start.
  static std::vector<TButton*> clicked;
  clicked.clear();
  Place(field, f.AsControl(), 10, 10);
  panel.SetWidth(300);
  panel.SetHeight(60);
  Place(panel, f.AsControl(), 10, 60);
  for (TButton* b : {&ok, &apply, &other}) b->OnClick = [](TButton* b) { clicked.push_back(b); };
  ok.SetCaption("OK");
  ok.SetDefault(1);
  Place(ok, panel.AsControl(), 5, 5);  // the Default button inside a panel
  Place(apply, f.AsControl(), 10, 140);
  Place(other, f.AsControl(), 100, 140);
  field.SetFocus();

  // What the user sees: the frame is an outline round the button in the
  // window-frame colour, where a button without it has its highlight.
  auto framed = [](TButton& b) {
    // The button types are numbers within the masked bits, not separate flags, so the masked value
    // is compared as a whole.
    bool style = (StyleOf(b.GetHandle()) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    bool outlined = PixelAt(b.GetHandle(), 0, b.GetHeight() / 2) == GetSysColor(COLOR_WINDOWFRAME);
    EXPECT_EQ(style, outlined) << "the style and the picture disagree";
    return style;
  };
  // Exactly one button is framed in each step: the focused one, or OK, the Default button, while
  // the field has the focus.
  struct Step {
    const char* name;
    std::vector<WORD> modifiers;  // with Tab
    TButton* focused;             // null: the field
    bool ok, apply, other;        // framed
  } steps[] = {
      {"Tab to OK", {}, &ok, true, false, false},
      {"Tab to Apply", {}, &apply, false, true, false},
      {"Tab to the other", {}, &other, false, false, true},
      {"Tab round to the field", {}, nullptr, true, false, false},
      {"Shift+Tab back to the other", {VK_SHIFT}, &other, false, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    PressKey(VK_TAB, s.modifiers);
    HWND want = s.focused ? s.focused->GetHandle() : field.GetHandle();
    // An assertion, since with the focus elsewhere the Enter below would press the wrong control.
    ASSERT_TRUE(PumpForms([&] { return GetFocus() == want; }, 1000));
    EXPECT_EQ(framed(ok), s.ok);
    EXPECT_EQ(framed(apply), s.apply);
    EXPECT_EQ(framed(other), s.other);
    if (!s.focused) continue;
    clicked.clear();
    PressKey(VK_RETURN);
    PumpForms([] { return !clicked.empty(); }, 1000);
    EXPECT_EQ(clicked, std::vector<TButton*>{s.focused}) << "Enter presses the focused button";
  }
  // Default set while another button has the focus waits for it to leave.
  apply.SetDefault(1);
  EXPECT_FALSE(framed(apply));
  EXPECT_TRUE(framed(other));
  field.SetFocus();
  PumpFor(50);
  EXPECT_TRUE(framed(apply));
  // The first Default button keeps its frame when a second one is set, so both show it once no
  // button has the focus.
  EXPECT_TRUE(framed(ok));
  EXPECT_FALSE(framed(other));
}
