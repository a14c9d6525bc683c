#pragma once

// The frames for programs: one JSON document {"frames": [...], "complete": bool}.

#include <string>
#include <vector>

#include "inspect/Frame.h"

namespace vorn::inspect {

std::string renderJson(const std::vector<Frame>& frames);

}  // namespace vorn::inspect
