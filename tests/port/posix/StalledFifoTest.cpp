#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "platform/sim/ScriptedQuestions.h"
#include "port/PortState.h"
#include "port/PrinterPort.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace vorn::port {
namespace {

using namespace std::chrono_literals;
using vorn::test::ScopedEnv;
using vorn::test::TempDir;

// LPT1 on a FIFO whose reader takes a little and then stops, as an offline printer does: the
// write does not block for ever; after one wait cycle the operator is asked, and No ends it with
// what went.
TEST(StalledFifo, ParallelWriteAsksAfterOneWaitCycle) {
  PortState state;
  TempDir folder;
  const std::string fifo = folder / "lpt1.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ScopedEnv lpt1("VORN_LPT1", fifo);

  posix::PosixPlatform platform;
  sim::ScriptedQuestions questions([&platform] { return platform.clockMs(); });
  PrinterPort port(platform, questions, state);
  port.setWriteTimeout(100ms);  // a wait cycle of 200 ms instead of 20 s
  ASSERT_TRUE(port.Open(platform::PortId::parallel()));
  const std::vector<std::uint8_t> first(10, 0x41);
  ASSERT_EQ(port.Send(first), 10);  // a completed write: later stalls ask

  const std::vector<std::uint8_t> image(1 << 20, 0x42);  // far more than the FIFO holds
  const std::int64_t start = platform.clockMs();
  const std::int32_t sent = port.Send(image);
  const std::int64_t took = platform.clockMs() - start;

  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].caption, "IO Error (ERROR_IO_PENDING)");
  EXPECT_GE(questions.asked()[0].atMs - start, 200);
  EXPECT_LT(took, 2000);
  EXPECT_GT(sent, 0);
  EXPECT_LT(sent, static_cast<std::int32_t>(image.size()));
  EXPECT_EQ(port.lastError(), platform::IoError::Stalled);
  EXPECT_EQ(port.Write(first.data(), 10), 0);  // the success flag, while the reader stays away
  ::close(reader);
}

}  // namespace
}  // namespace vorn::port
