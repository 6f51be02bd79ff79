// Handing an e-mail draft with attachments to the desktop's mail client through xdg-email.
#include "delivery/MailClientDraft.h"

#include "common/DetachedProgram.h"
#include "delivery/AddressList.h"

namespace brixel {

// Each attachment becomes its own "--attach" pair in list order, and every address a separate
// argument after all options.
std::vector<std::string> BuildXdgEmailArguments(const std::string& subject, const std::string& body,
                                                const std::string& recipient,
                                                const std::vector<std::filesystem::path>& attachments) {
  std::vector<std::string> arguments{"xdg-email", "--utf8"};
  if (!subject.empty()) arguments.insert(arguments.end(), {"--subject", subject});
  if (!body.empty()) arguments.insert(arguments.end(), {"--body", body});
  for (const auto& file : attachments) arguments.insert(arguments.end(), {"--attach", file.string()});
  for (const auto& address : ParseAddressList(recipient)) {
    // An address such as "-x@host" is dropped without any error, so the draft can open with fewer
    // recipients than `recipient` listed.
    if (address.front() != '-') arguments.push_back(address);
  }
  return arguments;
}

// The result reflects only whether the launch worked; a mail client that fails later still counts
// as started.
bool StartXdgEmail(const std::vector<std::string>& arguments) { return DetachedProgram::Start(arguments).Started(); }

}  // namespace brixel
