// Backslash escapes and protective quotes for text values of the settings file.
#include "settings/SettingsText.h"

namespace brixel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string EscapeSettingsText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  // Reading trims blanks and drops one pair of enclosing quotes; an extra pair keeps both.
  const bool needs_quotes = !out.empty() && (IsBlank(out.front()) || IsBlank(out.back()) ||
                                             (out.size() >= 2 && out.front() == '"' && out.back() == '"'));
  if (needs_quotes) out = "\"" + out + "\"";
  return out;
}

std::string UnescapeSettingsText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const char c = stored[i];
    if (c == '\\' && i + 1 < stored.size()) {
      const char next = stored[i + 1];
      if (next == '\\' || next == 'n' || next == 'r') {
        out += next == '\\' ? '\\' : (next == 'n' ? '\n' : '\r');
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace brixel
