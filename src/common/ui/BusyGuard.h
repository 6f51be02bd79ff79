// RAII switches for the window's busy state and the wait cursor, undone on every way out.
#pragma once

#include <QApplication>
#include <QCursor>
#include <utility>

#include "common/ui/BusyState.h"

namespace brixel {

// Makes the window busy now and gives the busy state back when it goes out of scope, also
// when an error escapes: off unless a long job still runs (what a window or command opened
// over the main window needs), or off whatever runs (a long job's own guard).
class BusyGuard {
 public:
  enum class End { UnlessJobRunning, Off };

  explicit BusyGuard(BusyState& state, End end = End::UnlessJobRunning) : state_(state), end_(end) {
    state_.SetBusy(true);
  }
  ~BusyGuard() {
    if (end_ == End::Off) {
      state_.SetBusy(false);
    } else {
      state_.SetBusyUnlessRunning(false);
    }
  }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  BusyState& state_;
  End end_;
};

// Shows the wait cursor while it lives.
class WaitCursorGuard {
 public:
  WaitCursorGuard() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~WaitCursorGuard() { QApplication::restoreOverrideCursor(); }
  WaitCursorGuard(const WaitCursorGuard&) = delete;
  WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;
};

// Runs a clean-up function when it goes out of scope (for state that has no guard type).
template <typename F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() { f_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F f_;
};

}  // namespace brixel
