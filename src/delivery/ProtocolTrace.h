// Following the command/reply exchange of an FTP or SMTP transfer (private to src/delivery).
#pragma once

#include <curl/curl.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brixel::curl_support {

// One complete server reply and the command it answered ("" for the greeting).
struct Reply {
  std::string command;  // the verb, upper case: "CWD", "STOR", "RCPT"
  int code = 0;
  std::string text;  // the reply's last line, for example "550 No such file or directory."
};

// Hooks libcurl's debug output of one easy handle. It keeps the replies of the current
// transfer, so a caller can check the exact reply to a command that libcurl sent for it,
// and passes the exchange on to `log` as "> command" and "< reply" lines with passwords,
// login exchanges and authorisation values masked. libcurl's own informational lines are
// not passed on.
class ProtocolTrace {
 public:
  explicit ProtocolTrace(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
  ProtocolTrace(const ProtocolTrace&) = delete;
  ProtocolTrace& operator=(const ProtocolTrace&) = delete;

  void Attach(CURL* easy);
  void Clear() { replies_.clear(); }

  const std::vector<Reply>& Replies() const { return replies_; }
  // The last reply to a command with this verb, or nullptr when none was sent.
  const Reply* LastReplyTo(std::string_view verb) const;
  // The last reply with a code of 400 or more, or nullptr.
  const Reply* LastRefusal() const;

  // The command line as it may be shown: "PASS secret" becomes "PASS ****", "AUTH PLAIN
  // AGJvYgBz" becomes "AUTH PLAIN ****" ("AUTH TLS" and "AUTH LOGIN" stay as they are).
  static std::string Masked(const std::string& line);

 private:
  static int OnDebug(CURL* easy, curl_infotype type, char* data, std::size_t size, void* self);
  void OnLines(bool outgoing, std::string_view data);

  std::function<void(const std::string&)> log_;
  std::string last_command_;
  // The server asked for the next step of a login (reply 334): the client's next line is
  // a user name or a password, only base64-encoded.
  bool login_continues_ = false;
  std::vector<Reply> replies_;
};

}  // namespace brixel::curl_support
