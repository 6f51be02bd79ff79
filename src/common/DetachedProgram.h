// Starting a desktop program (a mail client's draft, a file manager) that lives on on its own,
// while still learning how it ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brixel {

// A program started detached: in a session of its own and not a child of this process, so
// it lives on after the program ends and nobody here has to wait for it. A small watcher
// process (also not our child) waits for it and reports its exit code through a pipe, so a
// failure such as "no mail program is set up" can still be told to the person.
class DetachedProgram {
 public:
  // Starts `arguments[0]` found on PATH with exactly these arguments (no shell). Returns
  // within moments, once the program has been executed or has failed to start. Never throws.
  static DetachedProgram Start(const std::vector<std::string>& arguments);

  DetachedProgram() = default;
  DetachedProgram(DetachedProgram&& other) noexcept;
  DetachedProgram& operator=(DetachedProgram&& other) noexcept;
  DetachedProgram(const DetachedProgram&) = delete;
  DetachedProgram& operator=(const DetachedProgram&) = delete;
  ~DetachedProgram();

  // False when the program was not found or could not be run.
  bool Started() const { return end_fd_ >= 0; }
  // Becomes readable (poll, a socket notifier) once the program has ended; -1 when not started.
  int EndDescriptor() const { return end_fd_; }
  // Waits until the program has ended (at once after EndDescriptor became readable) and
  // gives its exit code; nullopt when it was ended by a signal or its end could not be
  // learnt. Closes the descriptor; later calls give nullopt.
  std::optional<int> TakeExitCode();

 private:
  explicit DetachedProgram(int end_fd) : end_fd_(end_fd) {}
  int end_fd_ = -1;
};

}  // namespace brixel
