#include "port/PortChoice.h"

#include "platform/TextCase.h"
#include "port/PrinterPort.h"

namespace vorn::port {
namespace {

constexpr int kSerialPortItems = 8;
constexpr int kFirstSerialItem = 2;

}  // namespace

const std::vector<std::string>& portItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> list{"USB", "LPT1"};
    for (int com = 1; com <= kSerialPortItems; ++com)
      list.push_back("COM" + std::to_string(com) + " 115200");
    return list;
  }();
  return items;
}

std::optional<int> portItemIndex(std::string_view text) {
  const auto& items = portItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (platform::equalsIgnoringCase(items[i], text)) return static_cast<int>(i);
  }
  return std::nullopt;
}

int portCodeOfItem(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(portItems().size())) return -1;
  if (itemIndex == 0) return kUsbPortCode;
  if (itemIndex == 1) return kLptPortCode;
  return itemIndex - kFirstSerialItem + 1;
}

int portCodeOfChoice(int itemIndex, std::string_view typedText) {
  if (itemIndex >= 0) return portCodeOfItem(itemIndex);
  return portCodeOfItem(portItemIndex(typedText).value_or(-1));
}

}  // namespace vorn::port
