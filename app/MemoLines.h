#pragma once

#include <string>
#include <vector>

class QPlainTextEdit;

namespace vorn::app {

// The lines as the memo shows them: a long line that wraps counts as several, a final line break
// adds no empty line, an empty memo has none. Characters become single bytes (Latin-1).
std::vector<std::string> MemoLines(QPlainTextEdit& memo);

}  // namespace vorn::app
