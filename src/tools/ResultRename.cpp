// The rename decision and a rename that never replaces an existing file.
#include "tools/ResultRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/AtomicFile.h"

namespace brixel {
namespace {

// Surrounding blanks as an input box's answer may carry them: spaces, tabs, line breaks
// and other control characters.
std::string_view TrimBlanks(std::string_view text) {
  auto is_blank = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The errors of a file system that has no hard links at all (exFAT or NTFS through FUSE,
// some network shares), as opposed to one that refuses this particular link.
bool RefusesHardLinks(int err) { return err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EXDEV; }

// The last resort where the file system offers neither the no-replace flag nor hard links:
// look first, then a plain rename. Another program could create the name in between; that
// small window is the price of renaming at all there.
int MoveAfterCheck(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  if (rename(from.c_str(), to.c_str()) != 0) return errno;
  return 0;
}

// Renames without replacing; returns 0 or the errno of the failure.
int MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int err = errno;
  if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return err;
  // The file system does not know the no-replace flag. link() refuses an existing
  // name just the same; the old name goes only once the new one exists.
  if (link(from.c_str(), to.c_str()) != 0) {
    const int link_err = errno;
    if (!RefusesHardLinks(link_err)) return link_err;
    return MoveAfterCheck(from, to);
  }
  if (unlink(from.c_str()) != 0) {
    const int unlink_err = errno;
    unlink(to.c_str());
    return unlink_err;
  }
  return 0;
}

// On a case-insensitive file system the new name of foto.jpg -> Foto.jpg already
// "exists": it is the file itself. Going through a free temporary name gets the new
// spelling on disk without ever replacing anything.
bool RenameThroughTemporaryName(const std::filesystem::path& folder, const std::string& old_name,
                                const std::filesystem::path& from, const std::filesystem::path& to) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temp =
        folder / ("." + old_name + ".rename-" + std::to_string(getpid()) + "-" + std::to_string(attempt));
    const int err = MoveNoReplace(from, temp);
    if (err == EEXIST) continue;
    if (err != 0) return false;
    if (MoveNoReplace(temp, to) == 0) return true;
    MoveNoReplace(temp, from);  // put the file back under its old name
    return false;
  }
  return false;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string ExtensionOfName(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return {};
  return std::string(name.substr(dot));
}

RenameDecision DecideRename(std::string_view old_name, std::string_view answer) {
  const std::string_view trimmed = TrimBlanks(answer);
  if (trimmed.empty() || trimmed == old_name) return {};
  if (!IsPlainFileName(trimmed)) return {RenameAction::Refused, {}, {}};
  RenameDecision decision{RenameAction::Rename, std::string(trimmed), {}};
  const std::string old_extension = ExtensionOfName(old_name);
  if (ExtensionOfName(trimmed).empty() && !old_extension.empty()) {
    // "strand." becomes "strand.jpg", not "strand..jpg".
    std::string_view stem = trimmed;
    if (stem.back() == '.') stem.remove_suffix(1);
    decision.with_kept_extension = std::string(stem) + old_extension;
  }
  return decision;
}

RenameOutcome RenameFileInFolder(const std::filesystem::path& folder, const std::string& old_name,
                                 const std::string& new_name) {
  if (!IsPlainFileName(old_name) || !IsPlainFileName(new_name) || old_name == new_name) return RenameOutcome::Failed;
  const std::filesystem::path from = folder / old_name;
  const std::filesystem::path to = folder / new_name;
  const int err = MoveNoReplace(from, to);
  if (err == 0) return RenameOutcome::Renamed;
  if (err == EEXIST && IsSameFile(from, to)) {
    return RenameThroughTemporaryName(folder, old_name, from, to) ? RenameOutcome::Renamed : RenameOutcome::Failed;
  }
  return err == EEXIST ? RenameOutcome::NameTaken : RenameOutcome::Failed;
}

bool RenameInFolder(const std::filesystem::path& folder, const std::string& old_name,
                    const std::string& new_name) {
  return RenameFileInFolder(folder, old_name, new_name) == RenameOutcome::Renamed;
}

}  // namespace brixel
