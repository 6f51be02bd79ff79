// Sending one e-mail with photo attachments straight to an SMTP server.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "delivery/NetworkHooks.h"

namespace brixel {

struct MailMessage {
  std::string from;  // the sender's address ("Van emailadres"); used without display name
  std::string to;    // the "Aan" text: addresses separated by commas or semicolons
  std::string cc;    // the "CC" text: its addresses become ordinary recipients (no Cc header)
  std::string subject;
  std::string body;  // plain text, any mix of line breaks; sent as UTF-8, line by line
  std::vector<std::filesystem::path> attachments;  // a file missing at send time is skipped
};

// A blocking SMTP client for a worker thread: EHLO (HELO when the server does not know
// EHLO), no authentication, no encryption, 1000 ms to establish the TCP connection, up to
// five minutes for each reply (the greeting included), then the connection is closed.
class SmtpSender {
 public:
  // `host` as typed ("smtp.example.nl", also "host:port" where the host text's own port
  // wins), `port_text` as typed in the settings ("25").
  SmtpSender(std::string host, std::string port_text, NetworkHooks hooks = {});

  // Sends `message` as a MIME message: From (address only), To (all recipients), Subject,
  // Date, a text/plain UTF-8 part and one base64 attachment per existing file, named after
  // the file. The recipients are the "Aan" text and the "CC" text read as one address list.
  // Line breaks in the subject and the addresses are flattened so they cannot add headers
  // or commands.
  // Throws, before any connection: Error(InvalidArgument, "'<port>' is not a valid port
  // number") for a port that is not a whole number (an empty one included), and
  // Error(InvalidArgument) for an unusable host or no recipient at all. Throws
  // Error(Network) naming the server when it cannot be reached or refuses the message.
  void Send(const MailMessage& message) const;

 private:
  std::string host_;
  std::string port_text_;
  NetworkHooks hooks_;
};

// The envelope recipients of `message`: the "Aan" text, a comma and the "CC" text, read as
// one address list (see ParseAddressList).
std::vector<std::string> MailRecipients(const MailMessage& message);

}  // namespace brixel
