// Renaming a result file inside its own folder from the answer of an input box.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brixel {

enum class RenameAction {
  None,     // empty answer, cancelled box or the unchanged name: nothing to do
  Refused,  // the answer would leave the folder or is not a file name ("/", "\\", NUL, "." or "..")
  Rename,   // rename to `new_name`
};

struct RenameDecision {
  RenameAction action = RenameAction::None;
  std::string new_name;  // set for Rename: the answer without surrounding blanks
  // Set for Rename when the answer has no extension but the old name has one: the answer
  // with the old extension ("strand" for "foto.jpg": "strand.jpg"). A name without its
  // extension is no longer recognised as a photo, so the window asks which one is meant.
  std::string with_kept_extension;
};

// The answer is trimmed of surrounding blanks and control characters. Equal to the old
// name (exact comparison, letter case counts) means no change; otherwise the new name is
// used as typed, a new extension included, as long as it names a file in the same folder.
RenameDecision DecideRename(std::string_view old_name, std::string_view answer);

// The extension of a file name with its dot (".jpg"); empty for a name without one, for a
// name ending in a dot and for a hidden name like ".profile".
std::string ExtensionOfName(std::string_view name);

// True for a name that stays inside its folder: not empty, not "." or "..", and free of
// "/", "\\" and NUL.
bool IsPlainFileName(std::string_view name);

// Renames folder/old_name to folder/new_name without ever replacing an existing file.
// A rename that differs only in letter case works, also on a case-insensitive file
// system. Returns false, without throwing, when nothing was renamed (missing file,
// existing target, unsafe or equal names, any system error).
bool RenameInFolder(const std::filesystem::path& folder, const std::string& old_name,
                    const std::string& new_name);

// The same, saying why nothing was renamed, so the window can tell the person.
enum class RenameOutcome {
  Renamed,
  NameTaken,  // another file already has the new name; both files stay as they were
  Failed,     // any other reason (missing file, unsafe or equal names, a system error)
};
RenameOutcome RenameFileInFolder(const std::filesystem::path& folder, const std::string& old_name,
                                 const std::string& new_name);

}  // namespace brixel
