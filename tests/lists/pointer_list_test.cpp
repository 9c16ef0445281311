/*
 * Runs TPointerList through its operations and compares the resulting entries, order and count
 * with hand-written expectations. A table applies one change at a time to a fresh list of A, B, C.
 * The later tests build longer sequences on one list, covering duplicates, emptying and reuse, and
 * the size of the allocated array. EntriesOf reads the Items and Count fields directly, so the
 * stored array itself is compared.
 */
#include "list_checks.h"

#include <gtest/gtest.h>

using brimlo::TPointerList;
using lists_test::EntriesOf;

namespace {

// Only the addresses matter, as distinct non-null entries; the ints are never read.
int cells[4];
void* const A = &cells[0];
void* const B = &cells[1];
void* const C = &cells[2];
void* const V = &cells[3];

struct PointerCase {
  const char* name;
  void (*change)(TPointerList&);
  std::vector<void*> expected;
};

TEST(PointerList, OperationsOnABC) {
  // Insert takes only the index of an existing entry: with three entries, 2 gives A, B, V, C,
  // while 3 changes nothing. Null is dropped by Add but stored by Insert.
  const PointerCase cases[] = {
      {"Add null", [](TPointerList& l) { l.Add(nullptr); }, {A, B, C}},
      {"Add present value", [](TPointerList& l) { l.Add(A); }, {A, B, C, A}},
      {"Insert at 0", [](TPointerList& l) { l.Insert(0, V); }, {V, A, B, C}},
      {"Insert at last", [](TPointerList& l) { l.Insert(2, V); }, {A, B, V, C}},
      {"Insert at Count", [](TPointerList& l) { l.Insert(3, V); }, {A, B, C}},
      {"Insert at -1", [](TPointerList& l) { l.Insert(-1, V); }, {A, B, C}},
      {"Insert null", [](TPointerList& l) { l.Insert(1, nullptr); }, {A, nullptr, B, C}},
      {"Remove middle", [](TPointerList& l) { l.Remove(B); }, {A, C}},
      {"Remove absent", [](TPointerList& l) { l.Remove(V); }, {A, B, C}},
      {"Remove null", [](TPointerList& l) { l.Remove(nullptr); }, {A, B, C}},
      {"Delete first", [](TPointerList& l) { l.Delete(0); }, {B, C}},
      {"Delete last", [](TPointerList& l) { l.Delete(2); }, {A, B}},
      {"Delete at Count", [](TPointerList& l) { l.Delete(3); }, {A, B, C}},
      {"Delete at -1", [](TPointerList& l) { l.Delete(-1); }, {A, B, C}},
      {"Exchange 0 2", [](TPointerList& l) { l.Exchange(0, 2); }, {C, B, A}},
      {"Exchange 2 0", [](TPointerList& l) { l.Exchange(2, 0); }, {C, B, A}},
      {"Exchange 1 1", [](TPointerList& l) { l.Exchange(1, 1); }, {A, B, C}},
      {"Exchange 0 3", [](TPointerList& l) { l.Exchange(0, 3); }, {A, B, C}},
      {"Exchange -1 0", [](TPointerList& l) { l.Exchange(-1, 0); }, {A, B, C}},
      {"Clear", [](TPointerList& l) { l.Clear(); }, {}},
      {"SetCount ignored", [](TPointerList& l) { l.SetCount(1); }, {A, B, C}},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPointerList list;
    list.Add(A);
    list.Add(B);
    list.Add(C);
    c.change(list);
    EXPECT_EQ(EntriesOf(list), c.expected);
    EXPECT_EQ(list.GetCount(), static_cast<int>(c.expected.size()));
  }
}

TEST(PointerList, IndexOfAndRemoveFindTheFirstOccurrence) {
  TPointerList list;
  EXPECT_EQ(list.IndexOf(A), -1);
  EXPECT_EQ(list.IndexOf(nullptr), -1);
  list.Remove(A);  // on an empty list
  EXPECT_EQ(list.Count, 0);

  list.Add(A);
  list.Add(B);
  list.Add(A);
  EXPECT_EQ(list.IndexOf(A), 0);
  EXPECT_EQ(list.IndexOf(B), 1);
  EXPECT_EQ(list.IndexOf(C), -1);
  // Takes out only the first A, so A, B, A becomes B, A and the other A is now at 1.
  list.Remove(A);
  EXPECT_EQ(EntriesOf(list), (std::vector<void*>{B, A}));
  EXPECT_EQ(list.IndexOf(A), 1);
}

TEST(PointerList, EmptyListAcceptsOnlyAdd) {
  TPointerList list;
  // Index 0 equals Count here, so Insert refuses it and no array is allocated.
  list.Insert(0, A);
  list.Delete(0);
  list.Exchange(0, 1);
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(list.Items, nullptr);
  list.Add(A);
  list.Delete(0);
  EXPECT_EQ(list.Count, 0);
  list.Add(B);  // reusable after emptying
  EXPECT_EQ(EntriesOf(list), (std::vector<void*>{B}));
}

TEST(PointerList, ArrayHoldsExactlyCountSlots) {
  // Without this skip BlockSize would return 0 and fail every comparison on a filled list.
  if (!lists_test::CanTellBlockSizes) GTEST_SKIP() << "this allocator does not tell block sizes";
  TPointerList list;
  auto expectExact = [&](const char* step) {
    SCOPED_TRACE(step);
    if (list.Count == 0) {
      EXPECT_EQ(list.Items, nullptr);
      return;
    }
    EXPECT_EQ(lists_test::BlockSize(list.Items), list.Count * sizeof(void*));
  };
  for (int i = 0; i < 50; ++i) list.Add(&cells[i % 4]);
  expectExact("Add");
  list.Insert(10, V);
  expectExact("Insert");
  list.Delete(0);
  // V is also &cells[3], so this removes the earlier V, now at index 2, not the one inserted at
  // 10. The count goes from 51 to 49.
  list.Remove(V);
  expectExact("Delete");
  while (list.Count > 1) list.Delete(list.Count / 2);
  expectExact("down to one");
  list.Delete(0);
  expectExact("empty");
}

}  // namespace
