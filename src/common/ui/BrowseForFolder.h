// The folder picker shared by the windows: a title, an optional root, a preselected folder.
#pragma once

#include <QString>

#include "common/ui/Dialogs.h"

namespace brixel {

// Shows the folder picker through the dialog service. When `path` does not name an
// existing folder it is emptied first (also when the user then cancels), and the picker
// opens on `root`, or on the desktop when `root` is empty too; otherwise it opens on
// `path`. Returns true with the picked folder in `path`, false when cancelled.
// `include_files` and `edit_box` are accepted for callers that ask for them; the picker
// always shows folders only and always lets the user type a path.
bool BrowseForFolder(Dialogs& dialogs, const QString& title, const QString& root, QString& path, bool allow_new_folder,
                     bool include_files = false, bool edit_box = false);

}  // namespace brixel
