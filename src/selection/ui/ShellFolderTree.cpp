// The folder tree of step 1: every folder of the file system, the user's home opened.
#include "selection/ui/ShellFolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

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
  connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    if (scroll_pending_.startsWith(loaded)) ScrollToSelected();
    if (loaded == scroll_pending_) scroll_pending_.clear();
  });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { emit FolderSelected(current.isValid() ? model_->filePath(current) : QString()); });
}

void ShellFolderTree::ScrollToSelected() {
  if (scroll_pending_.isEmpty()) return;
  const QModelIndex index = model_->index(scroll_pending_);
  if (index.isValid()) scrollTo(index, QAbstractItemView::PositionAtCenter);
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
