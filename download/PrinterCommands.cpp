#include "download/PrinterCommands.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>

#include "download/TransferFrame.h"
#include "port/PrinterPort.h"

namespace vorn::download {
namespace {

using namespace std::chrono_literals;
constexpr auto kCommandWait = 300ms;

void write(port::PrinterPort& port, std::string_view text) {
  port.Write(reinterpret_cast<const std::uint8_t*>(text.data()),
             static_cast<std::int32_t>(text.size()));
}

// Opens the chosen port and runs `send` on it; on failure shows `failureText` instead. Does
// nothing while a file transfer holds the printer.
template <typename Send>
bool withOpenPort(OperatorWindow& window, std::string_view failureText, const CommandHooks& hooks,
                  Send send) {
  TransferFrame frame(window, TransferFrame::CloseCommand::Untouched);
  if (!frame.ready() || !frame.openPort(failureText)) return false;
  if (hooks.afterOpen) hooks.afterOpen();
  send(frame.port());
  frame.closePort();
  if (hooks.atEnd) hooks.atEnd();
  return true;
}

// The password command, put together at run time so the code never sits in the binary as text.
std::string accessCommand() {
  std::string command;
  command.push_back('p');
  command.push_back('w');
  command.push_back('=');
  for (char digit : kChannelAccessCode) command.push_back(digit);
  command.push_back('\r');
  return command;
}

void writeAndWait(OperatorWindow& window, port::PrinterPort& port, std::string_view text) {
  write(port, text);
  window.platform().sleep(kCommandWait);
}

}  // namespace

void InitializePrinter(OperatorWindow& window) {
  withOpenPort(window, kOpenPortFailed, {}, [](port::PrinterPort& port) { write(port, "^Z\r\n"); });
}

void InitializeCutter(OperatorWindow& window) {
  withOpenPort(window, kOpenPortFailed, {},
               [](port::PrinterPort& port) { write(port, "^D1,5\r\n"); });
}

void SendLines(OperatorWindow& window, const std::vector<std::string>& lines) {
  withOpenPort(window, kOpenPortFailed, {}, [&lines](port::PrinterPort& port) {
    for (const std::string& line : lines) write(port, line + "\r\n");
  });
}

void ChangeMode(OperatorWindow& window) {
  withOpenPort(window, kCantOpenPort, {},
               [](port::PrinterPort& port) { write(port, "~~OBLOOPMZXPTECTIAN\r\n"); });
}

void SendChannelSequence(OperatorWindow& window, std::string_view channel,
                         const CommandHooks& hooks) {
  withOpenPort(window, kOpenPortFailed, hooks, [&](port::PrinterPort& port) {
    writeAndWait(window, port, "\x10\x04\r");
    writeAndWait(window, port, accessCommand());
    writeAndWait(window, port, "chan=" + std::string(channel) + "\r");
    writeAndWait(window, port, "hop=0\r");
    for (char power : {'0', '1', '2', '3'})
      writeAndWait(window, port, std::string("txp") + power + "=350\r");
  });
}

ReadState ToggleRead(OperatorWindow& window, ReadState current, const CommandHooks& hooks) {
  const bool opened = withOpenPort(window, kOpenPortFailed, hooks, [&](port::PrinterPort& port) {
    if (current == ReadState::Idle) {
      writeAndWait(window, port, "\x10\x04\r");
      writeAndWait(window, port, "rl\r");
    } else {
      writeAndWait(window, port, "\r");
    }
  });
  if (!opened) return current;
  return current == ReadState::Idle ? ReadState::Reading : ReadState::Idle;
}

}  // namespace vorn::download
