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

 protected:
  void showEvent(QShowEvent* event) override;
  // The user takes over: a folder chosen by the program is no longer pulled back into view.
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ScrollToSelected();
  // Scrolls once the view has laid out the rows that just changed.
  void ScrollToSelectedSoon();

  QFileSystemModel* model_ = nullptr;
  // The folder SelectFolder chose, kept in view while the rows above it load and sort,
  // until the user scrolls or clicks.
  QString scroll_pending_;
  bool scroll_queued_ = false;
};

}  // namespace brixel
