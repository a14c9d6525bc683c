#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "download/FontCodeTableDownload.h"
#include "download/TrueTypeFontDownload.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;

// A name the header cannot carry (a control character would end or break it, a comma would start
// its next field) is refused by both slotted downloads before the port is opened.
TEST_F(DownloadTest, NameThatWouldBreakTheHeaderIsRefusedBeforeThePortOpens) {
  struct Unfit {
    char character;
    std::string shown;  // in the name as the message quotes it
    std::string holds;
  };
  const std::vector<Unfit> unfits = {
      {'\r', "\\x0D", "a control character (0x0D)"},
      {'\n', "\\x0A", "a control character (0x0A)"},
      {'\t', "\\x09", "a control character (0x09)"},
      {'\x7F', "\\x7F", "a control character (0x7F)"},
      {',', ",", "a comma"},
  };
  struct Operation {
    std::string what;
    std::function<void(const std::string& name)> send;  // sends something called `name`
  };
  const std::vector<Operation> operations = {
      {"code table",
       [this](const std::string& name) {
         window.chosenFile = writeFile(name + ".bin", randomImage(10));
         downloadFontCodeTable(window, "TA");
       }},
      {"font",
       [this](const std::string& name) {
         const std::string path = writeFile("font.ttf", randomImage(10));
         downloadTrueTypeFont(window, "TA", {name, "font.ttf", path});
       }},
  };
  for (const Operation& operation : operations) {
    for (const Unfit& unfit : unfits) {
      SCOPED_TRACE(operation.what + " " + unfit.holds);
      window.messages.clear();
      const std::size_t opens = sim.opens().size();
      operation.send(std::string("a") + unfit.character + "b");
      EXPECT_EQ(window.messages,
                std::vector<std::string>{"The name \"a" + unfit.shown +
                                         "b\" cannot go into the printer's header: it holds " +
                                         unfit.holds + "."});
      EXPECT_EQ(sim.opens().size(), opens);
      EXPECT_TRUE(sim.writes().empty());
    }
  }
}

}  // namespace
}  // namespace vorn::download
