#pragma once

// The frames for programs: one JSON document {"frames": [...], "complete": bool}, with
// "expected": {"kind", "file", "matches", "mismatch"} when the capture was held against a file.

#include <optional>
#include <string>
#include <vector>

#include "decode/Expectation.h"
#include "decode/Frame.h"

namespace vorn::decode {

std::string renderJson(const std::vector<Frame>& frames,
                       const std::optional<ExpectVerdict>& verdict = std::nullopt);

}  // namespace vorn::decode
