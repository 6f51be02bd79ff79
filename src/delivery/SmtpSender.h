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

// How the connection to the SMTP server is protected; the values are those of the
// EmailSecurity setting.
enum class MailSecurity {
  None = 0,      // no encryption: a login crosses the network readable
  StartTls = 1,  // STARTTLS on the plain port, required: nothing else is sent when the server does not offer it
  Tls = 2,       // TLS from the first byte (SMTPS, usually port 465)
};

struct SmtpServer {
  // As typed: "smtp.example.nl", also "host:port" where the host text's own port wins.
  std::string host;
  std::string port_text;  // as typed in the settings ("587")
  MailSecurity security = MailSecurity::None;
  std::string user{};      // empty: no login
  std::string password{};  // sent only in the login exchange; never logged, never in an error text
  // "sha256//" + base64 of the key of a server the user chose to trust; empty: the
  // certificate is checked against the system's store.
  std::string pinned_key{};
};

// A blocking SMTP client for a worker thread: EHLO (HELO when the server does not know
// EHLO), encryption and a login as the server settings ask, 1000 ms to establish the TCP
// connection, up to five minutes for each reply (the greeting included), then the
// connection is closed. A login goes by the best mechanism both sides know (LOGIN, PLAIN...).
class SmtpSender {
 public:
  // No encryption, no login.
  SmtpSender(std::string host, std::string port_text, NetworkHooks hooks = {});
  explicit SmtpSender(SmtpServer server, NetworkHooks hooks = {});

  // Sends `message` as a MIME message: From (address only), To (all recipients), Subject,
  // Date, a text/plain UTF-8 part and one base64 attachment per existing file, named after
  // the file. The recipients are the "Aan" text and the "CC" text read as one address list.
  // Line breaks in the subject and the addresses are flattened so they cannot add headers
  // or commands.
  // Throws, before any connection: Error(InvalidArgument, "'<port>' is not a valid port
  // number") for a port that is not a whole number (an empty one included), and
  // Error(InvalidArgument) for an unusable host or no recipient at all. Throws
  // Error(Network) naming the server when it cannot be reached, offers no STARTTLS while it
  // is required (nothing is sent then, no login either), refuses the login or the message;
  // CertificateError when its certificate fails the check and the user did not trust it
  // (see NetworkHooks::trust_server).
  void Send(const MailMessage& message) const;

 private:
  void SendOnce(const MailMessage& message, const std::string& pinned_key) const;

  SmtpServer server_;
  NetworkHooks hooks_;
};

// The envelope recipients of `message`: the "Aan" text, a comma and the "CC" text, read as
// one address list (see ParseAddressList).
std::vector<std::string> MailRecipients(const MailMessage& message);

}  // namespace brixel
