#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/PortOverrides.h"

namespace vorn::platform {
namespace {

PortOverrides overridesFrom(const std::map<std::string, std::string>& environment) {
  return PortOverrides([&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

// A variable that names a path points the port there; one that is there but names nothing stops
// the port; an unset one leaves the port's own device; USB, paths and unlisted ports have none.
TEST(PortOverrides, PathsAndProblemsOfEachPort) {
  struct Case {
    PortId port;
    std::map<std::string, std::string> environment;
    std::optional<std::string> path;
    std::optional<std::string> problemStart;
  };
  const std::vector<Case> cases = {
      {PortId::parallel(), {}, std::nullopt, std::nullopt},
      {PortId::parallel(), {{"VORN_LPT1", "/tmp/capture"}}, "/tmp/capture", std::nullopt},
      {PortId::parallel(),
       {{"VORN_LPT1", ""}},
       std::nullopt,
       "VORN_LPT1 is set but empty, so LPT1 maps to no device"},
      {PortId::serial(3),
       {{"VORN_COM3", ""}},
       std::nullopt,
       "VORN_COM3 is set but empty, so COM3 maps to no device"},
      {PortId::serial(8), {{"VORN_COM8", "/dev/pts/4"}}, "/dev/pts/4", std::nullopt},
      {PortId::serial(8), {{"VORN_COM8", ""}}, std::nullopt, "VORN_COM8 is set but empty"},
      {PortId::serial(3), {{"VORN_COM1", ""}}, std::nullopt, std::nullopt},
      {PortId::serial(9), {{"VORN_COM9", "/tmp/x"}}, std::nullopt, std::nullopt},
      {PortId::usb(), {{"VORN_USB", ""}}, std::nullopt, std::nullopt},
      {PortId::path("/tmp/x"), {{"VORN_LPT1", ""}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port.choiceText());
    const PortOverrides overrides = overridesFrom(c.environment);
    EXPECT_EQ(overrides.pathOf(c.port), c.path);
    const auto problem = overrides.problemOf(c.port);
    ASSERT_EQ(problem.has_value(), c.problemStart.has_value());
    if (problem) {
      EXPECT_TRUE(problem->starts_with(*c.problemStart)) << *problem;
    }
  }
}

// Read once: a change of the environment afterwards does not move a port.
TEST(PortOverrides, TheEnvironmentIsReadOnce) {
  std::map<std::string, std::string> environment{{"VORN_LPT1", "/tmp/first"}};
  const PortOverrides overrides = overridesFrom(environment);
  environment["VORN_LPT1"] = "/tmp/second";
  EXPECT_EQ(overrides.pathOf(PortId::parallel()), "/tmp/first");
}

}  // namespace
}  // namespace vorn::platform
