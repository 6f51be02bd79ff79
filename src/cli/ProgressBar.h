// The progress bar brixel-batch draws on a terminal: photos done of all, speed, time left.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace brixel::cli {

// One line, at most `columns` - 1 characters (the last column would make some terminals
// wrap): "[=======>      ]  12/40  3.4 photos/s  0:08 left". Speed and time left are "--"
// until a photo is done; the bar is left out when the line has no room for it.
std::string FormatProgressLine(int done, int total, double elapsed_seconds, int columns);

// "m:ss", or "h:mm:ss" from an hour on; seconds are rounded to the nearest.
std::string FormatDuration(double seconds);

// Draws the line in place on a terminal: Clear() before other output on the same terminal,
// Draw() after it, so the bar stays the last line.
class TerminalProgress {
 public:
  TerminalProgress(std::ostream& out, int total, int columns);
  void Draw(int done);
  void Clear();

 private:
  std::ostream& out_;
  int total_;
  int columns_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace brixel::cli
