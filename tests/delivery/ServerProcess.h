// Starting one of the Python test servers in tests/delivery/servers and stopping it again.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brixel::test {

// Why the servers cannot run here ("/usr/bin/python3 is missing", "Python module pyftpdlib
// is not installed"), or nothing when they can.
std::optional<std::string> MissingServerPrerequisite(const std::string& python_module);

// Runs /usr/bin/python3 servers/<script> <arguments>. The script binds a free port itself
// and prints "PORT <n>" once it listens; the constructor waits for that line, so the
// server accepts connections when it returns. Its standard error goes to `stderr_path`.
// The destructor ends the process (SIGTERM) and reaps it.
class ServerProcess {
 public:
  ServerProcess(const std::string& script, const std::vector<std::string>& arguments,
                const std::filesystem::path& stderr_path);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }

 private:
  void Stop();

  pid_t pid_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound once by the system, then released).
int UnusedLocalPort();

// A listening socket on 127.0.0.1 that accepts connections but never says a word: a server
// that never answers. Closed by the destructor.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  int Port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// A listening socket on 127.0.0.1 whose queue of waiting connections is full (it holds
// connections of its own that are never accepted), so a further connection attempt gets no
// answer at all: the system drops its request, as a firewall or a host that is down does.
// Closed by the destructor.
class UnansweredServer {
 public:
  UnansweredServer();
  ~UnansweredServer();
  UnansweredServer(const UnansweredServer&) = delete;
  UnansweredServer& operator=(const UnansweredServer&) = delete;
  int Port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
  std::vector<int> queued_;
};

}  // namespace brixel::test
