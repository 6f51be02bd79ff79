// A file opened read-only for the decoders, closed on every way out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace brixel::decode {

// Pictures are only ever read here; opening for reading alone means a picture that
// another program holds open is still readable and can never be changed by us.
class ReadOnlyFile {
 public:
  // Throws Error(Io, "Cannot open <path>: <reason>").
  explicit ReadOnlyFile(const std::filesystem::path& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Reads up to `size` bytes, fewer only at the end of the file. Throws Error(Io,
  // "Cannot read <path>: <reason>"), for example for a folder.
  std::size_t Read(std::uint8_t* buffer, std::size_t size);
  // The size the file system reports (0 for files that do not know theirs).
  std::uint64_t SizeHint() const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace brixel::decode
