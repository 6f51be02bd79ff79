// Handing an e-mail draft with attachments to the desktop's mail client through xdg-email.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brixel {

// The argument vector for xdg-email, starting with "xdg-email" itself: "--utf8" (our texts
// are always UTF-8), "--subject <subject>" and "--body <body>" when not empty (xdg-email
// refuses an empty one), "--attach <file>" per attachment in order, then each address of
// `recipient` (read as an address list; blank gives none) as an argument of its own.
// An address that begins with "-" is left out, since xdg-email would take it for an option.
// Each text is one argument; nothing here is ever seen by a shell.
std::vector<std::string> BuildXdgEmailArguments(const std::string& subject, const std::string& body,
                                                const std::string& recipient,
                                                const std::vector<std::filesystem::path>& attachments);

// Starts `arguments[0]` found on PATH with exactly these arguments (no shell), detached
// (DetachedProgram): true when the program was started, false when it was not found or
// could not be run. Its exit status is not awaited; DetachedProgram::Start gives it.
bool StartXdgEmail(const std::vector<std::string>& arguments);

}  // namespace brixel
