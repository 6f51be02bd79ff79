// The main window: construction, start-up and closing, the small services every part of
// the program uses, and the selection preview timer.
#include "app/TFormMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/ConvertCommand.h"
#include "app/WindowPlacement.h"
#include "common/DateTimeStamp.h"
#include "common/DetachedProgram.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/CenterOnScreen.h"
#include "common/ui/Dialogs.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "common/ui/WatchProgramEnd.h"
#include "conversion/ui/ConversionJob.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "delivery/ui/MailJob.h"
#include "delivery/ui/PasswordStore.h"
#include "delivery/ui/UploadJob.h"
#include "review/ui/ResultsPage.h"
#include "common/ui/PhotoRow.h"
#include "selection/ui/FindPhotos.h"
#include "selection/ui/LocalPaths.h"
#include "selection/ui/SelectionPage.h"
#include "selection/ui/ShellFolderTree.h"
#include "selection/ui/ShellItemList.h"
#include "tools/ui/TFormExport.h"

// The artwork lives in a static library, whose resource registration the linker would
// drop unless something calls it; Q_INIT_RESOURCE must be used outside any namespace.
static void InitBrixelResources() { Q_INIT_RESOURCE(brixel); }

namespace brixel {

namespace {

constexpr int kFirstPreviewPollMs = 10;

}  // namespace

TFormMain::TFormMain(Dialogs& dialogs, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), arguments_(std::move(arguments)) {
  InitBrixelResources();
  setObjectName(QStringLiteral("FormMain"));
  setAcceptDrops(true);
  BuildLayout();
  FormCreate();
  WireMain();
  WireWizard();
  WireDelivery();
}

TFormMain::~TFormMain() {
  // A job still going ends here, while the controls it reports to still exist; each is
  // taken away before it ends, so the busy state it gives back no longer counts it.
  mail_job_.reset();
  upload_job_.reset();
  conversion_job_.reset();
}

// ---- Start-up and closing -----------------------------------------------------------------

void TFormMain::FormCreate() {
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  title_label_->setText(QStringLiteral("Brixel 3.0"));
  description_label_->setText(tr("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));

  settings_folder_ = WithTrailingSlash(WithTrailingSlash(GetAppDataFolder()) + QStringLiteral("Brixel"));
  const std::filesystem::path folder = ToPath(settings_folder_);
  EnsureSettingsFolder(folder);
  // The settings file holds the FTP password: the folder is the user's alone.
  std::error_code ignored;
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                               ignored);
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  FitToScreen(*this, this);  // a large desktop font leaves less room than the default size
  CenterOnScreen(*this, this);
  RunHandler([this] { FormShow(); });
}

void TFormMain::FormShow() {
  LoadSettings();
  ShowRememberedPlacement();
  options_page_->ShowStart(settings_);
  ApplyCustomMode();

  selection_page_->ShowStartFolder(FromUtf8(settings_.Importmap));

  step_stack_->setCurrentIndex(0);
  busy_state_.LockReviewButtons(true);
  step_tabs_->setCurrentWidget(selection_page_);
  ShowStep2Tab(false);

  // Photos and folders handed over on the command line ("Openen met" in a file manager),
  // or the conversion a file manager's menu asks for, once the window is on screen, so the
  // folder question and every message appear over it.
  const ConvertCommand command = ParseConvertCommand(arguments_);
  if (!command.error.isEmpty()) {
    std::fprintf(stderr, "brixel: %s\n",
                 qPrintable(QString(command.error).replace(QStringLiteral("\n\r"), QStringLiteral("\n"))));
    QTimer::singleShot(
        0, this, [this, error = command.error] { RunHandler([this, &error] { dialogs_.Error(error); }); });
    return;
  }
  if (command.requested) {
    QTimer::singleShot(
        0, this, [this, command] { RunHandler([this, &command] { ConvertFromCommandLine(command); }); });
    return;
  }
  const QStringList paths = CommandLinePaths(arguments_);
  if (!paths.isEmpty()) {
    QTimer::singleShot(0, this, [this, paths] { RunHandler([this, paths] { selection_page_->AddPaths(paths); }); });
  }
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (selection_page_->IsListBusy()) {
    // A folder scan is running inside a handler further down the stack: let it end first,
    // then close (the scan's handler calls close() again).
    selection_page_->StopScanForClose();
    stop_requested_ = true;
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TFormMain::FormClose() {
  // A failed save is shown; the window still closes.
  RunHandler([this] { SaveSettings(); });
}

// ---- Settings --------------------------------------------------------------------------------

void TFormMain::LoadSettings() {
  settings_ini_ = std::make_unique<IniFile>(SettingsFilePath(ToPath(settings_folder_)));
  settings_ = brixel::LoadSettings(*settings_ini_, scramble_key_);
  password_store_->Load();
}

void TFormMain::SaveSettings() {
  RememberPlacement();
  IniFile ini(SettingsFilePath(ToPath(settings_folder_)));
  const QString importmap = selection_page_->SelectedFolder();
  brixel::SaveSettings(ini, password_store_->ForFile(settings_), ToUtf8(importmap), scramble_key_);
}

void TFormMain::ShowRememberedPlacement() {
  // Without a usable stored area the window keeps the first start's size, centred.
  const QRect stored(settings_.WindowLeft, settings_.WindowTop, settings_.WindowWidth, settings_.WindowHeight);
  if (const std::optional<QRect> area = RestorableWindowArea(stored, AvailableScreenAreas())) setGeometry(*area);
  if (settings_.WindowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
  selection_page_->ShowSplitterSizes(settings_.FolderTreeWidth, settings_.SelectionHeight);
}

void TFormMain::RememberPlacement() {
  // The normal area, also while maximized, so that un-maximizing after the next start
  // gives the size the person chose.
  const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  const QRect area = normal ? geometry() : normalGeometry();
  if (area.isValid()) {
    settings_.WindowLeft = area.x();
    settings_.WindowTop = area.y();
    settings_.WindowWidth = area.width();
    settings_.WindowHeight = area.height();
  }
  settings_.WindowMaximized = isMaximized();
  settings_.FolderTreeWidth = selection_page_->FolderTreeWidth();
  settings_.SelectionHeight = selection_page_->SelectionAreaHeight();
}

// ---- Drops ---------------------------------------------------------------------------------

bool TFormMain::IsStep1Shown() const {
  return step_stack_->currentWidget() == steps_1_2_page_ && step_tabs_->currentWidget() == selection_page_;
}

bool TFormMain::TakesDrop(const QDropEvent* event) const {
  return IsStep1Shown() && selection_page_->TakesDroppedFiles(event->mimeData(), event->source());
}

namespace {

// Adding copies nothing and moves nothing, but "copy" is the cursor that says "added".
bool AnswerDrop(QDropEvent* event, bool take) {
  if (take) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
  return take;
}

}  // namespace

void TFormMain::dragEnterEvent(QDragEnterEvent* event) { AnswerDrop(event, TakesDrop(event)); }

void TFormMain::dragMoveEvent(QDragMoveEvent* event) { AnswerDrop(event, TakesDrop(event)); }

void TFormMain::dropEvent(QDropEvent* event) {
  if (AnswerDrop(event, TakesDrop(event))) selection_page_->AddDroppedFiles(event->mimeData());
}

// ---- Services ------------------------------------------------------------------------------

QString TFormMain::GetAppDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString TFormMain::GetDocumentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString TFormMain::DefaultExportFolder() {
  return WithTrailingSlash(GetDocumentsFolder()) + QStringLiteral("Brixel Fotos/fotos_") +
         FromUtf8(DateTimeStamp());
}

bool TFormMain::IsCustomModeSwitch(const QString& argument) {
  if (argument.size() < 2) return false;
  const QChar lead = argument.at(0);
  if (lead != QLatin1Char('-') && lead != QLatin1Char('/')) return false;
  return argument.mid(1).compare(QLatin1String("custom=meridox"), Qt::CaseInsensitive) == 0;
}

QStringList TFormMain::CommandLinePaths(const QStringList& arguments) {
  QStringList paths;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    // The custom-mode switch first: "/custom=meridox" looks like a path.
    if (IsCustomModeSwitch(argument) || argument.startsWith(QLatin1Char('-'))) continue;
    const QString path = ExistingLocalPath(argument);
    if (!path.isEmpty()) paths.push_back(path);
  }
  return paths;
}

void TFormMain::ApplyCustomMode() {
  for (qsizetype i = 1; i < arguments_.size(); ++i) {
    if (IsCustomModeSwitch(arguments_.at(i))) {
      customer_mode_ = QStringLiteral("MERIDOX");
      setWindowTitle(tr("%1 | Meridox Custommode").arg(windowTitle()));
      return;
    }
  }
}

void TFormMain::Bind(QAbstractButton* button, void (TFormMain::*handler)()) {
  connect(button, &QAbstractButton::clicked, this, [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
}

void TFormMain::Bind(QAction* action, void (TFormMain::*handler)()) {
  connect(action, &QAction::triggered, this, [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
}


void TFormMain::ShowStep2Tab(bool shown) {
  step_tabs_->setTabVisible(step_tabs_->indexOf(options_page_), shown);
}

bool TFormMain::IsStep2TabShown() const { return step_tabs_->isTabVisible(step_tabs_->indexOf(options_page_)); }

// ---- Main window handlers --------------------------------------------------------------------

void TFormMain::ShowStep3Picture() {
  // The strip's picture of step 3 celebrates converted photos; a run that left none (all
  // failed, or stopped before the first) shows the plain picture of the first steps.
  const bool any_results = results_page_->ResultCount() > 0;
  step3_strip_picture_->SetPicture(
      QImage(any_results ? QStringLiteral(":/art/strip-step3.png") : QStringLiteral(":/art/strip-step1.png")));
}

void TFormMain::OpenFolder(const QString& folder) {
  if (!open_folder_(folder)) ShowFolderNotOpened(folder, false);
}

bool TFormMain::OpenFolderWithDesktop(const QString& folder) {
  // xdg-open is watched, since without a file manager it fails only after it has started.
  DetachedProgram opener = DetachedProgram::Start({"xdg-open", ToUtf8(folder)});
  if (!opener.Started()) return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  WatchProgramEnd(std::move(opener), this, [this, folder](std::optional<int> exit_code) {
    // xdg-open's code 2: the folder is not there (any other failure: nothing opens folders).
    if (exit_code && *exit_code != 0) ShowFolderNotOpened(folder, *exit_code == 2);
  });
  return true;
}

void TFormMain::ShowFolderNotOpened(const QString& folder, bool missing) {
  RunHandler([this, &folder, missing] {
    dialogs_.Error(missing ? tr("De map %1 kan niet worden geopend: de map bestaat niet.").arg(folder)
                           : tr("De map %1 kan niet worden geopend: er is geen bestandsbeheerder gevonden.").arg(folder));
  });
}

void TFormMain::WireMain() {
  if (!open_folder_) open_folder_ = [this](const QString& folder) { return OpenFolderWithDesktop(folder); };
  conversion_job_ = std::make_unique<ConversionJob>(
      ConversionJobServices{
          .dialogs = dialogs_,
          .settings = settings_,
          .stop_requested = stop_requested_,
          .busy = busy_state_,
          .progress_opened = [this](TFormProgress* window) { progress_window_ = window; },
          .clear_results =
              [this] {
                results_page_->ClearResults();
                ShowStep3Picture();
              },
          .add_result =
              [this](const PhotoFile& photo) {
                const PhotoRowEntry row = FoundPhotoRow(photo);
                results_page_->AddResult(row.file_name, row.size_text, row.folder, row.icon);
              },
          .show_results =
              [this] {
                const QString first_path = results_page_->SelectFirstResult();
                // Previews never report: a file that cannot be shown keeps the old picture.
                if (!first_path.isEmpty() && QFileInfo(first_path).isFile()) selection_page_->PreviewPhoto(first_path);
                results_page_->PreviewAndTickAll();
              },
          .note_result =
              [this](const PhotoFile& photo, const QString& budget_text) {
                results_page_->NoteResult(FromUtf8(photo.folder + photo.file_name), budget_text);
              },
      },
      this);
  connect(conversion_job_.get(), &ConversionJob::PhotoReported, this, &TFormMain::PhotoReported);
  // Before ConversionFinished: whoever waits for the end of the run sees step 3 as it stays.
  connect(conversion_job_.get(), &ConversionJob::Finished, this, [this] { ShowStep3Picture(); });
  connect(conversion_job_.get(), &ConversionJob::Finished, this, &TFormMain::ConversionFinished);
  connect(results_page_, &ResultsPage::ExportListRequested, this, [this] { RunHandler([this] { OpenListExport(); }); });
}

void TFormMain::OpenListExport() {
  const BusyGuard busy(busy_state_);
  QList<ExportRow> rows;
  for (const ResultRow& row : results_page_->ResultRows()) rows.push_back({row.folder, row.name});
  TFormExport form(std::move(rows), this);
  form.exec();
}

bool TFormMain::IsConverting() const { return conversion_job_ && conversion_job_->IsRunning(); }

void TFormMain::SetConversionWorkers(int workers) { conversion_job_->SetWorkers(workers); }

void TFormMain::MarkCommandAvailable(QObject* command) { results_page_->MarkCommandAvailable(command); }

}  // namespace brixel
