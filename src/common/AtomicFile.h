// Replacing a file so that readers see either the old or the complete new content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brixel {

// Writes `data` to a temporary file in the target's folder, flushes it and renames it
// over `target`. On any failure the temporary file is removed, the target is untouched
// and Error(Io) is thrown with a message naming the target. With `mode` set, the new
// file gets exactly those permission bits (for example 0600 for the settings file);
// otherwise an existing target keeps its permission bits and a new one gets 0666 & ~umask.
// A target that is a symbolic link stays one: the file it points to is replaced (the
// temporary file is made in that file's own folder).
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                         std::optional<std::filesystem::perms> mode = std::nullopt);
void WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::optional<std::filesystem::perms> mode = std::nullopt);

// The first half of WriteFileAtomically: the complete new content written and flushed to a
// temporary file beside the target, so a caller can do something between "the new file is
// safe on disk" and "it takes the target's place" (move the old file to the trash, ask).
// Throws like WriteFileAtomically; the temporary file is removed again unless committed.
class StagedFile {
 public:
  StagedFile(const std::filesystem::path& target, std::span<const std::uint8_t> data,
             std::optional<std::filesystem::perms> mode = std::nullopt);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The file that Commit replaces: the requested target with symbolic links followed.
  const std::filesystem::path& Target() const { return target_; }
  // Renames the temporary file over the target. Throws Error(Io) naming the target.
  void Commit();

 private:
  std::filesystem::path requested_target_;
  std::filesystem::path target_;
  std::string temp_;  // empty once committed
};

// True when both paths name the same existing file (same device and inode).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace brixel
