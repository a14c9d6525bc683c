/*
 * Runs one transfer per USB printer, each on its own thread, and gathers their states on the
 * calling thread. A unit's thread runs the job, appends its record and then sets over; tell,
 * called by the owner, joins units that are over, draws or prints their lines and folds their
 * results into the completed count and the worst exit code. outMutex_ serializes output between
 * the unit threads and the telling thread. finish polls tell until every unit has been told;
 * summarize then reports the totals.
 */
#include "cli/UnitPool.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/JsonLine.h"
#include "cli/UnitRecord.h"
#include "cli/UnitRun.h"
#include "platform/NativePlatform.h"

namespace vorn::cli {
namespace {

// Json runs draw no lines; their events and summary go to standard output.
std::optional<UnitLines> linesFor(const TransferOptions& options) {
  if (options.json) return std::nullopt;
  if (options.quiet) return UnitLines(UnitLines::Mode::Quiet, std::cerr);
  return UnitLines(
      platform::standardErrorIsTerminal() ? UnitLines::Mode::Live : UnitLines::Mode::Plain,
      std::cerr);
}

}  // namespace

UnitPool::UnitPool(const TransferOptions& options, TransferJob job, RecordFile* record)
    : options_(options), job_(std::move(job)), record_(record), lines_(linesFor(options)) {}

UnitPool::~UnitPool() {
  // Joins any thread still running, so no unit outlives the pool it refers to.
  for (auto& unit : units_)
    if (unit->thread.joinable()) unit->thread.join();
}

void UnitPool::start(const platform::UsbPrinter& printer) {
  // Units are held by pointer, so the reference the thread captures stays valid as the vector
  // grows.
  auto& unit = *units_.emplace_back(std::make_unique<Unit>(printer));
  unit.thread = std::thread([this, &unit] { run(unit); });
}

// The record is written here, on the printer's own thread, the moment its transfer ends.
void UnitPool::run(Unit& unit) {
  std::function<void(const nlohmann::json&)> tellAll;
  // Only in Json mode do a unit's events leave it, tagged with its printer; otherwise tellAll
  // stays empty.
  if (options_.json)
    tellAll = [this, &unit](const nlohmann::json& event) { tellEvent(unit, event); };
  runUnit(options_, job_, unit.status, tellAll);
  if (record_ != nullptr &&
      !record_->append(unitRecord(unit.status.now(), job_, std::chrono::system_clock::now()))) {
    std::lock_guard lock(outMutex_);
    std::cerr << "vorn: the record of " << unit.status.now().printer.instance
              << " could not be written\n";
  }
  // Set last, after the record, so tell joins only a thread whose work is done.
  unit.over = true;
}

void UnitPool::tellEvent(const Unit& unit, const nlohmann::json& event) {
  nlohmann::json tagged = event;
  const UnitState state = unit.status.now();
  tagged["serial"] = state.printer.instance;
  tagged["device"] = state.printer.device;
  std::lock_guard lock(outMutex_);
  std::cout << jsonLine(tagged) << std::flush;
}

std::vector<UnitState> UnitPool::tell() {
  std::vector<UnitState> states;
  std::vector<UnitState> endedNow;
  for (auto& unit : units_) {
    // over is read before the state, so a unit seen as over has its final state in `states`.
    const bool over = unit->over;
    states.push_back(unit->status.now());
    if (!over || unit->told) continue;
    unit->thread.join();
    unit->told = true;
    endedNow.push_back(states.back());
  }
  std::lock_guard lock(outMutex_);
  if (lines_) lines_->draw(states);
  for (const UnitState& state : endedNow) {
    if (lines_) lines_->ended(state);
    if (state.completed()) ++completed_;
    // Exit codes combine by maximum: 0, 3 and 130 give 130.
    worstCode_ = std::max(worstCode_, state.exitCode);
  }
  return endedNow;
}

bool UnitPool::busy() const {
  return std::any_of(units_.begin(), units_.end(), [](const auto& unit) { return !unit->told; });
}

void UnitPool::finish() {
  using namespace std::chrono_literals;
  while (busy()) {
    tell();
    // Sleeps only while some unit remains untold, polling every 100 ms.
    if (busy()) std::this_thread::sleep_for(100ms);
  }
}

int UnitPool::summarize() {
  std::lock_guard lock(outMutex_);
  if (lines_) {
    lines_->summary(completed_, units_.size());
  } else {
    // Without lines the run is in Json mode, so the summary is one more event.
    std::cout << jsonLine({{"event", "summary"},
                           {"printers", units_.size()},
                           {"completed", completed_},
                           {"exit_code", worstCode_}})
              << std::flush;
  }
  return worstCode_;
}

}  // namespace vorn::cli
