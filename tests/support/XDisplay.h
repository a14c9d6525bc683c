#pragma once

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace vorn::test {

// A private X server (Xvfb), with a window manager when asked, and the tools that drive it as an
// operator would: clicks and keys through the server (xdotool), window properties (xprop) and
// screenshots (ImageMagick's import).
class XDisplay {
 public:
  enum class Manager { None, Openbox };

  // Empty when it started; otherwise what is missing or failed.
  std::string start(Manager manager) {
    using namespace std::chrono_literals;
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "import", "openbox"}) {
      if (run({"sh", "-c", std::string("command -v ") + tool}).code != 0)
        return std::string(tool) + " is missing: scripts/setup.sh test installs it";
    }
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-nolisten", "tcp",
                                             "-screen", "0", "1024x768x24"},
                    Environment{}, serverFolder_.path().string());
    for (int waited = 0; server_->out().find('\n') == std::string::npos && waited < 100; ++waited)
      std::this_thread::sleep_for(50ms);
    const std::string number = server_->out();
    if (number.empty()) return "Xvfb did not start";
    display_ = ":" + number.substr(0, number.find('\n'));
    if (manager == Manager::Openbox) {
      manager_.emplace(std::vector<std::string>{"openbox"}, Environment{{"DISPLAY", display_}},
                       managerFolder_.path().string());
      std::this_thread::sleep_for(500ms);
    }
    return {};
  }

  ~XDisplay() {
    using namespace std::chrono_literals;
    for (auto* child : {&manager_, &server_}) {
      if (!*child) continue;
      (*child)->signal(SIGTERM);
      (*child)->wait(10s);
    }
  }

  const std::string& name() const { return display_; }

  ChildRun run(std::vector<std::string> command) {
    return runChild(std::move(command), toolFolder_.path().string(), {{"DISPLAY", display_}});
  }

  // The first visible window whose name matches `pattern`, waited for up to 20 s; empty if none.
  // Asked again and again rather than with --sync: a window that goes away while xdotool looks
  // (a dialog closing) ends its search with an X error.
  std::string window(const std::string& pattern) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    do {
      const ChildRun found = run({"xdotool", "search", "--onlyvisible", "--name", pattern});
      if (found.code == 0 && !found.out.empty()) return found.out.substr(0, found.out.find('\n'));
      std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
  }

  // A click through the server at (x, y) of a window's client area.
  bool click(const std::string& window, int x, int y) {
    return run({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y),
                "click", "1"})
               .code == 0;
  }

  // The window's picture, saved as `path`.
  bool screenshot(const std::string& window, const std::string& path) {
    return run({"import", "-window", window, path}).code == 0;
  }

  // The mean of a channel ("r", "g", "b" or "" for all) over a rectangle of a saved picture, from
  // 0 (black) to 1.
  double mean(const std::string& picture, int x, int y, int width, int height,
              const std::string& channel = "") {
    const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" +
                             std::to_string(x) + "+" + std::to_string(y);
    const std::string fx = channel.empty() ? "%[fx:mean]" : "%[fx:mean." + channel + "]";
    const ChildRun measured = run({"convert", picture, "-crop", crop, "-format", fx, "info:"});
    return measured.code == 0 ? std::stod(measured.out) : -1.0;
  }

 private:
  TempDir serverFolder_, managerFolder_, toolFolder_;
  std::optional<ChildProcess> server_, manager_;
  std::string display_;
};

}  // namespace vorn::test
