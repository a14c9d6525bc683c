// The operator picks "COM3 115200" and presses "Initialize the Printer"; the command comes out of
// the serial line that COM3 stands for.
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
#include "tests/support/ScopedEnv.h"
#include "tests/support/StreamAssertion.h"

namespace {

using namespace std::chrono_literals;
using vorn::test::Bytes;

// COM3 is mapped to the slave end of a pseudo-terminal, so whatever the form sends on COM3 can be
// read back from the master end.
TEST(InitializePrinter, ButtonSendsTheCommandOverTheSerialLine) {
  vorn::test::Pty pty;
  ASSERT_TRUE(pty.opened());
  vorn::test::ScopedEnv com3("VORN_COM3", pty.slavePath());
  vorn::posix::PosixPlatform platform;
  vorn::download::Session session;
  TForm1 form(platform, session, {});
  std::vector<std::string> messages;
  form.messageSink = [&](std::string_view text) { messages.emplace_back(text); };
  form.ComboBox1->setCurrentIndex(form.ComboBox1->findText("COM3 115200"));
  // If findText missed, it would give -1 and setCurrentIndex(-1) would clear the choice, so the
  // click would not go to serial port 3.
  ASSERT_TRUE(form.portChoice() == vorn::platform::PortId::serial(3));

  form.Button14->click();

  // An empty message list means the command went out without any error being shown.
  EXPECT_EQ(messages, std::vector<std::string>());
  // Exactly four bytes must arrive within two seconds, and nothing more within the next 200 ms.
  EXPECT_STREAM_EQ((Bytes{'^', 'Z', '\r', '\n'}), pty.read(4, 2000ms));
  EXPECT_STREAM_EQ(Bytes(), pty.read(1, 200ms));
}

}  // namespace
