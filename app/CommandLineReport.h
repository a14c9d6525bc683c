#pragma once

#include <string>
#include <string_view>

namespace vorn::app {

// A message box's text and cause as one line for standard error: "vorn-download: <text>
// (<cause>)", line breaks inside turned into spaces, so that a script reads one line per failure.
std::string failureLine(std::string_view text, std::string_view cause);

// False on Qt's offscreen and minimal platforms, where nobody can see or answer a message box.
bool boxesCanBeSeen();

}  // namespace vorn::app
