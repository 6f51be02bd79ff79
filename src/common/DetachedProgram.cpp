// Starting a desktop program detached, with a watcher process that reports its exit code.
#include "common/DetachedProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

extern char** environ;

namespace brixel {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program as execvp would find it, looked up before the fork: between fork and exec
// only async-signal-safe calls are allowed, and execvp is not one of them.
std::optional<std::string> FindProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? std::optional(name) : std::nullopt;
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // An empty entry means the current folder.
    std::string candidate = folder.empty() ? std::string(".") : std::string(folder);
    candidate += '/';
    candidate += name;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

void CloseQuietly(int fd) {
  if (fd >= 0) close(fd);
}

// Reads exactly one int; false at end of file or on an error.
bool ReadInt(int fd, int& value) {
  ssize_t got = 0;
  do {
    got = read(fd, &value, sizeof value);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof value);
}

void WriteInt(int fd, int value) {
  [[maybe_unused]] const ssize_t written = write(fd, &value, sizeof value);
}

// The code the watcher reports for a program ended by a signal.
constexpr int kKilled = -1;

}  // namespace

DetachedProgram DetachedProgram::Start(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  const std::optional<std::string> program = FindProgram(arguments[0]);
  if (!program) return {};
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // `started`: a failed fork or exec writes its errno; a successful exec closes the last
  // writing end (close-on-exec), so this process reads end of file. `ended`: the watcher
  // writes the program's exit code once it has ended.
  int started[2] = {-1, -1};
  int ended[2] = {-1, -1};
  if (pipe2(started, O_CLOEXEC) != 0) return {};
  if (pipe2(ended, O_CLOEXEC) != 0) {
    CloseQuietly(started[0]);
    CloseQuietly(started[1]);
    return {};
  }

  // Three generations: the first ends at once (and is waited for here), so the watcher and
  // the program are adopted by init (or the session's subreaper) instead of being children
  // of this process. Only async-signal-safe calls happen after the fork.
  const pid_t first = fork();
  if (first < 0) {
    for (int fd : {started[0], started[1], ended[0], ended[1]}) CloseQuietly(fd);
    return {};
  }
  if (first == 0) {
    const pid_t watcher = fork();
    if (watcher != 0) {
      if (watcher < 0) WriteInt(started[1], errno);
      _exit(0);
    }
    // The watcher: a session of its own, so a terminal's hang-up or Ctrl+C aimed at us
    // does not cut the report short; and a plain SIGCHLD, so that no handler inherited
    // from this process reaps the program before the watcher does.
    setsid();
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &plain, nullptr);
    const pid_t child = fork();
    if (child == 0) {
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      struct sigaction default_action {};
      default_action.sa_handler = SIG_DFL;
      sigaction(SIGPIPE, &default_action, nullptr);
      // The program's own session, apart from the watcher's.
      setsid();
      execve(program->c_str(), argv.data(), environ);
      WriteInt(started[1], errno);
      _exit(127);
    }
    if (child < 0) {
      WriteInt(started[1], errno);
      _exit(0);
    }
    // Keep only the report's end: the watcher lives as long as the program, and must not
    // hold this process's files, sockets or the start pipe open meanwhile (the caller reads
    // the start pipe until its last writer is gone).
    close(started[1]);
    close(started[0]);
    close(ended[0]);
    const int report = dup2(ended[1], 3) == 3 ? 3 : ended[1];
    if (report == 3) close_range(4, ~0U, 0);
    int status = 0;
    pid_t waited = 0;
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    int code = kKilled;
    if (waited == child && WIFEXITED(status)) code = WEXITSTATUS(status);
    WriteInt(report, code);
    _exit(0);
  }

  close(started[1]);
  close(ended[1]);
  int status = 0;
  while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
  }
  int start_error = 0;
  const bool failed = ReadInt(started[0], start_error);
  close(started[0]);
  if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    close(ended[0]);
    return {};
  }
  return DetachedProgram(ended[0]);
}

DetachedProgram::DetachedProgram(DetachedProgram&& other) noexcept : end_fd_(std::exchange(other.end_fd_, -1)) {}

DetachedProgram& DetachedProgram::operator=(DetachedProgram&& other) noexcept {
  if (this != &other) {
    CloseQuietly(end_fd_);
    end_fd_ = std::exchange(other.end_fd_, -1);
  }
  return *this;
}

DetachedProgram::~DetachedProgram() { CloseQuietly(end_fd_); }

std::optional<int> DetachedProgram::TakeExitCode() {
  if (end_fd_ < 0) return std::nullopt;
  int code = kKilled;
  const bool reported = ReadInt(end_fd_, code);
  close(end_fd_);
  end_fd_ = -1;
  if (!reported || code == kKilled) return std::nullopt;
  return code;
}

}  // namespace brixel
