/*
 * Runs one transfer job on every attached USB printer of the maker at once through a UnitPool. The
 * record file is opened first, then the printers are found, interrupts are caught, a unit is
 * started for each printer, and the pool is finished before its outcomes become the exit code.
 */
#include "cli/AllUsbRun.h"

#include <iostream>

#include "cli/ExitCodes.h"
#include "cli/UnitPool.h"
#include "platform/NativePlatform.h"

namespace vorn::cli {

// When no record was asked for, this succeeds with `record` left null; a failed open reports its
// reason on stderr and returns false.
bool openRecord(const TransferOptions& options, std::unique_ptr<RecordFile>& record) {
  if (!options.record) return true;
  std::string why;
  record = RecordFile::open(*options.record, why);
  if (record) return true;
  std::cerr << "vorn: the record file " << *options.record << " cannot be opened (" << why << ")\n";
  return false;
}

int runOnEveryUsbPrinter(const TransferOptions& options, const TransferJob& job) {
  const auto platform = platform::makeNativePlatform();
  std::unique_ptr<RecordFile> record;
  if (!openRecord(options.record, record)) return kFileProblem;
  const auto printers = platform->usbPrinters().makers;
  if (printers.empty()) {
    std::cerr << "vorn: no USB printer of the maker is attached\n";
    return kPortProblem;
  }
  platform->catchInterrupts();
  UnitPool pool(options, job, record.get());
  for (const auto& printer : printers) pool.start(printer);
  // The outcomes are summarized into the exit code only after finish().
  pool.finish();
  return pool.summarize();
}

}  // namespace vorn::cli
