// Following the command/reply exchange of an FTP or SMTP transfer.
#include "delivery/ProtocolTrace.h"

#include <algorithm>
#include <cctype>

namespace brixel::curl_support {
namespace {

// Casting to unsigned char keeps tolower defined for UTF-8 bytes; "pass x" matches the prefix
// "PASS ".
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string UpperVerb(std::string_view line) {
  // With no blank, find gives npos and the whole line is the verb: "stor a.jpg" gives "STOR",
  // "QUIT" stays "QUIT".
  std::string verb(line.substr(0, line.find(' ')));
  for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return verb;
}

// "250 Done" and a bare "250" end a reply; "250-..." and text lines continue it.
bool IsFinalReplyLine(std::string_view line) {
  if (line.size() < 3) return false;
  // "25" is too short, "2500 x" has a fourth character that is not a blank, and "250-..."
  // continues, so none of them ends a reply.
  if (!std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; })) return false;
  return line.size() == 3 || line[3] == ' ';
}

}  // namespace

void ProtocolTrace::Attach(CURL* easy) {
  // The static callback gets `this` back as DEBUGDATA, so this object must outlive every transfer
  // on `easy`; VERBOSE is what makes libcurl call it.
  curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &ProtocolTrace::OnDebug);
  curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
}

const Reply* ProtocolTrace::LastReplyTo(std::string_view verb) const {
  // Searching from the newest reply means a verb sent twice, such as RCPT, yields the answer to
  // its latest sending.
  for (auto it = replies_.rbegin(); it != replies_.rend(); ++it) {
    if (it->command == verb) return &*it;
  }
  return nullptr;
}

const Reply* ProtocolTrace::LastRefusal() const {
  for (auto it = replies_.rbegin(); it != replies_.rend(); ++it) {
    if (it->code >= 400) return &*it;
  }
  return nullptr;
}

std::string ProtocolTrace::Masked(const std::string& line) {
  // The returned prefix is the upper-case constant, so "pass secret" is shown as "PASS ****".
  for (std::string_view secret_command : {"PASS ", "ACCT "}) {
    if (StartsWithNoCase(line, secret_command)) return std::string(secret_command) + "****";
  }
  if (StartsWithNoCase(line, "AUTH ")) {
    // The mechanism may show; an initial response after it carries the credentials.
    const auto mechanism_end = line.find(' ', 5);
    // "AUTH LOGIN" has no second blank and stays whole; "AUTH PLAIN AGJv" becomes "AUTH PLAIN
    // ****".
    return mechanism_end == std::string::npos ? line : line.substr(0, mechanism_end) + " ****";
  }
  for (std::string_view secret_header : {"Authorization:", "Proxy-Authorization:"}) {
    if (StartsWithNoCase(line, secret_header)) return std::string(secret_header) + " ****";
  }
  return line;
}

int ProtocolTrace::OnDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* self) {
  // Only sent and received header lines are followed; libcurl's informational text and data bytes
  // never reach OnLines.
  if (type == CURLINFO_HEADER_OUT || type == CURLINFO_HEADER_IN) {
    static_cast<ProtocolTrace*>(self)->OnLines(type == CURLINFO_HEADER_OUT, std::string_view(data, size));
  }
  return 0;
}

void ProtocolTrace::OnLines(bool outgoing, std::string_view data) {
  while (!data.empty()) {
    // One chunk may hold several lines; the last one without '\n' is taken whole and ends the
    // loop.
    const auto end = data.find('\n');
    std::string line(data.substr(0, end));
    data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.empty()) continue;
    // Read before the flag is cleared below, so only the single line right after a 334 reply is
    // hidden.
    const bool login_step = outgoing && login_continues_;
    if (outgoing) {
      // A login step is counted as part of the AUTH command it continues.
      last_command_ = login_step ? "AUTH" : UpperVerb(line);
      login_continues_ = false;
    } else if (IsFinalReplyLine(line)) {
      // stoi cannot fail here, since IsFinalReplyLine has checked the first three characters are
      // digits.
      const int code = std::stoi(line.substr(0, 3));
      replies_.push_back({last_command_, code, line});
      // Every final reply resets the flag: true only for 334, so a login step ends with the
      // server's next answer.
      login_continues_ = code == 334;
    }
    if (log_) {
      try {
        log_((outgoing ? "> " : "< ") + (login_step ? std::string("****") : Masked(line)));
      } catch (...) {
        // A failing log must not unwind through libcurl's C frames; the line is lost.
      }
    }
  }
}

}  // namespace brixel::curl_support
