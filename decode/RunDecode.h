#pragma once

// `vorn inspect CAPTURE|-`: reads a capture, writes its frames, and gives the exit code.

#include <iosfwd>
#include <optional>
#include <string>

#include "decode/Expectation.h"
#include "decode/ReadLimits.h"

namespace vorn::decode {

inline constexpr int kDecodeComplete = 0;
inline constexpr int kDecodeIncomplete = 1;
inline constexpr int kDecodeUnreadable = 3;

struct InspectOptions {
  bool json = false;
  // The capture is meant to be a binary download: any bytes, taken whole.
  bool raw = false;
  ReadLimits limits;
  std::optional<Expectation> expect;
};

// `path` "-" reads standard input. Writes the text (or JSON) rendering to `out`; a capture that
// cannot be read is one line on `err`. Returns 0 when every frame is complete (with an
// expectation: when the capture is exactly the expected download), 1 when not, 3 when the
// capture or the expected file cannot be read.
int runDecode(const std::string& path, const InspectOptions& options, std::ostream& out,
              std::ostream& err);

// The same on an open stream; `name` names it in messages.
int runDecode(std::istream& in, const std::string& name, const InspectOptions& options,
              std::ostream& out, std::ostream& err);

}  // namespace vorn::decode
