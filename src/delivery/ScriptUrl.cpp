// Filling the web-site script address templates ("...?foto=%s") with encoded values.
#include "delivery/ScriptUrl.h"

#include <cctype>
#include <optional>

#include "common/Error.h"
#include "delivery/UrlEncoding.h"

namespace brixel {
namespace {

// Widths and precisions above this are refused rather than padded: an address is never
// that long, and a mistyped number must not ask for gigabytes of blanks.
constexpr std::size_t kMaxWidth = 65535;

[[noreturn]] void ThrowBadTemplate(const std::string& url_template, const std::string& why) {
  throw Error(ErrorCode::Format, "Invalid script address template '" + url_template + "': " + why,
              {"brixel::ScriptUrl", BRIXEL_TR_NOOP("brixel::ScriptUrl", "Het scriptadres '%1' is ongeldig: %2"),
               {url_template, why}});
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of one specifier after its "%": [index ":"] ["-"] [width] ["." precision] type.
struct Specifier {
  std::optional<std::size_t> index;
  bool left_justified = false;
  std::optional<std::size_t> width;
  std::optional<std::size_t> precision;
  char type = 0;
};

class SpecifierReader {
 public:
  SpecifierReader(const std::string& url_template, std::size_t& position)
      : template_(url_template), position_(position) {}

  Specifier Read() {
    Specifier spec;
    std::optional<std::size_t> number = Number();
    if (Peek() == ':') {
      ++position_;
      if (!number) Fail("an index must be a number before the ':'");
      spec.index = number;
      number = Number();
    }
    if (!number && Peek() == '-') {
      ++position_;
      spec.left_justified = true;
      number = Number();
    }
    spec.width = number;
    if (Peek() == '.') {
      ++position_;
      spec.precision = Number();
      if (!spec.precision) Fail("a '.' must be followed by a precision");
    }
    if (position_ == template_.size()) Fail("it ends inside a '%' specifier (write %% for a percent sign)");
    spec.type = template_[position_++];
    return spec;
  }

 private:
  char Peek() const { return position_ < template_.size() ? template_[position_] : '\0'; }

  std::optional<std::size_t> Number() {
    if (Peek() == '*') Fail("'*' takes a number from the values, and script addresses have only text values");
    if (!IsDigit(Peek())) return std::nullopt;
    std::size_t value = 0;
    while (IsDigit(Peek())) {
      value = value * 10 + static_cast<std::size_t>(template_[position_++] - '0');
      if (value > kMaxWidth) Fail("a number in a specifier is larger than " + std::to_string(kMaxWidth));
    }
    return value;
  }

  [[noreturn]] void Fail(const std::string& why) const { ThrowBadTemplate(template_, why); }

  const std::string& template_;
  std::size_t& position_;
};

// Characters of UTF-8 text (a byte that does not continue a sequence starts one).
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) return text.substr(0, i);
  }
  return text;
}

// The value as the specifier shapes it: cut to the precision, then padded with blanks to
// the width (on the left, or on the right when left-justified).
std::string Shaped(std::string value, const Specifier& spec) {
  if (spec.precision) value = FirstCharacters(value, *spec.precision);
  const std::size_t length = CharacterCount(value);
  if (spec.width && *spec.width > length) {
    const std::string blanks(*spec.width - length, ' ');
    value = spec.left_justified ? value + blanks : blanks + value;
  }
  return value;
}

}  // namespace

std::string FormatScriptUrl(const std::string& url_template, const std::vector<std::string>& values) {
  std::string out;
  std::size_t next_value = 0;
  for (std::size_t i = 0; i < url_template.size();) {
    const char c = url_template[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i == url_template.size()) {
      ThrowBadTemplate(url_template, "it ends in a lone '%' (write %% for a percent sign)");
    }
    if (url_template[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    const std::size_t start = i - 1;
    const Specifier spec = SpecifierReader(url_template, i).Read();
    const std::string written = url_template.substr(start, i - start);
    if (spec.type != 's' && spec.type != 'S') {
      if (std::isalpha(static_cast<unsigned char>(spec.type))) {
        ThrowBadTemplate(
            url_template,
            "'" + written + "' asks for a value that is not text (only %s, and %% " + "for a percent sign)");
      }
      ThrowBadTemplate(
          url_template,
          "'" + written + "' is no specifier (a '%' is followed by s, or by % for " + "a percent sign)");
    }
    // An index picks a value; the specifiers after it go on from the next one.
    if (spec.index) next_value = *spec.index;
    if (next_value >= values.size()) {
      ThrowBadTemplate(url_template, "'" + written + "' asks for value " + std::to_string(next_value + 1) +
                                         " of the " + std::to_string(values.size()) + " value(s) given");
    }
    out += PercentEncode(Shaped(values[next_value++], spec));
  }
  return out;
}

}  // namespace brixel
