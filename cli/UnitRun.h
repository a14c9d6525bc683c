#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "cli/TransferRun.h"
#include "cli/UnitStatus.h"

namespace vorn::cli {

// Runs the job on the printer of `status` as one of many, on the calling thread: its own platform,
// session, port (and so its own lock on the device) and window. Nobody is asked anything: the
// stall question gets the --on-stall answer. Every event goes to `status`, and to `alsoTell` when
// it is set. Returns the exit code.
int runUnit(const TransferOptions& options, const TransferJob& job, UnitStatus& status,
            const std::function<void(const nlohmann::json&)>& alsoTell);

}  // namespace vorn::cli
