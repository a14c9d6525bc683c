#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PortId.h"

namespace vorn::port {

// The connections an operator can choose, in the order the "Connection Port" list shows them:
// USB, LPT1, COM1 .. COM8 at 115200 baud.
const std::vector<platform::PortId>& portChoices();
// Their texts as the list shows them: "USB", "LPT1", "COM1 115200" .. "COM8 115200".
const std::vector<std::string>& portItems();

// The item that `text` names, compared without regard to case; nothing for any other text.
std::optional<int> portItemIndex(std::string_view text);

// The port that a chosen item or, with none chosen (index -1), a typed text names; nothing when
// neither names a port.
std::optional<platform::PortId> portOfChoice(int itemIndex, std::string_view typedText);

}  // namespace vorn::port
