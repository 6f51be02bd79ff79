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
#include "conversion/ui/ConversionOptionsPage.h"
#include "review/ui/PhotoCommands.h"
#include "review/ui/ResultsPage.h"
#include "review/ui/TFormImage.h"
#include "selection/ui/PhotoRow.h"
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

  std::tie(panelHeader, lblTitle, lblDescription, Image1) = AddHeaderBand(central, layout, "Image1").Parts();

  Panel2 = Named(new QWidget(central), "Panel2", QStringLiteral("Wizard"));
  auto* panel2_layout = new QVBoxLayout(Panel2);
  panel2_layout->setContentsMargins(0, 0, 0, 0);
  panel2_layout->setSpacing(0);
  Notebook1 = Named(new QStackedWidget(Panel2), "Notebook1", QStringLiteral("Stappen"));
  panel2_layout->addWidget(Notebook1, 1);

  // Page 0: the black strip, then the tabbed pages of steps 1 and 2.
  Notebook1Page0 = Named(new QWidget(Notebook1), "Notebook1Page0", QStringLiteral("Stap 1 en 2"));
  auto* page0_layout = new QHBoxLayout(Notebook1Page0);
  page0_layout->setContentsMargins(0, 0, 0, 0);
  page0_layout->setSpacing(0);
  Panel9 = MakeBlackStrip(Notebook1Page0, "Panel9", "Image324", QStringLiteral(":/art/strip-step1.png"), &Image324);
  page0_layout->addWidget(Panel9);
  Panel1 = Named(new QWidget(Notebook1Page0), "Panel1", QStringLiteral("Paginarand"));
  auto* panel1_layout = new QVBoxLayout(Panel1);
  panel1_layout->setContentsMargins(10, 10, 10, 10);
  Panel5 = Named(new QWidget(Panel1), "Panel5", QStringLiteral("Paginarand"));
  auto* panel5_layout = new QVBoxLayout(Panel5);
  panel5_layout->setContentsMargins(0, 0, 0, 0);
  panel1_layout->addWidget(Panel5);
  PageControl1 = Named(new QTabWidget(Panel5), "PageControl1", QStringLiteral("Stappen 1 en 2"));
  PageControl1->setDocumentMode(false);
  panel5_layout->addWidget(PageControl1);
  BuildBottomBar();  // its progress bar shows the folder scans of step 1
  selection_page_ = new SelectionPage(
      SelectionPageServices{
          .dialogs = dialogs_,
          .settings = settings_,
          .scan_progress = *ProgressBar1,
          .hide_step2 = [this] { ShowStep2Tab(false); },
          .open_folder = [this](const QString& folder) { open_folder_(folder); },
          .set_busy_unless_running = [this](bool busy) { SetBusyUnlessRunning(busy); },
          .result_list_locked = [this] { return ResultListLocked(); },
          .turn_photo = [](const QString& path, PhotoPreview* preview) { TurnPhotoAndShow(path, preview); },
          .edit_photo =
              [this](const QString& path, PhotoPreview* preview) {
                EditPhoto(*photo_editor_, path, preview, [this](bool busy) { SetBusyUnlessRunning(busy); });
              },
      },
      nullptr);
  PageControl1->addTab(selection_page_, QStringLiteral("Stap 1: Foto's selecteren"));
  options_page_ = new ConversionOptionsPage(
      ConversionOptionsPageServices{
          .dialogs = dialogs_,
          .settings = settings_,
          .settings_file = [this]() -> IniFile& { return *settings_ini_; },
          .settings_folder = [this] { return settings_folder_; },
          .default_export_folder = [] { return DefaultExportFolder(); },
      },
      nullptr);
  PageControl1->addTab(options_page_, QStringLiteral("Stap 2: Formaat instellen"));
  page0_layout->addWidget(Panel1, 1);
  Notebook1->addWidget(Notebook1Page0);

  Notebook1Page1 = BuildStep3Page();
  Notebook1->addWidget(Notebook1Page1);
  selection_page_->ServeStripPicture(Image323);
  layout->addWidget(Panel2, 1);
  layout->addWidget(Panel3);
  setCentralWidget(central);

  // Less flicker while the splitters or the window are resized.
  for (QWidget* panel : {Panel1, Panel5}) panel->setAttribute(Qt::WA_OpaquePaintEvent, false);



  resize(952, 659);
  // The window cannot be made smaller than 650 x 480. The frame belongs to the window
  // manager, so the limit holds for the client area, which keeps the framed window larger.
  setMinimumSize(650, 480);
}

// Page 1: the black strip, then step 3's page.
QWidget* TFormMain::BuildStep3Page() {
  auto* page = Named(new QWidget, "Notebook1Page1", QStringLiteral("Stap 3: Overzicht aangepaste foto's"));
  auto* page_layout = new QHBoxLayout(page);
  page_layout->setContentsMargins(0, 0, 0, 0);
  page_layout->setSpacing(0);

  Panel13 = Named(new QWidget(page), "Panel13", QStringLiteral("Fotostrook"));
  auto* panel13_layout = new QVBoxLayout(Panel13);
  panel13_layout->setContentsMargins(0, 0, 0, 0);
  Panel19 = MakeBlackStrip(Panel13, "Panel19", "Image323", QStringLiteral(":/art/strip-step3.png"), &Image323);
  panel13_layout->addWidget(Panel19);
  page_layout->addWidget(Panel13);

  // The one photo editor of the program, made once and used by steps 1 and 3.
  photo_editor_ = new TFormImage(dialogs_, this);
  results_page_ = new ResultsPage(
      ResultsPageServices{
          .dialogs = dialogs_,
          .photo_editor = *photo_editor_,
          .target_folder_text = [this] { return options_page_->TargetFolderText(); },
          .last_export_folder = [this] { return FromUtf8(settings_.Exportmap); },
          .open_folder = [this](const QString& folder) { open_folder_(folder); },
          .set_busy_unless_running = [this](bool busy) { SetBusyUnlessRunning(busy); },
          .result_list_locked = [this] { return ResultListLocked(); },
      },
      page);
  page_layout->addWidget(results_page_, 1);
  return page;
}

void TFormMain::BuildBottomBar() {
  Panel3 = Named(new QFrame(this), "Panel3", QStringLiteral("Knoppenbalk"));
  static_cast<QFrame*>(Panel3)->setFrameShape(QFrame::NoFrame);
  Panel3->setFixedHeight(43);
  auto* layout = new QHBoxLayout(Panel3);
  layout->setContentsMargins(195, 6, 12, 7);
  ProgressBar1 = Named(new QProgressBar(Panel3), "ProgressBar1", QStringLiteral("Voortgang"));
  ProgressBar1->setRange(0, 500);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setFixedWidth(260);
  ProgressBar1->hide();
  layout->addWidget(ProgressBar1);
  layout->addStretch(1);
  btnNext = Named(new QPushButton(QStringLiteral("Ga verder "), Panel3), "btnNext", QStringLiteral("Ga verder"));
  btnNext->setIcon(QIcon(QStringLiteral(":/icons/next.png")));
  btnNext->setLayoutDirection(Qt::RightToLeft);  // the arrow after the text
  btnNext->setMinimumWidth(130);
  btnNext->setDefault(false);
  layout->addWidget(btnNext);
}


}  // namespace brixel
