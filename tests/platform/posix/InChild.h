#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace vorn::test {

// What a child process found wrong, told on its standard error.
class ChildChecks {
 public:
  void expect(bool holds, const std::string& what) {
    if (!holds) failures_ += what + "\n";
  }
  const std::string& failures() const { return failures_; }

 private:
  std::string failures_;
};

// Runs `body` in a forked child process, so that the signal handlers it installs, the signal it
// records and the limits it sets stay there; the test fails with the child's complaints unless it
// had none. The test itself must run no thread of its own when it calls this, and whatever
// `body` makes it must also end there.
inline void expectInChild(const std::function<void(ChildChecks&)>& body) {
  EXPECT_EXIT(
      {
        ChildChecks checks;
        body(checks);
        std::fputs(checks.failures().c_str(), stderr);
        std::_Exit(checks.failures().empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace vorn::test
