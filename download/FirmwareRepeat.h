#pragma once

#include <functional>
#include <string>

#include "download/OperatorWindow.h"

namespace vorn::download {

// The "Continue" button: sends one chosen firmware file again and again, three seconds apart, until
// the port no longer opens. Before each pass `setButtonCaption` receives "Continue <pass + 1>".
void repeatFirmwareDownload(const OperatorWindow& window,
                            const std::function<void(const std::string&)>& setButtonCaption);

}  // namespace vorn::download
