#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "download/StatusText.h"
#include "download/TransferGuard.h"
#include "download/TrueTypeFontDownload.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;

// Its file is written where the dialog lists it.
const FontChoice kSampleSans{"Sample Sans (TrueType)", "samples.ttf", ""};

class FontDownloadTest : public DownloadTest {
 protected:
  // The operator picks `font`, whose file holds `body`; the dialog's strings are still set, as OK
  // leaves them.
  // The dialog lists the font's file in the font folder.
  Bytes pick(FontChoice font, const Bytes& body) {
    font.path = writeFile(font.file, body);
    window.chosenFont = font;
    window.onChooseFont = [this, font] { session.setSelectedFont(font); };
    return body;
  }

  // Where pick wrote the font's file.
  std::string fontPath(const std::string& file) { return filePath(file); }
};

TEST_F(FontDownloadTest, WorkedExampleSlotTCSampleSansOf700Bytes) {
  const Bytes body = pick(kSampleSans, randomImage(700));
  std::vector<std::int64_t> writeTimes;
  std::vector<int> pumpsAtWrites;
  sim.onWrite = [&](const sim::WriteCall& call) {
    writeTimes.push_back(call.atMs);
    pumpsAtWrites.push_back(window.messagePumps);
  };

  downloadTrueTypeFont(window, "TC");

  EXPECT_EQ(window.fontDialogs, 1);
  EXPECT_EQ(sim.device(kLpt1).received, slotStream("TTF", 'C', "Sample Sans (TrueType)", body));
  const std::string header = "\r\n~H,TTF,CSample Sans (TrueType),700\r";
  EXPECT_EQ(writeSizes(), runs({{header.size(), 1}, {1, 512}, {188, 1}}));
  EXPECT_EQ(writeTimes.front(), 50);  // the header follows a 50 ms pause
  std::vector<std::string> counts{"513 Bytes"};
  for (int sent = 514; sent <= 700; ++sent) counts.push_back(std::to_string(sent) + " Bytes");
  counts.push_back("700 Bytes");  // the gauge holds at its maximum after the last byte
  EXPECT_EQ(window.statusTexts, counts);
  EXPECT_EQ(session.StatusText, "700 Bytes");
  // The window handles its messages after every write of the body, single bytes included.
  for (std::size_t write = header.size() + 1; write < pumpsAtWrites.size(); ++write)
    EXPECT_EQ(pumpsAtWrites[write] - pumpsAtWrites[write - 1], 2) << "write " << write;
  EXPECT_EQ(window.progressView.range.maxValue(), 700);
  EXPECT_FALSE(window.progressView.visible);
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(session.SelectedFontName, "");
  EXPECT_EQ(session.SelectedFontFile, "");
}

// Whole packets of 512 in one write each, the rest one byte per write.
TEST_F(FontDownloadTest, SizesGoInPacketsOf512ThenByteByByte) {
  struct Case {
    std::size_t size;
    std::vector<std::string> statusTexts;  // the first and the last
  };
  const std::vector<Case> cases = {
      {0, {"0 Bytes", "0 Bytes"}},       {1, {"1 Bytes", "1 Bytes"}},
      {511, {"2 Bytes", "511 Bytes"}},   {512, {"512 Bytes", "512 Bytes"}},
      {513, {"513 Bytes", "513 Bytes"}}, {1024, {"513 Bytes", "1024 Bytes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    sim.addDevice(kLpt1);
    window.statusTexts.clear();
    const Bytes body = pick({"S (TrueType)", "s.ttf", ""}, randomImage(c.size));
    const std::size_t before = sim.writes().size();

    downloadTrueTypeFont(window, "TA");

    EXPECT_EQ(sim.device(kLpt1).received, slotStream("TTF", 'A', "S (TrueType)", body));
    const std::size_t header = 24 + std::to_string(c.size).size();
    std::vector<std::size_t> sizes = writeSizes();
    sizes.erase(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(before));
    std::vector<std::pair<std::size_t, std::size_t>> expected{{header, 1}};
    for (const auto& run : packetRuns(c.size, 512)) expected.push_back(run);
    EXPECT_EQ(sizes, runs(expected));
    ASSERT_FALSE(window.statusTexts.empty());
    EXPECT_EQ(window.statusTexts.front(), c.statusTexts.front());
    EXPECT_EQ(window.statusTexts.back(), c.statusTexts.back());
    EXPECT_TRUE(window.messages.empty());
  }
}

// The slot comes from the box's text: an item in any case; any other text is refused before the
// dialog shows.
TEST_F(FontDownloadTest, SlotLetterOrRefusal) {
  struct Case {
    std::string slotText;
    char letter;  // 0: refused
  };
  const std::vector<Case> cases = {{"TA", 'A'}, {"TZ", 'Z'}, {"tc", 'C'}, {"", 0},
                                   {"T", 0},    {"TAA", 0},  {"T@", 0},   {"XC", 0}};
  const Bytes body = pick(kSampleSans, randomImage(10));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slotText);
    sim.addDevice(kLpt1);
    window.messages.clear();
    window.fontDialogs = 0;
    const std::size_t opens = sim.opens().size();

    downloadTrueTypeFont(window, c.slotText);

    if (c.letter != 0) {
      EXPECT_EQ(sim.device(kLpt1).received,
                slotStream("TTF", c.letter, "Sample Sans (TrueType)", body));
      EXPECT_TRUE(window.messages.empty());
      continue;
    }
    EXPECT_EQ(window.messages, std::vector<std::string>{"Font  Number \"" + c.slotText +
                                                        "\" is not one of the slots TA to TZ; "
                                                        "nothing was sent."});
    EXPECT_EQ(window.fontDialogs, 0);
    EXPECT_EQ(sim.opens().size(), opens);
  }
}

// Cancel, closing the dialog, OK on an empty list, another window: nothing opened, sent or said.
TEST_F(FontDownloadTest, NoChoiceDoesNothing) {
  window.onChooseFont = [this] { session.setSelectedFont({"Sample Sans (TrueType)", "", ""}); };
  downloadTrueTypeFont(window, "TA");
  EXPECT_EQ(window.fontDialogs, 1);
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_TRUE(window.messages.empty());
  EXPECT_TRUE(window.closeCommandChanges.empty());
  EXPECT_EQ(session.SelectedFontName, "");
}

// Every way the font does not go out whole, before or after the port opened.
TEST_F(FontDownloadTest, FailuresAreToldAndLeaveNothingOpenOrChosen) {
  const std::string longestName(56, 'n');  // with a 3-digit size: a header of 71 characters
  struct Case {
    std::string name;
    FontChoice font;
    std::function<void()> arrange;
    std::vector<std::string> messages;
    std::vector<std::string> causes;        // the second line of a failure's box
    std::size_t opens;                      // attempts to open the port
    std::vector<bool> closeCommandChanges;  // off while the port was open
  };
  const std::vector<Case> cases = {
      {"port unavailable",
       kSampleSans,
       [&] { sim.device(kLpt1).script.openError = platform::IoError::NotFound; },
       {"Open port failed"},
       {"device not found: LPT1 is LPT1"},
       1,
       {}},
      {"font file removed after the list was built",
       kSampleSans,
       [&] { std::filesystem::remove(fontPath(kSampleSans.file)); },
       {"Cannot open file " + fontPath(kSampleSans.file)},
       {"no such file"},
       1,
       {false, true}},
      {"name too long for the header",
       {longestName + "n", "long.ttf", ""},
       [] {},
       {"The name \"" + longestName +
        "n\" is too long for the printer's header (at most 71 characters in all); nothing was "
        "sent."},
       {},
       0,
       {}},
      {"file of 2 GiB",
       kSampleSans,
       [&] { std::filesystem::resize_file(fontPath(kSampleSans.file), std::uintmax_t{1} << 31); },
       {"The file " + fontPath(kSampleSans.file) +
        " is too large: files of 2 GiB or more cannot be sent."},
       {},
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim.addDevice(kLpt1);
    window.messages.clear();
    window.failureCauses.clear();
    window.closeCommandChanges.clear();
    const std::size_t opens = sim.opens().size();
    pick(c.font, randomImage(700));
    c.arrange();

    downloadTrueTypeFont(window, "TA");

    EXPECT_EQ(window.messages, c.messages);
    EXPECT_EQ(window.failureCauses, c.causes);
    EXPECT_TRUE(sim.writes().empty());
    EXPECT_EQ(sim.opens().size() - opens, c.opens);
    EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
    EXPECT_EQ(window.closeCommandChanges, c.closeCommandChanges);
    EXPECT_FALSE(window.progressView.visible);
    EXPECT_EQ(session.SelectedFontName, "");
    EXPECT_EQ(session.SelectedFontFile, "");
  }
  // The longest name that fits goes out.
  const Bytes body = pick({longestName, "long.ttf", ""}, randomImage(700));
  downloadTrueTypeFont(window, "TA");
  EXPECT_EQ(sim.device(kLpt1).received, slotStream("TTF", 'A', longestName, body));
}

// A dialog whose list could not be read reports that itself and answers nothing: the operation
// ends before anything is opened, and a choice left from before is gone.
TEST_F(FontDownloadTest, AnUnreadableFontListEndsTheOperation) {
  window.onChooseFont = [this] {
    session.setSelectedFont({"Old (TrueType)", "old.ttf", "/fonts/old.ttf"});
  };
  EXPECT_EQ(downloadTrueTypeFont(window, "TA"), Outcome::NothingChosen);
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_EQ(session.SelectedFontName, "");
}

// While another transfer holds the printer, the dialog does not even show.
TEST_F(FontDownloadTest, NothingWhileATransferRuns) {
  pick(kSampleSans, randomImage(10));
  const TransferGuard running(session.transferRunning);
  downloadTrueTypeFont(window, "TA");
  EXPECT_EQ(window.fontDialogs, 0);
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_TRUE(window.messages.empty());
}

}  // namespace
}  // namespace vorn::download
