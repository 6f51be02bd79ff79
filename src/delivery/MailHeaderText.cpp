// Header texts of an e-mail: encoded words for non-ASCII subjects and attachment names, the
// Date value.
#include "delivery/MailHeaderText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace brixel {
namespace {

// 45 bytes give 60 base64 characters: with "=?UTF-8?B?" and "?=" a word of 72, which
// fits a 78-character header line after the folding blank.
constexpr std::size_t kBytesPerWord = 45;

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    if (n > 1) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) value |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(value >> 18) & 63];
    out += kAlphabet[(value >> 12) & 63];
    out += n > 1 ? kAlphabet[(value >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[value & 63] : '=';
  }
  return out;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  });
}

// A quoted-string: '"' and '\\' escaped with a backslash.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// The characters RFC 2231 (as RFC 5987 lists them) lets stand in an extended value.
bool IsAttributeChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Each character of the name as it stands in an extended value: itself, or "%XX" per byte
// of its UTF-8 sequence (kept together, so that no part of a long name ends in half a
// character).
std::vector<std::string> PercentEncodedCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::vector<std::string> out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (out.empty() || !IsContinuationByte(c)) out.emplace_back();
    if (IsAttributeChar(byte)) {
      out.back() += c;
    } else {
      out.back() += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return out;
}

// Percent-encoded characters per part of a long name: with "filename*12*=" and the folding
// blank a part's line stays within 78 characters.
constexpr std::size_t kEncodedCharsPerPart = 60;

}  // namespace

std::string EncodeHeaderText(std::string_view text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  }) && text.find("=?") == std::string_view::npos;  // would be read as the start of an encoded word
  if (plain) return std::string(text);

  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(text.size(), start + kBytesPerWord);
    // Never split a character between two words: back up to the start of a sequence.
    while (end < text.size() && end > start + 1 && IsContinuationByte(text[end])) --end;
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(text.substr(start, end - start)) + "?=";
    start = end;
  }
  return out;
}

std::string AttachmentDisposition(std::string_view file_name) {
  if (IsPrintableAscii(file_name)) return "attachment; filename=" + Quoted(file_name);
  std::vector<std::string> parts(1, "UTF-8''");
  for (const std::string& character : PercentEncodedCharacters(file_name)) {
    if (parts.back().size() + character.size() > kEncodedCharsPerPart) parts.emplace_back();
    parts.back() += character;
  }
  if (parts.size() == 1) return "attachment; filename*=" + parts.front();
  std::string out = "attachment";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    out += ";\r\n filename*" + std::to_string(i) + "*=" + parts[i];
  }
  return out;
}

std::string AttachmentContentType(std::string_view type, std::string_view file_name) {
  std::string out(type);
  if (IsPrintableAscii(file_name)) return out + "; name=" + Quoted(file_name);
  // Encoded words hold no '"' or '\\', so the quotes need no escapes inside.
  return out + ";\r\n name=\"" + EncodeHeaderText(file_name) + "\"";
}

std::string MailDate(std::time_t when) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm utc{};
  gmtime_r(&when, &utc);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return buffer;
}

}  // namespace brixel
