// The main window: the three-step wizard of Brixel, its controls, state and small services.
//
// The class is split over several files by concern; each handler group lives in its own
// file and connects its own controls in its Wire...() function, which the constructor calls:
//   TFormMain.cpp              construction, FormCreate/FormShow/FormClose, services, preview timer
//   TFormMainLayout.cpp        header, bottom bar, the step-1 page, the pages of step 2
//                              (src/conversion/ui/ConversionOptionsPage) and step 3
//                              (src/review/ui/ResultsPage) with the strips, PopupMenu1 and 3
//   TFormMainStep1.cpp         selection list: add, remove, preview, drag and drop     (WireStep1)
//   TFormMainWizard.cpp        btnNextClick                                            (WireWizard)
//   TFormMainReview.cpp        rotation and photo editor of step 1                     (WireReview)
//   TFormMainDelivery.cpp      e-mail, FTP upload, delivery settings                   (WireDelivery)
#pragma once

#include <QColor>
#include <QDate>
#include <QIcon>
#include <QMainWindow>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "common/ui/ErrorReport.h"
#include "settings/AppSettings.h"
#include "settings/IniFile.h"
#include "settings/Scrambler.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace brixel {

class Dialogs;
class ConversionOptionsPage;
class PhotoPreview;
class ResultsPage;
class ShellFolderTree;
class ShellItemList;
// Wizard, conversion run and step 3.
class TFormImage;
class TFormProgress;
struct PhotoResult;

class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  // `arguments` is the command line (the program name first), read by ApplyCustomMode.
  explicit TFormMain(Dialogs& dialogs, QStringList arguments = {}, QWidget* parent = nullptr);
  ~TFormMain() override;

  // ---- Services used by every part of the program --------------------------------------
  // Enables btnNext, btnMapOpenen, btnMailen, btnExtra and btnUploaden when not busy.
  void SetBusy(bool busy);
  // Disables the step-3 buttons (btnMailen, btnMapOpenen, btnExtra, btnUploaden,
  // SpeedButton8, SpeedButton9) when locked.
  void LockReviewButtons(bool locked);
  // The generic configuration folder (~/.config) and the documents folder, not created;
  // empty when the platform has none.
  static QString GetAppDataFolder();
  static QString GetDocumentsFolder();
  // "custom=meridox" after "-" or "/" (any case) on the command line turns the custom
  // upload mode on.
  void ApplyCustomMode();
  static bool IsCustomModeSwitch(const QString& argument);
  // The default target folder: documents folder + "/" + "Brixel Fotos/fotos_" + stamp.
  static QString DefaultExportFolder();
  // Opens SettingsIni on SettingsFolder + "brixel.crp" and reads the Settings section
  // into Settings. Never fails (missing values take their defaults).
  void LoadSettings();
  // Writes the Settings section, Importmap taken from the folder tree. Throws the settings
  // file's error ("Unable to write to ...") when the file cannot be written.
  void SaveSettings();

  // The dialog service every box and dialog of the program goes through.
  Dialogs& DialogService() { return dialogs_; }
  // Runs a handler body under the general error report.
  template <typename Body>
  void RunHandler(Body&& body) {
    RunGuarded(dialogs_, std::forward<Body>(body));
  }
  // Connects a button's click or a menu entry to a handler of this window, under the
  // general error report. Handler groups use these in their Wire...() functions.
  void Bind(QAbstractButton* button, void (TFormMain::*handler)());
  void Bind(QAction* action, void (TFormMain::*handler)());

  // The step-1 status text: "Aantal foto's geselecteerd: N".
  QString StatusText() const;
  // Shows or hides step 2's page together with its tab.
  void ShowStep2Tab(bool shown);
  bool IsStep2TabShown() const;

  // ---- State, read by the handler groups and the tests -------------------------------------
  AppSettings& Settings() { return settings_; }
  const QString& SettingsFolder() const { return settings_folder_; }  // GetAppDataFolder() + "/Brixel/"
  const ScrambleConstants& ScrambleKey() const { return scramble_key_; }
  const QString& CustomerMode() const { return customer_mode_; }  // "MERIDOX" in custom mode, else empty
  // An add or removal of selection rows is under way; tests set it to stand for a folder scan.
  bool IsListBusy() const { return list_busy_; }
  void SetListBusy(bool busy) { list_busy_ = busy; }
  // The last answer to the add-folder question: "Foto's in submappen ook toevoegen."
  bool WithSubFolders() const { return with_sub_folders_; }
  // The stop button of a long run was pressed.
  std::atomic<bool>& StopRequested() { return stop_requested_; }
  const QIcon& RowIcon() const { return row_icon_; }  // image 0 of the row image list

  // ---- Controls (object names as in the window definition) -----------------------------
  QWidget* panelHeader = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblDescription = nullptr;
  QLabel* Image1 = nullptr;

  QWidget* Panel2 = nullptr;
  QStackedWidget* Notebook1 = nullptr;
  QWidget* Notebook1Page0 = nullptr;
  QWidget* Notebook1Page1 = nullptr;

  // Page 0: steps 1 and 2.
  QFrame* Panel9 = nullptr;
  PhotoPreview* Image324 = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* Panel5 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;

  // Step 1.
  QWidget* Panel18 = nullptr;
  QLabel* lblPage1Title = nullptr;
  QToolButton* btnDetails = nullptr;
  QToolButton* btnView = nullptr;
  QWidget* Panel17 = nullptr;
  QWidget* Panel8 = nullptr;
  ShellFolderTree* VirtualExplorerTree1 = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel12 = nullptr;
  ShellItemList* VirtualEel1 = nullptr;
  QSplitter* Splitter2 = nullptr;
  QWidget* Panel6 = nullptr;
  QWidget* Panel11 = nullptr;
  QPushButton* btnAdd = nullptr;
  QPushButton* btnAddAll = nullptr;
  QPushButton* btnDelete = nullptr;
  QPushButton* btnDeleteAll = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QFrame* Panel10 = nullptr;
  PhotoPreview* Image321 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusBar1Panel = nullptr;



  // Page 1: the black strip and step 3.
  QWidget* Panel13 = nullptr;
  QFrame* Panel19 = nullptr;
  PhotoPreview* Image323 = nullptr;

  // Bottom bar.
  QWidget* Panel3 = nullptr;
  QPushButton* btnNext = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  // Context menus, built once.
  QMenu* PopupMenu1 = nullptr;  // selection list, Image321, Image323
  QAction* acVerwijderen = nullptr;
  QAction* Allesverwijderen1 = nullptr;
  QAction* PopupMenu1Separator1 = nullptr;
  QAction* Afbeeldingroteren1 = nullptr;   // F5
  QAction* Afbeeldingbewerken2 = nullptr;  // F9
  QAction* PopupMenu1Separator2 = nullptr;
  QAction* Mapopenen2 = nullptr;
  QMenu* PopupMenu3 = nullptr;  // explorer list
  QAction* Toevoegen1 = nullptr;
  QAction* Allestoevoegen1 = nullptr;

  QTimer* Timer1 = nullptr;  // selection preview: 10 ms at start, then Photodelay

  // ---- Handlers of the main window -------------------------------------------------------
  void FormCreate();
  void FormShow();
  void FormClose();
  void Timer1Timer();

  // Step 1 (TFormMainStep1.cpp).
  void btnAddClick();
  void btnAddAllClick();
  void acVerwijderenClick();
  void Allesverwijderen1Click();
  void Mapopenen2Click();
  void btnViewClick();
  void btnDetailsClick();
  void ListView1SelectItem();
  void Image321DblClick();
  // Whether a drag from `source` may drop on the selection list (only from the explorer list).
  bool ListView1DragOver(const QObject* source) const;
  // A drop from the explorer list adds its selection like "Toevoegen" (unless busy).
  void ListView1DragDrop(const QObject* source);
  void AddExplorerSelection(bool all);
  // Adds the photos of `folder` (and its sub-folders when WithSubFolders is set), scanned
  // on a worker thread; the rows are added here in scan order.
  void AddFolderPhotos(const QString& folder);
  bool IsInSelection(const QString& name, const QString& folder) const;
  void UpdateStatusText();


  // Wizard (TFormMainWizard.cpp).
  void btnNextClick();

  // ---- Wizard, conversion run and step 3 ---------------------------------------------------
  // (TFormMainWizard.cpp, TFormMainConversion.cpp)
  // The conversion run: walks the selection on this thread (names, overwrite questions) and
  // converts on worker threads; results enter the result list and the progress window in list
  // order. Returns while photos still convert; ConversionFinished marks the end.
  void ConvertSelection();
  bool IsConverting() const { return conversion_ != nullptr; }
  // Photos converted at once; 0 (the default): one per processor core.
  void SetConversionWorkers(int workers) { conversion_workers_ = workers; }
  // Step 2: the conversion options (src/conversion/ui/ConversionOptionsPage).
  ConversionOptionsPage& Options() { return *options_page_; }
  // Step 3: the result list and its commands (src/review/ui/ResultsPage).
  ResultsPage& Results() { return *results_page_; }
  // The step-3 commands served by the window start unavailable; see ResultsPage.
  void MarkCommandAvailable(QObject* command);
  // The newest progress window (of a conversion run or an upload), or null before the first.
  TFormProgress* ProgressWindow() const { return progress_window_; }
  // Opens a folder in the desktop's file manager; tests put a recorder here.
  void SetFolderOpener(std::function<void(const QString& folder)> opener) { open_folder_ = std::move(opener); }


 signals:
  // One photo of the run has been reported (row, status line, progress step), in list order.
  void PhotoReported(int index);
  // The conversion run has ended, completed or stopped, and the window is no longer busy.
  void ConversionFinished();

 private:
  struct ConversionWalk;
  void WalkSelection();
  void TakeConversionResults();
  void ShowConversionResult(const PhotoResult& result);
  void FinishConversion();
  void SetNextCaption(const QString& caption);
  std::shared_ptr<ConversionWalk> conversion_;  // the run under way, if any
  // ---- end of the wizard block ---------------------------------------------------------------

 public:
  // ---- Rotation and photo editor of step 1 (TFormMainReview.cpp) ----------------------------
  // The photo editor: made once when the main window is built, used for every photo.
  TFormImage* PhotoEditor() const { return photo_editor_; }
  // Turns every selected row of ListView1 (in list order) a quarter turn clockwise.
  void Afbeeldingroteren1Click();
  // Opens the photo editor on the current row of ListView1.
  void Afbeeldingbewerken2Click();
  // SetBusy for the editor and the export window: leaving them does not make the buttons
  // available while a conversion run or an upload still goes on.
  void SetBusyUnlessRunning(bool busy);
  // ---- end of the rotation and editor block ------------------------------------------------

 public:
  // ---- Delivery: e-mail, FTP upload and settings window ------------------------------------
  // (TFormMainDelivery.cpp; the windows and the upload worker live in src/delivery/ui)
  // PopupMenu2 "FTP gegevens instellen" and "Email gegevens instellen": the delivery
  // settings window on its FTP or e-mail settings page.
  void FTPgegevensinstellenClick();
  void Emailinstellingen1Click();
  // btnUploaden: uploads every row of ListView3 by FTP; returns while the transfer runs on a
  // worker thread, UploadFinished marks the end. Captioned "Stoppen" it asks to stop.
  void btnUploadenClick();
  // btnMailen: mails the checked rows of ListView3; MailFinished marks the end.
  void BitBtn1Click();
  // True while an upload walks the result list. The commands that would change or empty the
  // list (a new conversion or "Opnieuw beginnen", rename, rotation, the photo editor, a
  // second upload) do nothing then.
  bool ResultListLocked() const { return upload_running_; }
  bool IsUploading() const { return upload_running_; }
  // Tests stand in for an upload on its worker thread with this.
  void SetUploadRunning(bool running) { upload_running_ = running; }
  // Website data of the custom upload mode, kept until the program ends.
  const QString& WebsiteTitle() const { return website_title_; }
  const QString& WebsiteDescription() const { return website_description_; }
  bool AddToGroup() const { return add_to_group_; }
  const QString& GroupFolder() const { return group_folder_; }  // the new group folder on the server
  const QString& GroupText() const { return group_text_; }      // third value of the finish address
  const QDate& GroupDate() const { return group_date_; }        // fourth value of the finish address

 signals:
  // A status or log line of the upload has been shown in its progress window.
  void UploadLineShown(const QString& line);
  // The upload has ended, however, and the window is no longer busy.
  void UploadFinished();
  // The e-mail has been sent or handed to the mail client, or has failed.
  void MailFinished();

 private:
  struct UploadRun;
  struct MailRun;
  void ShowUploadLine(const QString& line, bool status);
  void UploadFinishedStep();
  void EndUpload();
  void SetUploadCaption(const QString& caption);
  void SendMailBySmtp(std::shared_ptr<MailRun> run, const QStringList& files);
  void SendMailByMailClient(const QStringList& files);
  std::shared_ptr<UploadRun> upload_;  // the upload under way, if any
  std::shared_ptr<MailRun> mail_;      // the SMTP send under way, if any
  // ---- end of the delivery block ----------------------------------------------------------

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();          // TFormMainLayout.cpp
  void BuildBottomBar();
  QWidget* BuildStep1Page();
  void BuildPopupMenus13();
  QWidget* BuildStep3Page();

  // Event filters of the handler groups (keys, drops, focus changes); true: the event is used up.
  bool FilterStep1Event(QObject* watched, QEvent* event);

  void WireMain();
  void WireStep1();
  void WireWizard();
  void WireReview();
  void WireDelivery();

  Dialogs& dialogs_;
  QStringList arguments_;
  QString settings_folder_;                // GetAppDataFolder() + "/Brixel/"
  std::unique_ptr<IniFile> settings_ini_;  // opened by LoadSettings; profiles go through it
  AppSettings settings_;                   // one field per key of the Settings section
  QString customer_mode_;
  ScrambleConstants scramble_key_ = ScrambleConstants::FromEnvironment();
  bool list_busy_ = false;
  bool folder_asked_ = false;       // the add-folder question was answered in this add
  bool with_sub_folders_ = true;    // that answer's "Foto's in submappen ook toevoegen."
  std::atomic<bool> stop_requested_{false};
  QIcon row_icon_;
  bool overwrite_all_ = false;      // "&Ja" to the overwrite question: no more questions this run
  int conversion_workers_ = 0;
  TFormProgress* progress_window_ = nullptr;  // all progress windows are owned by this window
  std::function<void(const QString& folder)> open_folder_;
  TFormImage* photo_editor_ = nullptr;
  bool upload_running_ = false;
  QString website_title_;
  QString website_description_;
  bool add_to_group_ = false;
  QString group_folder_;
  QString group_text_;
  QDate group_date_;
  ConversionOptionsPage* options_page_ = nullptr;  // TabSheet2
  ResultsPage* results_page_ = nullptr;            // Panel4
  bool shown_once_ = false;
  bool close_pending_ = false;           // a close arrived while a folder scan ran
  std::atomic<bool> scan_stop_{false};   // ends a running folder scan (window closing)
};

}  // namespace brixel
