// SMTP login and TLS, FTPS and checked certificates against real aiosmtpd and pyftpdlib servers on 127.0.0.1.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "ServerProcess.h"
#include "common/Error.h"
#include "delivery/CertificateError.h"
#include "delivery/FtpSession.h"
#include "delivery/SmtpSender.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::ReadBytes;
using test::ServerProcess;
using test::TempDir;
using test::WriteBytes;

constexpr const char* kUser = "bob";
constexpr const char* kPassword = "Geheim-w8woord!";
// How the login would look base64-encoded on the wire (AUTH PLAIN and AUTH LOGIN).
constexpr const char* kPasswordBase64 = "R2VoZWltLXc4d29vcmQh";

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Points the clients at the test servers' own certificate as their CA file for as long as
// it lives; without it the self-signed certificate fails the check.
class TrustedCaFile {
 public:
  explicit TrustedCaFile(const std::filesystem::path& file) { setenv("BRIXEL_CA_FILE", file.c_str(), 1); }
  ~TrustedCaFile() { unsetenv("BRIXEL_CA_FILE"); }
};

// The SHA-256 fingerprint "AB:CD:..." that belongs to a pin "sha256//<base64>".
std::string FingerprintOfPin(const std::string& pin) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (const char c : pin.substr(8)) {
    if (c == '=') break;
    bits = (bits << 6) | static_cast<unsigned>(kAlphabet.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  for (const unsigned char byte : bytes) {
    if (!hex.empty()) hex += ':';
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0x0F];
  }
  return hex;
}

MailMessage SmallMessage(const std::string& subject) {
  MailMessage message;
  message.from = "a@x.nl";
  message.to = "b@y.nl";
  message.subject = subject;
  message.body = "Hallo";
  return message;
}

// ---- SMTP -------------------------------------------------------------------------------

class SecureSmtpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = test::MissingServerPrerequisite("aiosmtpd")) GTEST_SKIP() << *missing;
    std::filesystem::create_directories(Received());
  }

  // --tls none|starttls|implicit, with a login required by `mechanisms` (empty: none).
  void StartServer(const std::string& tls, const std::string& mechanisms) {
    std::vector<std::string> args{"--outdir", Received().string(), "--tls", tls, "--tls-dir", CertDir().string()};
    if (!mechanisms.empty()) {
      args.insert(args.end(), {"--auth", mechanisms, "--user", kUser, "--password", kPassword});
    }
    server_.reset();
    server_ = std::make_unique<ServerProcess>("smtp_server.py", args, temp_ / "smtp.err");
  }

  SmtpServer Server(MailSecurity security, const std::string& password = kPassword) const {
    SmtpServer server;
    server.host = "127.0.0.1";
    server.port_text = std::to_string(server_->Port());
    server.security = security;
    server.user = kUser;
    server.password = password;
    return server;
  }

  NetworkHooks Logging() {
    NetworkHooks hooks;
    hooks.log = [this](const std::string& line) { protocol_.push_back(line); };
    return hooks;
  }

  std::filesystem::path Received() const { return temp_ / "received"; }
  std::filesystem::path CertDir() const { return temp_ / "tls"; }
  std::filesystem::path CaFile() const { return CertDir() / "cert.pem"; }
  std::string ServerPin() const { return Lines(CertDir() / "pin.txt").at(0); }
  std::vector<std::string> Logins() const { return Lines(Received() / "auth.txt"); }
  bool AnyMessage() const { return std::filesystem::exists(Received() / "message1"); }

  void ExpectNoSecretInProtocol() const {
    for (const auto& line : protocol_) {
      EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
      EXPECT_EQ(line.find(kPasswordBase64), std::string::npos) << line;
    }
  }

  TempDir temp_;
  std::unique_ptr<ServerProcess> server_;
  std::vector<std::string> protocol_;
};

struct LoginCase {
  const char* tls;  // the server's --tls
  MailSecurity security;
  const char* mechanism;
};

class SmtpLoginTest : public SecureSmtpTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(SmtpLoginTest, SendsWithALoginOverAnEncryptedConnection) {
  const LoginCase& c = GetParam();
  StartServer(c.tls, c.mechanism);
  const TrustedCaFile ca(CaFile());
  SmtpSender(Server(c.security), Logging()).Send(SmallMessage("Versleuteld"));

  ASSERT_TRUE(std::filesystem::exists(Received() / "message1")) << Joined(protocol_);
  EXPECT_NE(Joined(Lines(Received() / "message1" / "headers.txt")).find("Subject: Versleuteld"), std::string::npos);
  EXPECT_EQ(Logins(), std::vector<std::string>{std::string(c.mechanism) + " bob ok tls"});
  ExpectNoSecretInProtocol();
  bool saw_auth = false;
  for (const auto& line : protocol_) saw_auth |= line.rfind(std::string("> AUTH ") + c.mechanism, 0) == 0;
  EXPECT_TRUE(saw_auth) << Joined(protocol_);
}

INSTANTIATE_TEST_SUITE_P(Logins, SmtpLoginTest,
                         ::testing::Values(LoginCase{"starttls", MailSecurity::StartTls, "PLAIN"},
                                           LoginCase{"starttls", MailSecurity::StartTls, "LOGIN"},
                                           LoginCase{"implicit", MailSecurity::Tls, "PLAIN"},
                                           LoginCase{"implicit", MailSecurity::Tls, "LOGIN"}),
                         [](const ::testing::TestParamInfo<LoginCase>& info) {
                           return std::string(info.param.tls) + "_" + info.param.mechanism;
                         });

TEST_F(SecureSmtpTest, RequiredStartTlsThatTheServerDoesNotOfferSendsNothing) {
  // The server would take the login in the clear; the client must not offer it one.
  StartServer("none", "PLAIN,LOGIN");
  try {
    SmtpSender(Server(MailSecurity::StartTls), Logging()).Send(SmallMessage("Nooit"));
    FAIL() << "sent without the required STARTTLS";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    const std::string text = e.what();
    EXPECT_NE(text.find("SMTP server 127.0.0.1:" + std::to_string(server_->Port())), std::string::npos) << text;
    EXPECT_NE(text.find("STARTTLS"), std::string::npos) << text;
  }
  EXPECT_FALSE(AnyMessage());
  EXPECT_TRUE(Logins().empty());
  for (const auto& line : protocol_) {
    EXPECT_NE(line.rfind("> AUTH", 0), 0u) << line;
    EXPECT_NE(line.rfind("> MAIL", 0), 0u) << line;
  }
}

TEST_F(SecureSmtpTest, WrongPasswordIsRefusedWithoutRevealingIt) {
  StartServer("starttls", "PLAIN");
  const TrustedCaFile ca(CaFile());
  const std::string wrong = "Fout-w8woord?";
  try {
    SmtpSender(Server(MailSecurity::StartTls, wrong), Logging()).Send(SmallMessage("Fout"));
    FAIL() << "sent with a wrong password";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    const std::string text = e.what();
    EXPECT_NE(text.find("refused the login of user 'bob'"), std::string::npos) << text;
    EXPECT_NE(text.find("535"), std::string::npos) << text;
    EXPECT_EQ(text.find(wrong), std::string::npos) << text;
  }
  EXPECT_FALSE(AnyMessage());
  EXPECT_EQ(Logins(), std::vector<std::string>{"PLAIN bob refused tls"});
  for (const auto& line : protocol_) EXPECT_EQ(line.find(wrong), std::string::npos) << line;
}

// A self-signed certificate: the user is asked with the server's key; "Nee" sends nothing,
// "Ja" sends, and with the key pinned the next send needs no question. A new key after
// that fails without a question.
TEST_F(SecureSmtpTest, UntrustedCertificateAsksAndAPinnedKeyMustStayTheSame) {
  StartServer("starttls", "PLAIN");
  const std::string where = "127.0.0.1:" + std::to_string(server_->Port());
  std::vector<CertificateError> asked;
  bool answer = false;
  NetworkHooks hooks = Logging();
  hooks.trust_server = [&](const CertificateError& e) {
    asked.push_back(e);
    return answer;
  };

  try {
    SmtpSender(Server(MailSecurity::StartTls), hooks).Send(SmallMessage("Nee"));
    FAIL() << "sent to a server nobody trusted";
  } catch (const CertificateError& e) {
    EXPECT_EQ(e.Failure(), CertificateFailure::SelfSigned);
    EXPECT_EQ(e.Server(), where);
    EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find(e.Pin()), std::string::npos) << e.what();
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Pin(), ServerPin());
  EXPECT_EQ(asked[0].Fingerprint(), FingerprintOfPin(ServerPin()));
  EXPECT_FALSE(AnyMessage());
  EXPECT_TRUE(Logins().empty()) << "no login before the certificate was accepted";

  answer = true;
  SmtpSender(Server(MailSecurity::StartTls), hooks).Send(SmallMessage("Ja"));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(Received() / "message1"));

  // The stored pin: no question any more.
  SmtpServer pinned = Server(MailSecurity::StartTls);
  pinned.pinned_key = ServerPin();
  SmtpSender(pinned, hooks).Send(SmallMessage("Vastgepind"));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(Received() / "message2"));

  // The server gets a new key.
  std::filesystem::remove_all(CertDir());
  StartServer("starttls", "PLAIN");
  pinned.port_text = std::to_string(server_->Port());
  try {
    SmtpSender(pinned, hooks).Send(SmallMessage("Andere sleutel"));
    FAIL() << "sent to a server whose key changed";
  } catch (const CertificateError& e) {
    EXPECT_EQ(e.Failure(), CertificateFailure::KeyChanged);
    EXPECT_FALSE(e.CanBeTrusted());
    const std::string text = e.what();
    EXPECT_NE(text.find("127.0.0.1:" + std::to_string(server_->Port())), std::string::npos) << text;
    EXPECT_EQ(text.find(pinned.pinned_key.substr(8)), std::string::npos) << text;
  }
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(Received() / "message3"));
  ExpectNoSecretInProtocol();
}

// ---- FTPS -------------------------------------------------------------------------------

class FtpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = test::MissingServerPrerequisite("pyftpdlib")) GTEST_SKIP() << *missing;
    if (auto missing = test::MissingServerPrerequisite("OpenSSL")) GTEST_SKIP() << *missing;
    std::filesystem::create_directories(Root());
  }

  void StartServer(const std::string& tls) {
    server_.reset();
    server_ = std::make_unique<ServerProcess>(
        "ftp_server.py",
        std::vector<std::string>{"--root", Root().string(), "--user", kUser, "--password", kPassword, "--log",
                                 (temp_ / "ftp.log").string(), "--tls", tls, "--tls-dir", CertDir().string()},
        temp_ / "ftp.err");
  }

  FtpAccount Account(FtpSecurity security, bool passive = true) const {
    FtpAccount account{"127.0.0.1:" + std::to_string(server_->Port()), kUser, kPassword};
    account.security = security;
    account.passive = passive;
    return account;
  }

  std::filesystem::path LocalFile(const std::string& name, const std::string& content) {
    const auto path = temp_ / "local" / name;
    WriteBytes(path, content);
    return path;
  }

  std::filesystem::path Root() const { return temp_ / "root"; }
  std::filesystem::path CertDir() const { return temp_ / "tls"; }
  std::filesystem::path CaFile() const { return CertDir() / "cert.pem"; }
  std::string ServerPin() const { return Lines(CertDir() / "pin.txt").at(0); }
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const auto& line : Lines(temp_ / "ftp.log")) commands.push_back(line.substr(line.find(' ') + 1));
    return commands;
  }
  bool Sent(const std::string& command) const {
    for (const auto& line : Commands()) {
      if (line.rfind(command, 0) == 0) return true;
    }
    return false;
  }

  TempDir temp_;
  std::unique_ptr<ServerProcess> server_;
};

struct FtpsCase {
  const char* tls;
  FtpSecurity security;
};

class FtpsUploadTest : public FtpsTest, public ::testing::WithParamInterface<FtpsCase> {};

TEST_P(FtpsUploadTest, StoresFilesIntactInPassiveMode) {
  StartServer(GetParam().tls);
  const TrustedCaFile ca(CaFile());
  std::filesystem::create_directories(Root() / "www");
  std::vector<std::string> protocol;
  FtpSession session({[&](const std::string& line) { protocol.push_back(line); }, nullptr});
  session.Connect(Account(GetParam().security));
  session.ChangeFolder("www");
  const std::string binary("\x00\xFF\r\n\x1A\n\r", 7);
  // Large enough to fill the socket buffers: its end is still on its way when libcurl closes.
  const std::string large(400000, 'x');
  session.StoreFile(LocalFile("een.jpg", binary), "een.jpg");
  session.StoreFile(LocalFile("twee.jpg", large), "twee.jpg");
  session.Quit();

  EXPECT_EQ(ReadBytes(Root() / "www" / "een.jpg"), binary);
  const std::string stored = ReadBytes(Root() / "www" / "twee.jpg");
  EXPECT_EQ(stored.size(), large.size());
  EXPECT_TRUE(stored == large);  // not EXPECT_EQ: the text would flood the output
  const std::string log = Joined(Commands());
  // The server requires protected data connections: the files crossed encrypted.
  EXPECT_TRUE(Sent("PROT P")) << log;
  EXPECT_TRUE(Sent("EPSV")) << log;
  EXPECT_FALSE(Sent("PORT")) << log;
  EXPECT_EQ(Sent("AUTH TLS"), GetParam().security == FtpSecurity::Explicit) << log;
  for (const auto& line : protocol) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpsUploadTest,
                         ::testing::Values(FtpsCase{"explicit", FtpSecurity::Explicit},
                                           FtpsCase{"implicit", FtpSecurity::Implicit}),
                         [](const ::testing::TestParamInfo<FtpsCase>& info) { return std::string(info.param.tls); });

TEST_F(FtpsTest, RequiredEncryptionThatAPlainServerLacksSendsNoLogin) {
  StartServer("none");
  FtpSession session;
  try {
    session.Connect(Account(FtpSecurity::Explicit));
    FAIL() << "logged in without encryption";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    EXPECT_NE(std::string(e.what()).find("does not offer encryption"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(session.IsConnected());
  EXPECT_FALSE(Sent("USER"));
  EXPECT_FALSE(Sent("PASS"));
}

TEST_F(FtpsTest, ActiveModeOverFtpsNeverSendsAFileUnencrypted) {
  StartServer("explicit");
  const TrustedCaFile ca(CaFile());
  FtpSession session;
  if (curl_version_info(CURLVERSION_NOW)->version_num >= 0x080000) {
    session.Connect(Account(FtpSecurity::Explicit, false));
    session.StoreFile(LocalFile("actief.jpg", "actief"), "actief.jpg");
    session.Quit();
    EXPECT_EQ(ReadBytes(Root() / "actief.jpg"), "actief");
    return;
  }
  // Older libcurl would send the data connection in the clear: refused before connecting.
  try {
    session.Connect(Account(FtpSecurity::Explicit, false));
    FAIL() << "active FTPS was allowed";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument);
    EXPECT_NE(std::string(e.what()).find("passive"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(Commands().empty());
}

TEST_F(FtpsTest, UntrustedServerIsAskedOnceAndItsPinnedKeyMustStayTheSame) {
  StartServer("explicit");
  std::vector<std::string> asked_pins;
  bool answer = false;
  NetworkHooks hooks;
  hooks.trust_server = [&](const CertificateError& e) {
    asked_pins.push_back(e.Pin());
    return answer;
  };
  {
    FtpSession refused(hooks);
    EXPECT_THROW(refused.Connect(Account(FtpSecurity::Explicit)), CertificateError);
    EXPECT_FALSE(refused.IsConnected());
  }
  EXPECT_FALSE(Sent("USER")) << "no login before the certificate was accepted";

  answer = true;
  FtpSession trusted(hooks);
  trusted.Connect(Account(FtpSecurity::Explicit));
  trusted.StoreFile(LocalFile("a.jpg", "a"), "a.jpg");
  trusted.Quit();
  EXPECT_EQ(ReadBytes(Root() / "a.jpg"), "a");
  EXPECT_EQ(asked_pins, (std::vector<std::string>{ServerPin(), ServerPin()}));

  FtpAccount pinned = Account(FtpSecurity::Explicit);
  pinned.pinned_key = ServerPin();
  FtpSession again(hooks);
  again.Connect(pinned);
  again.StoreFile(LocalFile("b.jpg", "b"), "b.jpg");
  again.Quit();
  EXPECT_EQ(ReadBytes(Root() / "b.jpg"), "b");
  EXPECT_EQ(asked_pins.size(), 2u);

  std::filesystem::remove_all(CertDir());
  StartServer("explicit");
  pinned.host = "127.0.0.1:" + std::to_string(server_->Port());
  FtpSession changed(hooks);
  try {
    changed.Connect(pinned);
    FAIL() << "connected to a server whose key changed";
  } catch (const CertificateError& e) {
    EXPECT_EQ(e.Failure(), CertificateFailure::KeyChanged);
    EXPECT_NE(std::string(e.what()).find("FTP server " + pinned.host.substr(0)), std::string::npos) << e.what();
  }
  EXPECT_EQ(asked_pins.size(), 2u);
}

}  // namespace
}  // namespace brixel
