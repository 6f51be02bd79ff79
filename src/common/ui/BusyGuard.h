// RAII switches for the window's busy state and the wait cursor, undone on every way out.
#pragma once

#include <QApplication>
#include <QCursor>
#include <functional>
#include <utility>

namespace brixel {

// Calls set_busy(true) now and set_busy(false) when it goes out of scope, also when an
// error escapes. The main window passes its SetBusy.
class BusyGuard {
 public:
  explicit BusyGuard(std::function<void(bool)> set_busy) : set_busy_(std::move(set_busy)) { set_busy_(true); }
  ~BusyGuard() { set_busy_(false); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  std::function<void(bool)> set_busy_;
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
