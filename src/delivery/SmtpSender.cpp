// Sending one e-mail with photo attachments straight to an SMTP server.
#include "delivery/SmtpSender.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include "common/Error.h"
#include "delivery/AddressList.h"
#include "delivery/CertificateError.h"
#include "delivery/ConnectLimit.h"
#include "delivery/CurlSupport.h"
#include "delivery/HostPort.h"
#include "delivery/MailHeaderText.h"
#include "delivery/ProtocolTrace.h"
#include "delivery/TlsCheck.h"

namespace brixel {
namespace {

// Only the TCP connection attempt is limited; the greeting is a reply like any other.
constexpr std::chrono::milliseconds kConnectTimeout{1000};
// Replies may take long (a server scanning the attachments); five minutes is patient enough
// for any live server, and the cancel hook ends the wait sooner when the user wants.
constexpr long kReplyTimeoutSeconds = 300;

constexpr char kWords[] = "brixel::SmtpSender";

// One CRLF per line of the text, whichever of "\r\n", "\n" or "\r" separated them, so
// every line of the memo becomes one line of the body.
std::string WithCrlfLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

const char* ContentTypeOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".png") return "image/png";
  if (extension == ".gif") return "image/gif";
  if (extension == ".bmp") return "image/bmp";
  if (extension == ".webp") return "image/webp";
  if (extension == ".avif") return "image/avif";
  return "application/octet-stream";
}

std::string JoinAddresses(const std::vector<std::string>& addresses) {
  std::string joined;
  for (const auto& address : addresses) joined += (joined.empty() ? "" : ", ") + address;
  return joined;
}

void Check(CURLcode code) {
  if (code != CURLE_OK) {
    throw Error(ErrorCode::Network, std::string("Cannot compose the e-mail: ") + curl_easy_strerror(code));
  }
}

// The name we greet the server with: this machine's host name, as a mail client should,
// or "localhost" when the name is not a plain host name.
std::string GreetingName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  const std::string host(name);
  const bool plain = std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-';
  });
  return plain ? host : "localhost";
}

}  // namespace

std::vector<std::string> MailRecipients(const MailMessage& message) {
  return ParseAddressList(message.to + "," + message.cc);
}

SmtpSender::SmtpSender(std::string host, std::string port_text, NetworkHooks hooks)
    : SmtpSender(SmtpServer{std::move(host), std::move(port_text)}, std::move(hooks)) {}

SmtpSender::SmtpSender(SmtpServer server, NetworkHooks hooks) : server_(std::move(server)), hooks_(std::move(hooks)) {}

void SmtpSender::Send(const MailMessage& message) const {
  try {
    SendOnce(message, server_.pinned_key);
  } catch (const CertificateError& e) {
    // Once trusted, the key is pinned for one more attempt; a second failure is final.
    if (!e.CanBeTrusted() || !hooks_.trust_server || !hooks_.trust_server(e)) throw;
    SendOnce(message, e.Pin());
  }
}

void SmtpSender::SendOnce(const MailMessage& message, const std::string& pinned_key) const {
  // Everything that can be refused without the server is checked before connecting.
  const int port = ParsePortNumber(server_.port_text);
  const HostPort server = ParseHostPort(server_.host, port);
  const std::vector<std::string> recipients = MailRecipients(message);
  if (recipients.empty()) {
    throw Error(ErrorCode::InvalidArgument, "No recipient address given for the e-mail",
                {kWords, BRIXEL_TR_NOOP("brixel::SmtpSender", "Er is geen adres opgegeven om de e-mail naar te sturen")});
  }
  const std::vector<std::string> senders = ParseAddressList(message.from);
  const std::string from = senders.empty() ? std::string() : senders.front();

  // Declared before the handle so they outlive it: libcurl holds pointers to them.
  curl_support::ProtocolTrace trace(hooks_.log);
  curl_support::ConnectLimit connect_limit(kConnectTimeout, hooks_.cancel);
  curl_support::TlsCheck tls(pinned_key);
  auto easy = curl_support::NewEasyHandle();
  CURL* handle = easy.get();
  // The URL's path is the name libcurl gives in EHLO (or HELO).
  const char* scheme = server_.security == MailSecurity::Tls ? "smtps" : "smtp";
  const std::string url = std::string(scheme) + "://" + server.Authority() + "/" + GreetingName();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, scheme);
  curl_easy_setopt(handle, CURLOPT_PROXY, "");
  if (server_.security != MailSecurity::None) {
    // STARTTLS required: without it libcurl stops before the login and the message.
    if (server_.security == MailSecurity::StartTls) {
      curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    }
    tls.Attach(handle);
  }
  if (!server_.user.empty()) {
    // In their own options, never in the URL, so no text that quotes the URL shows them.
    curl_easy_setopt(handle, CURLOPT_USERNAME, server_.user.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, server_.password.c_str());
  }
  connect_limit.Attach(handle);
  curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplyTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.c_str());
  curl_support::Slist envelope;
  for (const auto& recipient : recipients) curl_support::Append(envelope, recipient);
  curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, envelope.get());

  curl_support::Slist headers;
  curl_support::Append(headers, "Date: " + MailDate(std::time(nullptr)));
  curl_support::Append(headers, "From: " + from);
  curl_support::Append(headers, "To: " + JoinAddresses(recipients));
  curl_support::Append(headers, "Subject: " + EncodeHeaderText(FlattenLineBreaks(message.subject)));
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  curl_support::Mime mime(curl_mime_init(handle));
  if (!mime) throw Error(ErrorCode::Network, "Cannot compose the e-mail: out of memory");
  const std::string body = WithCrlfLines(message.body);
  curl_mimepart* text = curl_mime_addpart(mime.get());
  Check(curl_mime_data(text, body.data(), body.size()));
  Check(curl_mime_type(text, "text/plain; charset=UTF-8"));
  Check(curl_mime_encoder(text, "quoted-printable"));
  for (const auto& file : message.attachments) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;  // deleted since it was listed
    curl_mimepart* part = curl_mime_addpart(mime.get());
    Check(curl_mime_filedata(part, file.c_str()));  // opened read-only when the part is sent
    // The name in both headers, encoded when it is not plain ASCII; libcurl leaves out its
    // own Content-Disposition when the part brings one.
    const std::string name = file.filename().string();
    Check(curl_mime_type(part, AttachmentContentType(ContentTypeOf(file), name).c_str()));
    const std::string disposition_line = "Content-Disposition: " + AttachmentDisposition(name);
    curl_slist* disposition = curl_slist_append(nullptr, disposition_line.c_str());
    if (disposition == nullptr) throw Error(ErrorCode::Network, "Cannot compose the e-mail: out of memory");
    Check(curl_mime_headers(part, disposition, 1));
    Check(curl_mime_encoder(part, "base64"));
  }
  curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());

  trace.Attach(handle);
  auto multi = curl_support::NewMultiHandle();
  const curl_support::PerformResult result = curl_support::Perform(multi.get(), handle, hooks_.cancel);
  if (result.code == CURLE_OK) return;

  const std::string where = server.Authority();
  if (result.code == CURLE_ABORTED_BY_CALLBACK) {
    throw Error(ErrorCode::Network, "Sending the e-mail through " + where + " cancelled",
                {kWords, BRIXEL_TR_NOOP("brixel::SmtpSender", "Het versturen van de e-mail via %1 is afgebroken"),
                 {where}});
  }
  tls.ThrowIfCertificateFailure(result, curl_support::ServerKind::Smtp, where);
  if (result.code == CURLE_USE_SSL_FAILED) {
    throw Error(ErrorCode::Network,
                "SMTP server " + where + " does not offer STARTTLS (encryption), so nothing was sent",
                {kWords,
                 BRIXEL_TR_NOOP("brixel::SmtpSender",
                                "SMTP-server %1 biedt geen STARTTLS (versleuteling) aan, dus er is niets verstuurd"),
                 {where}});
  }
  if (result.code == CURLE_LOGIN_DENIED) {
    const curl_support::Reply* refusal = trace.LastRefusal();
    const std::string reply = refusal ? refusal->text : result.detail;
    throw Error(ErrorCode::Network, "SMTP server " + where + " refused the login of user '" + server_.user + "': " + reply,
                {kWords, BRIXEL_TR_NOOP("brixel::SmtpSender", "SMTP-server %1 weigert de aanmelding van gebruiker '%2': %3"),
                 {where, server_.user, reply}});
  }
  if (trace.Replies().empty()) {
    const std::string detail = connect_limit.FailureDetail(result);
    throw Error(ErrorCode::Network, "Cannot connect to SMTP server " + where + ": " + detail,
                {kWords, BRIXEL_TR_NOOP("brixel::SmtpSender", "Kan geen verbinding maken met SMTP-server %1: %2"),
                 {where, detail}});
  }
  if (const curl_support::Reply* refusal = trace.LastRefusal()) {
    throw Error(ErrorCode::Network, "SMTP server " + where + " refused the e-mail: " + refusal->text,
                {kWords, BRIXEL_TR_NOOP("brixel::SmtpSender", "SMTP-server %1 weigert de e-mail: %2"),
                 {where, refusal->text}});
  }
  throw Error(ErrorCode::Network, "Cannot send the e-mail through SMTP server " + where + ": " + result.detail,
              {kWords, BRIXEL_TR_NOOP("brixel::SmtpSender", "Kan de e-mail niet versturen via SMTP-server %1: %2"),
               {where, result.detail}});
}

}  // namespace brixel
