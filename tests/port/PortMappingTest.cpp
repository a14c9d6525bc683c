#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "port/PortMapping.h"

namespace vorn::port {
namespace {

// Only a mapping that is there but names nothing stops the port; an unset one leaves the port's
// own device, and USB has no such mapping.
TEST(PortMapping, AnEmptyMappingIsAProblemAnUnsetOneIsNot) {
  struct Case {
    int portCode;
    std::map<std::string, std::string> environment;
    std::optional<std::string> problemStart;
  };
  const std::vector<Case> cases = {
      {0, {}, std::nullopt},
      {0, {{"VORN_LPT1", "/tmp/capture"}}, std::nullopt},
      {0, {{"VORN_LPT1", ""}}, "VORN_LPT1 is set but empty, so LPT1 maps to no device"},
      {3, {{"VORN_COM3", ""}}, "VORN_COM3 is set but empty, so COM3 maps to no device"},
      {8, {{"VORN_COM8", ""}}, "VORN_COM8 is set but empty"},
      {3, {{"VORN_COM1", ""}}, std::nullopt},
      {300, {{"VORN_USB", ""}}, std::nullopt},
      {-1, {{"VORN_LPT1", ""}}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto problem = emptyMappingProblem(c.portCode, [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    ASSERT_EQ(problem.has_value(), c.problemStart.has_value()) << c.portCode;
    if (problem) {
      EXPECT_TRUE(problem->starts_with(*c.problemStart)) << *problem;
    }
  }
}

}  // namespace
}  // namespace vorn::port
