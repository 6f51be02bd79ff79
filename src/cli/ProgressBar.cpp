// The progress bar brixel-batch draws on a terminal: photos done of all, speed, time left.
#include "cli/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brixel::cli {
namespace {

constexpr int kMaxBarWidth = 40;
constexpr int kMinBarWidth = 10;

std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Bar(int done, int total, int width) {
  // The arrow's head marks the photo in hand; a full bar has none.
  const int filled = total > 0 ? static_cast<int>(static_cast<long long>(width) * done / total) : width;
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
  std::string bar = "[";
  bar.append(static_cast<std::size_t>(filled), '=');
  if (filled < width) {
    bar += '>';
    bar.append(static_cast<std::size_t>(width - filled - 1), ' ');
  }
  bar += ']';
  return bar;
}

}  // namespace

std::string FormatDuration(double seconds) {
  const long long total = std::max(0LL, std::llround(seconds));
  const long long hours = total / 3600, minutes = total / 60 % 60, secs = total % 60;
  char text[48];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, secs);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, secs);
  }
  return text;
}

std::string FormatProgressLine(int done, int total, double elapsed_seconds, int columns) {
  std::string tail = std::to_string(done) + "/" + std::to_string(total);
  if (done > 0 && elapsed_seconds > 0) {
    const double per_second = done / elapsed_seconds;
    tail +=
        "  " + Decimal(per_second) + " photos/s  " + FormatDuration((total - done) / per_second) + " left";
  } else {
    tail += "  -- photos/s  --:-- left";
  }
  const int room = columns - 1;
  const int bar_width =
      std::min(kMaxBarWidth, room - static_cast<int>(tail.size()) - 4);  // "[", "]", two blanks
  if (bar_width < kMinBarWidth) return tail.substr(0, static_cast<std::size_t>(std::max(0, room)));
  return Bar(done, total, bar_width) + "  " + tail;
}

TerminalProgress::TerminalProgress(std::ostream& out, int total, int columns)
    : out_(out), total_(total), columns_(columns) {}

void TerminalProgress::Draw(int done) {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  out_ << '\r' << FormatProgressLine(done, total_, elapsed.count(), columns_) << "\033[K" << std::flush;
  shown_ = true;
}

void TerminalProgress::Clear() {
  if (!shown_) return;
  // Back to the start of the line and erase it, so the next text starts on a clean line.
  out_ << "\r\033[K" << std::flush;
  shown_ = false;
}

}  // namespace brixel::cli
