// Records every event a form raises, in order, with its arguments.
#pragma once

#include "brimlo/forms/form.h"
#include "support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace form_events {

// Arguments an event does not have stay 0 and still take part in the comparison. {"MouseUp", 0, 3,
// 4, 0} therefore also demands that e is 0.
struct Event {
  std::string name;
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  bool operator==(const Event& o) const {
    return name == o.name && a == o.a && b == o.b && c == o.c && d == o.d && e == o.e;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Event
// for failures to print readable values.
inline void PrintTo(const Event& ev, std::ostream* os) {
  *os << ev.name << "(" << ev.a << ", " << ev.b << ", " << ev.c << ", " << ev.d << ", " << ev.e << ")";
}

// One record for the whole program, not one per form: two recorded forms would write into the same
// list.
inline std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

inline void Add(const char* name, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0) {
  Events().push_back({name, a, b, c, d, e});
}

inline int Count(const char* name) {
  int n = 0;
  for (const Event& ev : Events()) n += ev.name == name;
  return n;
}

inline std::vector<Event> Named(const char* name) {
  std::vector<Event> out;
  for (const Event& ev : Events())
    if (ev.name == name) out.push_back(ev);
  return out;
}

// The close action that OnClose stores (when the recorder's OnClose is set).
inline int& CloseAction() {
  // Keeps its last value from one test to the next, so a test sets it before it closes a form.
  static int action = 1;
  return action;
}

// Sets every event of the form to a recorder and clears the record.
inline void RecordAll(brimlo::TForm& f) {
  using brimlo::TForm;
  // Events raised earlier, such as those from ShowForm, drop out here. OnClose is not set below; a
  // test that needs it sets its own.
  Events().clear();
  f.OnCreate = [](TForm*) { Add("Create"); };
  f.OnPaint = [](TForm*, HDC) { Add("Paint"); };
  f.OnActivate = [](TForm*) { Add("Activate"); };
  f.OnDeactivate = [](TForm*) { Add("Deactivate"); };
  f.OnResize = [](TForm*) { Add("Resize"); };
  f.OnShow = [](TForm*) { Add("Show"); };
  f.OnHide = [](TForm*) { Add("Hide"); };
  f.OnTimer = [](TForm*, int id, int proc) { Add("Timer", id, proc); };
  f.OnScroll = [](TForm*, int code, int& pos) { Add("Scroll", code, pos); };
  f.OnMouseDown = [](TForm*, int b, int x, int y, int k) { Add("MouseDown", b, x, y, k); };
  f.OnMouseUp = [](TForm*, int b, int x, int y, int k) { Add("MouseUp", b, x, y, k); };
  f.OnMouseMove = [](TForm*, int x, int y, int k) { Add("MouseMove", x, y, k); };
  f.OnMouseWheel = [](TForm*, int dir, int x, int y, int k) { Add("MouseWheel", dir, x, y, k); };
  // Without the cast, 0xE9 would be recorded as -23 where char is signed, instead of 233.
  f.OnKeyPress = [](TForm*, char c) { Add("KeyPress", static_cast<unsigned char>(c)); };
  f.OnKeyDown = [](TForm*, WORD key, int code) { Add("KeyDown", key, code); };
  f.OnKeyUp = [](TForm*, WORD key, int code) { Add("KeyUp", key, code); };
}

// A top-level form with its window, shown and in the foreground.
inline void ShowForm(brimlo::TForm& f) {
  f.SetParent(nullptr);
  f.SetVisible(1);
  SetForegroundWindow(f.Control.Handle);
  // The result is not checked: if the foreground does not arrive within the second, the test
  // simply goes on.
  testing_support::PumpUntil([&] { return GetForegroundWindow() == f.Control.Handle; }, 1000);
}

}  // namespace form_events
