// INI reading and writing by the Windows profile rules, straight to and from the file.
#include "settings/IniFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "common/AsciiText.h"
#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/IntegerText.h"

namespace brixel {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// One line of the file: its text without the line end, and the line end it had ("\n",
// "\r\n" or "" for a last line without one), so unchanged lines are written back exactly.
struct RawLine {
  std::string text;
  std::string eol;
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section name or key, without surrounding blanks
  std::string_view value;  // key lines: the value without surrounding blanks
};

ParsedLine ParseLine(std::string_view text) {
  ParsedLine line;
  std::string_view body = TrimBlanks(text);
  if (body.empty() || body.front() == ';') return line;
  if (body.front() == '[') {
    body.remove_prefix(1);
    const std::size_t close = body.find(']');
    line.kind = LineKind::Section;
    line.name = TrimBlanks(body.substr(0, close));
    return line;
  }
  const std::size_t equals = body.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = LineKind::Key;
  line.name = TrimBlanks(body.substr(0, equals));
  line.value = TrimBlanks(body.substr(equals + 1));
  return line;
}

// The whole file as lines. `exists` is false for a missing file.
struct Document {
  bool exists = false;
  bool bom = false;
  std::vector<RawLine> lines;

  ParsedLine Parse(std::size_t i) const { return ParseLine(lines[i].text); }

  // The line end new lines get: the one the file uses already, or "\n".
  std::string DefaultEol() const {
    for (const RawLine& line : lines) {
      if (!line.eol.empty()) return line.eol;
    }
    return "\n";
  }

  std::optional<std::size_t> FindSection(std::string_view section) const {
    const std::string_view wanted = TrimBlanks(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ParsedLine p = Parse(i);
      if (p.kind == LineKind::Section && EqualsIgnoringAsciiCase(p.name, wanted)) return i;
    }
    return std::nullopt;
  }

  // One past the last line of the section whose header is at `header`.
  std::size_t SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines.size() && Parse(i).kind != LineKind::Section) ++i;
    return i;
  }

  std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const {
    const std::string_view wanted = TrimBlanks(key);
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
      ParsedLine p = Parse(i);
      if (p.kind == LineKind::Key && EqualsIgnoringAsciiCase(p.name, wanted)) return i;
    }
    return std::nullopt;
  }

  void Insert(std::size_t at, std::string text) {
    const std::string eol = DefaultEol();
    if (at == lines.size() && !lines.empty() && lines.back().eol.empty()) lines.back().eol = eol;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), RawLine{std::move(text), eol});
  }

  std::string Compose() const {
    std::string out;
    if (bom) out += kUtf8Bom;
    for (const RawLine& line : lines) {
      out += line.text;
      out += line.eol;
    }
    return out;
  }
};

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& content) {
  content.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return ReadResult::Ok;
}

Document Split(std::string_view content) {
  Document doc;
  doc.exists = true;
  if (content.starts_with(kUtf8Bom)) {
    doc.bom = true;
    content.remove_prefix(kUtf8Bom.size());
  }
  while (!content.empty()) {
    const std::size_t lf = content.find('\n');
    if (lf == std::string_view::npos) {
      doc.lines.push_back({std::string(content), ""});
      break;
    }
    std::string_view text = content.substr(0, lf);
    if (!text.empty() && text.back() == '\r') {
      text.remove_suffix(1);
      doc.lines.push_back({std::string(text), "\r\n"});
    } else {
      doc.lines.push_back({std::string(text), "\n"});
    }
    content.remove_prefix(lf + 1);
  }
  return doc;
}

// For reads: an unreadable file reads like a missing one (every value its default).
Document LoadForRead(const std::filesystem::path& path) {
  std::string content;
  if (ReadWholeFile(path, content) != ReadResult::Ok) return Document{};
  return Split(content);
}

std::string FullPathText(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return (ec ? path : full).string();
}

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path) {
  // The settings file's own error text, the same in the windows of every language.
  throw Error(ErrorCode::Settings, "Unable to write to " + FullPathText(path),
              {"brixel::IniFile", BRIXEL_TR_NOOP("brixel::IniFile", "Unable to write to %1"), {FullPathText(path)}});
}

// For writes: a file that exists but cannot be read must not be replaced by a file that
// holds only the new key.
Document LoadForWrite(const std::filesystem::path& path) {
  std::string content;
  switch (ReadWholeFile(path, content)) {
    case ReadResult::Ok:
      return Split(content);
    case ReadResult::Missing:
      return Document{};
    case ReadResult::Failed:
      break;
  }
  ThrowWriteError(path);
}

void Store(const std::filesystem::path& path, const Document& doc) {
  try {
    WriteFileAtomically(path, doc.Compose(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  } catch (const Error&) {
    ThrowWriteError(path);
  }
}

bool HasLineBreakOrZero(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

void CheckSectionName(std::string_view section) {
  if (!IsValidSectionName(section)) {
    throw Error(ErrorCode::InvalidArgument, "\"" + std::string(section) + "\" cannot be a settings section name");
  }
}

void CheckKeyAndValue(std::string_view key, std::string_view value) {
  const std::string_view trimmed = TrimBlanks(key);
  if (trimmed.empty() || HasLineBreakOrZero(key) || key.find('=') != std::string_view::npos ||
      trimmed.front() == '[' || trimmed.front() == ';') {
    throw Error(ErrorCode::InvalidArgument, "\"" + std::string(key) + "\" cannot be a settings key name");
  }
  if (HasLineBreakOrZero(value)) {
    throw Error(ErrorCode::InvalidArgument,
                "The value of settings key \"" + std::string(key) + "\" holds a line break or a zero character");
  }
}

// Cuts a value to at most `limit` bytes without splitting a UTF-8 sequence.
std::string CutValue(std::string_view value, std::size_t limit) {
  if (value.size() <= limit) return std::string(value);
  std::size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
  return std::string(value.substr(0, n));
}

// Decimal, or "0x"/"0X" and hexadecimal digits when the text is longer than "0x".
std::optional<int> ParseProfileInteger(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return ParseHexInt32(text.substr(2));
  return ParseDecimalInt32(text);
}

}  // namespace

bool IsValidSectionName(std::string_view section) {
  return !TrimBlanks(section).empty() && !HasLineBreakOrZero(section) && section.find(']') == std::string_view::npos;
}

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view default_value) const {
  const Document doc = LoadForRead(path_);
  const auto header = doc.FindSection(section);
  if (!header) return std::string(default_value);
  const auto line = doc.FindKey(*header, key);
  if (!line) return std::string(default_value);
  std::string_view value = doc.Parse(*line).value;
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return CutValue(value, kMaxValueLength);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
  const std::string text = ReadString(section, key, "");
  return ParseProfileInteger(text).value_or(default_value);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

namespace {

// Sets one key in `doc` by the writing rules (see IniFile).
void PutEntry(Document& doc, std::string_view section, std::string_view key, std::string_view value) {
  const std::string entry = std::string(TrimBlanks(key)) + "=" + std::string(value);
  if (const auto header = doc.FindSection(section)) {
    if (const auto line = doc.FindKey(*header, key)) {
      doc.lines[*line].text = entry;
    } else {
      // After the section's last key, so blank lines and comments that lead into the next
      // section stay in front of it.
      std::size_t at = *header + 1;
      const std::size_t end = doc.SectionEnd(*header);
      for (std::size_t i = *header + 1; i < end; ++i) {
        if (doc.Parse(i).kind == LineKind::Key) at = i + 1;
      }
      doc.Insert(at, entry);
    }
  } else {
    std::string section_line = "[";
    section_line += TrimBlanks(section);
    section_line += "]";
    doc.Insert(doc.lines.size(), section_line);
    doc.Insert(doc.lines.size(), entry);
  }
}

}  // namespace

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  CheckSectionName(section);
  CheckKeyAndValue(key, value);
  Document doc = LoadForWrite(path_);
  PutEntry(doc, section, key, value);
  Store(path_, doc);
}

void IniFile::WriteStrings(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries) {
  CheckSectionName(section);
  for (const auto& [key, value] : entries) CheckKeyAndValue(key, value);
  Document doc = LoadForWrite(path_);
  for (const auto& [key, value] : entries) PutEntry(doc, section, key, value);
  Store(path_, doc);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::ReadSections() const {
  const Document doc = LoadForRead(path_);
  std::vector<std::string> names;
  // The Windows call fills a buffer of names, each ended by a zero, plus a final zero.
  std::size_t used = 1;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    ParsedLine p = doc.Parse(i);
    if (p.kind != LineKind::Section) continue;
    if (used + p.name.size() + 1 > kSectionListLimit) break;
    used += p.name.size() + 1;
    names.emplace_back(p.name);
  }
  return names;
}

bool IniFile::SectionExists(std::string_view section) const {
  return LoadForRead(path_).FindSection(section).has_value();
}

void IniFile::EraseSection(std::string_view section) {
  Document doc = LoadForWrite(path_);
  const auto header = doc.FindSection(section);
  if (!header) return;
  const std::size_t end = doc.SectionEnd(*header);
  doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(*header),
                  doc.lines.begin() + static_cast<std::ptrdiff_t>(end));
  Store(path_, doc);
}

}  // namespace brixel
