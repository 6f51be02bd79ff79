// The photo finder and the row of one photo file found on disk.
#include "selection/ui/FindPhotos.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeWidget>

#include "common/ui/BusyGuard.h"
#include "common/ui/QtText.h"
#include "selection/PhotoRules.h"
#include "common/ui/PhotoRow.h"

namespace brixel {

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return (point.size() == 1 && point.at(0).unicode() < 128) ? static_cast<char>(point.at(0).unicode()) : ',';
}

QIcon FileIcon(const QString& path) {
  // One lookup per content type: a run of hundreds of JPEGs asks the theme once.
  static QHash<QString, QIcon> by_type;
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
  const QString key = type.name();
  const auto known = by_type.constFind(key);
  if (known != by_type.constEnd()) return *known;

  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  if (icon.isNull()) icon = QFileIconProvider().icon(QFileInfo(path));
  if (icon.isNull()) icon = QFileIconProvider().icon(QFileIconProvider::File);
  by_type.insert(key, icon);
  return icon;
}

PhotoRowEntry FoundPhotoRow(const PhotoFile& photo) {
  const QString folder = FromUtf8(photo.folder);
  const QString name = FromUtf8(photo.file_name);
  return {name, FromUtf8(FormatSizeText(photo.size_bytes, SystemDecimalSeparator())), folder,
          FileIcon(WithTrailingSlash(folder) + name)};
}

QTreeWidgetItem* AddFoundPhotoRow(QTreeWidget* list, const PhotoFile& photo) {
  const PhotoRowEntry row = FoundPhotoRow(photo);
  return AddPhotoRow(list, row.file_name, row.size_text, row.folder, row.icon);
}

void FindPhotos(QTreeWidget* list, const QString& folder, const QString& mask) {
  // The list shows the new rows in one repaint, when the find has ended.
  list->setUpdatesEnabled(false);
  ScopeExit repaint([list] { list->setUpdatesEnabled(true); });
  for (const PhotoFile& photo : FindPhotoFiles(ToPath(WithTrailingSlash(folder)), ToUtf8(mask))) {
    AddFoundPhotoRow(list, photo);
  }
}

}  // namespace brixel
