// Shows picture files with their own thumbnails in a view of Qt's file system model (the
// picture dialog's file list), made on worker threads and filled in as they arrive.
#include "selection/ui/ThumbnailProxyModel.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QPixmap>
#include <utility>

namespace brixel {

ThumbnailProxyModel::ThumbnailProxyModel(ThumbnailCache cache, QObject* parent)
    : QIdentityProxyModel(parent), loader_(std::move(cache)) {
  connect(&loader_, &ThumbnailLoader::Ready, this, &ThumbnailProxyModel::ThumbnailReady);
}

bool ThumbnailProxyModel::IsPictureName(const QString& file_name) {
  static const QStringList kPictures = {
      QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
      QStringLiteral("bmp"),  QStringLiteral("png"),  QStringLiteral("heic"),
      QStringLiteral("heif"), QStringLiteral("webp"), QStringLiteral("avif")};
  return kPictures.contains(QFileInfo(file_name).suffix().toLower());
}

QVariant ThumbnailProxyModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DecorationRole || index.column() != 0) return QIdentityProxyModel::data(index, role);
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  const QModelIndex source = mapToSource(index);
  if (files == nullptr || !source.isValid() || files->isDir(source) || !IsPictureName(files->fileName(source))) {
    return QIdentityProxyModel::data(index, role);
  }
  const QString path = files->filePath(source);
  if (const auto found = thumbnails_.constFind(path); found != thumbnails_.constEnd()) return *found;
  if (!requested_.contains(path)) {
    requested_.insert(path);
    loader_.Request(path);
  }
  return QIdentityProxyModel::data(index, role);
}

void ThumbnailProxyModel::CancelPending() {
  loader_.CancelPending();
  // What was dropped is asked for again when it shows; what is running still arrives.
  requested_.clear();
}

void ThumbnailProxyModel::ThumbnailReady(const QString& path, const QImage& thumbnail) {
  thumbnails_.insert(path, QIcon(QPixmap::fromImage(thumbnail)));
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (files == nullptr) return;
  const QModelIndex shown = mapFromSource(files->index(path));
  if (shown.isValid()) emit dataChanged(shown, shown, {Qt::DecorationRole});
}

}  // namespace brixel
