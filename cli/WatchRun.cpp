#include "cli/WatchRun.h"

#include <chrono>

#include "cli/ExitCodes.h"
#include "cli/UnitPool.h"
#include "cli/WatchMemory.h"
#include "platform/NativePlatform.h"

namespace vorn::cli {
namespace {

using namespace std::chrono_literals;

// Live lines are drawn again this often while transfers run; idle, the watch wakes only for a
// listing now and then, in case the system let an arrival pass untold.
constexpr auto kWhileSending = 200ms;
constexpr auto kWhileIdle = 2s;

}  // namespace

int runWatch(const TransferOptions& options, const TransferJob& job) {
  const auto platform = platform::makeNativePlatform();
  std::unique_ptr<RecordFile> record;
  if (!openRecord(options.record, record)) return kFileProblem;
  platform->catchInterrupts();
  const auto arrivals = platform->watchUsbPrinters();
  UnitPool pool(options, job, record.get());
  WatchMemory memory;
  while (platform->interruptSignal() == 0) {
    for (const auto& printer : memory.newlyAttached(platform->usbPrinters().makers))
      pool.start(printer);
    for (const UnitState& ended : pool.tell())
      if (!ended.completed()) memory.failed(ended.printer.instance);
    arrivals->waitForChange(pool.busy() ? kWhileSending : kWhileIdle);
  }
  pool.finish();
  return pool.summarize();
}

}  // namespace vorn::cli
