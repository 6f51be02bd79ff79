// QFile::moveToTrash, checked: where Qt finds no trash folder at all (no data folder in the
// home folder, no trash on the file system) it still "trashes" into files/ and info/
// folders it makes in the current working folder. A file there is not in any trash a file
// manager shows, so such a move is undone and counts as "no trash".
#include "review/ui/DesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brixel {
namespace {

// A trash folder by the freedesktop.org names: the home trash ".../Trash", a file system's
// ".Trash-<uid>", or "<uid>" inside its shared ".Trash".
bool IsTrashFolder(const QString& folder) {
  const QString name = QFileInfo(folder).fileName();
  if (name == QLatin1String("Trash") || name.startsWith(QLatin1String(".Trash-"))) return true;
  return QFileInfo(QFileInfo(folder).absolutePath()).fileName() == QLatin1String(".Trash");
}

}  // namespace

QString MoveToDesktopTrash(const QString& path) {
  QString in_trash;
  if (!QFile::moveToTrash(path, &in_trash)) return QString();
  const QFileInfo trashed(in_trash);
  const QString files_folder = trashed.absolutePath();
  const QString trash_folder = QFileInfo(files_folder).absolutePath();
  if (QFileInfo(files_folder).fileName() == QLatin1String("files") && IsTrashFolder(trash_folder)) {
    return trashed.absoluteFilePath();
  }
  // Not a real trash: put the file back and drop the information file Qt wrote beside it.
  // QFile::rename never replaces a file, so nothing can be lost if the name was taken since.
  QFile::rename(trashed.absoluteFilePath(), path);
  QDir trash(trash_folder);
  QFile::remove(trash.filePath(QStringLiteral("info/") + trashed.fileName() + QStringLiteral(".trashinfo")));
  trash.rmdir(QStringLiteral("files"));  // only when empty: they were made just now
  trash.rmdir(QStringLiteral("info"));
  return QString();
}

}  // namespace brixel
