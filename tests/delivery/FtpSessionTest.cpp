// FTP session against a real pyftpdlib server on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "ServerProcess.h"
#include "common/Error.h"
#include "delivery/FtpSession.h"
#include "delivery/FtpUpload.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::ReadBytes;
using test::ServerProcess;
using test::TempDir;
using test::WriteBytes;

// The local server is started with these credentials, and the tests check that the password never
// shows in errors or protocol lines.
constexpr const char* kUser = "bob";
constexpr const char* kPassword = "Geheim-w8woord!";

// The fixture starts a local Python FTP server rooted in a temporary folder for each test. The
// server writes every command it receives to ftp.log, which the tests count afterwards.
class FtpSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip from SetUp stops the test body; TearDown still runs and resets a null pointer.
    if (auto missing = test::MissingServerPrerequisite("pyftpdlib")) {
      GTEST_SKIP() << "FTP tests need a local FTP server: " << *missing;
    }
    std::filesystem::create_directories(Root());
    StartServer("127.0.0.1", {});
  }
  // Stops the server process at the end of every test.
  void TearDown() override { server_.reset(); }

  // The old server is reset before the new one starts. The new one uses the same root and log
  // paths, and any extra flags are appended.
  void StartServer(const std::string& host, std::vector<std::string> extra) {
    std::vector<std::string> args{"--root", Root().string(), "--user", kUser, "--password", kPassword,
                                  "--log", (temp_ / "ftp.log").string(), "--host", host};
    args.insert(args.end(), extra.begin(), extra.end());
    server_.reset();
    server_ = std::make_unique<ServerProcess>("ftp_server.py", args, temp_ / "ftp.err");
  }

  std::filesystem::path Root() const { return temp_ / "root"; }

  FtpAccount Account(const std::string& password = kPassword) const {
    return {"127.0.0.1:" + std::to_string(server_->Port()), kUser, password};
  }

  // The file goes into temp/local under the given name; writing the same name again replaces its
  // content.
  std::filesystem::path LocalFile(const std::string& name, const std::string& content) {
    const auto path = temp_ / "local" / name;
    WriteBytes(path, content);
    return path;
  }

  // The server's log: "<connection> <command>" lines.
  std::vector<std::string> ServerLog() const {
    std::vector<std::string> lines;
    std::ifstream in(temp_ / "ftp.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // At most one match is counted per line. The leading blank in each fragment matches the command
  // after the connection field.
  int CountInLog(const std::string& fragment) const {
    int count = 0;
    for (const auto& line : ServerLog()) count += line.find(fragment) != std::string::npos;
    return count;
  }
  // Each new control connection logs one CONNECT line.
  int Connections() const { return CountInLog(" CONNECT"); }
  std::string LogText() const {
    std::string text;
    for (const auto& line : ServerLog()) text += line + "\n";
    return text;
  }

  TempDir temp_;
  std::unique_ptr<ServerProcess> server_;
};

// Active mode (PORT, the server connects back) and passive mode (EPSV, the client
// connects) store the same files intact.
class FtpDataConnectionTest : public FtpSessionTest, public ::testing::WithParamInterface<bool> {};

// The parameter selects passive mode. The first handler collects each protocol line, and the
// second slot is the cancel-flag pointer, used later with &cancel.
TEST_P(FtpDataConnectionTest, StoresSeveralFilesOnOneControlConnectionInBinary) {
  const bool passive = GetParam();
  std::vector<std::string> protocol;
  FtpSession session({[&](const std::string& line) { protocol.push_back(line); }, nullptr});
  FtpAccount account = Account();
  account.passive = passive;
  session.Connect(account);
  ASSERT_TRUE(session.IsConnected());
  // Right after login no folder has been changed into, so CurrentFolder is empty.
  EXPECT_EQ(session.CurrentFolder(), "");

  // NUL, 0xFF, 0x1A and bare CR and LF would be altered by an ASCII transfer. An intact copy
  // therefore shows binary mode was used.
  const std::string binary("\x00\xFF\r\n\x1A\n\r", 7);  // what an ASCII transfer would mangle
  session.StoreFile(LocalFile("een.jpg", binary), "een.jpg");
  session.StoreFile(LocalFile("twee.jpg", "twee"), "twee.jpg");
  // A remote name with blanks and '&' is sent as given.
  session.StoreFile(LocalFile("drie.jpg", "drie"), "drie met spatie & teken.jpg");
  session.Quit();
  EXPECT_FALSE(session.IsConnected());

  EXPECT_EQ(ReadBytes(Root() / "een.jpg"), binary);
  EXPECT_EQ(ReadBytes(Root() / "twee.jpg"), "twee");
  EXPECT_EQ(ReadBytes(Root() / "drie met spatie & teken.jpg"), "drie");
  // All three files go over a single control connection.
  EXPECT_EQ(Connections(), 1) << LogText();
  EXPECT_EQ(CountInLog(" STOR "), 3);
  EXPECT_EQ(CountInLog(" APPE "), 0);
  EXPECT_GE(CountInLog(" TYPE I"), 1);
  // Each file needs its own data connection: passive mode sends one EPSV per file, and active mode
  // sends one PORT per file.
  if (passive) {
    EXPECT_EQ(CountInLog(" EPSV"), 3) << LogText();
    EXPECT_EQ(CountInLog(" PORT ") + CountInLog(" EPRT "), 0);
  } else {
    EXPECT_EQ(CountInLog(" PORT "), 3) << "active mode: one PORT per file";
    EXPECT_EQ(CountInLog(" PASV") + CountInLog(" EPSV"), 0);
  }
  EXPECT_EQ(CountInLog(" QUIT"), 1);

  // The protocol log shows the login with the password masked.
  bool saw_pass = false;
  // Lines starting with "> " are the client's commands; the password must appear only as "****".
  for (const auto& line : protocol) {
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    saw_pass |= line == "> PASS ****";
  }
  EXPECT_TRUE(saw_pass);
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpDataConnectionTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Passive" : "Active"; });

// A failed login raises a Network error. Its message names the user and the server's 530 reply but
// neither password.
TEST_F(FtpSessionTest, WrongPasswordFailsWithoutRevealingEitherPassword) {
  std::vector<std::string> protocol;
  FtpSession session({[&](const std::string& line) { protocol.push_back(line); }, nullptr});
  const std::string wrong = "Fout-w8woord?";
  try {
    session.Connect(Account(wrong));
    FAIL() << "login with a wrong password succeeded";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    const std::string text = e.what();
    EXPECT_NE(text.find("bob"), std::string::npos) << text;
    EXPECT_NE(text.find("530"), std::string::npos) << text;
    EXPECT_EQ(text.find(wrong), std::string::npos) << text;
    EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
  }
  EXPECT_FALSE(session.IsConnected());
  for (const auto& line : protocol) EXPECT_EQ(line.find(wrong), std::string::npos) << line;
  // After the failed login the session is not connected, so a store is refused.
  EXPECT_THROW(session.StoreFile(LocalFile("a.jpg", "a"), "a.jpg"), Error);
}

// The trailing '/' is dropped from the recorded folder. A refused CWD with reply 550 keeps the
// previous folder and the connection.
TEST_F(FtpSessionTest, ChangeFolderAcceptsAnExistingFolderAndKeepsTheOldOneOnFailure) {
  std::filesystem::create_directories(Root() / "www" / "fotos_artikelen");
  FtpSession session;
  session.Connect(Account());
  session.ChangeFolder("www/fotos_artikelen/");
  EXPECT_EQ(session.CurrentFolder(), "www/fotos_artikelen");

  try {
    session.ChangeFolder("bestaat_niet");
    FAIL() << "CWD into a missing folder succeeded";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    const std::string text = e.what();
    EXPECT_NE(text.find("'bestaat_niet'"), std::string::npos) << text;
    EXPECT_NE(text.find("550"), std::string::npos) << text;
  }
  EXPECT_EQ(session.CurrentFolder(), "www/fotos_artikelen");
  EXPECT_TRUE(session.IsConnected());

  // The failed change does not move later files elsewhere.
  session.StoreFile(LocalFile("a.jpg", "a"), "a.jpg");
  session.Quit();
  EXPECT_EQ(ReadBytes(Root() / "www" / "fotos_artikelen" / "a.jpg"), "a");
  EXPECT_EQ(Connections(), 1) << LogText();
}

// MakeFolder leaves CurrentFolder unchanged, so the new folder has to be entered with
// ChangeFolder.
TEST_F(FtpSessionTest, MadeFolderCanBeEnteredAndFilesLandInIt) {
  std::filesystem::create_directories(Root() / "www");
  FtpSession session;
  session.Connect(Account());
  session.ChangeFolder("www");
  session.MakeFolder("groep_1");
  EXPECT_EQ(session.CurrentFolder(), "www");
  session.ChangeFolder("groep_1");
  session.StoreFile(LocalFile("foto.jpg", "foto"), "foto.jpg");

  // Making a folder that already exists is refused (reply 550, not 257).
  try {
    // ".." always exists, so this MKD is certain to be refused.
    session.MakeFolder("..");
    FAIL() << "MKD of an existing folder succeeded";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    EXPECT_NE(std::string(e.what()).find("'..'"), std::string::npos) << e.what();
  }
  session.StoreFile(LocalFile("foto2.jpg", "foto2"), "foto2.jpg");
  session.Quit();

  EXPECT_EQ(ReadBytes(Root() / "www" / "groep_1" / "foto.jpg"), "foto");
  EXPECT_EQ(ReadBytes(Root() / "www" / "groep_1" / "foto2.jpg"), "foto2");
  EXPECT_EQ(CountInLog(" MKD groep_1"), 1);
  EXPECT_EQ(Connections(), 1) << LogText();
}

// A folder starting with '/' replaces the current folder instead of being added to it: "/a" after
// "a/b" leads to root/a.
TEST_F(FtpSessionTest, AbsoluteFolderChangeStartsAtTheServerRoot) {
  std::filesystem::create_directories(Root() / "a" / "b");
  FtpSession session;
  session.Connect(Account());
  session.ChangeFolder("a/b");
  session.ChangeFolder("/a");
  EXPECT_EQ(session.CurrentFolder(), "/a");
  session.StoreFile(LocalFile("x.jpg", "x"), "x.jpg");
  session.Quit();
  EXPECT_EQ(ReadBytes(Root() / "a" / "x.jpg"), "x");
}

// The 5000-byte remote file is replaced in full, with no leftover tail after the new content.
TEST_F(FtpSessionTest, StoreReplacesAnExistingRemoteFile) {
  WriteBytes(Root() / "foto.jpg", std::string(5000, 'O'));
  FtpSession session;
  session.Connect(Account());
  session.StoreFile(LocalFile("foto.jpg", "nieuw"), "foto.jpg");
  session.Quit();
  EXPECT_EQ(ReadBytes(Root() / "foto.jpg"), "nieuw");
}

// A refused STOR raises a Network error whose message begins "Cannot store file" and the remote
// name. A missing local file raises an Io error instead.
TEST_F(FtpSessionTest, RefusedStoreNamesTheFileAndAMissingLocalFileIsAnIoError) {
  std::filesystem::create_directories(Root() / "map");
  FtpSession session;
  session.Connect(Account());
  // A remote name that is an existing folder cannot be written.
  try {
    session.StoreFile(LocalFile("map", "x"), "map");
    FAIL() << "STOR over a folder succeeded";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    EXPECT_EQ(std::string(e.what()).rfind("Cannot store file map", 0), 0u) << e.what();
  }
  try {
    session.StoreFile(temp_ / "weg.jpg", "weg.jpg");
    FAIL() << "a missing local file was stored";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Io);
    EXPECT_NE(std::string(e.what()).find("weg.jpg"), std::string::npos) << e.what();
  }
  // A remote name in a folder the server does not have also throws.
  EXPECT_THROW(session.StoreFile(LocalFile("a.jpg", "a"), "sub/a.jpg"), Error);
  // The session is still usable after refusals.
  session.StoreFile(LocalFile("b.jpg", "b"), "b.jpg");
  session.Quit();
  EXPECT_EQ(ReadBytes(Root() / "b.jpg"), "b");
  EXPECT_EQ(Connections(), 1) << LogText();
}

// StoreFiles reports each file's index before or while sending it and checks the stop flag between
// files. The file in progress when stop is set still completes, so two files are stored and f3 is
// never sent.
TEST_F(FtpSessionTest, StopFlagEndsTheListBetweenFiles) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i <= 4; ++i) files.push_back(LocalFile("f" + std::to_string(i) + ".jpg", std::to_string(i)));
  std::atomic<bool> stop{false};
  std::vector<std::size_t> reported;
  FtpSession session;
  session.Connect(Account());
  const std::size_t stored = StoreFiles(session, files, stop, [&](std::size_t index, const std::filesystem::path&) {
    reported.push_back(index);
    if (index == 1) stop = true;  // "Stoppen" pressed while the second file was going out
  });
  session.Quit();

  EXPECT_EQ(stored, 2u);
  EXPECT_EQ(reported, (std::vector<std::size_t>{0, 1}));
  EXPECT_TRUE(std::filesystem::exists(Root() / "f2.jpg"));
  EXPECT_FALSE(std::filesystem::exists(Root() / "f3.jpg"));
  EXPECT_EQ(CountInLog(" STOR "), 2);
}

TEST_F(FtpSessionTest, AfterTheServerHangsUpTheNextCommandLogsInAgainIntoTheSameFolder) {
  // A 1-second idle timeout together with the 2.5-second sleep makes the server drop the control
  // connection.
  StartServer("127.0.0.1", {"--idle-timeout", "1"});
  std::filesystem::create_directories(Root() / "www" / "fotos");
  FtpSession session;
  session.Connect(Account());
  session.ChangeFolder("www/fotos");
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the server says 421 and hangs up
  // The goodbye is still waiting on the old connection: the first command reads it and fails
  // with the server's text; the next one logs in again and walks back into www/fotos.
  try {
    session.StoreFile(LocalFile("laat.jpg", "laat"), "laat.jpg");
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("421"), std::string::npos) << e.what();
    session.StoreFile(LocalFile("laat.jpg", "laat"), "laat.jpg");
  }
  // Whichever path ran, the file must end up in www/fotos after a second login, giving two CONNECT
  // lines.
  session.Quit();
  EXPECT_EQ(ReadBytes(Root() / "www" / "fotos" / "laat.jpg"), "laat");
  EXPECT_FALSE(std::filesystem::exists(Root() / "laat.jpg"));
  EXPECT_EQ(Connections(), 2) << LogText();
}

// StartServer throws when "::1" cannot be bound, and the test is skipped then. The brackets keep
// the host's colons apart from the port's.
TEST_F(FtpSessionTest, WorksOverIpv6WithBracketedHost) {
  try {
    StartServer("::1", {});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no IPv6 loopback here: " << e.what();
  }
  FtpSession session;
  session.Connect({"[::1]:" + std::to_string(server_->Port()), kUser, kPassword});
  session.StoreFile(LocalFile("v6.jpg", "zes"), "v6.jpg");
  session.Quit();
  EXPECT_EQ(ReadBytes(Root() / "v6.jpg"), "zes");
}

// UnusedLocalPort gives a port with no listener, so the connection is refused. The message names
// host and port but not the password.
TEST(FtpSessionWithoutServer, RefusedConnectionNamesTheServer) {
  const int port = test::UnusedLocalPort();
  FtpSession session;
  try {
    session.Connect({"127.0.0.1:" + std::to_string(port), kUser, kPassword});
    FAIL() << "connected to a closed port";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Network);
    const std::string text = e.what();
    EXPECT_NE(text.find("127.0.0.1:" + std::to_string(port)), std::string::npos) << text;
    EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
  }
  EXPECT_FALSE(session.IsConnected());
}

// One server accepts but never greets, the other never completes the connection. Cancel set from
// another thread after 300 ms must end Connect in both waits, with "cancelled" in the message.
TEST(FtpSessionWithoutServer, CancelBreaksOffAServerThatNeverAnswers) {
  test::SilentServer silent;          // accepts the connection but never greets
  test::UnansweredServer unanswered;  // never even completes the connection
  for (const int port : {silent.Port(), unanswered.Port()}) {
    SCOPED_TRACE("port " + std::to_string(port));
    // The flag is atomic because the stopper thread writes it while Connect reads it.
    std::atomic<bool> cancel{false};
    FtpSession session({{}, &cancel});
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      cancel = true;
    });
    try {
      session.Connect({"127.0.0.1:" + std::to_string(port), kUser, kPassword});
      ADD_FAILURE() << "connected to a server that never answers";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::Network);
      EXPECT_NE(std::string(e.what()).find("cancelled"), std::string::npos) << e.what();
    }
    // The stopper is joined before the next round, so cancel and the session outlive it.
    stopper.join();
    EXPECT_FALSE(session.IsConnected());
  }
}

// ChangeFolder without a connection throws. A host containing '/' and an empty host are refused by
// Connect.
TEST(FtpSessionWithoutServer, CommandsNeedAConnectionAndSafeNames) {
  FtpSession session;
  EXPECT_THROW(session.ChangeFolder("www"), Error);
  EXPECT_THROW(session.Connect({"host/pad", kUser, kPassword}), Error);
  EXPECT_THROW(session.Connect({"", kUser, kPassword}), Error);
  session.Quit();  // harmless when not connected
}

}  // namespace
}  // namespace brixel
