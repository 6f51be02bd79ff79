// Address lists of the e-mail settings and the header texts built from them.
#include <gtest/gtest.h>

#include "delivery/AddressList.h"
#include "delivery/MailHeaderText.h"
#include "delivery/SmtpSender.h"

namespace brixel {
namespace {

using Addresses = std::vector<std::string>;

// Both ',' and ';' split the list, blanks around entries are trimmed and empty entries are
// dropped. From "Name <address>" only the address is kept. CR and LF are removed rather than
// splitting, so a "Bcc:" after a line break stays inside one entry.
TEST(ParseAddressList, SplitsAtCommasAndSemicolonsAndDropsEmptyEntries) {
  const std::vector<std::pair<std::string, Addresses>> cases = {
      {"a@x.nl; b@y.nl", {"a@x.nl", "b@y.nl"}},
      {"a@x.nl,b@y.nl", {"a@x.nl", "b@y.nl"}},
      {" , ;a@x.nl;; ", {"a@x.nl"}},
      {"", {}},
      {"Jan Jansen <jan@x.nl>, piet@y.nl", {"jan@x.nl", "piet@y.nl"}},
      {"a@x.nl\r\nBcc: y@z.nl", {"a@x.nlBcc: y@z.nl"}},  // one entry, no line break left
  };
  // The input is streamed, so a failing case names its text.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseAddressList(text), expected) << text;
}

// MailRecipients returns the to addresses followed by the cc addresses in their own order, parsed
// by the same rules; either field may be empty.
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
  // Any run of CR and LF characters, such as "\r\r\n", becomes a single blank.
  EXPECT_EQ(FlattenLineBreaks("a\r\nb\nc\r\r\nd"), "a b c d");
  EXPECT_EQ(FlattenLineBreaks("geen"), "geen");
}

// ASCII text without "=?" passes unchanged. Other text becomes UTF-8 base64 encoded words folded
// with CRLF and a blank, so no line exceeds 76 characters.
TEST(EncodeHeaderText, LeavesAsciiAloneAndKeepsEncodedLinesShort) {
  EXPECT_EQ(EncodeHeaderText("Foto's van de zomer"), "Foto's van de zomer");
  const std::string long_text = "Ideeën " + std::string(60, 'x') + " één";
  const std::string encoded = EncodeHeaderText(long_text);
  EXPECT_EQ(encoded.rfind("=?UTF-8?B?", 0), 0u);
  // The loop walks the folded lines: each line ends at "\r\n " or at the end of the text, and the
  // next one starts three characters later.
  std::size_t start = 0;
  int lines = 0;
  for (;;) {
    const auto end = encoded.find("\r\n ", start);
    EXPECT_LE((end == std::string::npos ? encoded.size() : end) - start, 76u);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 3;
  }
  // The long text cannot fit in one 76-character encoded word, so at least one fold is required.
  EXPECT_GE(lines, 2);
  // "=?" in a plain text would read as an encoded word, so such a text is encoded too.
  EXPECT_NE(EncodeHeaderText("a =?b"), "a =?b");
}

// One attachment-name case: the file name and the expected Content-Disposition and Content-Type
// values.
struct AttachmentNameCase {
  const char* name;
  const char* disposition;
  const char* content_type;
};

class AttachmentNameTest : public testing::TestWithParam<AttachmentNameCase> {};

// A plain ASCII name is quoted, with '"' and '\' escaped by a backslash. A name with non-ASCII or
// control characters switches the disposition to percent-encoded UTF-8 and the content type to an
// encoded word on a folded line.
TEST_P(AttachmentNameTest, PlainNamesAreQuotedAndOthersEncoded) {
  EXPECT_EQ(AttachmentDisposition(GetParam().name), GetParam().disposition);
  EXPECT_EQ(AttachmentContentType("image/jpeg", GetParam().name), GetParam().content_type);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AttachmentNameTest,
    testing::Values(
        AttachmentNameCase{"foto 1.jpg", "attachment; filename=\"foto 1.jpg\"", "image/jpeg; name=\"foto 1.jpg\""},
        AttachmentNameCase{"a\"b\\c.jpg", "attachment; filename=\"a\\\"b\\\\c.jpg\"",
                           "image/jpeg; name=\"a\\\"b\\\\c.jpg\""},
        AttachmentNameCase{"Strand é.jpg", "attachment; filename*=UTF-8''Strand%20%C3%A9.jpg",
                           "image/jpeg;\r\n name=\"=?UTF-8?B?U3RyYW5kIMOpLmpwZw==?=\""},
        // A line break in a file name cannot start a header of its own.
        AttachmentNameCase{"a\r\nX-Injected: ja.jpg", "attachment; filename*=UTF-8''a%0D%0AX-Injected%3A%20ja.jpg",
                           "image/jpeg;\r\n name=\"=?UTF-8?B?YQ0KWC1JbmplY3RlZDogamEuanBn?=\""}));

// 30 "é" characters are 60 bytes, or 180 characters in percent form, which is too long for one
// line. The value is therefore split into filename*0*=, filename*1*= and further parts.
TEST(AttachmentDisposition, LongNamesAreSplitIntoNumberedPartsOnShortLines) {
  std::string name;
  for (int i = 0; i < 30; ++i) name += "é";
  name += ".jpg";
  const std::string value = AttachmentDisposition(name);
  // "attachment" and then one "filename*<n>*=" line per part, in order.
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    // On the last line find returns npos, and substr with npos - start takes the rest of the
    // value.
    const std::size_t end = value.find(";\r\n ", start);
    lines.push_back(value.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 4;
  }
  ASSERT_GE(lines.size(), 4u) << value;
  EXPECT_EQ(lines[0], "attachment");
  std::string joined;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string key = "filename*" + std::to_string(i - 1) + "*=";
    ASSERT_EQ(lines[i].rfind(key, 0), 0u) << lines[i];
    // Each line, plus the CRLF that ends it, stays within 78 characters.
    EXPECT_LE(lines[i].size() + 2, 78u) << lines[i];
    // No part ends in half a character ("%C3" without its "%A9").
    EXPECT_FALSE(lines[i].ends_with("%C3")) << lines[i];
    joined += lines[i].substr(key.size());
  }
  std::string expected = "UTF-8''";
  for (int i = 0; i < 30; ++i) expected += "%C3%A9";
  // Joining the parts must give back the unsplit value, so no character may be lost or repeated
  // across a split.
  EXPECT_EQ(joined, expected + ".jpg");
}

TEST(MailDate, IsTheFixedEnglishFormInUtc) {
  // MailDate takes seconds since the Unix epoch and always writes English day and month names in
  // UTC. 0 is therefore Thursday, 1 January 1970.
  EXPECT_EQ(MailDate(0), "Thu, 01 Jan 1970 00:00:00 +0000");
  EXPECT_EQ(MailDate(1709647389), "Tue, 05 Mar 2024 14:03:09 +0000");
}

}  // namespace
}  // namespace brixel
