/*
 * Folds one printer's reporter events into a UnitState under a mutex, so the transfer thread can
 * write it while the drawing thread takes copies through now().
 */
#include "cli/UnitStatus.h"

#include <nlohmann/json.hpp>

namespace vorn::cli {

void UnitStatus::tell(const nlohmann::json& event) {
  // The name is read before locking; an event without a name, or with an unknown one, changes
  // nothing.
  const std::string name = event.value("event", "");
  std::lock_guard lock(mutex_);
  if (name == "progress" || name == "waiting") {
    state_.sent = event.value("sent", std::int64_t{0});
    state_.total = event.value("total", std::int64_t{0});
    state_.waiting = name == "waiting";
  } else if (name == "waited") {
    state_.waiting = false;
  } else if (name == "done" || name == "failed") {
    state_.ended = true;
    state_.outcome = event.value("outcome", "");
    state_.exitCode = event.value("exit_code", 0);
    // A final event without "bytes" falls back to the last progress count.
    state_.bytes = event.value("bytes", state_.sent);
    if (event.contains("crc")) state_.crc = event["crc"].get<std::string>();
    state_.cause = event.value("cause", "");
  }
}

UnitState UnitStatus::now() const {
  std::lock_guard lock(mutex_);
  return state_;
}

}  // namespace vorn::cli
