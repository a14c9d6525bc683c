#pragma once

#include "cli/TransferRun.h"

namespace vorn::cli {

// `vorn watch`: waits for USB printers of the maker to be plugged in and runs the job on each new
// one (WatchMemory.h), several at once, until SIGINT, SIGTERM or SIGHUP; transfers under way then
// stop with their counts, recorded. Returns 0 when every printer it sent to completed, else the
// exit code of the worst outcome.
int runWatch(const TransferOptions& options, const TransferJob& job);

}  // namespace vorn::cli
