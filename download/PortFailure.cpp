#include "download/PortFailure.h"

namespace vorn::download {

void reportOpenFailure(OperatorWindow& window, std::string_view text,
                       const port::PrinterPort& port) {
  window.showFailure(text, platform::describe(port.lastError()));
}

}  // namespace vorn::download
