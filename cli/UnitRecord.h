#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "cli/TransferRun.h"
#include "cli/UnitStatus.h"

namespace vorn::cli {

// The record of one printer's transfer (--record): when it ended (UTC), the printer's serial
// number and device, the operation, the file with its size and, where the operation has one, its
// CRC-16, the bytes of the file the printer took, the outcome with its exit code, and why it did
// not complete.
nlohmann::json unitRecord(const UnitState& unit, const TransferJob& job,
                          std::chrono::system_clock::time_point endedAt);

// "2024-05-01T10:20:30.123Z"
std::string utcTimeText(std::chrono::system_clock::time_point time);

}  // namespace vorn::cli
