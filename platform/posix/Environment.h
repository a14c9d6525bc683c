#pragma once

#include <string>

namespace vorn::posix {

// The value of environment variable `name`, or `fallback` when it is unset or empty.
std::string environmentOr(const char* name, const std::string& fallback);

}  // namespace vorn::posix
