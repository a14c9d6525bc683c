#pragma once

// Reading a capture by its path, the way the system allows. Built per system: on POSIX a FIFO
// is opened without waiting and then given a bounded time to get a writer.

#include <string>

#include "decode/BoundedRead.h"
#include "decode/ReadLimits.h"

namespace vorn::decode {

CaptureRead readCaptureFile(const std::string& path, const ReadLimits& limits);

}  // namespace vorn::decode
