// Filling the web-site script address templates ("...?foto=%s") with encoded values.
#include "delivery/ScriptUrl.h"

#include "common/Error.h"
#include "delivery/UrlEncoding.h"

namespace brixel {
namespace {

[[noreturn]] void ThrowBadTemplate(const std::string& url_template, const std::string& why) {
  throw Error(ErrorCode::Format, "Invalid script address template '" + url_template + "': " + why);
}

}  // namespace

std::string FormatScriptUrl(const std::string& url_template, const std::vector<std::string>& values) {
  std::string out;
  std::size_t next_value = 0;
  for (std::size_t i = 0; i < url_template.size(); ++i) {
    const char c = url_template[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i + 1 == url_template.size()) {
      ThrowBadTemplate(url_template, "it ends in a lone '%' (write %% for a percent sign)");
    }
    const char kind = url_template[++i];
    if (kind == '%') {
      out += '%';
    } else if (kind == 's') {
      if (next_value == values.size()) {
        ThrowBadTemplate(url_template, "it asks for more than the " + std::to_string(values.size()) +
                                           " value(s) given");
      }
      out += PercentEncode(values[next_value++]);
    } else if (kind > ' ' && kind <= '~') {
      ThrowBadTemplate(url_template, "'%" + std::string(1, kind) +
                                         "' is not supported (only %s, and %% for a percent sign)");
    } else {
      ThrowBadTemplate(url_template, "a '%' must be followed by s, or by % for a percent sign");
    }
  }
  return out;
}

}  // namespace brixel
