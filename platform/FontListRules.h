#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The rules every backend lists the installed fonts by, so that the dialog shows the same kind
// of list on every system.
namespace vorn::platform {

// Whether a font is listed: "TrueType" in its name (in that case), "TTF" in its file name in any
// case (which leaves collections and other kinds of font out), and no folder in the file name
// (fonts registered with a path lie elsewhere).
bool listsAsTrueType(std::string_view name, std::string_view file);

// The order of the list: by name without regard to ASCII case; bytes beyond ASCII compare
// unsigned, so that accented names sort after the plain ones.
bool sortsBeforeIgnoringCase(std::string_view a, std::string_view b);

// The size of a file that can be opened for reading; -1 for one the program could not send.
std::int64_t readableFileSize(const std::string& path);

}  // namespace vorn::platform
