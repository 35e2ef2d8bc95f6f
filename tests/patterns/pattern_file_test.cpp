/*
 * Checks how LoadPatterns turns the pattern file in the working directory into the doubly linked
 * list at PatternListHead, and how a record goes back to bytes. Fixture tests write raw bytes
 * built by FileRecord and Joined, load them, and read the result through ListRecords. The list
 * head, the heap count and the heap limit are global, so a test must hand back its records and
 * lift its limit before the next one runs.
 */
#include "patterns/pattern_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "patterns/pattern_list.h"
#include "platform/services/services.h"
#include "tests/support/well_picture.h"

namespace briko {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One file record: the orientation, every cell `cell`, and the link bytes.
Bytes FileRecord(std::uint8_t orientation, std::uint8_t cell, std::uint8_t linkByte = 0) {
  // Filling the whole record first leaves linkByte in the 8 bytes from 101 to 108, once byte 0 and
  // bytes 1 to 100 are overwritten.
  Bytes bytes(PatternFileRecordBytes, linkByte);
  bytes[0] = orientation;
  std::fill(bytes.begin() + 1, bytes.begin() + 101, cell);
  return bytes;
}

Bytes Joined(std::initializer_list<Bytes> records) {
  Bytes all;
  for (const Bytes& record : records) all.insert(all.end(), record.begin(), record.end());
  return all;
}

// Each test runs in a directory of its own and leaves no records behind.
class PatternFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the name has to be a writable array and not a pointer
    // to a literal.
    char name[] = "/tmp/briko-patterns-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    directory_ = name;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    heapBefore_ = HeapInUse();
  }
  void TearDown() override {
    // Must come before the count is compared: a record still on the list would look like a leak. A
    // record dropped while loading is on no list, so one not freed shows up here.
    ReleaseList();
    EXPECT_EQ(HeapInUse(), heapBefore_);
    // The process leaves the directory before it is removed.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }

  static void WritePatternFile(const Bytes& bytes) {
    // The stream flushes and closes on return, so the bytes are in the file before a test loads
    // it.
    std::ofstream out(std::string(PatternFileName), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static Bytes ReadPatternFile() {
    std::ifstream in(std::string(PatternFileName), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  // The list from the head, checking every link on the way.
  static std::vector<const PatternRecord*> ListRecords() {
    std::vector<const PatternRecord*> records;
    const PatternRecord* prev = nullptr;
    for (const PatternRecord* p = PatternListHead; p != nullptr; p = p->next) {
      // For the first record prev is still null, so the head must have no predecessor.
      EXPECT_EQ(p->prev, prev);
      records.push_back(p);
      prev = p;
    }
    return records;
  }

  static void ReleaseList() {
    while (PatternRecord* record = PatternListHead) {
      // The head moves on before the release, since record->next may not be read afterwards. The
      // loop ends with a null head, so a second call, as in TearDown, does nothing.
      PatternListHead = record->next;
      ReleasePatternRecord(record);
    }
  }

 private:
  std::filesystem::path directory_;
  std::filesystem::path previous_;
  std::size_t heapBefore_ = 0;
};

TEST_F(PatternFileTest, NoFileAnEmptyFileAndOneEmptyRecordAllGiveAnEmptyList) {
  LoadPatterns();
  EXPECT_EQ(PatternListHead, nullptr);

  // Writing no bytes still creates the file, which makes this a different case from the missing
  // one above.
  WritePatternFile({});
  LoadPatterns();
  EXPECT_EQ(PatternListHead, nullptr);

  // What saving an empty list writes; the record's block goes back.
  WritePatternFile(FileRecord(0, 0x5A, 0x77));
  LoadPatterns();
  EXPECT_EQ(PatternListHead, nullptr);
}

TEST_F(PatternFileTest, DropsEmptyRecordsAndKeepsTheOthersInFileOrder) {
  // The orientations 0, 19, 3, 0, 1, 0 put an empty record at the start, in the middle and at the
  // end; 19, 3, 1 must remain, linked across the gaps.
  WritePatternFile(Joined({FileRecord(0, 1), FileRecord(19, 2), FileRecord(3, 3), FileRecord(0, 4),
                           FileRecord(1, 5), FileRecord(0, 1)}));
  LoadPatterns();
  const std::vector<const PatternRecord*> records = ListRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->orientation, 19);
  EXPECT_EQ(records[1]->orientation, 3);
  EXPECT_EQ(records[2]->orientation, 1);
  EXPECT_EQ(records[0]->cells[0], 2);
  EXPECT_EQ(records[1]->cells[99], 3);
  EXPECT_EQ(records[2]->cells[50], 5);
  EXPECT_EQ(records[2]->next, nullptr);
}

TEST_F(PatternFileTest, LinkBytesInTheFileMeanNothing) {
  auto load = [](std::uint8_t linkByte) {
    WritePatternFile(Joined({FileRecord(7, 2, linkByte), FileRecord(0, 1, linkByte), FileRecord(8, 3, linkByte)}));
    LoadPatterns();
    std::vector<Bytes> loaded;
    for (const PatternRecord* p : ListRecords()) {
      // The file form has zero links, so the comparison covers orientation and cells and not the
      // addresses, which may differ from load to load.
      const PatternFileRecord bytes = PatternToFileRecord(*p);
      loaded.emplace_back(bytes.begin(), bytes.end());
    }
    ReleaseList();
    return loaded;
  };
  const std::vector<Bytes> withZeros = load(0x00);
  ASSERT_EQ(withZeros.size(), 2u);
  EXPECT_EQ(load(0xFF), withZeros);
  EXPECT_EQ(load(0x13), withZeros);
}

TEST_F(PatternFileTest, APartialLastRecordStopsWithReadError) {
  // One whole record of 109 bytes, then a single byte of the next.
  Bytes bytes = FileRecord(19, 1);
  bytes.push_back(19);  // 110 bytes
  WritePatternFile(bytes);
  try {
    LoadPatterns();
    FAIL() << "the partial record was accepted";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.code, ReadError);
  }
  // The whole first record was read before the stop.
  ASSERT_NE(PatternListHead, nullptr);
  EXPECT_EQ(PatternListHead->orientation, 19);
}

TEST_F(PatternFileTest, AnExhaustedHeapStopsTheLoad) {
  WritePatternFile(Joined({FileRecord(19, 1), FileRecord(19, 1)}));
  // Leaves room for exactly one more record, so the first allocation succeeds and the second stops
  // the load.
  SetHeapLimit(HeapInUse() + sizeof(PatternRecord));
  try {
    LoadPatterns();
    // ADD_FAILURE lets the test go on, where FAIL would return and leave the heap limit set for
    // later tests.
    ADD_FAILURE() << "the second record found room";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.code, HeapExhausted);
  }
  SetHeapLimit(SIZE_MAX);
}

TEST_F(PatternFileTest, UnknownOrientationsAndCellCodesAreKeptAndWrittenBackUnchanged) {
  Bytes odd = FileRecord(20, 1);
  // Byte 0 is the orientation, so this is cells[42].
  odd[1 + 42] = 9;
  Bytes stranger = FileRecord(255, 200);
  WritePatternFile(Joined({odd, stranger}));
  LoadPatterns();
  ASSERT_EQ(ListRecords().size(), 2u);

  RecordFile file;
  ASSERT_EQ(CreateRecordFile(file, PatternFileName, PatternFileRecordBytes), 0);
  for (const PatternRecord* p : ListRecords()) WritePatternRecord(file, *p);
  CloseRecordFile(file);
  EXPECT_EQ(ReadPatternFile(), Joined({odd, stranger}));
}

TEST(PatternFileRecord, HoldsOrientationCellsColumnAfterColumnAndZeroLinks) {
  PatternRecord pattern = test::PresetPattern(19);
  pattern.Cell(2, 3) = CellWall;
  pattern.Cell(10, 10) = CellSolid;
  // Links to itself are not null, so the zero check below shows that they are not copied into the
  // file form.
  pattern.next = &pattern;
  pattern.prev = &pattern;
  const PatternFileRecord bytes = PatternToFileRecord(pattern);
  EXPECT_EQ(bytes[0], 19);
  // Cell(column, row) counts from 1 and lies at byte 1 + 10 * (column - 1) + (row - 1): Cell(2, 3)
  // is byte 13 and Cell(10, 10) is byte 100, the last before the links.
  EXPECT_EQ(bytes[1 + 10 * 1 + 2], CellWall);
  EXPECT_EQ(bytes[1 + 10 * 9 + 9], CellSolid);
  EXPECT_EQ(bytes[1 + 10 * 4 + 3], CellPiece);  // shape cell (row 1, column 2) is pattern cell (5, 4)
  for (std::size_t i = 101; i < PatternFileRecordBytes; ++i) EXPECT_EQ(bytes[i], 0) << i;

  PatternRecord back;
  back.next = &pattern;
  PatternFromFileRecord(bytes, back);
  EXPECT_EQ(back.orientation, 19);
  EXPECT_EQ(back.cells, pattern.cells);
  EXPECT_EQ(back.next, &pattern);  // reading leaves the links alone
}

// Runs without the fixture, so it has to release the block and clear the pointer itself.
TEST(CurrentPattern, StartsAsAnEmptyHeapBlock) {
  const std::size_t before = HeapInUse();
  StartCurrentPattern();
  ASSERT_NE(CurrentPattern, nullptr);
  EXPECT_EQ(CurrentPattern->orientation, 0);
  EXPECT_EQ(HeapInUse(), before + sizeof(PatternRecord));
  ReleasePatternRecord(CurrentPattern);
  CurrentPattern = nullptr;
}

}  // namespace
}  // namespace briko
