#pragma once

#include <optional>
#include <string>
#include <vector>

#include "download/OperatorWindow.h"
#include "download/Outcome.h"

namespace vorn::cli {

// The printer commands by name: init, cutter, change-mode, channel 0|25|49, read-start,
// read-stop, send LINE...
std::string commandUsage();

// Why the words name no command; nothing when they do.
std::optional<std::string> commandWordsProblem(const std::vector<std::string>& words);

// Sends the command the words name (checked before).
download::Outcome sendCommandWords(const download::OperatorWindow& window,
                                   const std::vector<std::string>& words);

// Sends the installed font that `name` names as `vorn fonts` lists it (exact, else ignoring
// case); a name that lists nothing is refused.
download::Outcome sendInstalledFont(const download::OperatorWindow& window, const std::string& name,
                                    const std::string& slot);

}  // namespace vorn::cli
