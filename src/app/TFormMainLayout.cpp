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
#include "review/ui/ResultsPage.h"
#include "review/ui/TFormImage.h"
#include "selection/ui/PhotoRow.h"
#include "selection/ui/ShellFolderTree.h"
#include "selection/ui/ShellItemList.h"

namespace brixel {

void TFormMain::BuildLayout() {
  setWindowIcon(QIcon(QStringLiteral(":/art/brixel-icon.png")));
  row_icon_ = QIcon(QStringLiteral(":/icons/photo-row.png"));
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
  TabSheet1 = BuildStep1Page();
  PageControl1->addTab(TabSheet1, QStringLiteral("Stap 1: Foto's selecteren"));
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
  layout->addWidget(Panel2, 1);

  BuildBottomBar();
  layout->addWidget(Panel3);
  setCentralWidget(central);

  // Less flicker while the splitters or the window are resized.
  for (QWidget* panel : {Panel1, Panel5, Panel8, Panel12}) panel->setAttribute(Qt::WA_OpaquePaintEvent, false);

  BuildPopupMenus13();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));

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

QWidget* TFormMain::BuildStep1Page() {
  auto* page = Named(new QWidget, "TabSheet1", QStringLiteral("Stap 1: Foto's selecteren"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel18 = Named(new QWidget(page), "Panel18", QStringLiteral("Titelbalk stap 1"));
  Panel18->setFixedHeight(33);
  auto* bar = new QHBoxLayout(Panel18);
  bar->setContentsMargins(0, 2, 8, 2);
  lblPage1Title =
      NamedLabel(new QLabel(QStringLiteral("    Selecteer hieronder de foto's die u wilt aanpassen"), Panel18), "lblPage1Title");
  QFont bold = lblPage1Title->font();
  bold.setBold(true);
  lblPage1Title->setFont(bold);
  bar->addWidget(lblPage1Title, 1);
  btnDetails = MakeIconButton(Panel18, "btnDetails", QStringLiteral("Lijst overzicht"), QStringLiteral(":/icons/view-details.png"));
  btnView = MakeIconButton(Panel18, "btnView", QStringLiteral("Thumbnail overzicht"), QStringLiteral(":/icons/view-thumbnails.png"));
  for (QToolButton* b : {btnDetails, btnView}) {
    b->setCheckable(true);
    b->setAutoExclusive(true);
    bar->addWidget(b);
  }
  btnView->setChecked(true);
  layout->addWidget(Panel18);

  Splitter2 = Named(new QSplitter(Qt::Vertical, page), "Splitter2", QStringLiteral("Scheiding"));
  Splitter2->setChildrenCollapsible(false);
  Splitter2->setHandleWidth(6);
  Splitter2->setStyleSheet(QStringLiteral("QSplitter#Splitter2::handle { background: white; }"));

  Panel17 = Named(new QWidget(Splitter2), "Panel17", QStringLiteral("Verkenner"));
  auto* panel17_layout = new QVBoxLayout(Panel17);
  panel17_layout->setContentsMargins(0, 0, 0, 0);
  Panel8 = Named(new QWidget(Panel17), "Panel8", QStringLiteral("Verkenner"));
  auto* panel8_layout = new QHBoxLayout(Panel8);
  panel8_layout->setContentsMargins(10, 6, 10, 4);
  panel17_layout->addWidget(Panel8);
  Splitter1 = Named(new QSplitter(Qt::Horizontal, Panel8), "Splitter1", QStringLiteral("Scheiding"));
  Splitter1->setChildrenCollapsible(false);
  VirtualExplorerTree1 = Named(new ShellFolderTree(Splitter1), "VirtualExplorerTree1", QStringLiteral("Mappen"));
  VirtualExplorerTree1->setMinimumWidth(120);
  Panel12 = Named(new QWidget(Splitter1), "Panel12", QStringLiteral("Inhoud van de map"));
  auto* panel12_layout = new QVBoxLayout(Panel12);
  panel12_layout->setContentsMargins(0, 0, 0, 0);
  VirtualEel1 = Named(new ShellItemList(Panel12), "VirtualEel1", QStringLiteral("Inhoud van de map"));
  panel12_layout->addWidget(VirtualEel1);
  Splitter1->addWidget(VirtualExplorerTree1);
  Splitter1->addWidget(Panel12);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({271, 400});
  panel8_layout->addWidget(Splitter1);

  Panel6 = Named(new QWidget(Splitter2), "Panel6", QStringLiteral("Selectie"));
  auto* panel6_layout = new QVBoxLayout(Panel6);
  panel6_layout->setContentsMargins(10, 4, 10, 0);
  panel6_layout->setSpacing(4);
  Panel11 = Named(new QWidget(Panel6), "Panel11", QStringLiteral("Knoppen selectie"));
  Panel11->setFixedHeight(41);
  auto* buttons = new QHBoxLayout(Panel11);
  buttons->setContentsMargins(0, 4, 0, 4);
  btnAdd = MakeButton(Panel11, "btnAdd", QStringLiteral("Toevoegen"), QStringLiteral(":/icons/add.png"));
  btnAddAll = MakeButton(Panel11, "btnAddAll", QStringLiteral("Alles toevoegen"), QStringLiteral(":/icons/add-all.png"));
  btnDelete = MakeButton(Panel11, "btnDelete", QStringLiteral("Selectie verwijderen"), QStringLiteral(":/icons/remove.png"));
  btnDeleteAll = MakeButton(Panel11, "btnDeleteAll", QStringLiteral("Alles verwijderen"), QStringLiteral(":/icons/remove-all.png"));
  for (QPushButton* b : {btnAdd, btnAddAll, btnDelete, btnDeleteAll}) buttons->addWidget(b);
  buttons->addStretch(1);
  SpeedButton3 = MakeIconButton(Panel11, "SpeedButton3", QStringLiteral("Afbeelding roteren"), QStringLiteral(":/icons/rotate.png"));
  SpeedButton4 = MakeIconButton(Panel11, "SpeedButton4", QStringLiteral("Afbeelding bewerken"), QStringLiteral(":/icons/edit.png"));
  buttons->addWidget(SpeedButton3);
  buttons->addWidget(SpeedButton4);
  panel6_layout->addWidget(Panel11);

  auto* list_row = new QHBoxLayout;
  list_row->setSpacing(8);
  ListView1 = Named(new QTreeWidget(Panel6), "ListView1", QStringLiteral("Geselecteerde foto's"));
  ConfigurePhotoList(ListView1, false);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  ListView1->setAcceptDrops(true);
  ListView1->viewport()->setAcceptDrops(true);
  ListView1->setDragDropMode(QAbstractItemView::DropOnly);
  list_row->addWidget(ListView1, 1);
  Panel10 = Named(new QFrame(Panel6), "Panel10", QStringLiteral("Voorbeeld"));
  Panel10->setFixedSize(151, 160);
  Panel10->setFrameShape(QFrame::StyledPanel);
  auto* panel10_layout = new QVBoxLayout(Panel10);
  panel10_layout->setContentsMargins(2, 2, 2, 2);
  Image321 = Named(new PhotoPreview(PhotoPreview::ScaleMode::Fit, Panel10), "Image321", QStringLiteral("Voorbeeld van de foto"));
  Image321->setContextMenuPolicy(Qt::CustomContextMenu);
  panel10_layout->addWidget(Image321);
  list_row->addWidget(Panel10, 0, Qt::AlignTop);
  panel6_layout->addLayout(list_row, 1);

  StatusBar1 = Named(new QStatusBar(Panel6), "StatusBar1", QStringLiteral("Status"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1Panel = NamedLabel(new QLabel(StatusBar1), "StatusBar1Panel");
  StatusBar1Panel->setMinimumWidth(50);
  StatusBar1->addWidget(StatusBar1Panel, 1);
  panel6_layout->addWidget(StatusBar1);

  Splitter2->addWidget(Panel17);
  Splitter2->addWidget(Panel6);
  Splitter2->setStretchFactor(0, 1);
  Splitter2->setStretchFactor(1, 0);
  Splitter2->setSizes({300, 242});
  layout->addWidget(Splitter2, 1);
  return page;
}

void TFormMain::BuildPopupMenus13() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->setAccessibleName(QStringLiteral("Menu geselecteerde foto's"));
  acVerwijderen = MakeAction(PopupMenu1, "acVerwijderen", QStringLiteral("Selectie verwijderen"), QStringLiteral(":/icons/remove.png"));
  Allesverwijderen1 = MakeAction(PopupMenu1, "Allesverwijderen1", QStringLiteral("Alles verwijderen"), QStringLiteral(":/icons/remove-all.png"));
  PopupMenu1Separator1 = PopupMenu1->addSeparator();
  PopupMenu1Separator1->setObjectName(QStringLiteral("PopupMenu1Separator1"));
  Afbeeldingroteren1 = MakeAction(PopupMenu1, "Afbeeldingroteren1", QStringLiteral("Afbeelding roteren"), QStringLiteral(":/icons/rotate.png"));
  Afbeeldingroteren1->setShortcut(QKeySequence(Qt::Key_F5));
  Afbeeldingbewerken2 = MakeAction(PopupMenu1, "Afbeeldingbewerken2", QStringLiteral("Afbeelding bewerken"), QStringLiteral(":/icons/edit.png"));
  Afbeeldingbewerken2->setShortcut(QKeySequence(Qt::Key_F9));
  PopupMenu1Separator2 = PopupMenu1->addSeparator();
  PopupMenu1Separator2->setObjectName(QStringLiteral("PopupMenu1Separator2"));
  Mapopenen2 = MakeAction(PopupMenu1, "Mapopenen2", QStringLiteral("Map openen"), QStringLiteral(":/icons/folder-open.png"));
  // The shortcuts act while the selection list or one of its pictures has the focus.
  for (QAction* action : PopupMenu1->actions()) {
    if (action->isSeparator()) continue;
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ListView1->addAction(action);
    Image321->addAction(action);
    Image323->addAction(action);
  }

  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  PopupMenu3->setAccessibleName(QStringLiteral("Menu verkenner"));
  Toevoegen1 = MakeAction(PopupMenu3, "Toevoegen1", QStringLiteral("Toevoegen"), QStringLiteral(":/icons/add.png"));
  Allestoevoegen1 = MakeAction(PopupMenu3, "Allestoevoegen1", QStringLiteral("Alles toevoegen"), QStringLiteral(":/icons/add-all.png"));
}

}  // namespace brixel
