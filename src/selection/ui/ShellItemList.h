// The explorer list of step 1: the items of the folder chosen in the folder tree, as
// thumbnails or as a detailed report, several selectable at once and draggable.
#pragma once

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <utility>

class QListView;
class QStackedWidget;
class QTreeView;
class QItemSelectionModel;

namespace brixel {

class FolderItemModel;

class ShellItemList : public QWidget {
  Q_OBJECT

 public:
  enum class ViewStyle { Thumbnails, Report };

  explicit ShellItemList(QWidget* parent = nullptr);

  void SetFolder(const QString& folder);
  const QString& Folder() const;

  void SetViewStyle(ViewStyle style);
  ViewStyle CurrentViewStyle() const { return style_; }

  // The operations step 1 relies on: item count, selection, the size column's text, and
  // the names of the selected items in list order.
  int ItemCount() const;
  QString ItemName(int i) const;
  QString ItemSizeText(int i) const;  // the text of column 1
  bool IsItemFolder(int i) const;
  bool IsItemSelected(int i) const;
  QStringList SelectedNames() const;
  void SelectAll();
  void ClearSelection();
  // Selects the items with these names (others are unselected).
  void SelectNames(const QStringList& names);

  // The rows the current view shows, first to last (last < first when it shows none).
  std::pair<int, int> VisibleRows() const;

  // True when `object` is this list or one of its views (a drag's source).
  bool IsPartOfList(const QObject* object) const;

  FolderItemModel& Model() { return *model_; }
  QListView* ThumbnailView() const { return icon_view_; }
  QTreeView* ReportView() const { return report_view_; }

 signals:
  // A folder item was opened (double-click or Enter): the tree should follow.
  void FolderOpened(const QString& path);
  void SelectionChanged();

 protected:
  // A view's viewport changed size: other rows are in view.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Tells the model which rows are in view, so their thumbnails are made first.
  void ReportVisibleRows();
  void OpenIndex(const QModelIndex& index);
  void ReloadKeepingSelection();

  FolderItemModel* model_ = nullptr;
  QItemSelectionModel* selection_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QListView* icon_view_ = nullptr;
  QTreeView* report_view_ = nullptr;
  ViewStyle style_ = ViewStyle::Thumbnails;
  QFileSystemWatcher watcher_;
  QTimer reload_timer_;   // folds a burst of changes on disk into one reload
  QTimer visible_timer_;  // folds the scroll, resize and layout changes of one moment into one report
};

}  // namespace brixel
