// brixel-batch: converts photos from the shell with the desktop program's engine.
#include <malloc.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include <exception>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/BatchOptions.h"
#include "cli/BatchRun.h"

namespace {

// Freed memory stays with the process and one heap serves every thread, so the second
// photo of a batch reuses the pages of the first. Touching fresh pages costs more than the
// decoding itself on some virtual machines, and glibc would otherwise hand the multi-megabyte
// buffers of every photo back to the system (mmap/munmap) and fault them in again.
void KeepFreedMemory() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  mallopt(M_ARENA_MAX, 1);
}

// The heap's first stretch of address space is claimed up front and marked for transparent
// huge pages, so the buffers of the first photos (a progressive JPEG's coefficients alone
// take tens of megabytes) are faulted in 2 MB at a time rather than 4 KB. Nothing is touched
// here: the stretch costs address space only, and freed straight away it is where the
// allocator carves later blocks from. Without huge-page support the advice is ignored.
void PrepareHeap() {
  constexpr std::size_t kReserve = std::size_t{512} << 20;
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  void* block = std::malloc(kReserve);
  if (!block) return;
  const auto begin = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + kReserve) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  std::free(block);
}

// The width of the terminal on standard error, for the progress bar; 80 when it cannot tell.
int TerminalColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemory();
  PrepareHeap();
  using namespace brixel::cli;
  const std::vector<std::string> args(argv + 1, argv + argc);
  Command command;
  try {
    command = ParseCommandLine(args, static_cast<int>(std::thread::hardware_concurrency()));
  } catch (const UsageError& e) {
    std::cerr << "brixel-batch: " << e.what() << "\n\n" << UsageText();
    return 2;
  }
  switch (command.kind) {
    case CommandKind::Help:
      std::cout << UsageText();
      return 0;
    case CommandKind::Version:
      std::cout << "brixel-batch " << BRIXEL_VERSION << '\n';
      return 0;
    case CommandKind::Convert:
      break;
  }
  try {
    const bool terminal = isatty(STDERR_FILENO) == 1;
    return RunBatch(command.options,
                    BatchOutput{std::cerr, std::cout, terminal, terminal ? TerminalColumns() : 80});
  } catch (const std::exception& e) {
    std::cerr << "brixel-batch: " << e.what() << '\n';
    return 1;
  }
}
