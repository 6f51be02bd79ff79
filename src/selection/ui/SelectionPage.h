// Step 1 of the wizard ("Foto's selecteren"): the folder tree and explorer list, the
// selection list with its buttons, context menu and delayed preview, and the status line.
// The page adds photos (folders scanned on a worker thread), removes them, and turns or
// edits the selected photos through the window's photo commands.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <vector>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "common/ui/ErrorReport.h"

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace brixel {

class BusyState;
class CommandPause;
class Dialogs;
class PhotoPreview;
class ShellFolderTree;
class ShellItemList;
struct AppSettings;

// What the selection page asks of the window around it.
struct SelectionPageServices {
  Dialogs& dialogs;
  const AppSettings& settings;  // "Photodelay": the wait before the preview follows the list
  std::function<void()> hide_step2;  // the selection became empty: step 2 is not reachable
  std::function<void(const QString& folder)> open_folder;
  BusyState& busy;  // the window's busy state, on while the selected photos turn
  // True while an upload walks the result list: rotation and the editor do nothing.
  std::function<bool()> result_list_locked;
  // The photo commands: a quarter turn shown in `preview`, and the photo editor.
  std::function<void(const QString& path, PhotoPreview* preview)> turn_photo;
  std::function<void(const QString& path, PhotoPreview* preview)> edit_photo;
};

// One row of the selection list.
struct SelectedPhoto {
  QString name;
  QString size_text;
  QString folder;  // ends in "/"
  QIcon icon;
};

class SelectionPage : public QWidget {
  Q_OBJECT

 public:
  SelectionPage(SelectionPageServices services, QWidget* parent);
  ~SelectionPage() override;

  // ---- What the window and the wizard use ---------------------------------------------------
  // A picture of the window (the strip of step 3) that opens this page's menu and editor.
  void ServeStripPicture(PhotoPreview* picture);
  // At start: the folder tree on `importmap` when it is a folder, else on the home folder.
  void ShowStartFolder(const QString& importmap);
  // The folder tree's folder, saved as "Importmap".
  QString SelectedFolder() const;
  // An add or removal of rows is under way (a folder scan lets events through).
  bool IsListBusy() const { return list_busy_; }
  void SetListBusy(bool busy) { list_busy_ = busy; }  // tests stand in for a scan with this
  // The window is closing during a scan: end the scan, then close the window again.
  void StopScanForClose();
  // The last answer to the add-folder question: "Foto's in submappen ook toevoegen."
  bool WithSubFolders() const { return with_sub_folders_; }
  // "Aantal foto's geselecteerd: N".
  QString StatusText() const;
  void UpdateStatusText();
  int PhotoCount() const;
  QList<SelectedPhoto> Photos() const;
  // The path of the current row, else of the first row; empty without rows.
  QString CurrentOrFirstPhotoPath() const;
  // Shows `path` in the selection's preview (after a run: the first result).
  void PreviewPhoto(const QString& path);
  // Makes rotation and the editor of this page unavailable while the result lives.
  std::unique_ptr<CommandPause> PausePhotoCommands();
  // Image 0 of the row image list.
  const QIcon& RowIcon() const { return row_icon_; }

  // ---- Handlers (the names the window definition gives them) ------------------------------
  void btnAddClick();
  void btnAddAllClick();
  void acVerwijderenClick();
  void Allesverwijderen1Click();
  void Mapopenen2Click();
  void btnViewClick();
  void btnDetailsClick();
  void ListView1SelectItem();
  void Image321DblClick();
  void Timer1Timer();
  // Turns every selected row (in list order) a quarter turn clockwise.
  void Afbeeldingroteren1Click();
  // Opens the photo editor on the current row.
  void Afbeeldingbewerken2Click();
  // Whether a drag from `source` may drop on the selection list (only from the explorer list).
  bool ListView1DragOver(const QObject* source) const;
  // A drop from the explorer list adds its selection like "Toevoegen" (unless busy).
  void ListView1DragDrop(const QObject* source);
  // Whether a drag from anywhere but the explorer list (a file manager, another program)
  // may drop on this page or the window around it: it carries local files or folders and
  // no add is running. Remote addresses alone are refused: there is no file to add.
  bool TakesDroppedFiles(const QMimeData* data, const QObject* source) const;
  // Adds the local files and folders of such a drop as command-line paths are added; from
  // the event loop, since the add may ask the folder question and scan.
  void AddDroppedFiles(const QMimeData* data);
  void AddExplorerSelection(bool all);
  // Adds files and folders given by absolute, clean paths (the command line) as the
  // explorer's add does: duplicates skipped, photos only, folders asked about once.
  void AddPaths(const QStringList& paths);
  // Adds the photos of `folder` (and its sub-folders when asked), scanned on a worker
  // thread; the rows are added here in scan order.
  void AddFolderPhotos(const QString& folder);
  bool IsInSelection(const QString& name, const QString& folder) const;

  // ---- The splitters, remembered across starts -----------------------------------------------
  // The folder tree's width and the selection area's height; a size of 0 leaves that
  // splitter as it is.
  int FolderTreeWidth() const;
  int SelectionAreaHeight() const;
  void ShowSplitterSizes(int folder_tree_width, int selection_area_height);

 signals:
  // An add has started, a scanned photo has become a row, the add has ended: the window
  // shows its progress bar meanwhile.
  void AddStarted();
  void ScannedPhotoAdded();
  void AddEnded();

 protected:
  // Keys and drops of the selection list; F5 and F9 held back during a scan.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One file or folder to add: its name, the size column's text, its folder (ending in "/").
  struct AddItem {
    QString name;
    QString size_text;
    QString folder;
  };
  // The one add path: photos become rows, a folder's photos follow the add-folder question
  // (asked once per add; Cancel stops the rest), rows already in the list are skipped.
  void AddItems(const std::vector<AddItem>& items);

  void BuildControls();
  void BuildMenus();
  void WireControls();
  template <typename Body>
  void Run(Body&& body) {
    RunGuarded(services_.dialogs, std::forward<Body>(body));
  }
  void Bind(QAbstractButton* button, void (SelectionPage::*handler)());
  void Bind(QAction* action, void (SelectionPage::*handler)());

  SelectionPageServices services_;
  QIcon row_icon_;
  bool list_busy_ = false;
  bool folder_asked_ = false;         // the add-folder question was answered in this add
  bool with_sub_folders_ = true;      // that answer's "Foto's in submappen ook toevoegen."
  bool close_pending_ = false;        // a close arrived while a folder scan ran
  std::atomic<bool> scan_stop_{false};  // ends a running folder scan (window closing)

  QWidget* title_bar_ = nullptr;  // Panel18
  QLabel* title_label_ = nullptr;
  QToolButton* details_view_button_ = nullptr;
  QToolButton* thumbnail_view_button_ = nullptr;
  QSplitter* page_splitter_ = nullptr;  // Splitter2
  QWidget* explorer_area_ = nullptr;    // Panel17
  QWidget* explorer_frame_ = nullptr;   // Panel8
  QSplitter* explorer_splitter_ = nullptr;
  ShellFolderTree* folder_tree_ = nullptr;
  QWidget* folder_content_area_ = nullptr;  // Panel12
  ShellItemList* explorer_list_ = nullptr;
  QWidget* selection_area_ = nullptr;     // Panel6
  QWidget* selection_buttons_ = nullptr;  // Panel11
  QPushButton* add_button_ = nullptr;
  QPushButton* add_all_button_ = nullptr;
  QPushButton* remove_button_ = nullptr;
  QPushButton* remove_all_button_ = nullptr;
  QToolButton* rotate_button_ = nullptr;
  QToolButton* edit_button_ = nullptr;
  QTreeWidget* selection_list_ = nullptr;
  QFrame* preview_frame_ = nullptr;  // Panel10
  PhotoPreview* selection_preview_ = nullptr;
  QStatusBar* status_bar_ = nullptr;
  QLabel* status_label_ = nullptr;
  QMenu* selection_menu_ = nullptr;
  QAction* remove_action_ = nullptr;
  QAction* remove_all_action_ = nullptr;
  QAction* rotate_action_ = nullptr;
  QAction* edit_action_ = nullptr;
  QAction* open_folder_action_ = nullptr;
  QMenu* explorer_menu_ = nullptr;
  QAction* add_action_ = nullptr;
  QAction* add_all_action_ = nullptr;
  QTimer* preview_timer_ = nullptr;
};

}  // namespace brixel
