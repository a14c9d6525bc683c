/*
 * Tests downloadFontCodeTable, which sends a font code table file to a slot, TA to TZ, named by a
 * text. The expected stream comes from slotStream, built from the section name, the slot letter,
 * the table name taken from the file name, and the table bytes. The tests check that the header
 * goes in one write after a 50 ms pause. Each full 1024-byte packet goes in one write and the
 * remainder byte by byte. Other tests cover the slot and name rules, the header length limit and
 * the failure paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/FontCodeTableDownload.h"
#include "download/StatusText.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;

TEST_F(DownloadTest, TableWorkedExampleSlotTBCodes1Of2500Bytes) {
  const Bytes table = randomImage(2500);
  window.chosenFile = writeFile("codes1.bin", table);
  std::vector<std::int64_t> writeTimes;
  sim.onWrite = [&](const sim::WriteCall& call) { writeTimes.push_back(call.atMs); };

  downloadFontCodeTable(window, "TB");

  EXPECT_EQ(window.dialogFilter, "*.bin (Font Code Table)|*.bin|*.* |*.*");
  EXPECT_EQ(window.dialogFolder, "/opt/vorn/");
  EXPECT_EQ(sim.device(kLpt1).received, slotStream("TTF_TABLE", 'B', "codes1", table));
  // 2 + 3 + 10 + 8 + 4 + 1 = 28 bytes, sent in one write.
  const std::size_t header = std::string("\r\n~H,TTF_TABLE,Bcodes1,2500\r").size();
  // 2500 = 2 × 1024 + 452: two packets in one write each, then the remaining 452 bytes one per
  // write.
  EXPECT_EQ(writeSizes(), runs({{header, 1}, {2, 1024}, {452, 1}}));
  EXPECT_EQ(writeTimes.front(), 50);  // the header follows a 50 ms pause
  // The first status follows the first packet and reads one past its 1024 bytes.
  EXPECT_EQ(window.statusTexts.front(), "1025 Bytes");
  EXPECT_EQ(window.statusBar(), "2500 Bytes");
  EXPECT_EQ(session.StatusText, "2500 Bytes");
  EXPECT_EQ(window.progressView.range.maxValue(), 2500);
  EXPECT_FALSE(window.progressView.visible);
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  EXPECT_TRUE(window.messages.empty());
}

// The slot comes from the box's text: an item in any case, or nothing is sent.
struct SlotCase {
  std::string slotText;
  // The expected slot letter for slotText.
  char letter;  // 0: refused
};

class TableSlots : public DownloadTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(TableSlots, LetterOrRefusal) {
  const SlotCase& c = GetParam();
  const Bytes table = randomImage(10);
  window.chosenFile = writeFile("t.bin", table);

  downloadFontCodeTable(window, c.slotText);

  // A refused slot is rejected before the dialog and before the port.
  if (c.letter != 0) {
    EXPECT_EQ(sim.device(kLpt1).received, slotStream("TTF_TABLE", c.letter, "t", table));
    EXPECT_TRUE(window.messages.empty());
    return;
  }
  EXPECT_EQ(window.messages, std::vector<std::string>{"Table Number \"" + c.slotText +
                                                      "\" is not one of the slots TA to TZ; "
                                                      "nothing was sent."});
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_EQ(window.dialogs, 0);
}

// "T[" covers the character just after 'Z'; "tc" shows that lower case is accepted.
INSTANTIATE_TEST_SUITE_P(Table, TableSlots,
                         ::testing::Values(SlotCase{"TA", 'A'}, SlotCase{"TZ", 'Z'},
                                           SlotCase{"tc", 'C'}, SlotCase{"", 0}, SlotCase{"T", 0},
                                           SlotCase{"TAA", 0}, SlotCase{"T[", 0},
                                           SlotCase{"XC", 0}));

TEST_F(DownloadTest, TableNamesAreTheFileNameWithoutItsLastExtension) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/x/codes1.bin", "codes1"},
      {"/x/my.table.bin", "my.table"},
      {"/x/.bin", ""},
      {"/x.d/plain", "plain"},
      {"plain.", "plain"},
      {"/x/ä b.bin", "ä b"},
  };
  // Only the last extension goes: a dot in a folder name is kept, a trailing dot is dropped, and
  // ".bin" alone leaves an empty name.
  for (const auto& [path, name] : cases) EXPECT_EQ(tableName(path), name) << path;
}

TEST_F(DownloadTest, TableSizesGoInPacketsOf1024) {
  for (const std::size_t size : {0u, 1u, 1023u, 1024u, 1025u, 3072u}) {
    SCOPED_TRACE(size);
    // LPT1 is added again for each size, so received holds only this iteration's stream.
    sim.addDevice(kLpt1);
    const Bytes table = randomImage(size);
    // ".bin" gives an empty table name, so the header is 18 characters plus the size's digits, 19
    // for size 0.
    window.chosenFile = writeFile(".bin", table);
    const std::size_t before = sim.writes().size();

    downloadFontCodeTable(window, "TA");

    EXPECT_EQ(sim.device(kLpt1).received, slotStream("TTF_TABLE", 'A', "", table));
    const std::size_t header = 18 + std::to_string(size).size();
    std::vector<std::size_t> sizes = writeSizes();
    // The write log keeps growing across iterations, so the earlier writes are dropped first.
    sizes.erase(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(before));
    std::vector<std::pair<std::size_t, std::size_t>> expected{{header, 1}};
    for (const auto& run : packetRuns(size, 1024)) expected.push_back(run);
    EXPECT_EQ(sizes, runs(expected));
  }
}

// A header the printer's 72-byte buffer cannot hold is refused before anything is opened.
TEST_F(DownloadTest, TableHeaderLongerThan71CharactersIsRefused) {
  const Bytes table = randomImage(100);  // 3 digits: the header is 21 characters plus the name
  const std::string longest(50, 'n');
  window.chosenFile = writeFile(longest + ".bin", table);
  downloadFontCodeTable(window, "TA");
  // 21 + 50 = 71 characters fit.
  EXPECT_EQ(sim.device(kLpt1).received, slotStream("TTF_TABLE", 'A', longest, table));

  // One more character makes 72, which is refused with "too long" before any port opens.
  window.chosenFile = writeFile(longest + "n.bin", table);
  const std::size_t opens = sim.opens().size();
  downloadFontCodeTable(window, "TA");
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_NE(window.messages[0].find("too long"), std::string::npos);
  EXPECT_EQ(sim.opens().size(), opens);
}

TEST_F(DownloadTest, TablePortUnavailableOrFileUnreadable) {
  window.chosenFile = missingFile();
  downloadFontCodeTable(window, "TA");
  EXPECT_EQ(window.messages, std::vector<std::string>{"Cannot open file " + missingFile()});
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));

  window.messages.clear();
  window.chosenFile = writeFile("t.bin", randomImage(10));
  // The file is readable now, so the port failure is the only thing left to report.
  sim.device(kLpt1).script.openError = platform::IoError::NotFound;
  downloadFontCodeTable(window, "TA");
  EXPECT_EQ(window.messages, std::vector<std::string>{"Open port failed"});
  EXPECT_TRUE(sim.writes().empty());
}

}  // namespace
}  // namespace vorn::download
