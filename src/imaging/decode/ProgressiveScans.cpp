// Marker walk over a progressive JPEG that drops the AC scans a reduced decode never reads or hardly shows.
#include "imaging/decode/ProgressiveScans.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace brixel::decode {
namespace {

constexpr std::uint8_t kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kProgressiveHuffman = 0xC2;
constexpr int kCoefficients = 64;
// libjpeg smooths blocks while any of these coefficients is not yet complete.
constexpr int kSmoothedCoefficients = 10;

struct Component {
  int id;
  // The successive-approximation bit each coefficient was last sent to; -1: not yet sent.
  std::array<int, kCoefficients> bits;
  // Coefficients a left-out scan carried: every later scan of them is left out too, so
  // that what libjpeg gets of each coefficient is a start of its full progression.
  std::array<bool, kCoefficients> left_out;
};

struct Range {
  std::size_t begin, end;
};

bool IsRestart(std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }
bool IsFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::size_t Be16(std::span<const std::uint8_t> d, std::size_t at) { return (std::size_t{d[at]} << 8) | d[at + 1]; }

// The end of the entropy-coded data starting at `at`: the 0xFF of the next marker that is
// neither a stuffed zero nor a restart marker. Nothing when the data runs off the end.
std::optional<std::size_t> EntropyEnd(std::span<const std::uint8_t> d, std::size_t at) {
  while (at < d.size()) {
    const void* ff = std::memchr(d.data() + at, 0xFF, d.size() - at);
    if (ff == nullptr) return std::nullopt;
    const std::size_t p = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - d.data());
    if (p + 1 >= d.size()) return std::nullopt;
    const std::uint8_t next = d[p + 1];
    if (next != 0x00 && !IsRestart(next)) return p;  // a marker, or fill bytes before one
    at = p + 2;
  }
  return std::nullopt;
}

// Checks a scan as libjpeg's progressive Huffman decoder does (header layout, spectral
// range, successive approximation, progression order) and records what it sends.
// Returns what the scan is, nothing when libjpeg would refuse or warn.
struct ScanKind {
  int ac_component;  // the one component of an AC scan; -1 for a DC scan
  int first, last;   // the coefficients it carries (zigzag order)
  int refined_to;    // the bit a refinement scan brings its coefficients to; -1 for a first scan
};
std::optional<ScanKind> TakeScan(std::span<const std::uint8_t> header, std::vector<Component>& components) {
  if (header.empty()) return std::nullopt;
  const std::size_t count = header[0];
  if (count < 1 || count > 4 || header.size() != 1 + 2 * count + 3) return std::nullopt;
  const int ss = header[1 + 2 * count], se = header[2 + 2 * count];
  const int ah = header[3 + 2 * count] >> 4, al = header[3 + 2 * count] & 0x0F;
  const bool dc = ss == 0;
  if (dc ? se != 0 : (ss > se || se >= kCoefficients || count != 1)) return std::nullopt;
  if ((ah != 0 && al != ah - 1) || al > 13) return std::nullopt;
  int ac_component = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const int id = header[1 + 2 * i];
    const auto found = std::find_if(components.begin(), components.end(), [id](const Component& c) { return c.id == id; });
    if (found == components.end()) return std::nullopt;
    if (!dc && found->bits[0] < 0) return std::nullopt;  // AC before the DC of its component
    for (int k = ss; k <= se; ++k) {
      if (ah != std::max(found->bits[k], 0)) return std::nullopt;
      found->bits[k] = al;
    }
    if (!dc) ac_component = id;
  }
  return ScanKind{ac_component, ss, se, ah != 0 ? al : -1};
}

}  // namespace

std::vector<std::uint8_t> WithoutUnreadScans(std::span<const std::uint8_t> file, std::size_t resume_at,
                                             std::span<const int> dc_only, int coarse_ac_bits,
                                             int last_shown_coefficient) {
  if ((dc_only.empty() && coarse_ac_bits <= 0 && last_shown_coefficient >= kCoefficients - 1) || file.size() < 4 ||
      file[0] != 0xFF || file[1] != kSoi) {
    return {};
  }
  std::vector<Component> components;
  std::vector<Range> left_out;
  bool first_scan = true;
  std::size_t at = 2;
  for (;;) {
    if (at + 1 >= file.size() || file[at] != 0xFF) return {};  // truncated, or stray bytes
    while (file[at + 1] == 0xFF) {                             // fill bytes before a marker
      if (++at + 1 >= file.size()) return {};
    }
    const std::uint8_t marker = file[at + 1];
    if (marker == kEoi) break;
    if (marker == kSoi || IsRestart(marker) || marker == 0x01 || marker == 0x00) return {};
    if (at + 4 > file.size()) return {};
    const std::size_t length = Be16(file, at + 2);
    if (length < 2 || at + 2 + length > file.size()) return {};
    const std::span<const std::uint8_t> body = file.subspan(at + 4, length - 2);

    if (IsFrame(marker)) {
      if (marker != kProgressiveHuffman || !components.empty() || body.size() < 6) return {};
      const std::size_t count = body[5];
      if (count < 1 || count > 4 || body.size() != 6 + 3 * count) return {};
      for (std::size_t i = 0; i < count; ++i) {
        Component c{body[6 + 3 * i], {}, {}};
        c.bits.fill(-1);
        components.push_back(c);
      }
    }
    if (marker != kSos) {
      at += 2 + length;
      continue;
    }

    if (components.empty()) return {};
    const std::optional<ScanKind> scan = TakeScan(body, components);
    if (!scan) return {};
    const std::size_t data = at + 2 + length;
    // The header reader stops right after the first scan's header.
    if (first_scan && data != resume_at) return {};
    first_scan = false;
    const std::optional<std::size_t> end = EntropyEnd(file, data);
    if (!end) return {};
    if (scan->ac_component >= 0) {
      Component& c = *std::find_if(components.begin(), components.end(),
                                   [&](const Component& k) { return k.id == scan->ac_component; });
      const auto carried = std::span(c.left_out).subspan(static_cast<std::size_t>(scan->first),
                                                         static_cast<std::size_t>(scan->last - scan->first + 1));
      const bool leave_out = std::find(dc_only.begin(), dc_only.end(), c.id) != dc_only.end() ||
                             (scan->refined_to >= 0 && scan->refined_to < coarse_ac_bits) ||
                             scan->first > last_shown_coefficient ||
                             std::find(carried.begin(), carried.end(), true) != carried.end();
      if (leave_out) {
        left_out.push_back({at, *end});
        std::fill(carried.begin(), carried.end(), true);
      }
    }
    at = *end;
  }

  if (first_scan || left_out.empty()) return {};
  // Exact only if libjpeg would not smooth the full stream's blocks either.
  const bool exact = coarse_ac_bits <= 0 && last_shown_coefficient >= kCoefficients - 1;
  for (const Component& c : components) {
    for (int k = 0; k < kSmoothedCoefficients && exact; ++k) {
      if (c.bits[k] != 0) return {};
    }
  }

  std::vector<std::uint8_t> kept;
  kept.reserve(file.size() - resume_at);
  std::size_t from = resume_at;
  for (const Range& r : left_out) {
    kept.insert(kept.end(), file.begin() + static_cast<std::ptrdiff_t>(from), file.begin() + static_cast<std::ptrdiff_t>(r.begin));
    from = r.end;
  }
  kept.insert(kept.end(), file.begin() + static_cast<std::ptrdiff_t>(from), file.end());
  return kept;
}

}  // namespace brixel::decode
