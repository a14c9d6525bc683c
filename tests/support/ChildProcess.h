#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vorn::test {

// Changes to the test's own environment for a child: a variable set to a value, or removed.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// A program started as a script would start it: `command` is the program and its arguments, the
// environment gets the changes, it runs in `folder`, where its standard output and error are
// caught in files (standard error on `errorDevice` instead when one is named, such as a
// pseudo-terminal); standard input is not a terminal.
class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> command, const Environment& environment,
               const std::string& folder, const std::string& errorDevice = {})
      : outPath_(folder + "/child.out"), errPath_(folder + "/child.err") {
    pid_ = fork();
    if (pid_ != 0) return;
    for (const auto& [name, value] : environment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    if (chdir(folder.c_str()) != 0) _exit(126);
    redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
    redirect(STDOUT_FILENO, outPath_, O_WRONLY | O_CREAT | O_TRUNC);
    if (errorDevice.empty()) {
      redirect(STDERR_FILENO, errPath_, O_WRONLY | O_CREAT | O_TRUNC);
    } else {
      redirect(STDERR_FILENO, errorDevice, O_WRONLY | O_NOCTTY);
    }
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }

  void signal(int number) const { ::kill(pid_, number); }
  pid_t pid() const { return pid_; }

  // The exit code, or -1 when it did not end within `limit` (it is then killed).
  int wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string out() const { return contents(outPath_); }
  std::string err() const { return contents(errPath_); }

 private:
  static void redirect(int fd, const std::string& path, int flags) {
    const int opened = ::open(path.c_str(), flags, 0600);
    dup2(opened, fd);
    ::close(opened);
  }
  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  pid_t pid_ = -1;
  std::string outPath_;
  std::string errPath_;
};

// A program run to its end: the exit code and what it wrote.
struct ChildRun {
  int code;
  std::string out;
  std::string err;
};

inline ChildRun runChild(std::vector<std::string> command, const std::string& folder,
                         const Environment& environment = {}) {
  ChildProcess process(std::move(command), environment, folder);
  const int code = process.wait();
  return {code, process.out(), process.err()};
}

}  // namespace vorn::test
