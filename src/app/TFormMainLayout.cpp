// The main window's layout: header, bottom bar, the pages of steps 1 and 2, and the
// context menus of the selection and explorer lists.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <climits>
#include <tuple>

#include "app/TFormMain.h"
#include "common/ui/ControlBuilders.h"
#include "common/ui/HeaderBand.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "conversion/ui/ConversionJob.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "settings/SizeProfiles.h"
#include "review/ui/PhotoCommands.h"
#include "review/ui/ResultsPage.h"
#include "review/ui/TFormImage.h"
#include "common/ui/PhotoRow.h"
#include "selection/ui/ShellFolderTree.h"
#include "selection/ui/ShellItemList.h"
#include "selection/ui/SelectionPage.h"

namespace brixel {

void TFormMain::BuildLayout() {
  setWindowIcon(QIcon(QStringLiteral(":/art/brixel-icon.png")));
  // One fixed type size that does not follow the desktop's text size: the step-2 page
  // places its controls at fixed positions.
  QFont window_font = font();
  window_font.setPointSize(9);
  setFont(window_font);
  auto* central = Named(new QWidget(this), "FormMainClient", QStringLiteral("Brixel"));
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  std::tie(header_band_, title_label_, description_label_, logo_label_) = AddHeaderBand(central, layout, "Image1").Parts();

  wizard_area_ = Named(new QWidget(central), "Panel2", tr("Wizard"));
  auto* panel2_layout = new QVBoxLayout(wizard_area_);
  panel2_layout->setContentsMargins(0, 0, 0, 0);
  panel2_layout->setSpacing(0);
  step_stack_ = Named(new QStackedWidget(wizard_area_), "Notebook1", tr("Stappen"));
  panel2_layout->addWidget(step_stack_, 1);

  // Page 0: the black strip, then the tabbed pages of steps 1 and 2.
  steps_1_2_page_ = Named(new QWidget(step_stack_), "Notebook1Page0", tr("Stap 1 en 2"));
  auto* page0_layout = new QHBoxLayout(steps_1_2_page_);
  page0_layout->setContentsMargins(0, 0, 0, 0);
  page0_layout->setSpacing(0);
  step1_strip_ = MakeBlackStrip(steps_1_2_page_, "Panel9", "Image324", QStringLiteral(":/art/strip-step1.png"), &step1_strip_picture_);
  page0_layout->addWidget(step1_strip_);
  tabs_border_ = Named(new QWidget(steps_1_2_page_), "Panel1", tr("Paginarand"));
  auto* panel1_layout = new QVBoxLayout(tabs_border_);
  panel1_layout->setContentsMargins(10, 10, 10, 10);
  tabs_frame_ = Named(new QWidget(tabs_border_), "Panel5", tr("Paginarand"));
  auto* panel5_layout = new QVBoxLayout(tabs_frame_);
  panel5_layout->setContentsMargins(0, 0, 0, 0);
  panel1_layout->addWidget(tabs_frame_);
  step_tabs_ = Named(new QTabWidget(tabs_frame_), "PageControl1", tr("Stappen 1 en 2"));
  step_tabs_->setDocumentMode(false);
  panel5_layout->addWidget(step_tabs_);
  BuildBottomBar();  // its progress bar shows the folder scans of step 1
  selection_page_ = new SelectionPage(
      SelectionPageServices{
          .dialogs = dialogs_,
          .settings = settings_,
          .hide_step2 = [this] { ShowStep2Tab(false); },
          .open_folder = [this](const QString& folder) { OpenFolder(folder); },
          .busy = busy_state_,
          .result_list_locked = [this] { return ResultListLocked(); },
          .turn_photo = [](const QString& path, PhotoPreview* preview) { TurnPhotoAndShow(path, preview); },
          .edit_photo =
              [this](const QString& path, PhotoPreview* preview) {
                EditPhoto(*photo_editor_, path, PhotoRole::Original, MetadataPolicyFromSetting(settings_.Metadata),
                          preview, busy_state_);
              },
      },
      nullptr);
  step_tabs_->addTab(selection_page_, tr("Stap 1: Foto's selecteren"));
  // The progress bar shows step 1's adds; it starts over when a scan finds more photos
  // than it counts.
  connect(selection_page_, &SelectionPage::AddStarted, progress_bar_, [this] {
    progress_bar_->setValue(0);
    progress_bar_->show();
  });
  connect(selection_page_, &SelectionPage::ScannedPhotoAdded, progress_bar_, [this] {
    if (progress_bar_->value() >= progress_bar_->maximum()) progress_bar_->setValue(0);
    progress_bar_->setValue(progress_bar_->value() + 1);
  });
  connect(selection_page_, &SelectionPage::AddEnded, progress_bar_, &QWidget::hide);
  options_page_ = new ConversionOptionsPage(
      ConversionOptionsPageServices{
          .dialogs = dialogs_,
          .settings = settings_,
          .settings_file = [this]() -> IniFile& { return *settings_ini_; },
          .settings_folder = [this] { return settings_folder_; },
          .default_export_folder = [] { return DefaultExportFolder(); },
          .estimate_photo = [this] { return selection_page_->CurrentOrFirstPhotoPath(); },
      },
      nullptr);
  step_tabs_->addTab(options_page_, tr("Stap 2: Formaat instellen"));
  page0_layout->addWidget(tabs_border_, 1);
  step_stack_->addWidget(steps_1_2_page_);

  step3_page_ = BuildStep3Page();
  step_stack_->addWidget(step3_page_);
  selection_page_->ServeStripPicture(step3_strip_picture_);
  layout->addWidget(wizard_area_, 1);
  layout->addWidget(button_bar_);
  setCentralWidget(central);

  // Less flicker while the splitters or the window are resized.
  for (QWidget* panel : {tabs_border_, tabs_frame_}) panel->setAttribute(Qt::WA_OpaquePaintEvent, false);



  resize(952, 659);
  // The window cannot be made smaller than 650 x 480. The frame belongs to the window
  // manager, so the limit holds for the client area, which keeps the framed window larger.
  setMinimumSize(650, 480);
}

// Page 1: the black strip, then step 3's page.
QWidget* TFormMain::BuildStep3Page() {
  auto* page = Named(new QWidget, "Notebook1Page1", tr("Stap 3: Overzicht aangepaste foto's"));
  auto* page_layout = new QHBoxLayout(page);
  page_layout->setContentsMargins(0, 0, 0, 0);
  page_layout->setSpacing(0);

  step3_strip_area_ = Named(new QWidget(page), "Panel13", tr("Fotostrook"));
  auto* panel13_layout = new QVBoxLayout(step3_strip_area_);
  panel13_layout->setContentsMargins(0, 0, 0, 0);
  step3_strip_ = MakeBlackStrip(step3_strip_area_, "Panel19", "Image323", QStringLiteral(":/art/strip-step3.png"), &step3_strip_picture_);
  panel13_layout->addWidget(step3_strip_);
  page_layout->addWidget(step3_strip_area_);

  // The one photo editor of the program, made once and used by steps 1 and 3.
  photo_editor_ = new TFormImage(dialogs_, this);
  results_page_ = new ResultsPage(
      ResultsPageServices{
          .dialogs = dialogs_,
          .photo_editor = *photo_editor_,
          .target_folder_text = [this] { return options_page_->TargetFolderText(); },
          .last_export_folder = [this] { return FromUtf8(settings_.Exportmap); },
          .open_folder = [this](const QString& folder) { OpenFolder(folder); },
          .busy = busy_state_,
          .result_list_locked = [this] { return ResultListLocked(); },
          .kept_metadata = [this] { return MetadataPolicyFromSetting(settings_.Metadata); },
          // A result the last run wrote: its profile's quality; any other: step 2's.
          .reencode_quality =
              [this](const QString& path) {
                return conversion_job_->ResultQuality(path).value_or(options_page_->ProfileValues().quality);
              },
      },
      page);
  page_layout->addWidget(results_page_, 1);
  return page;
}

void TFormMain::BuildBottomBar() {
  button_bar_ = Named(new QFrame(this), "Panel3", tr("Knoppenbalk"));
  static_cast<QFrame*>(button_bar_)->setFrameShape(QFrame::NoFrame);
  button_bar_->setFixedHeight(43);
  auto* layout = new QHBoxLayout(button_bar_);
  layout->setContentsMargins(195, 6, 12, 7);
  progress_bar_ = Named(new QProgressBar(button_bar_), "ProgressBar1", tr("Voortgang"));
  progress_bar_->setRange(0, 500);
  progress_bar_->setValue(0);
  progress_bar_->setTextVisible(false);
  progress_bar_->setFixedWidth(260);
  progress_bar_->hide();
  layout->addWidget(progress_bar_);
  layout->addStretch(1);
  next_button_ = Named(new QPushButton(tr("Ga verder "), button_bar_), "btnNext", tr("Ga verder"));
  next_button_->setIcon(QIcon(QStringLiteral(":/icons/next.png")));
  next_button_->setLayoutDirection(Qt::RightToLeft);  // the arrow after the text
  next_button_->setMinimumWidth(130);
  next_button_->setDefault(false);
  layout->addWidget(next_button_);
  connect(&busy_state_, &BusyState::BusySet, next_button_, [this](bool busy) { next_button_->setEnabled(!busy); });
}


}  // namespace brixel
