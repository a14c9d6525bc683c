#pragma once

// `vorn inspect CAPTURE|-`: reads a capture, writes its frames, and gives the exit code.

#include <iosfwd>
#include <string>

namespace vorn::decode {

inline constexpr int kDecodeComplete = 0;
inline constexpr int kDecodeIncomplete = 1;
inline constexpr int kDecodeUnreadable = 3;

// `path` "-" reads standard input. Writes the text (or with `json` the JSON) rendering to `out`;
// a capture that cannot be read is one line on `err`. Returns 0 when every frame is complete,
// 1 when not, 3 when the capture cannot be read.
int runDecode(const std::string& path, bool json, std::ostream& out, std::ostream& err);

// The same on an open stream; `name` names it in messages.
int runDecode(std::istream& in, const std::string& name, bool json, std::ostream& out,
              std::ostream& err);

}  // namespace vorn::decode
