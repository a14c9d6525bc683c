#pragma once

// The frames for a person: one line per frame with its offset in decimal and hexadecimal, then a
// closing line with the verdict.

#include <string>
#include <vector>

#include "decode/Frame.h"

namespace vorn::decode {

std::string renderText(const std::vector<Frame>& frames);

}  // namespace vorn::decode
