// The main window: header band, black strips, the page stack with the three step pages,
// the wizard button, the settings file, and the services (busy state, dialogs) and long jobs
// it hands to the pages.
//
// The class is split over several files by concern; each handler group lives in its own
// file and connects its own controls in its Wire...() function, which the constructor calls:
//   TFormMain.cpp              construction, FormCreate/FormShow/FormClose, settings with
//                              the remembered window placement, drops on the window, the
//                              conversion run's wiring and the list export window
//   TFormMainLayout.cpp        header, bottom bar, the strips and the pages of the steps:
//                              step 1 src/selection/ui/SelectionPage, step 2
//                              src/conversion/ui/ConversionOptionsPage, step 3
//                              src/review/ui/ResultsPage
//   TFormMainWizard.cpp        btnNextClick and ConvertSelection (the run itself is
//                              src/conversion/ui/ConversionJob)                         (WireWizard)
//   TFormMainConvert.cpp       the conversion a file manager asks for on the command line
//                              (`brixel --convert`), through the wizard's own steps
//   TFormMainDelivery.cpp      delivery settings windows; the e-mail and upload jobs are
//                              src/delivery/ui/MailJob and UploadJob                   (WireDelivery)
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

#include "common/ui/BusyState.h"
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
class SelectionPage;
class ShellFolderTree;
class ShellItemList;
// Wizard, conversion run and step 3.
class TFormImage;
class ConversionJob;
class MailJob;
class PasswordStore;
class UploadJob;
class TFormProgress;
struct ConvertCommand;

class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  // `arguments` is the command line (the program name first), read by ApplyCustomMode and,
  // when the window is first shown, for the files to add or the conversion to run
  // (ConvertFromCommandLine).
  explicit TFormMain(Dialogs& dialogs, QStringList arguments = {}, QWidget* parent = nullptr);
  ~TFormMain() override;

  // ---- Services used by every part of the program --------------------------------------
  // The busy state and the review lock: btnNext follows the busy state, step 3's page both.
  BusyState& Busy() { return busy_state_; }
  // The generic configuration folder (~/.config) and the documents folder, not created;
  // empty when the platform has none.
  static QString GetAppDataFolder();
  static QString GetDocumentsFolder();
  // "custom=meridox" after "-" or "/" (any case) on the command line turns the custom
  // upload mode on.
  void ApplyCustomMode();
  static bool IsCustomModeSwitch(const QString& argument);
  // The files and folders named on the command line (after the program name), absolute and
  // clean, in their order: `file://` URLs become paths; the custom-mode switch, other
  // arguments starting with "-" and paths that do not exist are left out.
  static QStringList CommandLinePaths(const QStringList& arguments);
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

  // Shows or hides step 2's page together with its tab.
  void ShowStep2Tab(bool shown);
  bool IsStep2TabShown() const;

  // ---- State, read by the handler groups and the tests -------------------------------------
  AppSettings& Settings() { return settings_; }
  const QString& SettingsFolder() const { return settings_folder_; }  // GetAppDataFolder() + "/Brixel/"
  const ScrambleConstants& ScrambleKey() const { return scramble_key_; }
  const QString& CustomerMode() const { return customer_mode_; }  // "MERIDOX" in custom mode, else empty
  // The stop button of a long run was pressed.
  std::atomic<bool>& StopRequested() { return stop_requested_; }


  // ---- Handlers of the main window -------------------------------------------------------
  void FormCreate();
  void FormShow();
  void FormClose();
  // Step 3's "Foto's exporteren...": the list export window on every result row, the
  // window busy meanwhile.
  void OpenListExport();

  // Wizard (TFormMainWizard.cpp).
  void btnNextClick();

  // `brixel --convert [--profile NAME] FILES...` (TFormMainConvert.cpp): the files go into
  // the selection as step 1 adds them; the wizard then moves to step 2, selects the named
  // profile (without one: the last used, with the stored ticks of "Meerdere afmetingen
  // tegelijk") and runs step 2's checks and the run as "Ga verder" does, the choice in the
  // file manager standing in for the confirmation. A check that fails shows its message
  // and leaves step 2 filled in.
  void ConvertFromCommandLine(const ConvertCommand& command);

  // ---- Wizard, conversion run and step 3 ---------------------------------------------------
  // (TFormMainWizard.cpp)
  // Starts the conversion run (src/conversion/ui/ConversionJob) on the selection with step 2's
  // options: results enter the result list and the progress window in list order. Returns
  // while photos still convert; ConversionFinished marks the end.
  void ConvertSelection();
  bool IsConverting() const;
  // Photos converted at once; 0 (the default): one per processor core.
  void SetConversionWorkers(int workers);
  // Step 1: the selection (src/selection/ui/SelectionPage).
  SelectionPage& Selection() { return *selection_page_; }
  // Step 2: the conversion options (src/conversion/ui/ConversionOptionsPage).
  ConversionOptionsPage& Options() { return *options_page_; }
  // Step 3: the result list and its commands (src/review/ui/ResultsPage).
  ResultsPage& Results() { return *results_page_; }
  // The step-3 commands served by the window start unavailable; see ResultsPage.
  void MarkCommandAvailable(QObject* command);
  // The newest progress window (of a conversion run or an upload), or null before the first.
  TFormProgress* ProgressWindow() const { return progress_window_; }
  // Opens a folder in the desktop's file manager; tests put a recorder here. The opener
  // returns false when no program took the folder; the window then says so.
  void SetFolderOpener(std::function<bool(const QString& folder)> opener) { open_folder_ = std::move(opener); }


 signals:
  // One photo of the run has been reported (row, status line, progress step), in list order.
  void PhotoReported(int index);
  // The conversion run has ended, completed or stopped, and the window is no longer busy.
  void ConversionFinished();

 private:
  void SetNextCaption(const QString& caption);
  // Step 2's checks in their order: true when the run may start. False when a check
  // failed (its message shown, step 2 still shown) or when the no-copy mode has shown the
  // selection as the results.
  bool Step2ReadyToRun();
  // What follows the confirmation: the profile and the options saved, step 3, the run.
  void StartConfirmedRun();
  // ---- end of the wizard block ---------------------------------------------------------------

 public:
  // The photo editor: made once when the main window is built, used by steps 1 and 3.
  TFormImage* PhotoEditor() const { return photo_editor_; }

 public:
  // ---- Delivery: e-mail, FTP upload and settings window ------------------------------------
  // (TFormMainDelivery.cpp; the jobs UploadJob and MailJob and the windows live in src/delivery/ui)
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
  bool ResultListLocked() const;
  bool IsUploading() const { return ResultListLocked(); }
  // Tests stand in for an upload on its worker thread with this.
  void SetUploadRunning(bool running);
  // The upload (src/delivery/ui/UploadJob), with the website data of the custom mode.
  const UploadJob& Upload() const;

 signals:
  // A status or log line of the upload has been shown in its progress window.
  void UploadLineShown(const QString& line);
  // The upload has ended, however, and the window is no longer busy.
  void UploadFinished();
  // The e-mail has been sent or handed to the mail client, or has failed.
  void MailFinished();

 private:
  // ---- end of the delivery block ----------------------------------------------------------

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Files and folders dropped anywhere on the window while step 1 is shown are added as on
  // the selection list; on steps 2 and 3 a drop is refused (the cursor says so).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildLayout();          // TFormMainLayout.cpp
  void BuildBottomBar();
  QWidget* BuildStep3Page();

  // Event filters of the handler groups (keys, drops, focus changes); true: the event is used up.

  // The window's place and size and step 1's splitters: shown from the settings at start
  // (when the place still lies on a screen), taken into the settings when they are saved.
  void ShowRememberedPlacement();
  void RememberPlacement();
  bool IsStep1Shown() const;
  bool TakesDrop(const QDropEvent* event) const;

  void WireMain();
  void WireWizard();
  void WireDelivery();

  Dialogs& dialogs_;
  QStringList arguments_;
  QString settings_folder_;                // GetAppDataFolder() + "/Brixel/"
  std::unique_ptr<IniFile> settings_ini_;  // opened by LoadSettings; profiles go through it
  AppSettings settings_;                   // one field per key of the Settings section
  QString customer_mode_;
  ScrambleConstants scramble_key_ = ScrambleConstants::FromEnvironment();
  std::atomic<bool> stop_requested_{false};
  // Declared before the pages and jobs, which switch it until they are gone.
  BusyState busy_state_;
  TFormProgress* progress_window_ = nullptr;  // all progress windows are owned by this window
  std::function<bool(const QString& folder)> open_folder_;
  void ShowStep3Picture();  // the success picture only beside photos to review
  void OpenFolder(const QString& folder);          // "Map openen", through open_folder_
  bool OpenFolderWithDesktop(const QString& folder);  // the file manager, through xdg-open
  void ShowFolderNotOpened(const QString& folder, bool missing);
  TFormImage* photo_editor_ = nullptr;
  // The long jobs; owned here (not by Qt) so that a job still going when the window closes
  // ends while the window's controls still exist (see the destructor).
  std::unique_ptr<ConversionJob> conversion_job_;
  std::unique_ptr<UploadJob> upload_job_;
  std::unique_ptr<MailJob> mail_job_;
  // Where the FTP and e-mail passwords are kept (keyring or settings file).
  std::unique_ptr<PasswordStore> password_store_;
  // The window's own controls; each keeps the object name the window definition gives it.
  QWidget* header_band_ = nullptr;  // panelHeader
  QLabel* title_label_ = nullptr;  // lblTitle
  QLabel* description_label_ = nullptr;  // lblDescription
  QLabel* logo_label_ = nullptr;  // Image1

  QWidget* wizard_area_ = nullptr;  // Panel2
  QStackedWidget* step_stack_ = nullptr;  // Notebook1
  QWidget* steps_1_2_page_ = nullptr;  // Notebook1Page0
  QWidget* step3_page_ = nullptr;  // Notebook1Page1

  // Page 0: steps 1 and 2.
  QFrame* step1_strip_ = nullptr;  // Panel9
  PhotoPreview* step1_strip_picture_ = nullptr;  // Image324
  QWidget* tabs_border_ = nullptr;  // Panel1
  QWidget* tabs_frame_ = nullptr;  // Panel5
  QTabWidget* step_tabs_ = nullptr;  // PageControl1

  // Page 1: the black strip and step 3.
  QWidget* step3_strip_area_ = nullptr;  // Panel13
  QFrame* step3_strip_ = nullptr;  // Panel19
  PhotoPreview* step3_strip_picture_ = nullptr;  // Image323

  // Bottom bar.
  QWidget* button_bar_ = nullptr;  // Panel3
  QPushButton* next_button_ = nullptr;  // btnNext
  QProgressBar* progress_bar_ = nullptr;  // ProgressBar1

  SelectionPage* selection_page_ = nullptr;        // TabSheet1
  ConversionOptionsPage* options_page_ = nullptr;  // TabSheet2
  ResultsPage* results_page_ = nullptr;            // Panel4
  bool shown_once_ = false;
};

}  // namespace brixel
