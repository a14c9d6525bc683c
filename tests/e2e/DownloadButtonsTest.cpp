// The operator presses "Download DL Firmware", "Download Binary File" or "Download Font Code
// Table" on the real window and backend; the printer gets exactly the operation's stream, on
// LPT1 mapped to a capture file and on COM3 mapped to a pseudo-terminal.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <chrono>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "download/Session.h"
#include "platform/posix/PosixPlatform.h"
#include "tests/support/Pty.h"
#include "tests/support/ReaderThread.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/StreamAssertion.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WireStreams.h"

namespace {

using namespace std::chrono_literals;
using vorn::test::Bytes;

struct ButtonCase {
  const char* name;
  const char* button;
  const char* fileName;
  Bytes file;
  Bytes stream;
  std::vector<std::string> messages;
  const char* port;
};

std::vector<ButtonCase> buttonCases() {
  const Bytes firmware = vorn::test::randomImage(1000, 1);
  const Bytes binary = vorn::test::randomImage(3000, 2);
  const Bytes table = vorn::test::randomImage(2500, 3);
  const Bytes dlStream = vorn::test::dlModeStream(firmware);
  const Bytes tableStream = vorn::test::slotStream("TTF_TABLE", 'B', "codes1", table);
  std::vector<ButtonCase> cases;
  for (const char* port : {"LPT1", "COM3 115200"}) {
    cases.push_back({"DlFirmware", "Button2", "dl.bin", firmware, dlStream, {}, port});
    cases.push_back({"BinaryFile", "Button9", "data.bin", binary, binary, {"ok"}, port});
    cases.push_back({"CodeTableTB", "Button4", "codes1.bin", table, tableStream, {}, port});
  }
  return cases;
}

void PrintTo(const ButtonCase& c, std::ostream* out) {
  *out << c.name << " on " << c.port;
}

std::string caseName(const testing::TestParamInfo<ButtonCase>& info) {
  const std::string port = std::string(info.param.port).starts_with("COM") ? "Com3" : "Lpt1";
  return std::string(info.param.name) + "On" + port;
}

class DownloadButtons : public testing::TestWithParam<ButtonCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.opened());
    // The device must exist, as a printer would; downloads are appended to what it holds.
    vorn::test::writeFile(capturePath, "earlier|");
  }

  vorn::test::TempDir folder;
  std::string capturePath = folder / "lpt1.capture";
  vorn::test::ScopedEnv lpt1{"VORN_LPT1", capturePath};
  vorn::test::Pty pty;
  vorn::test::ScopedEnv com3{"VORN_COM3", pty.slavePath()};
};

TEST_P(DownloadButtons, PrinterReceivesTheStream) {
  const ButtonCase& c = GetParam();
  const std::string path = folder / c.fileName;
  vorn::test::writeBytes(path, c.file);

  vorn::posix::PosixPlatform platform;
  vorn::download::Session session;
  TForm1 form(platform, session, {});
  std::vector<std::string> shown;
  form.messageSink = [&](std::string_view text) { shown.emplace_back(text); };
  form.fileChooser = [&](std::string_view, std::string_view) {
    return std::optional<std::string>(path);
  };
  form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(c.port));
  form.cbDownloadTable->setCurrentIndex(form.cbDownloadTable->findText("TB"));

  const bool serial = std::string(c.port).starts_with("COM");
  vorn::test::ReaderThread serialLine(pty.master());
  form.findChild<QPushButton*>(c.button)->click();

  EXPECT_EQ(shown, c.messages);
  serial ? serialLine.awaitBytes(c.stream.size(), 2000ms) : serialLine.awaitBytes(1, 100ms);
  // Anything past the stream would still be on its way; give it a moment to show.
  const Bytes overTheLine = serialLine.awaitQuiet(50ms);
  EXPECT_STREAM_EQ(serial ? c.stream : Bytes(), overTheLine);
  Bytes captured = {'e', 'a', 'r', 'l', 'i', 'e', 'r', '|'};
  if (!serial) vorn::test::append(captured, c.stream);
  EXPECT_STREAM_EQ(captured, vorn::test::fileBytes(capturePath));
}

INSTANTIATE_TEST_SUITE_P(LptAndCom, DownloadButtons, testing::ValuesIn(buttonCases()), caseName);

}  // namespace
