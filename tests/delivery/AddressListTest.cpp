// Address lists of the e-mail settings and the header texts built from them.
#include <gtest/gtest.h>

#include "delivery/AddressList.h"
#include "delivery/MailHeaderText.h"
#include "delivery/SmtpSender.h"

namespace brixel {
namespace {

using Addresses = std::vector<std::string>;

TEST(ParseAddressList, SplitsAtCommasAndSemicolonsAndDropsEmptyEntries) {
  const std::vector<std::pair<std::string, Addresses>> cases = {
      {"a@x.nl; b@y.nl", {"a@x.nl", "b@y.nl"}},
      {"a@x.nl,b@y.nl", {"a@x.nl", "b@y.nl"}},
      {" , ;a@x.nl;; ", {"a@x.nl"}},
      {"", {}},
      {"Jan Jansen <jan@x.nl>, piet@y.nl", {"jan@x.nl", "piet@y.nl"}},
      {"a@x.nl\r\nBcc: y@z.nl", {"a@x.nlBcc: y@z.nl"}},  // one entry, no line break left
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseAddressList(text), expected) << text;
}

TEST(MailRecipients, CcAddressesJoinTheAanAddresses) {
  const auto recipients = [](const std::string& to, const std::string& cc) {
    MailMessage message;
    message.to = to;
    message.cc = cc;
    return MailRecipients(message);
  };
  EXPECT_EQ(recipients("a@x.nl", ""), Addresses{"a@x.nl"});
  EXPECT_EQ(recipients("", "c@z.nl"), Addresses{"c@z.nl"});
  EXPECT_EQ(recipients("a@x.nl; b@y.nl", "c@z.nl, d@w.nl"), (Addresses{"a@x.nl", "b@y.nl", "c@z.nl", "d@w.nl"}));
}

TEST(FlattenLineBreaks, TurnsEachRunOfBreaksIntoOneBlank) {
  EXPECT_EQ(FlattenLineBreaks("a\r\nb\nc\r\r\nd"), "a b c d");
  EXPECT_EQ(FlattenLineBreaks("geen"), "geen");
}

TEST(EncodeHeaderText, LeavesAsciiAloneAndKeepsEncodedLinesShort) {
  EXPECT_EQ(EncodeHeaderText("Foto's van de zomer"), "Foto's van de zomer");
  const std::string long_text = "Ideeën " + std::string(60, 'x') + " één";
  const std::string encoded = EncodeHeaderText(long_text);
  EXPECT_EQ(encoded.rfind("=?UTF-8?B?", 0), 0u);
  std::size_t start = 0;
  int lines = 0;
  for (;;) {
    const auto end = encoded.find("\r\n ", start);
    EXPECT_LE((end == std::string::npos ? encoded.size() : end) - start, 76u);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 3;
  }
  EXPECT_GE(lines, 2);
  // "=?" in a plain text would read as an encoded word, so such a text is encoded too.
  EXPECT_NE(EncodeHeaderText("a =?b"), "a =?b");
}

TEST(MailDate, IsTheFixedEnglishFormInUtc) {
  EXPECT_EQ(MailDate(0), "Thu, 01 Jan 1970 00:00:00 +0000");
  EXPECT_EQ(MailDate(1709647389), "Tue, 05 Mar 2024 14:03:09 +0000");
}

}  // namespace
}  // namespace brixel
