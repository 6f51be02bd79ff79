// Handing an e-mail draft with attachments to the desktop's mail client through xdg-email.
#include "delivery/MailClientDraft.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "delivery/AddressList.h"

extern char** environ;

namespace brixel {

std::vector<std::string> BuildXdgEmailArguments(const std::string& subject, const std::string& body,
                                                const std::string& recipient,
                                                const std::vector<std::filesystem::path>& attachments) {
  std::vector<std::string> arguments{"xdg-email", "--utf8"};
  if (!subject.empty()) arguments.insert(arguments.end(), {"--subject", subject});
  if (!body.empty()) arguments.insert(arguments.end(), {"--body", body});
  for (const auto& file : attachments) arguments.insert(arguments.end(), {"--attach", file.string()});
  for (const auto& address : ParseAddressList(recipient)) {
    if (address.front() != '-') arguments.push_back(address);
  }
  return arguments;
}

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

}  // namespace

bool StartXdgEmail(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  const std::optional<std::string> program = FindProgram(arguments[0]);
  if (!program) return false;
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // The grandchild reports a failed exec through this pipe; a successful exec closes it
  // (close-on-exec), so the parent reads nothing.
  int report[2] = {-1, -1};
  if (pipe2(report, O_CLOEXEC) != 0) return false;

  // Fork twice: the middle process ends at once, so the program is adopted by init (or
  // the session's subreaper) instead of becoming our child that someone must wait for.
  const pid_t middle = fork();
  if (middle < 0) {
    CloseQuietly(report[0]);
    CloseQuietly(report[1]);
    return false;
  }
  if (middle == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      // A session of its own: a terminal's hang-up or Ctrl+C aimed at us does not reach it.
      setsid();
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      struct sigaction default_action {};
      default_action.sa_handler = SIG_DFL;
      sigaction(SIGPIPE, &default_action, nullptr);
      execve(program->c_str(), argv.data(), environ);
    }
    // Reached by the grandchild only when its exec failed.
    const int error = grandchild > 0 ? 0 : errno;
    if (error != 0) {
      [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
    }
    _exit(error != 0 ? 127 : 0);
  }

  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int exec_error = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &exec_error, sizeof exec_error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace brixel
