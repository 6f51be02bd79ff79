// The items of one folder for the explorer list: sub-folders first, then files, each sorted
// by name, with size texts and thumbnails that arrive from worker threads.
#include "selection/ui/FolderItemModel.h"

#include <QDir>
#include <QLocale>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>
#include <algorithm>

#include "selection/PhotoRules.h"

namespace brixel {

namespace {

// Names in the order a file manager shows them: letters without regard to case, and runs
// of digits by their value, so "foto9" comes before "foto10".
bool NaturalLess(const QString& a, const QString& b) {
  // Both names are walked in step, with i and j moving apart because a digit run is used up as one
  // unit. For "foto9" and "foto10" the letters match, then run "9" meets run "10".
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    if (a.at(i).isDigit() && b.at(j).isDigit()) {
      qsizetype i_end = i;
      qsizetype j_end = j;
      while (i_end < a.size() && a.at(i_end).isDigit()) ++i_end;
      while (j_end < b.size() && b.at(j_end).isDigit()) ++j_end;
      // Compare the values without converting them (a run may be longer than any integer).
      QStringView run_a = QStringView(a).mid(i, i_end - i);
      QStringView run_b = QStringView(b).mid(j, j_end - j);
      while (run_a.size() > 1 && run_a.front() == QLatin1Char('0')) run_a = run_a.mid(1);
      while (run_b.size() > 1 && run_b.front() == QLatin1Char('0')) run_b = run_b.mid(1);
      // With leading zeros stripped, a longer run is the larger number: "9" (length 1) is less
      // than "10" (length 2). Runs of equal length compare character by character, so "007" and
      // "7" count as equal and the walk goes on past them.
      if (run_a.size() != run_b.size()) return run_a.size() < run_b.size();
      const int order = run_a.compare(run_b);
      if (order != 0) return order < 0;
      i = i_end;
      j = j_end;
      continue;
    }
    // Case-folded characters compare by their UTF-16 values, not by the locale's collation.
    const QChar ca = a.at(i).toCaseFolded();
    const QChar cb = b.at(j).toCaseFolded();
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  // When one name runs out first, the shorter remainder sorts first: "foto" before "fotos".
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  return a < b;  // equal but for case: a fixed order all the same
}

// A separator longer than one character or outside ASCII becomes ",", because FormatSizeText takes
// a single char.
char DecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return (point.size() == 1 && point.at(0).unicode() < 128) ? static_cast<char>(point.at(0).unicode()) : ',';
}

}  // namespace

// Thumbnail answers come back only through these two connections; pending_ is updated only in the
// two slots they reach.
FolderItemModel::FolderItemModel(QObject* parent) : QAbstractTableModel(parent) {
  connect(&loader_, &ThumbnailLoader::Ready, this, &FolderItemModel::OnThumbnailReady);
  connect(&loader_, &ThumbnailLoader::Failed, this, &FolderItemModel::OnThumbnailFailed);
}

void FolderItemModel::SetFolder(const QString& folder) {
  // Requests for the old folder are cancelled and pending_ is cleared. Any late Ready or Failed
  // for an old path then finds nothing in pending_ and is ignored.
  loader_.CancelPending();
  beginResetModel();
  folder_ = folder;
  thumbnails_.clear();
  pending_.clear();
  failed_.clear();
  List();
  endResetModel();
}

void FolderItemModel::Refresh() {
  beginResetModel();
  // Files may have changed: thumbnails are looked up again (the disk cache answers fast).
  thumbnails_.clear();
  // pending_ is kept, so requests still in flight are not asked for a second time and their
  // answers still land in the new listing.
  failed_.clear();
  List();
  endResetModel();
}

void FolderItemModel::List() {
  items_.clear();
  row_of_path_.clear();
  if (folder_.isEmpty()) return;
  QDir dir(folder_);
  // QDir::Hidden is not set, so hidden entries are left out. NoSort is used because the
  // stable_sort below sets the order.
  const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
  items_.reserve(entries.size());
  for (const QFileInfo& info : entries) items_.push_back(info);
  std::stable_sort(items_.begin(), items_.end(), [](const QFileInfo& a, const QFileInfo& b) {
    // When exactly one of the two is a folder, the folder comes first.
    if (a.isDir() != b.isDir()) return a.isDir();
    return NaturalLess(a.fileName(), b.fileName());
  });
  // row_of_path_ must be rebuilt after each sort because rows shift. It lets an answer that
  // arrives by path find its row.
  for (int row = 0; row < items_.size(); ++row) row_of_path_.insert(items_.at(row).absoluteFilePath(), row);
}

QString FolderItemModel::SizeText(int row) const {
  const QFileInfo& info = items_.at(row);
  if (info.isDir()) return {};
  return QString::fromStdString(FormatSizeText(static_cast<std::uint64_t>(info.size()), DecimalSeparator()));
}

int FolderItemModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int FolderItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant FolderItemModel::data(const QModelIndex& index, int role) const {
  // A stale index whose row is beyond a shorter listing returns an empty value instead of reading
  // past items_.
  if (!index.isValid() || index.row() >= items_.size()) return {};
  const QFileInfo& info = items_.at(index.row());
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case ColumnName: return info.fileName();
        case ColumnSize: return SizeText(index.row());
        case ColumnType:
          return info.isDir() ? tr("Map") : QMimeDatabase().mimeTypeForFile(info).comment();
        case ColumnModified: return QLocale::system().toString(info.lastModified(), QLocale::ShortFormat);
        default: return {};
      }
    case Qt::ToolTipRole: return info.fileName();
    case Qt::TextAlignmentRole:
      if (index.column() == ColumnSize) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::DecorationRole: {
      if (index.column() != ColumnName) return {};
      const QString path = info.absoluteFilePath();
      // data() is const, which is why pending_ is mutable and the loader is cast. pending_ makes
      // sure that repeated repaints request a path only once, and failed_ stops any retry.
      auto it = thumbnails_.constFind(path);
      if (it != thumbnails_.constEnd()) return QIcon(*it);
      // The view asks for what it paints: the thumbnail is wanted while the item is in view
      // (or near it), and asked for again when a scroll dropped it and brought it back.
      if (info.isFile() && !failed_.contains(path) && !pending_.contains(path)) {
        pending_.insert(path);
        const_cast<ThumbnailLoader&>(loader_).Request(path, index.row());
      }
      // Until the thumbnail arrives, the row shows the provider's icon for its type.
      return icons_.icon(info);
    }
    default: return {};
  }
}

QVariant FolderItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole && section == ColumnSize) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case ColumnName: return tr("Naam");
    case ColumnSize: return tr("Grootte");
    case ColumnType: return tr("Type");
    case ColumnModified: return tr("Gewijzigd");
    default: return {};
  }
}

Qt::ItemFlags FolderItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList FolderItemModel::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

QMimeData* FolderItemModel::mimeData(const QModelIndexList& indexes) const {
  auto* mime = new QMimeData;
  QList<QUrl> urls;
  for (const QModelIndex& index : indexes) {
    // Only the name-column index of each row adds a URL, so a row selected across four columns
    // gives one address.
    if (index.column() == ColumnName) urls.push_back(QUrl::fromLocalFile(items_.at(index.row()).absoluteFilePath()));
  }
  mime->setUrls(urls);
  return mime;
}

bool FolderItemModel::IsThumbnailSettled(int row) const {
  const QFileInfo& info = items_.at(row);
  // Folders and other non-files never get a thumbnail, so they count as settled at once.
  if (!info.isFile()) return true;
  const QString path = info.absoluteFilePath();
  return thumbnails_.contains(path) || failed_.contains(path);
}

void FolderItemModel::SetVisibleRows(int first, int last) {
  // A dropped path leaves pending_. The next data() call for that row, once it is painted again,
  // then requests it anew.
  for (const QString& dropped : loader_.SetVisibleRows(first, last)) pending_.remove(dropped);
}

int FolderItemModel::RowOfPath(const QString& path) const { return row_of_path_.value(path, -1); }

void FolderItemModel::OnThumbnailReady(const QString& path, const QImage& thumbnail) {
  // remove() returns false for a path that was cancelled or never asked for in this listing.
  if (!pending_.remove(path)) return;  // from a folder shown before
  thumbnails_.insert(path, QPixmap::fromImage(thumbnail));
  const int row = RowOfPath(path);
  // Only the decoration of the name cell changes, so the view repaints just that cell. A path no
  // longer listed gets no signal.
  if (row >= 0) emit dataChanged(index(row, ColumnName), index(row, ColumnName), {Qt::DecorationRole});
}

void FolderItemModel::OnThumbnailFailed(const QString& path) {
  // Failures are recorded only for paths still asked for, so a cancelled request does not block a
  // later retry.
  if (pending_.remove(path)) failed_.insert(path);
}

}  // namespace brixel
