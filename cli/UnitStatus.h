#pragma once

#include <cstdint>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/UsbPrinterList.h"

namespace vorn::cli {

// Where one printer's transfer stands, as its events tell it.
struct UnitState {
  platform::UsbPrinter printer;
  std::int64_t sent = 0;
  std::int64_t total = 0;
  bool waiting = false;  // the printer has taken nothing for a while
  bool ended = false;
  // Once ended: as the last event names it ("completed", "stopped", "port failed" ...).
  std::string outcome;
  int exitCode = 0;
  std::int64_t bytes = 0;  // of the file, that the printer took
  std::optional<std::string> crc;
  std::string cause;  // why it did not complete

  bool completed() const { return ended && exitCode == 0; }
};

// One printer of many: its transfer's thread tells the events, the thread that draws the lines
// reads a copy.
class UnitStatus {
 public:
  explicit UnitStatus(platform::UsbPrinter printer) { state_.printer = std::move(printer); }

  // A reporter's event (Reporter.h): progress, waiting, waited, done or failed.
  void tell(const nlohmann::json& event);
  UnitState now() const;

 private:
  mutable std::mutex mutex_;
  UnitState state_;
};

}  // namespace vorn::cli
