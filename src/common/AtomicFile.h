// Replacing a file so that readers see either the old or the complete new content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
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

// True when both paths name the same existing file (same device and inode).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace brixel
