// SMTP sending against a real aiosmtpd server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>

#include "ServerProcess.h"
#include "common/Error.h"
#include "delivery/SmtpSender.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::ReadBytes;
using test::ServerProcess;
using test::TempDir;
using test::WriteBytes;

// Each test gets its own TempDir and a fresh server that writes every received message into
// received/messageN, numbered from 1. Each message folder holds envelope.txt, headers.txt,
// body.txt, raw.eml and an attachments folder.
class SmtpSenderTest : public ::testing::Test {
 protected:
  // GTEST_SKIP in SetUp ends SetUp, and the test body does not run; TearDown still runs, and
  // resetting a null server_ does nothing.
  void SetUp() override {
    if (auto missing = test::MissingServerPrerequisite("aiosmtpd")) {
      GTEST_SKIP() << "SMTP tests need a local SMTP server: " << *missing;
    }
    // The folder must exist before the server starts, because the server is handed it as --outdir.
    std::filesystem::create_directories(Received());
    StartServer({});
  }
  // Tests call this again with extra flags. The running server is destroyed first, so two
  // processes never exist at once sharing smtp.err.
  void StartServer(const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--outdir", Received().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    server_.reset();
    server_ = std::make_unique<ServerProcess>("smtp_server.py", args, temp_ / "smtp.err");
  }
  // The server is stopped while temp_ and the files it writes into are still there.
  void TearDown() override { server_.reset(); }

  std::filesystem::path Received() const { return temp_ / "received"; }
  std::filesystem::path Message(int n) const { return Received() / ("message" + std::to_string(n)); }
  // Reads the port on every call, so after a restart by StartServer the sender reaches the new
  // server.
  SmtpSender Sender() const { return SmtpSender("127.0.0.1", std::to_string(server_->Port())); }

  // Lines have their endings removed. A file that cannot be opened gives an empty vector, because
  // getline fails at once.
  static std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The first line that starts with "Name: " wins. For example, "Subject: Oud" with name "Subject"
  // gives substr(9), which is "Oud". The "<missing>" result lets EXPECT_EQ check that a header is
  // absent.
  static std::string Header(const std::filesystem::path& message, const std::string& name) {
    for (const auto& line : Lines(message / "headers.txt")) {
      if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    }
    return "<missing>";
  }
  // The names are sorted because directory_iterator gives no fixed order. The iterator throws if
  // the attachments folder does not exist.
  static std::vector<std::string> Attachments(const std::filesystem::path& message) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(message / "attachments")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir temp_;
  // It is declared after temp_, so even without TearDown it would be destroyed before the
  // temporary folder.
  std::unique_ptr<ServerProcess> server_;
};

// Recipient lists are split on both ';' and ',' with blanks and empty entries dropped. Cc
// addresses go into the envelope and are merged into the To header. A listed file that does not
// exist is left out, and every line-ending style in the body arrives as "\n".
TEST_F(SmtpSenderTest, DeliversRecipientsSubjectBodyAndExistingAttachments) {
  const auto photo1 = temp_ / "map een" / "foto 1.jpg";
  const auto photo2 = temp_ / "map twee" / "foto2.jpg";
  // This file is never written, so the sender meets a path that does not exist.
  const auto deleted = temp_ / "map twee" / "weg.jpg";
  // The length is given explicitly so the embedded zero bytes are not taken as the end of the
  // string literal; the CR/LF inside checks that binary data is not changed by line-ending
  // handling.
  const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\r\n\x00\xFF\xD9", 17);
  WriteBytes(photo1, jpeg);
  WriteBytes(photo2, "tweede foto");

  std::vector<std::string> protocol;
  MailMessage message;
  message.from = "afzender@example.nl";
  // Has a leading space, mixed separators and a trailing comma that must not become an empty
  // recipient.
  message.to = " a@x.nl; b@y.nl ,";
  message.cc = "c@z.nl;;  ";
  message.subject = "Foto's van de zomer";
  message.body = "Beste Jan,\r\nHierbij de foto's.\n\nGroeten\rPiet";
  message.attachments = {photo1, deleted, photo2};
  // The second argument's first member is a callback that receives each protocol line; the check
  // below expects sent commands to begin with "> ".
  SmtpSender("127.0.0.1", std::to_string(server_->Port()), {[&](const std::string& l) { protocol.push_back(l); }, {}})
      .Send(message);

  const auto received = Message(1);
  // ASSERT stops here, so the reads below never run on a message folder that is not there.
  ASSERT_TRUE(std::filesystem::exists(received));
  EXPECT_EQ(Lines(received / "envelope.txt"),
            (std::vector<std::string>{"FROM afzender@example.nl", "RCPT a@x.nl", "RCPT b@y.nl", "RCPT c@z.nl"}));
  EXPECT_EQ(Header(received, "From"), "afzender@example.nl");
  EXPECT_EQ(Header(received, "To"), "a@x.nl, b@y.nl, c@z.nl");
  // The Cc address shows up only in the envelope and in To, so no separate Cc header is expected.
  EXPECT_EQ(Header(received, "Cc"), "<missing>");
  EXPECT_EQ(Header(received, "Subject"), "Foto's van de zomer");
  EXPECT_NE(Header(received, "Date"), "<missing>");
  // "\r\n", a lone "\n" and a lone "\r" all end up as "\n", and the stored body ends with a final
  // newline.
  EXPECT_EQ(ReadBytes(received / "body.txt"), "Beste Jan,\nHierbij de foto's.\n\nGroeten\nPiet\n");
  EXPECT_EQ(Attachments(received), (std::vector<std::string>{"foto 1.jpg", "foto2.jpg"}));
  EXPECT_EQ(ReadBytes(received / "attachments" / "foto 1.jpg"), jpeg);
  EXPECT_EQ(ReadBytes(received / "attachments" / "foto2.jpg"), "tweede foto");

  bool saw_greeting = false;
  // Each logged line is tested as a prefix match; one EHLO line anywhere is enough.
  for (const auto& line : protocol) saw_greeting |= line.rfind("> EHLO ", 0) == 0;
  EXPECT_TRUE(saw_greeting);
}

// Each attachment carries the MIME type of its kind, also the WebP and AVIF results of a run.
TEST_F(SmtpSenderTest, AttachmentsCarryTheirKindsMimeType) {
  MailMessage message;
  message.from = "afzender@example.nl";
  message.to = "a@x.nl";
  message.subject = "Foto's";
  // Mixed-case extensions (JPG, AVIF) check that the type is chosen regardless of case.
  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"a.JPG", "image/jpeg"}, {"b.webp", "image/webp"}, {"c.AVIF", "image/avif"}, {"d.png", "image/png"}};
  for (const auto& [name, type] : kinds) {
    WriteBytes(temp_ / name, "foto " + name);
    message.attachments.push_back(temp_ / name);
  }
  Sender().Send(message);

  const std::string raw = ReadBytes(Message(1) / "raw.eml");
  for (const auto& [name, type] : kinds) {
    // The search is in raw.eml, so both the type and the quoted name parameter must appear on the
    // same header line; "<< name" labels which kind failed.
    EXPECT_NE(raw.find("Content-Type: " + type + "; name=\"" + name + "\""), std::string::npos) << name;
  }
}

// CR/LF in the addresses is dropped, and CR/LF in the subject becomes a space, so no extra header
// can be started. A body line made of a single "." would end SMTP DATA unless it is escaped, yet
// it must arrive unchanged.
TEST_F(SmtpSenderTest, NonAsciiTextArrivesIntactAndLineBreaksCannotAddHeaders) {
  MailMessage message;
  message.from = "a@x.nl\r\n";
  message.to = "\r\nb@y.nl\r\n";
  // Long, and non-ASCII from the accents and the em dash, so it must be encoded and still decode
  // to a single line.
  message.subject = "Ideeën voor het café — een heel lange onderwerpregel met accenten: é è ë ï ö ü\r\nX-Injected: ja";
  message.body = "Één regel\nnog één, met een punt:\n.\nklaar";
  Sender().Send(message);

  const auto received = Message(1);
  EXPECT_EQ(Header(received, "Subject"),
            "Ideeën voor het café — een heel lange onderwerpregel met accenten: é è ë ï ö ü X-Injected: ja");
  EXPECT_EQ(Header(received, "X-Injected"), "<missing>");
  EXPECT_EQ(ReadBytes(received / "body.txt"), "Één regel\nnog één, met een punt:\n.\nklaar\n");
  EXPECT_EQ(Lines(received / "envelope.txt"),
            (std::vector<std::string>{"FROM a@x.nl", "RCPT b@y.nl"}));
}

// Non-ASCII names go out encoded (the message stays 7-bit) and arrive as they were; a name
// long enough to be split into parts too.
TEST_F(SmtpSenderTest, NonAsciiAttachmentNamesArriveIntact) {
  // In UTF-8 this comes to 6 + 12 × 6 + 7 = 85 bytes, since é takes 2 bytes and € takes 3.
  // Percent-encoded, it is far longer, which forces the name into several parameter parts.
  std::string long_name = "Zomer ";
  for (int i = 0; i < 12; ++i) long_name += "café ";
  long_name += "€.jpg";
  const std::vector<std::string> names = {"Strand é – zomer.jpg", long_name, "gewoon.jpg"};
  MailMessage message;
  message.from = "a@x.nl";
  message.to = "b@y.nl";
  for (const std::string& name : names) {
    WriteBytes(temp_ / name, "foto " + name);
    message.attachments.push_back(temp_ / name);
  }
  Sender().Send(message);

  const auto received = Message(1);
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Attachments(received), expected);
  for (const std::string& name : names) EXPECT_EQ(ReadBytes(received / "attachments" / name), "foto " + name);
  const std::string raw = ReadBytes(received / "raw.eml");
  // Every byte must be below 0x80, which proves that headers and names were encoded rather than
  // sent as 8-bit.
  EXPECT_TRUE(std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      << "raw UTF-8 in the message";
  // The "name" parameter for readers without RFC 2231, as encoded words.
  EXPECT_NE(raw.find("name=\"=?UTF-8?B?"), std::string::npos);
  // This is the RFC 2231 form of the first name: a space becomes %20, é becomes %C3%A9 and the en
  // dash becomes %E2%80%93.
  EXPECT_NE(raw.find("filename*=UTF-8''Strand%20%C3%A9%20%E2%80%93%20zomer.jpg"), std::string::npos);
}

// Two Send calls on one sender object: the second message must not also carry the first message's
// attachment.
TEST_F(SmtpSenderTest, SecondSendCarriesOnlyItsOwnAttachments) {
  const auto first = temp_ / "eerste.jpg";
  const auto second = temp_ / "tweede.jpg";
  WriteBytes(first, "1");
  WriteBytes(second, "2");
  MailMessage message;
  message.from = "a@x.nl";
  message.to = "b@y.nl";
  message.attachments = {first};
  // Send is callable on a const sender, and the same object is reused for both messages.
  const SmtpSender sender = Sender();
  sender.Send(message);
  message.attachments = {second};
  sender.Send(message);
  EXPECT_EQ(Attachments(Message(1)), std::vector<std::string>{"eerste.jpg"});
  EXPECT_EQ(Attachments(Message(2)), std::vector<std::string>{"tweede.jpg"});
}

// With --no-ehlo the server refuses EHLO; delivery must still succeed, and the log must show a
// HELO command.
TEST_F(SmtpSenderTest, FallsBackToHeloWhenTheServerRefusesEhlo) {
  StartServer({"--no-ehlo"});
  std::vector<std::string> protocol;
  MailMessage message;
  message.from = "a@x.nl";
  message.to = "b@y.nl";
  message.subject = "Oud";
  SmtpSender("127.0.0.1", std::to_string(server_->Port()), {[&](const std::string& l) { protocol.push_back(l); }, {}})
      .Send(message);
  EXPECT_EQ(Header(Message(1), "Subject"), "Oud");
  EXPECT_NE(std::find_if(protocol.begin(), protocol.end(), [](const std::string& l) { return l.rfind("> HELO ", 0) == 0; }),
            protocol.end());
}

TEST_F(SmtpSenderTest, AServerThatGreetsAfterTheConnectionLimitStillGetsTheMail) {
  // Only the connection attempt is limited to 1000 ms; the greeting is waited for.
  StartServer({"--greeting-delay", "2"});
  MailMessage message;
  message.from = "a@x.nl";
  message.to = "b@y.nl";
  message.subject = "Traag";
  // steady_clock is used so that a change to the wall clock cannot affect the measured duration.
  const auto started = std::chrono::steady_clock::now();
  Sender().Send(message);
  // Proof that the server really kept its greeting back past the connection limit.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
  EXPECT_EQ(Header(Message(1), "Subject"), "Traag");
}

// Two failure cases: a port where nothing listens, and a server that never answers. Both must give
// a Network error whose text begins with the host and port.
TEST(SmtpSenderWithoutServer, RefusedOrUnansweredConnectionIsANetworkErrorNamingTheServer) {
  // The unanswered attempt only ends because the connection attempt is limited.
  test::UnansweredServer unanswered;
  MailMessage message;
  message.from = "a@x.nl";
  message.to = "b@y.nl";
  for (const int port : {test::UnusedLocalPort(), unanswered.Port()}) {
    try {
      SmtpSender("127.0.0.1", std::to_string(port)).Send(message);
      ADD_FAILURE() << "sent to port " << port << " where no server answers";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::Network);
      const std::string text = e.what();
      // rfind with position 0 returns 0 only when the text starts with this prefix.
      EXPECT_EQ(text.rfind("Cannot connect to SMTP server 127.0.0.1:" + std::to_string(port) + ": ", 0), 0u) << text;
      // Only the unanswered server reaches the 1000 ms limit, so only its message must name the
      // timeout.
      if (port == unanswered.Port()) {
        EXPECT_NE(text.find("Connection timed out after 1000 milliseconds"), std::string::npos) << text;
      }
    }
  }
}

TEST(SmtpSenderWithoutServer, BadPortOrNoRecipientFailsBeforeAnyConnection) {
  // A server that would hang the test if a connection were tried.
  test::SilentServer silent;
  MailMessage message;
  message.from = "a@x.nl";
  message.to = "b@y.nl";
  // These are empty, non-numeric, trailing letters, signed, decimal, above 65535 and zero. Each
  // must fail as InvalidArgument, and the message must quote the string exactly.
  for (const std::string port : {"", "abc", "25x", "-25", "2.5", "70000", "0"}) {
    try {
      SmtpSender("127.0.0.1", port).Send(message);
      ADD_FAILURE() << "port '" << port << "' was accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument);
      EXPECT_EQ(std::string(e.what()), "'" + port + "' is not a valid port number");
    }
  }
  // Separators and blanks only, so splitting leaves no recipient at all.
  message.to = " ; ";
  try {
    SmtpSender("127.0.0.1", std::to_string(silent.Port())).Send(message);
    ADD_FAILURE() << "a message without recipients was sent";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument);
  }
}

}  // namespace
}  // namespace brixel
