/*
 * Drives page lookup, cutting, inserting and list creation on a doubly linked list reached through
 * the globals PatternListHead and CurrentPattern. A test builds a list with MakeList, applies an
 * operation and reads the outcome back through Marks, which checks the prev links on the way. The
 * fixture swaps in its own CurrentPattern and compares heap use before and after, so a record
 * leaked by an edit fails the test that leaked it.
 */
#include "editor/pattern_list_edit.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/well.h"
#include "patterns/pattern_list.h"
#include "platform/services/services.h"

namespace briko {
namespace {

// Builds lists of records told apart by cell (1, 1), and checks every link.
class PatternListEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the fixture allocates anything, so that TearDown must arrive at the same figure
    // once the list and CurrentPattern are released.
    heapBefore_ = HeapInUse();
    ASSERT_EQ(PatternListHead, nullptr);
    current_ = CurrentPattern;
    CurrentPattern = AllocatePatternRecord();
  }
  void TearDown() override {
    ClearList();
    ReleasePatternRecord(CurrentPattern);
    CurrentPattern = current_;
    EXPECT_EQ(HeapInUse(), heapBefore_);
  }

  static void ClearList() {
    while (PatternRecord* record = PatternListHead) {
      // The head moves on first, because next cannot be read once the record is released.
      PatternListHead = record->next;
      ReleasePatternRecord(record);
    }
  }

  // Overwrites PatternListHead, so the list must be empty beforehand. The last record's next is
  // not set here; the walks rely on AllocatePatternRecord leaving it null.
  static void MakeList(int count) {
    PatternRecord* last = nullptr;
    for (int i = 1; i <= count; ++i) {
      PatternRecord* record = AllocatePatternRecord();
      record->orientation = 19;
      record->Cell(1, 1) = static_cast<std::uint8_t>(i);
      record->prev = last;
      (last ? last->next : PatternListHead) = record;
      last = record;
    }
  }

  // The marks of the list from the head; fails on a broken link.
  static std::vector<int> Marks() {
    std::vector<int> marks;
    const PatternRecord* prev = nullptr;
    for (const PatternRecord* p = PatternListHead; p != nullptr; p = p->next) {
      EXPECT_EQ(p->prev, prev);
      marks.push_back(p->Cell(1, 1));
      prev = p;
    }
    return marks;
  }

  // Positions count from 1. One past the end gives null, anything further would dereference null.
  static PatternRecord* At(int position) {
    PatternRecord* p = PatternListHead;
    for (int i = 1; i < position; ++i) p = p->next;
    return p;
  }

  static void SetCurrent(int mark) {
    // Orientation 3 differs from the 19 of MakeList, which tells an inserted copy from a record
    // built there.
    CurrentPattern->orientation = 3;
    CurrentPattern->cells.fill(CellCodeFill);
    CurrentPattern->Cell(1, 1) = static_cast<std::uint8_t>(mark);
  }

  static constexpr std::uint8_t CellCodeFill = 2;
  std::size_t heapBefore_ = 0;
  PatternRecord* current_ = nullptr;
};

TEST_F(PatternListEditTest, PageStartCountsThirtyRecordsAPage) {
  EXPECT_EQ(PageStart(nullptr, 1), nullptr);
  EXPECT_EQ(PageStart(nullptr, 2), nullptr);
  MakeList(61);
  EXPECT_EQ(PageStart(PatternListHead, 1), PatternListHead);
  // 61 records split as 30 + 30 + 1, so page 2 starts at record 31 and page 3 at record 61.
  EXPECT_EQ(PageStart(PatternListHead, 2), At(31));
  EXPECT_EQ(PageStart(PatternListHead, 3), At(61));
  EXPECT_EQ(PageStart(PatternListHead, 4), nullptr);
  EXPECT_EQ(PageStart(PatternListHead, 255), nullptr);
}

TEST_F(PatternListEditTest, PageStartOfAFullLastPageLeadsNowhere) {
  MakeList(30);
  EXPECT_EQ(PageStart(PatternListHead, 2), nullptr);
}

TEST_F(PatternListEditTest, CutMovesTheRecordIntoCurrentPatternAndMends) {
  struct Case {
    int count, position;
    std::vector<int> left;
  };
  const Case cases[] = {
      {1, 1, {}},
      {3, 1, {2, 3}},
      {3, 2, {1, 3}},
      {3, 3, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " records, cut " << c.position);
    MakeList(c.count);
    // A mark in the far corner shows that the whole grid is carried over, not just the first cell.
    At(c.position)->Cell(10, 10) = CellBlock;
    CutPattern(At(c.position));
    EXPECT_EQ(Marks(), c.left);
    EXPECT_EQ(CurrentPattern->orientation, 19);
    EXPECT_EQ(CurrentPattern->Cell(1, 1), c.position);
    EXPECT_EQ(CurrentPattern->Cell(10, 10), CellBlock);
    ClearList();
  }
}

TEST_F(PatternListEditTest, InsertPutsIndependentCopiesBeforeAndAfter) {
  MakeList(2);
  SetCurrent(7);
  InsertBefore(At(1));  // before the head: a new head
  EXPECT_EQ(Marks(), (std::vector<int>{7, 1, 2}));
  InsertAfter(At(3));   // after the last: a new last record
  EXPECT_EQ(Marks(), (std::vector<int>{7, 1, 2, 7}));
  SetCurrent(8);
  // The third record of 7, 1, 2, 7 is 2, giving 7, 1, 8, 2, 7; the next insert then puts another 8
  // behind the leading 7.
  InsertBefore(At(3));
  InsertAfter(At(1));
  EXPECT_EQ(Marks(), (std::vector<int>{7, 8, 1, 8, 2, 7}));

  At(1)->Cell(5, 5) = CellWall;  // copies share nothing
  // Records 1 and 6 were both copied from the pattern marked 7.
  EXPECT_EQ(At(6)->Cell(5, 5), CellCodeFill);
  EXPECT_EQ(CurrentPattern->Cell(5, 5), CellCodeFill);
  EXPECT_EQ(At(1)->orientation, 3);
  EXPECT_EQ(At(1)->Cell(2, 2), CellCodeFill);
}

TEST_F(PatternListEditTest, StartListHoldsOneCopy) {
  SetCurrent(5);
  StartList();
  EXPECT_EQ(Marks(), (std::vector<int>{5}));
  // Must be a separate record, since TearDown releases the list and CurrentPattern independently.
  EXPECT_NE(PatternListHead, CurrentPattern);
  EXPECT_EQ(PatternListHead->next, nullptr);
  EXPECT_EQ(PatternListHead->cells, CurrentPattern->cells);
}

}  // namespace
}  // namespace briko
