#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::port {

// The connections an operator can choose, in the order the "Connection Port" list shows them:
// "USB", "LPT1", "COM1 115200" .. "COM8 115200". The baud rate is only a label.
const std::vector<std::string>& portItems();

// The item that `text` names, compared without regard to case; nothing for any other text.
std::optional<int> portItemIndex(std::string_view text);

// The port code of an item: 300 USB, 0 LPT1, n for COMn; -1 for no item (index -1).
int portCodeOfItem(int itemIndex);

// The port code that a chosen item or, with none chosen, a typed text names; -1 when neither
// names a port.
int portCodeOfChoice(int itemIndex, std::string_view typedText);

}  // namespace vorn::port
