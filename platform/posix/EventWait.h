#pragma once

#include <chrono>
#include <functional>

namespace vorn::posix {

// Waits up to `limit` for `fd` to turn readable, returning early (false) when the program is
// asked to stop; true when it is readable.
bool waitReadable(int fd, std::chrono::milliseconds limit);

// Printers arrive as a burst of events (a node, then its links and attributes): once `fd` turned
// readable, `drain` reads what it holds until nothing more comes for a short while, so that the
// caller lists the printers once they are whole.
void settle(int fd, const std::function<void()>& drain);

}  // namespace vorn::posix
