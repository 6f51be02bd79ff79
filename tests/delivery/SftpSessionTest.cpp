// SFTP through the FTP session against Debian's OpenSSH server on 127.0.0.1: logins, host keys, folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "SshTestServer.h"
#include "common/Error.h"
#include "delivery/CertificateError.h"
#include "delivery/FtpSession.h"
#include "delivery/SshKeyFile.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::MakeSshKey;
using test::ReadBytes;
using test::SshTestServer;
using test::TempDir;
using test::WriteBytes;

constexpr const char* kPassword = "Geheim-w8woord!";
constexpr const char* kPassphrase = "sleutel-wachtzin";

// Sets an environment variable (or removes it, for nullopt) for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SftpSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = test::MissingSshServer()) GTEST_SKIP() << "SFTP tests need a local OpenSSH server: " << *missing;
    // The client looks at ~/.ssh/known_hosts and an SSH agent: neither may be the user's.
    home_.emplace("HOME", (temp_ / "home").string());
    agent_.emplace("SSH_AUTH_SOCK", std::nullopt);
    std::filesystem::create_directories(temp_ / "home" / ".ssh");
    MakeSshKey(KeyFile("ed25519"), "ed25519");
    MakeSshKey(KeyFile("ecdsa"), "ecdsa", kPassphrase);
    server_ = std::make_unique<SshTestServer>(
        temp_ / "server", std::vector<std::filesystem::path>{PublicOf("ed25519"), PublicOf("ecdsa")}, kPassword);
  }

  std::filesystem::path KeyFile(const std::string& name) const { return temp_ / "keys" / name; }
  std::filesystem::path PublicOf(const std::string& name) const { return temp_ / "keys" / (name + ".pub"); }

  // The server's key in known_hosts, in the "[host]:port" form a port other than 22 takes.
  void KnowServer(const std::string& key_line) const {
    WriteBytes(temp_ / "home" / ".ssh" / "known_hosts", "[127.0.0.1]:" + std::to_string(server_->Port()) + " " + key_line + "\n");
  }
  std::string ServerKey() const { return test::PublicKeyLine(server_->HostPublicKey()); }

  FtpAccount Account(const std::string& password = kPassword, const std::filesystem::path& key_file = {}) const {
    FtpAccount account{server_->HostText(), server_->User(), password, FtpSecurity::Sftp};
    account.key_file = key_file;
    return account;
  }

  std::filesystem::path LocalFile(const std::string& name, const std::string& content) const {
    const auto path = temp_ / "local" / name;
    WriteBytes(path, content);
    return path;
  }

  TempDir temp_;
  std::optional<ScopedEnv> home_;
  std::optional<ScopedEnv> agent_;
  std::unique_ptr<SshTestServer> server_;
};

struct LoginCase {
  const char* name;
  bool needs_password_check;
  const char* key;       // "" for a password login
  const char* password;  // the password, or the key's passphrase
};

class SftpLoginTest : public SftpSessionTest, public ::testing::WithParamInterface<LoginCase> {};

// Every way of logging in reaches the same folders and stores the same files intact.
TEST_P(SftpLoginTest, LogsInChangesAndMakesFoldersAndStoresFiles) {
  const LoginCase& login = GetParam();
  if (login.needs_password_check && !test::SshServerChecksPasswords()) {
    GTEST_SKIP() << "sshd checks passwords only when it runs as root";
  }
  KnowServer(ServerKey());
  server_->MakeFolder("www/fotos");
  std::string photo(120 * 1024, '\0');
  for (std::size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>(i * 7 % 251);

  FtpSession session;
  session.Connect(Account(login.password, *login.key ? KeyFile(login.key) : std::filesystem::path()));
  ASSERT_TRUE(session.IsConnected());
  session.ChangeFolder("www/fotos/");
  session.MakeFolder("groep \"1\"");
  session.ChangeFolder("groep \"1\"");
  EXPECT_EQ(session.CurrentFolder(), "www/fotos/groep \"1\"");
  session.StoreFile(LocalFile("a b.jpg", photo), "a b.jpg");
  session.StoreFile(LocalFile("c.jpg", "eerste"), "c.jpg");
  session.StoreFile(LocalFile("c2.jpg", "tweede"), "c.jpg");  // replaces, never appends
  session.Quit();
  EXPECT_FALSE(session.IsConnected());

  const auto folder = server_->Home() / "www" / "fotos" / "groep \"1\"";
  EXPECT_EQ(ReadBytes(folder / "a b.jpg"), photo);
  EXPECT_EQ(ReadBytes(folder / "c.jpg"), "tweede");
}

INSTANTIATE_TEST_SUITE_P(Logins, SftpLoginTest,
                         ::testing::Values(LoginCase{"Password", true, "", kPassword},
                                           LoginCase{"Ed25519Key", false, "ed25519", ""},
                                           LoginCase{"EcdsaKeyWithPassphrase", false, "ecdsa", kPassphrase}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused login names the user and the server, never the password, and leaves the session
// disconnected.
TEST_F(SftpSessionTest, RefusedLoginsNameTheUserAndNeverThePassword) {
  KnowServer(ServerKey());
  MakeSshKey(KeyFile("stranger"), "ed25519");
  struct Case {
    bool needs_password_check;
    std::string password;
    std::filesystem::path key;
  };
  const Case cases[] = {{true, "Fout-w8woord?", {}}, {false, "", KeyFile("stranger")}, {false, "fout", KeyFile("ecdsa")}};
  for (const Case& c : cases) {
    if (c.needs_password_check && !test::SshServerChecksPasswords()) continue;
    SCOPED_TRACE(c.key.string());
    FtpSession session;
    try {
      session.Connect(Account(c.password, c.key));
      FAIL() << "the login succeeded";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::Network);
      const std::string text = e.what();
      EXPECT_NE(text.find(server_->User()), std::string::npos) << text;
      EXPECT_NE(text.find(server_->HostText()), std::string::npos) << text;
      if (!c.password.empty()) {
        EXPECT_EQ(text.find(c.password), std::string::npos) << text;
      }
    }
    EXPECT_FALSE(session.IsConnected());
  }
}

// libssh2 1.10 signs RSA logins with SHA-1 only, which OpenSSH refuses: such a key is named
// with the reason before any connection, as are keys that cannot log in at all.
TEST_F(SftpSessionTest, UnusableKeyFilesAreNamedBeforeConnecting) {
  MakeSshKey(KeyFile("rsa"), "rsa");
  WriteBytes(KeyFile("pkcs1"), "-----BEGIN RSA PRIVATE KEY-----\nMIIEowIBAAKCAQEA\n-----END RSA PRIVATE KEY-----\n");
  struct Case {
    std::filesystem::path file;
    std::string words;
  };
  const Case cases[] = {{KeyFile("rsa"), "RSA"}, {KeyFile("pkcs1"), "RSA"}, {PublicOf("ed25519"), "public key"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    FtpSession session;
    try {
      session.Connect(Account("", c.file));
      FAIL() << "connected with an unusable key";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument);
      const std::string text = e.what();
      EXPECT_NE(text.find(c.file.string()), std::string::npos) << text;
      EXPECT_NE(text.find(c.words), std::string::npos) << text;
    }
  }
  EXPECT_EQ(ReadSshKeyKind(KeyFile("ed25519")), SshKeyKind::Ed25519);
  EXPECT_EQ(ReadSshKeyKind(KeyFile("ecdsa")), SshKeyKind::Ecdsa);
  EXPECT_THROW(ReadSshKeyKind(KeyFile("missing")), Error);
}

// A server whose key neither known_hosts nor a pin knows is asked about with the fingerprint
// ssh-keygen shows; "no" sends nothing, "yes" logs in and gives the key to pin.
TEST_F(SftpSessionTest, UnknownHostKeyIsAskedAboutAndPinnedOnlyWhenTrusted) {
  int questions = 0;
  std::string asked_fingerprint;
  bool answer = false;
  NetworkHooks hooks;
  hooks.trust_server = [&](const CertificateError& problem) {
    ++questions;
    asked_fingerprint = problem.Fingerprint();
    EXPECT_EQ(problem.Failure(), CertificateFailure::UnknownHostKey);
    EXPECT_TRUE(problem.PinIsSshHostKey());
    EXPECT_EQ(problem.Server(), server_->HostText());
    return answer;
  };
  const std::string fingerprint = test::SshKeygenFingerprint(server_->HostPublicKey());
  ASSERT_EQ(fingerprint.rfind("SHA256:", 0), 0u) << fingerprint;

  {
    FtpSession session(hooks);
    try {
      session.Connect(Account());
      FAIL() << "connected to an unknown server";
    } catch (const CertificateError& e) {
      EXPECT_EQ(e.Failure(), CertificateFailure::UnknownHostKey);
      EXPECT_EQ(e.Pin(), ServerKey());
      EXPECT_NE(std::string(e.what()).find(server_->HostText()), std::string::npos);
    }
    EXPECT_FALSE(session.IsConnected());
  }
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(asked_fingerprint, fingerprint + " (ED25519)");
  // Refused before the login: the server never saw a password or a user.
  EXPECT_EQ(server_->Log().find("Failed"), std::string::npos) << server_->Log();
  EXPECT_EQ(server_->Log().find("Accepted"), std::string::npos) << server_->Log();

  answer = true;
  std::string pin;
  hooks.trust_server = [&](const CertificateError& problem) {
    ++questions;
    pin = problem.Pin();
    return true;
  };
  {
    FtpSession session(hooks);
    session.Connect(Account("", KeyFile("ed25519")));
    session.StoreFile(LocalFile("a.jpg", "a"), "a.jpg");
  }
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(pin, ServerKey());
  EXPECT_EQ(ReadBytes(server_->Home() / "a.jpg"), "a");

  // Pinned, the server is known without a question; known_hosts was never written.
  FtpAccount pinned = Account("", KeyFile("ed25519"));
  pinned.pinned_host_key = pin;
  FtpSession session(hooks);
  session.Connect(pinned);
  EXPECT_TRUE(session.IsConnected());
  EXPECT_EQ(questions, 2);
  EXPECT_FALSE(std::filesystem::exists(temp_ / "home" / ".ssh" / "known_hosts"));
}

// A key other than the one known_hosts holds or the user pinned is refused without a
// question, with a message naming the server.
TEST_F(SftpSessionTest, ChangedHostKeyIsRefusedWithoutAQuestion) {
  MakeSshKey(temp_ / "other" / "host_key", "ed25519");
  const std::string other_key = test::PublicKeyLine(temp_ / "other" / "host_key.pub");
  for (const bool in_known_hosts : {true, false}) {
    SCOPED_TRACE(in_known_hosts ? "known_hosts" : "pin");
    FtpAccount account = Account("", KeyFile("ed25519"));
    if (in_known_hosts) {
      KnowServer(other_key);
    } else {
      std::filesystem::remove(temp_ / "home" / ".ssh" / "known_hosts");
      account.pinned_host_key = other_key;
    }
    int questions = 0;
    NetworkHooks hooks;
    hooks.trust_server = [&](const CertificateError&) { return ++questions > 0; };
    FtpSession session(hooks);
    try {
      session.Connect(account);
      FAIL() << "connected to a server with a changed key";
    } catch (const CertificateError& e) {
      EXPECT_EQ(e.Failure(), CertificateFailure::KeyChanged);
      EXPECT_FALSE(e.CanBeTrusted());
      const std::string text = e.what();
      EXPECT_NE(text.find(server_->HostText()), std::string::npos) << text;
      EXPECT_NE(text.find("changed"), std::string::npos) << text;
    }
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(session.IsConnected());
  }
  EXPECT_EQ(server_->Log().find("Accepted"), std::string::npos) << server_->Log();
}

// known_hosts names a server on a port other than 22 as "[host]:port": an entry for the
// same host on another port is another server. (libssh2 also lets an entry for the bare
// host count for every port of that host.)
TEST_F(SftpSessionTest, KnownHostsEntryForAnotherPortIsAnotherServer) {
  WriteBytes(temp_ / "home" / ".ssh" / "known_hosts",
             "[127.0.0.1]:" + std::to_string(test::UnusedLocalPort()) + " " + ServerKey() + "\n");
  int questions = 0;
  NetworkHooks hooks;
  hooks.trust_server = [&](const CertificateError&) { return ++questions < 0; };
  FtpSession session(hooks);
  EXPECT_THROW(session.Connect(Account("", KeyFile("ed25519"))), CertificateError);
  EXPECT_EQ(questions, 1);
}

// A start folder the server does not have fails with its name, and the session goes on in
// the folder it was in.
TEST_F(SftpSessionTest, MissingFolderFailsAndTheCurrentFolderStays) {
  KnowServer(ServerKey());
  server_->MakeFolder("www");
  WriteBytes(server_->Home() / "www" / "bestand", "geen map");
  FtpSession session;
  session.Connect(Account("", KeyFile("ed25519")));
  session.ChangeFolder("www");
  for (const std::string folder : {"bestaat-niet", "bestand", "/bestaat/ook/niet"}) {
    try {
      session.ChangeFolder(folder);
      FAIL() << "changed into " << folder;
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::Network);
      EXPECT_NE(std::string(e.what()).find("'" + folder + "'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(session.CurrentFolder(), "www");
  }
  EXPECT_THROW(session.MakeFolder("nog/niet/hier"), Error);
  session.StoreFile(LocalFile("a.jpg", "a"), "a.jpg");
  EXPECT_EQ(ReadBytes(server_->Home() / "www" / "a.jpg"), "a");
  // An absolute folder is taken from the server's root.
  session.ChangeFolder(server_->Home().string());
  session.StoreFile(LocalFile("b.jpg", "b"), "b.jpg");
  EXPECT_EQ(ReadBytes(server_->Home() / "b.jpg"), "b");
}

}  // namespace
}  // namespace brixel
