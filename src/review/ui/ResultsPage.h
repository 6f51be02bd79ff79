// Step 3 of the wizard: the list of converted photos with its preview, the picture buttons,
// the folder, options, e-mail and upload buttons, and the list's context menu. The page runs
// its own commands (preview, ticks, folders, rotation, editor, rename); the list export, the
// e-mail, the upload and their settings windows belong to the main window, which the page
// asks for them through its signals.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "imaging/metadata/MetadataPolicy.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace brixel {

class BusyState;
class CommandPause;
class Dialogs;
class PhotoPreview;
class TFormImage;

// What the result page asks of the window around it.
struct ResultsPageServices {
  Dialogs& dialogs;
  TFormImage& photo_editor;  // the one editor of the program
  // Step 2's "Doelmap" as it is typed now, and the folder the last run wrote to.
  std::function<QString()> target_folder_text;
  std::function<QString()> last_export_folder;
  // Opens a folder in the desktop's file manager.
  std::function<void(const QString& folder)> open_folder;
  // The window's busy state: the page's buttons follow it, and the editor switches it.
  BusyState& busy;
  // True while an upload walks the result list: rename, rotation and the editor do nothing.
  std::function<bool()> result_list_locked;
  // What the editor's save keeps of a photo's metadata (the "Metagegevens" setting).
  std::function<MetadataPolicy()> kept_metadata;
  // The quality a WebP or AVIF result is turned at (its profile's); unset: 90.
  std::function<int(const QString& path)> reencode_quality;
};

// One file of the result list, as the upload and the list export read it.
struct ResultRow {
  QString path;    // the file
  QString name;    // its caption
  QString folder;  // its folder column, ending in "/"
};

class ResultsPage : public QWidget {
  Q_OBJECT

 public:
  ResultsPage(ResultsPageServices services, QWidget* parent);
  ~ResultsPage() override;

  // ---- The result list, for the conversion run, the wizard and the delivery jobs -----------
  void ClearResults();
  void AddResult(const QString& file_name, const QString& size_text, const QString& folder, const QIcon& icon);
  int ResultCount() const;
  bool AnyResultTicked() const;
  QStringList TickedResultPaths() const;
  QList<ResultRow> ResultRows() const;
  // A line about the file of a row (what its size budget did, a turn by a new encode),
  // shown as the row's tooltip under the lines before it; ResultNote is that text.
  void NoteResult(const QString& path, const QString& line);
  QString ResultNote(const QString& path) const;
  // After a run: the first row current and selected; its path, or empty without rows.
  QString SelectFirstResult();
  // After a run: the current row's preview loading, and every row ticked.
  void PreviewAndTickAll();

  // ---- Button states ------------------------------------------------------------------------
  // The upload button's caption ("Foto's uploaden " or, during an upload, "Stoppen").
  QString UploadCaption() const;
  void SetUploadCaption(const QString& caption);
  // The mail button's caption; an empty text gives it its own caption ("Foto's mailen ").
  void SetMailCaption(const QString& caption);
  // Makes rotation and the editor of this page unavailable while the result lives.
  std::unique_ptr<CommandPause> PausePhotoCommands();
  // Commands start unavailable until something runs them: their menu entries disabled, their
  // buttons held disabled whatever the busy state says. The page's own commands
  // are available from the start; the window calls this for the delivery commands it serves,
  // or with any one of the page's entries or buttons.
  void MarkCommandAvailable(QObject* command);
  void MarkDeliveryCommandsAvailable();

  // ---- Handlers (the names the window definition gives them) ------------------------------
  void ListView3Change();
  void ListView3KeyUp();
  void ListView3DblClick();
  void Image322DblClick();
  void Allesselecteren1Click();
  void Selectiesverwijderen1Click();
  void btnMapOpenenClick();
  void Mapopenen1Click();
  void Maplinkkopieeren1Click();
  void btnExtraClick();
  // Turns the current row's photo a quarter turn clockwise.
  void Roteren90gradenClick();
  // Opens the photo editor on the current row.
  void Afbeeldingbewerken1Click();
  // Renames the file of the current row inside its folder.
  void Bestandsnaamwijzigen2Click();
  // Asks the window for the list export of every row.
  void Fotosexporteren1Click();

 signals:
  void MailRequested();           // "Foto's mailen"
  void UploadRequested();         // "Foto's uploaden" (also "Stoppen" during an upload)
  void EmailSettingsRequested();  // "Email gegevens instellen"
  void FtpSettingsRequested();    // "FTP gegevens instellen"
  void ExportListRequested();     // "Foto's exporteren..." (the rows: ResultRows())

 private:
  void BuildControls();
  void BuildResultMenu();
  void WireCommands();
  void HoldDisabled(QWidget* button, bool held);
  // The busy state's orders: busy makes the folder, options, e-mail and upload buttons
  // unavailable; the review lock (no results yet) those and the picture buttons.
  void SetBusy(bool busy);
  void LockReviewButtons(bool locked);
  void Run(void (ResultsPage::*handler)());
  void Bind(QAction* action, void (ResultsPage::*handler)());

  ResultsPageServices services_;

  QFrame* overview_frame_ = nullptr;  // Panel14
  QLabel* title_label_ = nullptr;     // lblTitleStap3
  QWidget* list_area_ = nullptr;      // Panel16
  QTreeWidget* result_list_ = nullptr;
  QFrame* preview_frame_ = nullptr;   // Panel15
  PhotoPreview* result_preview_ = nullptr;
  QToolButton* rotate_button_ = nullptr;
  QToolButton* edit_button_ = nullptr;
  QPushButton* open_folder_button_ = nullptr;
  QPushButton* options_button_ = nullptr;
  QPushButton* mail_button_ = nullptr;
  QPushButton* upload_button_ = nullptr;

  QMenu* result_menu_ = nullptr;
  QAction* copy_folder_link_action_ = nullptr;
  QAction* rename_action_ = nullptr;
  QAction* tick_all_action_ = nullptr;
  QAction* untick_all_action_ = nullptr;
  QAction* email_settings_action_ = nullptr;
  QAction* ftp_settings_action_ = nullptr;
  QAction* rotate_action_ = nullptr;
  QAction* edit_action_ = nullptr;
  QAction* export_list_action_ = nullptr;
  QAction* open_target_folder_action_ = nullptr;
};

}  // namespace brixel
