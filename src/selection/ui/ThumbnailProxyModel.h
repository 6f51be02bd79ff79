// Shows picture files with their own thumbnails in a view of Qt's file system model (the
// picture dialog's file list), made on worker threads and filled in as they arrive.
#pragma once

#include <QHash>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QSet>
#include <QString>

#include "selection/ui/ThumbnailLoader.h"

namespace brixel {

// Put between a QFileSystemModel and its views. A picture file (by its extension, the kinds
// a logo can be) is shown with the file's icon until its thumbnail is ready; a file that
// cannot be decoded keeps that icon. The thumbnails come from the shared thumbnail cache,
// or are made by the core decoders on the loader's threads (never on the window's).
class ThumbnailProxyModel : public QIdentityProxyModel {
  Q_OBJECT

 public:
  explicit ThumbnailProxyModel(ThumbnailCache cache = ThumbnailCache(), QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // Forget the thumbnails asked for but not yet started (the dialog moved to another folder).
  void CancelPending();

  // jpg, jpeg, gif, bmp, png, heic, heif, webp and avif, in any letter case.
  static bool IsPictureName(const QString& file_name);

 private:
  void ThumbnailReady(const QString& path, const QImage& thumbnail);

  QHash<QString, QIcon> thumbnails_;   // by file path
  mutable QSet<QString> requested_;   // asked of the loader (ready, failed or under way)
  // Last: destroyed first, so its running jobs end while the rest still exists.
  mutable ThumbnailLoader loader_;
};

}  // namespace brixel
