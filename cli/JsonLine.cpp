/*
 * Dumps the event compactly on one line, replacing invalid UTF-8 instead of throwing.
 */
#include "cli/JsonLine.h"

namespace vorn::cli {

std::string jsonLine(const nlohmann::json& event) {
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

}  // namespace vorn::cli
