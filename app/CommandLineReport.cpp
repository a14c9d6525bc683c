/*
 * Formats failure lines for standard error and tells whether Qt's current platform can show a
 * message box to anyone.
 */
#include "app/CommandLineReport.h"

#include <QGuiApplication>
#include <algorithm>

namespace vorn::app {
namespace {

std::string oneLine(std::string_view text) {
  std::string line(text);
  // Each carriage return and line feed becomes its own space, so "a\r\nb" turns into "a  b" with
  // two spaces.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

}  // namespace

std::string failureLine(std::string_view text, std::string_view cause) {
  std::string line = "vorn-download: " + oneLine(text);
  if (!cause.empty()) line += " (" + oneLine(cause) + ")";
  return line;
}

bool boxesCanBeSeen() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace vorn::app
