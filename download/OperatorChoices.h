#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "download/FontChoice.h"
#include "platform/PortId.h"

namespace vorn::download {

// What the operator chose for an operation: the port, a file, a font.
class OperatorChoices {
 public:
  virtual ~OperatorChoices() = default;
  // The port of the current connection choice; nothing when the choice names none.
  virtual std::optional<platform::PortId> portChoice() = 0;
  // The connection as the operator chose or typed it, for messages.
  virtual std::string portChoiceText() = 0;
  virtual std::string executableFolder() = 0;  // with its trailing separator
  // The file-open dialog; nothing when the operator cancels.
  virtual std::optional<std::string> chooseFile(std::string_view filter,
                                                std::string_view initialFolder) = 0;
  // The font selection dialog, filled afresh, while the window stays usable: the font on OK;
  // nothing on Cancel, on closing the dialog, on OK without a font, or when the operator turns to
  // another window of the program, or when the font list cannot be read (the window tells why).
  virtual std::optional<FontChoice> chooseFont() = 0;
};

}  // namespace vorn::download
