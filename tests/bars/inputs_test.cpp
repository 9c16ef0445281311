// Track bars and up-down buttons driven by the keyboard and the mouse, and
// what the system's controls report.
#include "bars_fixture.h"

using namespace bars_test;
using testing_support::PressKey;

namespace {

int TrackPos(const App& app) { return static_cast<int>(SendMessageW(app.track.Control.Handle, TBM_GETPOS, 0, 0)); }

int SpinPos(const App& app) {
  return static_cast<int>(SendMessageW(app.spin.Control.Handle, UDM_GETPOS32, 0, 0));
}

std::string CountText(App& app) { return testing_support::TextOf(app.count.GetHandle()); }

// Clicks the upper (or lower) arrow of the up-down button.
void ClickArrow(App& app, bool up) {
  RECT r{};
  GetClientRect(app.spin.GetHandle(), &r);
  ClickClient(app.spin.GetHandle(), r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
}

}  // namespace

TEST(Inputs, TrackBarMovesByKeysAndMouseAndReportsOnlyTheUsersMoves) {
  App app;
  app.pages.SetActivePage(&app.numbers);
  HWND track = app.track.GetHandle();
  EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMAX, 0, 0), 10);
  // A tick at every value: the system counts the ends too.
  EXPECT_EQ(SendMessageW(track, TBM_GETNUMTICS, 0, 0), 11);
  app.track.SetFrequency(5);
  EXPECT_EQ(SendMessageW(track, TBM_GETNUMTICS, 0, 0), 3);

  // Code moves it without an event, and within the range.
  app.track.SetPosition(3);
  EXPECT_EQ(TrackPos(app), 3);
  app.track.SetPosition(40);
  EXPECT_EQ(TrackPos(app), 10);
  app.track.SetPosition(0);
  EXPECT_TRUE(Events().empty());

  // The keys of the system's track bar, through the forms' keyboard: one
  // change each (the end of the move reports nothing more).
  app.track.SetFocus();
  struct Key {
    WORD key;
    int position;
  } keys[] = {{VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_NEXT, 4}, {VK_END, 10}, {VK_LEFT, 9}, {VK_HOME, 0}};
  std::vector<std::string> expected;
  for (const Key& k : keys) {
    PressKey(k.key);
    ASSERT_TRUE(PumpForms([&] { return TrackPos(app) == k.position; })) << k.key;
    expected.push_back("track " + std::to_string(k.position));
  }
  PumpForms([] { return false; }, 50);
  EXPECT_EQ(Events(), expected);
  EXPECT_EQ(app.track.GetPosition(), 0);
  // A key at the end moves nothing and reports nothing.
  PressKey(VK_LEFT);
  PumpForms([] { return false; }, 100);
  EXPECT_EQ(Events(), expected);

  // A click in the channel right of the thumb moves a page.
  Events().clear();
  RECT channel{};
  SendMessageW(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  ClickClient(track, channel.right - 4, (channel.top + channel.bottom) / 2);
  ASSERT_TRUE(PumpForms([&] { return TrackPos(app) == 2; }));
  PumpForms([] { return false; }, 50);
  EXPECT_EQ(Events(), (std::vector<std::string>{"track 2"}));

  // On a panel or a group box as on a page: the container hands the scroll
  // back to the bar.
  {
    TPanel panel;
    TGroupBox box;
    TTrackBar onPanel, inBox;
    controls_test::Place(panel, app.options.AsControl(), 10, 40);
    controls_test::Place(box, app.options.AsControl(), 200, 40);
    controls_test::Place(onPanel, panel.AsControl(), 0, 0);
    controls_test::Place(inBox, box.AsControl(), 10, 20);
    app.pages.SetActivePage(&app.options);
    for (TTrackBar* bar : {&onPanel, &inBox}) {
      Events().clear();
      bar->OnChange = app.track.OnChange;
      bar->SetFocus();
      PressKey(VK_RIGHT);
      ASSERT_TRUE(PumpForms([&] { return !Events().empty(); }));
      EXPECT_EQ(Events(), (std::vector<std::string>{"track 1"}));
    }
    app.pages.SetActivePage(&app.numbers);
    Events().clear();
  }

  // Vertical: the window turns, its range and position stay.
  const int width = app.track.GetWidth(), height = app.track.GetHeight();
  app.track.SetOrientation(TrackVertical);
  track = app.track.GetHandle();
  EXPECT_TRUE(GetWindowLongW(track, GWL_STYLE) & TBS_VERT);
  EXPECT_EQ(app.track.GetWidth(), height);
  EXPECT_EQ(app.track.GetHeight(), width);
  EXPECT_EQ(TrackPos(app), 2);
  EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMAX, 0, 0), 10);
  app.track.SetFocus();
  Events().clear();
  PressKey(VK_DOWN);
  ASSERT_TRUE(PumpForms([&] { return TrackPos(app) == 3; }));
  PumpForms([] { return false; }, 50);
  EXPECT_EQ(Events(), (std::vector<std::string>{"track 3"}));
}

TEST(Inputs, UpDownStepsItsEditByArrowsAndKeys) {
  App app;
  app.pages.SetActivePage(&app.numbers);
  HWND spin = app.spin.GetHandle();
  HWND count = app.count.GetHandle();
  // Associated: the system's buddy, placed at the edit's right side.
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), count);
  RECT spinRect = RectIn(spin, app.numbers.GetHandle());
  RECT countRect = RectIn(count, app.numbers.GetHandle());
  EXPECT_EQ(spinRect.left, countRect.right);
  EXPECT_EQ(spinRect.top, countRect.top);
  EXPECT_EQ(spinRect.bottom, countRect.bottom);
  int low = -1, high = -1;
  SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 10);

  // Code sets the number the edit shows; no events.
  app.spin.SetPosition(5);
  EXPECT_EQ(SpinPos(app), 5);
  EXPECT_EQ(CountText(app), "5");
  app.spin.SetPosition(99);
  EXPECT_EQ(CountText(app), "10");
  app.spin.SetPosition(5);
  EXPECT_TRUE(Events().empty());

  // The arrows, clicked.
  ClickArrow(app, true);
  ASSERT_TRUE(PumpForms([&] { return CountText(app) == "6"; }));
  ClickArrow(app, false);
  ASSERT_TRUE(PumpForms([&] { return CountText(app) == "5"; }));
  PumpForms([] { return false; }, 50);
  EXPECT_EQ(Events(), (std::vector<std::string>{"spin changing 1", "spin 1 to 6", "spin changing -1", "spin -1 to 5"}));

  // The arrow keys in the edit step by Increment.
  Events().clear();
  app.spin.SetIncrement(2);
  app.count.SetFocus();
  PressKey(VK_UP);
  ASSERT_TRUE(PumpForms([&] { return CountText(app) == "7"; }));
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  ASSERT_TRUE(PumpForms([&] { return CountText(app) == "3"; }));
  EXPECT_EQ(app.spin.GetPosition(), 3);
  EXPECT_EQ(GetFocus(), count);
  PumpForms([] { return false; }, 50);
  EXPECT_EQ(Events(), (std::vector<std::string>{"spin changing 1", "spin 1 to 7", "spin changing -1", "spin -1 to 5",
                                                "spin changing -1", "spin -1 to 3"}));

  // A number typed into the edit is where the next step starts.
  app.count.SetText("8");
  PressKey(VK_UP);
  ASSERT_TRUE(PumpForms([&] { return CountText(app) == "10"; }));
  // At the end it stays, unless it wraps round.
  PressKey(VK_UP);
  PumpForms([] { return false; }, 100);
  EXPECT_EQ(CountText(app), "10");
  app.spin.SetWrap(1);
  EXPECT_TRUE(GetWindowLongW(spin, GWL_STYLE) & UDS_WRAP);
  PressKey(VK_UP);
  ASSERT_TRUE(PumpForms([&] { return CountText(app) == "0"; }));

  // OnChanging refuses a step.
  Events().clear();
  app.spin.Control.Tag = 1;
  ClickArrow(app, true);
  ASSERT_TRUE(PumpForms([] { return !Events().empty(); }));
  PumpForms([] { return false; }, 100);
  EXPECT_EQ(CountText(app), "0");
  EXPECT_EQ(Events(), (std::vector<std::string>{"spin changing 1"}));
}
