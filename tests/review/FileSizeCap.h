// Caps the size of files this process may write, as a full disk would: a write past the cap
// fails part-way (EFBIG). Unlike a read-only folder this also works when the tests run as root.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace brixel::test {

class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    old_handler_ = signal(SIGXFSZ, SIG_IGN);  // the failed write returns an error instead
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit cap = old_;
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit old_{};
  sighandler_t old_handler_ = nullptr;
};

}  // namespace brixel::test
