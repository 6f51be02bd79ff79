// POSIX implementation of the read-only picture file.
#include "imaging/decode/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/Error.h"
#include "common/SystemErrorWords.h"

namespace brixel::decode {
namespace {

// Context string that ties both user messages below to their translation catalogue.
constexpr char kWords[] = "brixel::ReadOnlyFile";

// `reading`: the read failed, otherwise the opening.
[[noreturn]] void ThrowFileError(bool reading, const std::filesystem::path& path, int err) {
  // The same English verb goes into both the full message, which names the path, and the shorter
  // reason, which does not.
  const std::string what = reading ? "Cannot read" : "Cannot open";
  const std::string cause = std::strerror(err);
  UserMessage words{kWords,
                    reading ? BRIXEL_TR_NOOP("brixel::ReadOnlyFile", "Kan %1 niet lezen: %2")
                            : BRIXEL_TR_NOOP("brixel::ReadOnlyFile", "Kan %1 niet openen: %2"),
                    {path.string(), SystemErrorWords(err)}};
  // Unlike `words`, this message leaves the path out, so it reads as a reason next to a file
  // already named elsewhere.
  UserMessage reason_words{kWords,
                           reading ? BRIXEL_TR_NOOP("brixel::ReadOnlyFile", "Kan het bestand niet lezen: %1")
                                   : BRIXEL_TR_NOOP("brixel::ReadOnlyFile", "Kan het bestand niet openen: %1"),
                           {SystemErrorWords(err)}};
  throw Error(ErrorCode::Io, what + " " + path.string() + ": " + cause, path, what + " the file: " + cause,
              std::move(words), std::move(reason_words));
}

}  // namespace

// The path is kept so that later read errors can name the file as well.
ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) : path_(path) {
  do {
    // O_CLOEXEC keeps the descriptor from being inherited by a program this process starts with
    // exec; a signal that interrupts open (EINTR) is not a failure, so the call is tried again.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  // errno is passed on straight after the failed open, before another call can overwrite it.
  if (fd_ < 0) ThrowFileError(false, path_, errno);
}

ReadOnlyFile::~ReadOnlyFile() {
  // The guard skips close when no descriptor is held; the result of close is not checked.
  if (fd_ >= 0) ::close(fd_);
}

// Loops because one read may return fewer bytes than asked. For example, a request for 4096 bytes
// answered with 1000 and then 3096 gives 4096. A size of 0 returns 0 without calling read.
std::size_t ReadOnlyFile::Read(std::uint8_t* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd_, buffer + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError(true, path_, errno);
    // A return of 0 means end of file, so the count can fall short of `size` only here.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

std::uint64_t ReadOnlyFile::SizeHint() const {
  struct stat info {};
  // Pipes, devices, a failed fstat or a negative size all give 0, so callers must treat 0 as
  // "unknown", not as "empty".
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace brixel::decode
