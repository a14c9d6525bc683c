/*
 * Builds the connection ports an operator can pick once, on first use: USB, then the parallel
 * port, then serial ports 1 up to kListedSerialPorts. It also builds their display texts and maps
 * a typed or chosen item back to a port. The texts are derived from the ports in order, so item i
 * always names portChoices()[i].
 */
#include "port/PortChoice.h"

#include "platform/TextCase.h"

namespace vorn::port {

using platform::PortId;

const std::vector<PortId>& portChoices() {
  // A function-local static is built by the first call only, and later calls get the same vector.
  static const std::vector<PortId> choices = [] {
    std::vector<PortId> list{PortId::usb(), PortId::parallel()};
    for (int com = 1; com <= platform::kListedSerialPorts; ++com)
      list.push_back(PortId::serial(com));
    return list;
  }();
  return choices;
}

const std::vector<std::string>& portItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> list;
    for (const PortId& port : portChoices()) list.push_back(port.choiceText());
    return list;
  }();
  return items;
}

std::optional<int> portItemIndex(std::string_view text) {
  const auto& items = portItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Linear search, so the first item that matches wins.
    if (platform::equalsIgnoringCase(items[i], text)) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<PortId> portOfChoice(int itemIndex, std::string_view typedText) {
  // An index past the list gives nothing and never falls back to the typed text. Any negative
  // index, not only -1, parses the text instead.
  if (itemIndex >= static_cast<int>(portChoices().size())) return std::nullopt;
  if (itemIndex >= 0) return portChoices()[static_cast<std::size_t>(itemIndex)];
  return platform::parsePortName(typedText);
}

}  // namespace vorn::port
