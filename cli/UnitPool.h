#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cli/RecordFile.h"
#include "cli/TransferRun.h"
#include "cli/UnitLines.h"
#include "cli/UnitStatus.h"

namespace vorn::cli {

// The transfers to many printers, one thread each, and what is told of them: each printer's line
// (or with --json its events, tagged with its serial number and device, on standard output), its
// record when it ends, and the summary. A printer that fails leaves the others alone.
class UnitPool {
 public:
  // `record` may be null; it must outlive the pool.
  UnitPool(const TransferOptions& options, TransferJob job, RecordFile* record);
  // Waits for every transfer still under way.
  ~UnitPool();
  UnitPool(const UnitPool&) = delete;
  UnitPool& operator=(const UnitPool&) = delete;

  void start(const platform::UsbPrinter& printer);
  // Draws the live lines again and tells each printer that ended since the last call, which it
  // returns.
  std::vector<UnitState> tell();
  bool busy() const;
  // Until every transfer ended, telling as they go.
  void finish();
  // The summary; the exit code of the worst outcome, 0 when every printer completed.
  int summarize();

 private:
  struct Unit {
    explicit Unit(const platform::UsbPrinter& printer) : status(printer) {}
    UnitStatus status;
    std::thread thread;
    std::atomic<bool> over{false};
    bool told = false;
  };

  void run(Unit& unit);
  void tellEvent(const Unit& unit, const nlohmann::json& event);

  const TransferOptions& options_;
  TransferJob job_;
  RecordFile* record_;
  std::optional<UnitLines> lines_;  // none with --json
  std::mutex outMutex_;             // standard output and error, shared by the threads
  std::vector<std::unique_ptr<Unit>> units_;
  std::size_t completed_ = 0;
  int worstCode_ = 0;
};

}  // namespace vorn::cli
