// The folder tree of step 1: every folder of the file system, the user's home opened.
#pragma once

#include <QTreeView>

class QFileSystemModel;

namespace brixel {

class ShellFolderTree : public QTreeView {
  Q_OBJECT

 public:
  explicit ShellFolderTree(QWidget* parent = nullptr);

  // The path of the selected folder; empty when nothing is selected.
  QString SelectedFolder() const;
  // Selects `path` (opening its parents) and shows it; false when it is not a folder.
  bool SelectFolder(const QString& path);

 signals:
  void FolderSelected(const QString& path);

 private:
  void ScrollToSelected();

  QFileSystemModel* model_ = nullptr;
  QString scroll_pending_;  // folder to bring into view once its parents have loaded
};

}  // namespace brixel
