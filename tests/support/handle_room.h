// Room left in the process's handle tables. Wine's hold about 65,480 GDI
// objects and 32,744 USER objects (menus, windows, cursors) per process: a
// loop that leaks one handle per cycle fails once it has run more cycles than
// the table has free slots.
#pragma once

#include <windows.h>

#include <vector>

namespace testing_support {

// How many more GDI objects the process could make right now: makes pens
// until the system refuses, then releases every one.
int GdiHeadroom();
// The same for USER objects, with menus, which share the table with windows.
int UserHeadroom();

// While alive, holds all but `room` free slots of the GDI table, so that a
// churn of more cycles than `room` runs out of objects as soon as a cycle
// leaks one: the proof of a churn over the whole table for a fraction of its
// cycles, and of its time.
class GdiReserve {
 public:
  explicit GdiReserve(int room);
  ~GdiReserve();
  GdiReserve(const GdiReserve&) = delete;
  GdiReserve& operator=(const GdiReserve&) = delete;

 private:
  std::vector<HPEN> held_;
};

}  // namespace testing_support
