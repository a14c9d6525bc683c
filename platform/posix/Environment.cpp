/*
 * Reads an environment variable; an empty value counts as unset and yields the fallback.
 */
#include "platform/posix/Environment.h"

#include <cstdlib>

namespace vorn::posix {

std::string environmentOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  return value;
}

}  // namespace vorn::posix
