#pragma once

#include <QString>
#include <string_view>

namespace vorn::app {

// "Description|pattern;pattern|..." pairs as the operations write them, in Qt's file dialog form
// "Description (pattern pattern);;...".
QString toQtFileFilter(std::string_view filter);

}  // namespace vorn::app
