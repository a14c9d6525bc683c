/*
 * Builds a PortTarget from a port choice's text or from a path; a named choice is labelled by the
 * parsed port's own choice text, not as typed.
 */
#include "cli/PortTarget.h"

namespace vorn::cli {

std::optional<PortTarget> portByName(std::string_view text) {
  const auto port = platform::parsePortName(text, platform::SpeedLabel::Optional);
  if (!port) return std::nullopt;
  return PortTarget{*port, port->choiceText()};
}

PortTarget portForPath(const std::string& path) {
  return {platform::PortId::path(path), path};
}

}  // namespace vorn::cli
