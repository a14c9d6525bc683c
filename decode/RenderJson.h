#pragma once

// The frames for programs: one JSON document {"frames": [...], "complete": bool}.

#include <string>
#include <vector>

#include "decode/Frame.h"

namespace vorn::decode {

std::string renderJson(const std::vector<Frame>& frames);

}  // namespace vorn::decode
