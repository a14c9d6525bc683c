#pragma once

#include "cli/TransferRun.h"

namespace vorn::cli {

// --all-usb: the job on every USB printer of the maker attached now, all at once, each with its
// own outcome; returns 0 when every one completed, else the exit code of the worst outcome.
int runOnEveryUsbPrinter(const TransferOptions& options, const TransferJob& job);

}  // namespace vorn::cli
