// Handing an e-mail draft with attachments to the desktop's mail client through xdg-email.
#include "delivery/MailClientDraft.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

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

bool RunXdgEmail(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace brixel
