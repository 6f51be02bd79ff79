// Upload speed: the same files over FTP, FTPS and SFTP to the local test servers, in one run.
//
//   build/release/bench-upload [-n FILES] [-k KILOBYTES] [-r RUNS]
//
// Starts the delivery tests' servers on 127.0.0.1 (pyftpdlib plain and with explicit TLS,
// Debian's sshd through tests/delivery/servers/sshd_server.py), makes FILES files of
// KILOBYTES each with incompressible content, and for each protocol times RUNS uploads of
// the whole set through FtpSession exactly as the upload does it: connect and log in, change
// into the start folder, store every file, quit. Prints the median and the fastest wall time
// per protocol and the median throughput. The servers run on the same machine, so the
// figures are about protocol and encryption cost, not about a network.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "SshTestServer.h"
#include "support/TestPaths.h"
#include "delivery/FtpSession.h"
#include "delivery/FtpUpload.h"

using namespace brixel;

namespace {

constexpr const char* kUser = "bench";
constexpr const char* kPassword = "Bench-w8woord";

struct Options {
  int files = 50;
  int kilobytes = 120;
  int runs = 5;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (value <= 0) continue;
    if (flag == "-n") options.files = value;
    if (flag == "-k") options.kilobytes = value;
    if (flag == "-r") options.runs = value;
  }
  return options;
}

std::vector<std::filesystem::path> MakeFiles(const std::filesystem::path& folder, const Options& options) {
  std::mt19937 random(2024);
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < options.files; ++i) {
    std::string bytes(static_cast<std::size_t>(options.kilobytes) * 1024, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const auto path = folder / ("foto_" + std::to_string(i) + ".jpg");
    test::WriteBytes(path, bytes);
    files.push_back(path);
  }
  return files;
}

// Seconds for one upload of `files` into `start_folder`.
double TimeUpload(const FtpAccount& account, const std::string& start_folder,
                  const std::vector<std::filesystem::path>& files) {
  const auto start = std::chrono::steady_clock::now();
  FtpSession session;
  session.Connect(account);
  session.ChangeFolder(start_folder);
  const std::atomic<bool> stop{false};
  if (StoreFiles(session, files, stop) != files.size()) throw std::runtime_error("not every file was stored");
  session.Quit();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* name, std::vector<double> seconds, const Options& options) {
  std::sort(seconds.begin(), seconds.end());
  const double median = seconds[seconds.size() / 2];
  const double megabytes = options.files * options.kilobytes / 1024.0;
  std::printf("%-20s median %7.3f s   fastest %7.3f s   %7.1f MB/s\n", name, median, seconds.front(),
              megabytes / median);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  if (auto missing = test::MissingServerPrerequisite("pyftpdlib")) {
    std::fprintf(stderr, "%s\n", missing->c_str());
    return 1;
  }
  if (auto missing = test::MissingSshServer()) {
    std::fprintf(stderr, "%s\n", missing->c_str());
    return 1;
  }
  test::TempDir temp;
  // The SFTP client may read no known_hosts and use no agent of the user's.
  setenv("HOME", (temp / "home").c_str(), 1);
  unsetenv("SSH_AUTH_SOCK");
  const auto files = MakeFiles(temp / "local", options);

  const auto ftp_arguments = [&](const std::string& name) {
    std::filesystem::create_directories(temp / name / "fotos");
    return std::vector<std::string>{"--root", (temp / name).string(), "--user", kUser, "--password", kPassword,
                                    "--log", (temp / (name + ".log")).string()};
  };
  test::ServerProcess ftp("ftp_server.py", ftp_arguments("ftp"), temp / "ftp.err");
  std::vector<std::string> ftps_args = ftp_arguments("ftps");
  ftps_args.insert(ftps_args.end(), {"--tls", "explicit", "--tls-dir", (temp / "tls").string()});
  test::ServerProcess ftps("ftp_server.py", ftps_args, temp / "ftps.err");
  test::MakeSshKey(temp / "keys" / "id_ed25519", "ed25519");
  test::SshTestServer sftp(temp / "sshd", {temp / "keys" / "id_ed25519.pub"}, kPassword);
  sftp.MakeFolder("fotos");

  FtpAccount plain{"127.0.0.1:" + std::to_string(ftp.Port()), kUser, kPassword, FtpSecurity::None};
  FtpAccount secure{"127.0.0.1:" + std::to_string(ftps.Port()), kUser, kPassword, FtpSecurity::Explicit};
  std::string pin = test::ReadBytes(temp / "tls" / "pin.txt");
  while (!pin.empty() && (pin.back() == '\n' || pin.back() == '\r')) pin.pop_back();
  secure.pinned_key = pin;
  FtpAccount ssh{sftp.HostText(), sftp.User(), "", FtpSecurity::Sftp};
  ssh.key_file = temp / "keys" / "id_ed25519";
  ssh.pinned_host_key = test::PublicKeyLine(sftp.HostPublicKey());

  std::printf("%d files of %d kB (%.1f MB) per upload, %d runs each, servers on 127.0.0.1\n", options.files,
              options.kilobytes, options.files * options.kilobytes / 1024.0, options.runs);
  struct Protocol {
    const char* name;
    const FtpAccount* account;
    std::vector<double> seconds;
  };
  std::vector<Protocol> protocols{{"FTP (passive)", &plain, {}},
                                  {"FTPS (explicit TLS)", &secure, {}},
                                  {"SFTP (ed25519 key)", &ssh, {}}};
  // Runs take turns, so a slow moment of the machine does not fall on one protocol only.
  for (int run = 0; run < options.runs; ++run) {
    for (Protocol& protocol : protocols) protocol.seconds.push_back(TimeUpload(*protocol.account, "fotos", files));
  }
  for (const Protocol& protocol : protocols) Report(protocol.name, protocol.seconds, options);
  return 0;
}
