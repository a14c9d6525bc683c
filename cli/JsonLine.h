#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vorn::cli {

// One JSON object on a line of its own. File names and paths come as the system gives them, not
// always as UTF-8: a byte that is no UTF-8 shows as U+FFFD rather than ending the program.
std::string jsonLine(const nlohmann::json& event);

}  // namespace vorn::cli
