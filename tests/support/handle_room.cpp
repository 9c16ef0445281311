/*
 * Fills a handle table by creating pens or menus until creation fails, then releases them all and
 * returns the count, or keeps all but the requested room held.
 */
#include "handle_room.h"

namespace testing_support {

namespace {

constexpr int GdiLimit = 70000, UserLimit = 40000;  // above either table's size

HPEN MakePen() { return CreatePen(PS_SOLID, 1, 0); }

// Makes handles until the system refuses or `limit` exist.
template <class Handle, class Make>
std::vector<Handle> MakeUntilRefused(Make make, int limit) {
  std::vector<Handle> made;
  // Room for the whole limit up front, so push_back never reallocates while the table fills.
  made.reserve(static_cast<size_t>(limit));
  while (static_cast<int>(made.size()) < limit) {
    Handle h = make();
    if (!h) break;
    made.push_back(h);
  }
  return made;
}

}  // namespace

int GdiHeadroom() {
  const std::vector<HPEN> made = MakeUntilRefused<HPEN>(MakePen, GdiLimit);
  for (HPEN p : made) DeleteObject(p);
  return static_cast<int>(made.size());
}

int UserHeadroom() {
  const std::vector<HMENU> made = MakeUntilRefused<HMENU>([] { return CreatePopupMenu(); }, UserLimit);
  for (HMENU m : made) DestroyMenu(m);
  return static_cast<int>(made.size());
}

GdiReserve::GdiReserve(int room) : held_(MakeUntilRefused<HPEN>(MakePen, GdiLimit)) {
  // With 65,000 pens made and a room of 100, 64,900 stay held; a room above the number made frees
  // them all.
  for (int i = 0; i < room && !held_.empty(); ++i) {
    DeleteObject(held_.back());
    held_.pop_back();
  }
}

GdiReserve::~GdiReserve() {
  for (HPEN p : held_) DeleteObject(p);
}

}  // namespace testing_support
