// The items of one folder for the explorer list: sub-folders first, then files, each sorted
// by name, with size texts and thumbnails that arrive from worker threads.
#pragma once

#include <QAbstractTableModel>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QVector>

#include "selection/ui/ThumbnailLoader.h"

namespace brixel {

class FolderItemModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { ColumnName = 0, ColumnSize = 1, ColumnType = 2, ColumnModified = 3, ColumnCount = 4 };

  explicit FolderItemModel(QObject* parent = nullptr);

  // Lists `folder` (hidden entries left out). An unreadable or missing folder lists nothing.
  void SetFolder(const QString& folder);
  // Lists the folder again (after a change on disk); thumbnails already made are kept.
  void Refresh();
  const QString& Folder() const { return folder_; }

  const QFileInfo& Item(int row) const { return items_.at(row); }
  // The text of the size column: the size text of photo rows ("1,5 kB"); empty for folders.
  QString SizeText(int row) const;

  ThumbnailLoader& Loader() { return loader_; }
  // The rows the view shows (first to last; an empty range when it shows none): their
  // thumbnails are made first, and those of rows far out of view are dropped until the view
  // shows them again.
  void SetVisibleRows(int first, int last);
  // True while thumbnails asked for are still being made.
  bool HasPendingThumbnails() const { return !pending_.isEmpty(); }
  // True when the item shows its final picture: its thumbnail, or its icon because it is a
  // folder or no thumbnail can be made of it.
  bool IsThumbnailSettled(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;

 private:
  void List();
  void OnThumbnailReady(const QString& path, const QImage& thumbnail);
  void OnThumbnailFailed(const QString& path);
  int RowOfPath(const QString& path) const;

  QString folder_;
  QVector<QFileInfo> items_;
  QHash<QString, int> row_of_path_;
  QFileIconProvider icons_;
  ThumbnailLoader loader_;
  QHash<QString, QPixmap> thumbnails_;  // by absolute path
  mutable QSet<QString> pending_;       // asked for, not yet answered
  QSet<QString> failed_;                // no thumbnail possible: keep the icon
};

}  // namespace brixel
