// The folder picker shared by the windows: a title, an optional root, a preselected folder.
#include "common/ui/BrowseForFolder.h"

#include <QFileInfo>

namespace brixel {

bool BrowseForFolder(Dialogs& dialogs, const QString& title, const QString& root, QString& path, bool allow_new_folder,
                     bool /*include_files*/, bool /*edit_box*/) {
  if (!QFileInfo(path).isDir()) path.clear();
  const QString start = !path.isEmpty() ? path : root;
  const std::optional<QString> picked = dialogs.ChooseFolder(title, start, allow_new_folder);
  if (!picked || picked->isEmpty()) return false;
  path = *picked;
  return true;
}

}  // namespace brixel
