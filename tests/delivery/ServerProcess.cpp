// Starting one of the Python test servers in tests/delivery/servers and stopping it again.
#include "ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <map>
#include <stdexcept>

extern char** environ;

namespace brixel::test {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

std::filesystem::path ServersFolder() { return std::filesystem::path(BRIXEL_TESTS_DIR) / "delivery" / "servers"; }

// Runs argv and returns its exit status (-1 when it cannot be started).
int RunQuietly(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int BoundLocalSocket(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    throw std::runtime_error("bind failed");
  }
  *port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

std::optional<std::string> MissingServerPrerequisite(const std::string& python_module) {
  static std::map<std::string, std::optional<std::string>> known;  // tests run on one thread
  if (auto it = known.find(python_module); it != known.end()) return it->second;
  std::optional<std::string> missing;
  if (access(kPython, X_OK) != 0) {
    missing = std::string(kPython) + " is missing";
  } else if (RunQuietly({kPython, "-c", "import " + python_module}) != 0) {
    missing = "Python module " + python_module + " is not installed for " + kPython;
  }
  known[python_module] = missing;
  return missing;
}

ServerProcess::ServerProcess(const std::string& script, const std::vector<std::string>& arguments,
                             const std::filesystem::path& stderr_path) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args{kPython, "-u", (ServersFolder() / script).string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  const int spawned = posix_spawn(&pid_, kPython, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    throw std::runtime_error("cannot start " + script);
  }

  // Read the "PORT <n>" line; a server that dies or stays silent for 20 s fails the test.
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd entry{pipe_ends[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[64];
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
  if (port_ <= 0) {
    Stop();
    throw std::runtime_error(script + " did not start; see " + stderr_path.string());
  }
}

ServerProcess::~ServerProcess() { Stop(); }

void ServerProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

int UnusedLocalPort() {
  int port = 0;
  close(BoundLocalSocket(&port));
  return port;
}

SilentServer::SilentServer() {
  socket_ = BoundLocalSocket(&port_);
  if (listen(socket_, 8) != 0) {
    close(socket_);
    throw std::runtime_error("listen failed");
  }
}

SilentServer::~SilentServer() { close(socket_); }

UnansweredServer::UnansweredServer() {
  socket_ = BoundLocalSocket(&port_);
  if (listen(socket_, 0) != 0) {
    close(socket_);
    throw std::runtime_error("listen failed");
  }
  // Queue connections until one is left unanswered: then the queue is full.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  for (int tries = 0; tries < 64; ++tries) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) break;
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (!connected && errno == EINPROGRESS) {
      pollfd entry{fd, POLLOUT, 0};
      int error = 0;
      socklen_t length = sizeof error;
      connected = poll(&entry, 1, 200) > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                  error == 0;
    }
    if (!connected) {
      close(fd);
      return;
    }
    queued_.push_back(fd);
  }
  for (const int fd : queued_) close(fd);
  close(socket_);
  throw std::runtime_error("could not fill the connection queue of a local socket");
}

UnansweredServer::~UnansweredServer() {
  for (const int fd : queued_) close(fd);
  close(socket_);
}

}  // namespace brixel::test
