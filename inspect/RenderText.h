#pragma once

// The frames for a person: one line per frame with its offset in decimal and hexadecimal, then a
// closing line with the verdict.

#include <string>
#include <vector>

#include "inspect/Frame.h"

namespace vorn::inspect {

std::string renderText(const std::vector<Frame>& frames);

}  // namespace vorn::inspect
