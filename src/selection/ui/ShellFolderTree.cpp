// The folder tree of step 1: every folder of the file system, the user's home opened.
#include "selection/ui/ShellFolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

namespace brixel {

ShellFolderTree::ShellFolderTree(QWidget* parent) : QTreeView(parent) {
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setReadOnly(true);
  model_->setRootPath(QDir::rootPath());
  setModel(model_);
  setRootIndex(model_->index(QDir::rootPath()).parent());
  for (int column = 1; column < model_->columnCount(); ++column) hideColumn(column);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformRowHeights(true);
  setAnimated(false);
  sortByColumn(0, Qt::AscendingOrder);
  setSortingEnabled(true);
  header()->setStretchLastSection(true);
  // The model fills in folders on a thread of its own and sorts them afterwards, so rows keep
  // arriving and moving above the chosen folder long after it was selected.
  connect(model_, &QFileSystemModel::directoryLoaded, this, &ShellFolderTree::ScrollToSelectedSoon);
  connect(model_, &QAbstractItemModel::rowsInserted, this, &ShellFolderTree::ScrollToSelectedSoon);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &ShellFolderTree::ScrollToSelectedSoon);
  connect(model_, &QAbstractItemModel::layoutChanged, this, &ShellFolderTree::ScrollToSelectedSoon);
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { scroll_pending_.clear(); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { emit FolderSelected(current.isValid() ? model_->filePath(current) : QString()); });
}

void ShellFolderTree::ScrollToSelected() {
  if (scroll_pending_.isEmpty()) return;
  const QModelIndex index = model_->index(scroll_pending_);
  if (index.isValid()) scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void ShellFolderTree::ScrollToSelectedSoon() {
  if (scroll_pending_.isEmpty() || scroll_queued_) return;
  scroll_queued_ = true;
  QTimer::singleShot(0, this, [this] {
    scroll_queued_ = false;
    ScrollToSelected();
  });
}

void ShellFolderTree::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  ScrollToSelectedSoon();  // a folder chosen before the window showed
}

void ShellFolderTree::mousePressEvent(QMouseEvent* event) {
  scroll_pending_.clear();
  QTreeView::mousePressEvent(event);
}

void ShellFolderTree::keyPressEvent(QKeyEvent* event) {
  scroll_pending_.clear();
  QTreeView::keyPressEvent(event);
}

void ShellFolderTree::wheelEvent(QWheelEvent* event) {
  scroll_pending_.clear();
  QTreeView::wheelEvent(event);
}

QString ShellFolderTree::SelectedFolder() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || !selectionModel()->isSelected(current)) return {};
  const QString path = model_->filePath(current);
  return QFileInfo(path).isDir() ? path : QString();
}

bool ShellFolderTree::SelectFolder(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isDir()) return false;
  const QString clean = QDir::cleanPath(info.absoluteFilePath());
  const QModelIndex index = model_->index(clean);
  if (!index.isValid()) return false;
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) expand(parent);
  if (currentIndex() == index && selectionModel()->isSelected(index)) {
    emit FolderSelected(clean);  // already there: let the list follow all the same
  } else {
    setCurrentIndex(index);
  }
  // The tree fills in lazily: scroll now and again as the parents' rows arrive.
  scroll_pending_ = clean;
  ScrollToSelected();
  return true;
}

}  // namespace brixel
