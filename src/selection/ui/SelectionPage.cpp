// Step 1 of the wizard: collecting photos in the selection list from the folder tree and
// explorer list, removing them, the delayed preview of the current row, and turning or
// editing the selected photos.
#include "selection/ui/SelectionPage.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <deque>
#include <mutex>

#include "common/ui/BusyGuard.h"
#include "common/ui/BusyState.h"
#include "common/ui/CommandPause.h"
#include "common/ui/ControlBuilders.h"
#include "common/ui/Dialogs.h"
#include "common/ui/LongTaskPool.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "selection/PhotoFiles.h"
#include "selection/PhotoRules.h"
#include "common/ui/PhotoRow.h"
#include "selection/ui/LocalPaths.h"
#include "selection/ui/ShellFolderTree.h"
#include "selection/ui/ShellItemList.h"
#include "settings/AppSettings.h"

namespace brixel {

namespace {

// The one message for files of a kind the selection cannot take: how many of the items
// given, and their names (the first few; a long list would not fit in a box).
QString NotAddedText(const QStringList& names, int item_count) {
  constexpr int kNamesShown = 10;
  QString list = names.mid(0, kNamesShown).join(QStringLiteral("\n\r"));
  if (names.size() > kNamesShown) {
    list += QStringLiteral("\n\r") +
            QCoreApplication::translate("brixel::SelectionPage", "... en nog %1").arg(names.size() - kNamesShown);
  }
  QString head;
  if (item_count == 1) {
    head = QCoreApplication::translate("brixel::SelectionPage",
                                       "Dit bestand is niet toegevoegd, omdat het geen foto is die dit programma kan lezen:");
  } else {
    const int not_added = static_cast<int>(names.size());
    head = QCoreApplication::translate(
               "brixel::SelectionPage",
               "%n van de %1 bestanden zijn niet toegevoegd, omdat het geen foto's zijn die dit programma kan lezen:",
               nullptr, not_added)
               .arg(item_count);
  }
  return head + QStringLiteral("\n\r") + list;
}

// A preview delay of 0 or less (only from a hand-edited settings file) would stop the
// preview from ever following the selection; such values use the default.
constexpr int kDefaultPhotodelay = 100;

// The first preview poll after start.
constexpr int kFirstPreviewPollMs = 10;

// Marks a menu entry switched off only while its menu is open during a folder scan.
constexpr const char* kPausedForScan = "brixelPausedForScan";

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return (point.size() == 1 && point.at(0).unicode() < 128) ? static_cast<char>(point.at(0).unicode()) : ',';
}

// Gives `pane` of a two-pane splitter `size` pixels and the other pane the rest of the
// splitter's present length, so the stretching pane takes later changes of the window.
void SetPaneSize(QSplitter* splitter, int pane, int size) {
  if (size <= 0) return;
  const QList<int> sizes = splitter->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  const int rest = std::max(total - size, 1);
  splitter->setSizes(pane == 0 ? QList<int>{size, rest} : QList<int>{rest, size});
}

// Photos found by the folder scan, handed from the worker thread to the window in order.
struct ScanChannel {
  std::mutex mutex;
  std::deque<PhotoFile> found;
  bool finished = false;
};

}  // namespace


SelectionPage::SelectionPage(SelectionPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("TabSheet1"));
  setAccessibleName(tr("Stap 1: Foto's selecteren"));
  row_icon_ = QIcon(QStringLiteral(":/icons/photo-row.png"));
  BuildControls();
  BuildMenus();
  // Less flicker while the splitters are moved.
  for (QWidget* panel : {explorer_frame_, folder_content_area_}) panel->setAttribute(Qt::WA_OpaquePaintEvent, false);
  preview_timer_ = new QTimer(this);
  preview_timer_->setObjectName(QStringLiteral("Timer1"));
  WireControls();
  selection_list_->setColumnWidth(kColumnName, 180);
  selection_list_->setColumnWidth(kColumnSize, SizeColumnWidth(*selection_list_));
  selection_list_->setColumnWidth(kColumnFolder, 200);
  preview_frame_->hide();
  preview_timer_->setInterval(kFirstPreviewPollMs);
  preview_timer_->start();
}

SelectionPage::~SelectionPage() = default;

void SelectionPage::Bind(QAbstractButton* button, void (SelectionPage::*handler)()) {
  connect(button, &QAbstractButton::clicked, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
}

void SelectionPage::Bind(QAction* action, void (SelectionPage::*handler)()) {
  connect(action, &QAction::triggered, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
}

// ---- Layout -----------------------------------------------------------------------------------

void SelectionPage::BuildControls() {
  QWidget* page = this;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  title_bar_ = Named(new QWidget(page), "Panel18", tr("Titelbalk stap 1"));
  title_bar_->setFixedHeight(33);
  auto* bar = new QHBoxLayout(title_bar_);
  bar->setContentsMargins(0, 2, 8, 2);
  title_label_ =
      NamedLabel(new QLabel(tr("    Selecteer hieronder de foto's die u wilt aanpassen"), title_bar_), "lblPage1Title");
  QFont bold = title_label_->font();
  bold.setBold(true);
  title_label_->setFont(bold);
  bar->addWidget(title_label_, 1);
  details_view_button_ = MakeIconButton(title_bar_, "btnDetails", tr("Lijst overzicht"), QStringLiteral(":/icons/view-details.png"));
  thumbnail_view_button_ = MakeIconButton(title_bar_, "btnView", tr("Thumbnail overzicht"), QStringLiteral(":/icons/view-thumbnails.png"));
  for (QToolButton* b : {details_view_button_, thumbnail_view_button_}) {
    b->setCheckable(true);
    b->setAutoExclusive(true);
    bar->addWidget(b);
  }
  thumbnail_view_button_->setChecked(true);
  layout->addWidget(title_bar_);

  page_splitter_ = Named(new QSplitter(Qt::Vertical, page), "Splitter2", tr("Scheiding"));
  page_splitter_->setChildrenCollapsible(false);
  page_splitter_->setHandleWidth(6);
  page_splitter_->setStyleSheet(QStringLiteral("QSplitter#Splitter2::handle { background: white; }"));

  explorer_area_ = Named(new QWidget(page_splitter_), "Panel17", tr("Verkenner"));
  auto* panel17_layout = new QVBoxLayout(explorer_area_);
  panel17_layout->setContentsMargins(0, 0, 0, 0);
  explorer_frame_ = Named(new QWidget(explorer_area_), "Panel8", tr("Verkenner"));
  auto* panel8_layout = new QHBoxLayout(explorer_frame_);
  panel8_layout->setContentsMargins(10, 6, 10, 4);
  panel17_layout->addWidget(explorer_frame_);
  explorer_splitter_ = Named(new QSplitter(Qt::Horizontal, explorer_frame_), "Splitter1", tr("Scheiding"));
  explorer_splitter_->setChildrenCollapsible(false);
  folder_tree_ = Named(new ShellFolderTree(explorer_splitter_), "VirtualExplorerTree1", tr("Mappen"));
  folder_tree_->setMinimumWidth(120);
  folder_content_area_ = Named(new QWidget(explorer_splitter_), "Panel12", tr("Inhoud van de map"));
  auto* panel12_layout = new QVBoxLayout(folder_content_area_);
  panel12_layout->setContentsMargins(0, 0, 0, 0);
  explorer_list_ = Named(new ShellItemList(folder_content_area_), "VirtualEel1", tr("Inhoud van de map"));
  panel12_layout->addWidget(explorer_list_);
  explorer_splitter_->addWidget(folder_tree_);
  explorer_splitter_->addWidget(folder_content_area_);
  explorer_splitter_->setStretchFactor(0, 0);
  explorer_splitter_->setStretchFactor(1, 1);
  explorer_splitter_->setSizes({271, 400});
  panel8_layout->addWidget(explorer_splitter_);

  selection_area_ = Named(new QWidget(page_splitter_), "Panel6", tr("Selectie"));
  auto* panel6_layout = new QVBoxLayout(selection_area_);
  panel6_layout->setContentsMargins(10, 4, 10, 0);
  panel6_layout->setSpacing(4);
  selection_buttons_ = Named(new QWidget(selection_area_), "Panel11", tr("Knoppen selectie"));
  selection_buttons_->setFixedHeight(41);
  auto* buttons = new QHBoxLayout(selection_buttons_);
  buttons->setContentsMargins(0, 4, 0, 4);
  add_button_ = MakeButton(selection_buttons_, "btnAdd", tr("Toevoegen"), QStringLiteral(":/icons/add.png"));
  add_all_button_ = MakeButton(selection_buttons_, "btnAddAll", tr("Alles toevoegen"), QStringLiteral(":/icons/add-all.png"));
  remove_button_ = MakeButton(selection_buttons_, "btnDelete", tr("Selectie verwijderen"), QStringLiteral(":/icons/remove.png"));
  remove_all_button_ = MakeButton(selection_buttons_, "btnDeleteAll", tr("Alles verwijderen"), QStringLiteral(":/icons/remove-all.png"));
  for (QPushButton* b : {add_button_, add_all_button_, remove_button_, remove_all_button_}) buttons->addWidget(b);
  buttons->addStretch(1);
  rotate_button_ = MakeIconButton(selection_buttons_, "SpeedButton3", tr("Afbeelding roteren"), QStringLiteral(":/icons/rotate.png"));
  edit_button_ = MakeIconButton(selection_buttons_, "SpeedButton4", tr("Afbeelding bewerken"), QStringLiteral(":/icons/edit.png"));
  buttons->addWidget(rotate_button_);
  buttons->addWidget(edit_button_);
  panel6_layout->addWidget(selection_buttons_);

  auto* list_row = new QHBoxLayout;
  list_row->setSpacing(8);
  selection_list_ = Named(new QTreeWidget(selection_area_), "ListView1", tr("Geselecteerde foto's"));
  ConfigurePhotoList(selection_list_, false);
  selection_list_->setContextMenuPolicy(Qt::CustomContextMenu);
  selection_list_->setAcceptDrops(true);
  selection_list_->viewport()->setAcceptDrops(true);
  selection_list_->setDragDropMode(QAbstractItemView::DropOnly);
  list_row->addWidget(selection_list_, 1);
  preview_frame_ = Named(new QFrame(selection_area_), "Panel10", tr("Voorbeeld"));
  preview_frame_->setFixedSize(151, 160);
  preview_frame_->setFrameShape(QFrame::StyledPanel);
  auto* panel10_layout = new QVBoxLayout(preview_frame_);
  panel10_layout->setContentsMargins(2, 2, 2, 2);
  selection_preview_ = Named(new PhotoPreview(PhotoPreview::ScaleMode::Fit, preview_frame_), "Image321", tr("Voorbeeld van de foto"));
  selection_preview_->setContextMenuPolicy(Qt::CustomContextMenu);
  panel10_layout->addWidget(selection_preview_);
  list_row->addWidget(preview_frame_, 0, Qt::AlignTop);
  panel6_layout->addLayout(list_row, 1);

  status_bar_ = Named(new QStatusBar(selection_area_), "StatusBar1", tr("Status"));
  status_bar_->setSizeGripEnabled(false);
  status_label_ = NamedLabel(new QLabel(status_bar_), "StatusBar1Panel");
  status_label_->setMinimumWidth(50);
  status_bar_->addWidget(status_label_, 1);
  panel6_layout->addWidget(status_bar_);

  page_splitter_->addWidget(explorer_area_);
  page_splitter_->addWidget(selection_area_);
  page_splitter_->setStretchFactor(0, 1);
  page_splitter_->setStretchFactor(1, 0);
  page_splitter_->setSizes({300, 242});
  layout->addWidget(page_splitter_, 1);
}


void SelectionPage::BuildMenus() {
  selection_menu_ = new QMenu(this);
  selection_menu_->setObjectName(QStringLiteral("PopupMenu1"));
  selection_menu_->setAccessibleName(tr("Menu geselecteerde foto's"));
  remove_action_ = MakeAction(selection_menu_, "acVerwijderen", tr("Selectie verwijderen"), QStringLiteral(":/icons/remove.png"));
  remove_all_action_ = MakeAction(selection_menu_, "Allesverwijderen1", tr("Alles verwijderen"), QStringLiteral(":/icons/remove-all.png"));
  QAction* separator1 = selection_menu_->addSeparator();
  separator1->setObjectName(QStringLiteral("PopupMenu1Separator1"));
  rotate_action_ = MakeAction(selection_menu_, "Afbeeldingroteren1", tr("Afbeelding roteren"), QStringLiteral(":/icons/rotate.png"));
  rotate_action_->setShortcut(QKeySequence(Qt::Key_F5));
  edit_action_ = MakeAction(selection_menu_, "Afbeeldingbewerken2", tr("Afbeelding bewerken"), QStringLiteral(":/icons/edit.png"));
  edit_action_->setShortcut(QKeySequence(Qt::Key_F9));
  QAction* separator2 = selection_menu_->addSeparator();
  separator2->setObjectName(QStringLiteral("PopupMenu1Separator2"));
  open_folder_action_ = MakeAction(selection_menu_, "Mapopenen2", tr("Map openen"), QStringLiteral(":/icons/folder-open.png"));
  // The shortcuts act while the selection list or one of its pictures has the focus.
  for (QAction* action : selection_menu_->actions()) {
    if (action->isSeparator()) continue;
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    selection_list_->addAction(action);
    selection_preview_->addAction(action);
  }

  explorer_menu_ = new QMenu(this);
  explorer_menu_->setObjectName(QStringLiteral("PopupMenu3"));
  explorer_menu_->setAccessibleName(tr("Menu verkenner"));
  add_action_ = MakeAction(explorer_menu_, "Toevoegen1", tr("Toevoegen"), QStringLiteral(":/icons/add.png"));
  add_all_action_ = MakeAction(explorer_menu_, "Allestoevoegen1", tr("Alles toevoegen"), QStringLiteral(":/icons/add-all.png"));
}

// ---- Wiring and handlers ---------------------------------------------------------------------

void SelectionPage::WireControls() {
  Bind(add_button_, &SelectionPage::btnAddClick);
  Bind(add_action_, &SelectionPage::btnAddClick);
  Bind(add_all_button_, &SelectionPage::btnAddAllClick);
  Bind(add_all_action_, &SelectionPage::btnAddAllClick);
  Bind(remove_button_, &SelectionPage::acVerwijderenClick);
  Bind(remove_action_, &SelectionPage::acVerwijderenClick);
  Bind(remove_all_button_, &SelectionPage::Allesverwijderen1Click);
  Bind(remove_all_action_, &SelectionPage::Allesverwijderen1Click);
  Bind(open_folder_action_, &SelectionPage::Mapopenen2Click);
  Bind(thumbnail_view_button_, &SelectionPage::btnViewClick);
  Bind(details_view_button_, &SelectionPage::btnDetailsClick);
  Bind(rotate_action_, &SelectionPage::Afbeeldingroteren1Click);
  Bind(edit_action_, &SelectionPage::Afbeeldingbewerken2Click);
  connect(preview_timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // A preview that could not be loaded keeps its picture; the timer tries again while the
  // row stays current.
  connect(selection_preview_, &PhotoPreview::LoadFailed, this, [this](const QString& path) {
    const QTreeWidgetItem* row = CurrentPhotoRow(selection_list_);
    if (row != nullptr && PhotoRowPath(row) == path) preview_timer_->start();
  });
  // The picture buttons run the entries of the context menu. While an add scans a folder
  // the selection is still growing: turning or editing its photos waits until it is done.
  const auto unless_scanning = [this](QAction* entry) {
    return [this, entry] {
      if (!list_busy_) entry->trigger();
    };
  };
  connect(rotate_button_, &QToolButton::clicked, rotate_action_, unless_scanning(rotate_action_));
  connect(edit_button_, &QToolButton::clicked, edit_action_, unless_scanning(edit_action_));
  connect(selection_list_, &QTreeWidget::itemDoubleClicked, edit_action_, unless_scanning(edit_action_));
  // Their shortcuts (F5, F9) are held back by FilterStep1Event, their menu entries here.
  rotate_action_->installEventFilter(this);
  edit_action_->installEventFilter(this);
  connect(selection_menu_, &QMenu::aboutToShow, this, [this] {
    for (QAction* entry : {rotate_action_, edit_action_}) {
      if (list_busy_ && entry->isEnabled()) {
        entry->setEnabled(false);
        entry->setProperty(kPausedForScan, true);
      }
    }
  });
  connect(selection_menu_, &QMenu::aboutToHide, this, [this] {
    for (QAction* entry : {rotate_action_, edit_action_}) {
      if (entry->property(kPausedForScan).toBool()) {
        entry->setProperty(kPausedForScan, false);
        entry->setEnabled(true);
      }
    }
  });
  connect(selection_preview_, &PhotoPreview::DoubleClicked, this, [this] { Run([this] { Image321DblClick(); }); });

  connect(selection_list_, &QTreeWidget::itemSelectionChanged, this, [this] { Run([this] { ListView1SelectItem(); }); });
  connect(selection_list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { selection_menu_->popup(selection_list_->viewport()->mapToGlobal(pos)); });
  connect(selection_preview_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { selection_menu_->popup(selection_preview_->mapToGlobal(pos)); });
  connect(explorer_list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { explorer_menu_->popup(explorer_list_->mapToGlobal(pos)); });
  selection_list_->installEventFilter(this);
  selection_list_->viewport()->installEventFilter(this);

  // The tree and the list are linked: the list shows the tree's folder, and opening a
  // folder in the list moves the tree along.
  connect(folder_tree_, &ShellFolderTree::FolderSelected, explorer_list_, &ShellItemList::SetFolder);
  connect(explorer_list_, &ShellItemList::FolderOpened, folder_tree_, &ShellFolderTree::SelectFolder);
  UpdateStatusText();
}

bool SelectionPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut && list_busy_ && (watched == rotate_action_ || watched == edit_action_)) {
    return true;  // no turning or editing while an add scans a folder
  }
  if (watched == selection_list_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The Delete key of the numeric keypad arrives with the keypad modifier: same key.
    if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      remove_action_->trigger();
      return true;
    }
    if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
      selection_list_->selectAll();
      return true;
    }
  }
  if (watched == selection_list_->viewport()) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (ListView1DragOver(drag->source()) || TakesDroppedFiles(drag->mimeData(), drag->source())) {
          drag->setDropAction(Qt::CopyAction);
          drag->accept();
        } else {
          drag->ignore();
        }
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QObject* source = drop->source();
        if (ListView1DragOver(source)) {
          drop->setDropAction(Qt::CopyAction);
          drop->accept();
          // Adding may ask a question and run a scan: not inside the drag's own event.
          QTimer::singleShot(0, this, [this, source_list = QPointer<const QObject>(source)] {
            Run([this, source_list] { ListView1DragDrop(source_list.data()); });
          });
        } else if (TakesDroppedFiles(drop->mimeData(), source)) {
          drop->setDropAction(Qt::CopyAction);
          drop->accept();
          AddDroppedFiles(drop->mimeData());
        } else {
          drop->ignore();
        }
        return true;
      }
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool SelectionPage::ListView1DragOver(const QObject* source) const {
  return source != nullptr && explorer_list_->IsPartOfList(source);
}

void SelectionPage::ListView1DragDrop(const QObject* source) {
  if (!ListView1DragOver(source) || list_busy_) return;
  add_button_->click();
}

bool SelectionPage::TakesDroppedFiles(const QMimeData* data, const QObject* source) const {
  if (data == nullptr || list_busy_ || ListView1DragOver(source) || !data->hasUrls()) return false;
  // Asked at every move of the mouse: one local file that exists is enough to say yes.
  const QList<QUrl> urls = data->urls();
  return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return !ExistingLocalPaths({url}).isEmpty(); });
}

void SelectionPage::AddDroppedFiles(const QMimeData* data) {
  // The drop's data lives only as long as its event: take the paths now.
  const QStringList paths = ExistingLocalPaths(data->urls());
  QTimer::singleShot(0, this, [this, paths] { Run([this, paths] { AddPaths(paths); }); });
}

void SelectionPage::btnAddClick() { AddExplorerSelection(false); }

void SelectionPage::btnAddAllClick() { AddExplorerSelection(true); }

void SelectionPage::UpdateStatusText() {
  status_label_->setText(tr("Aantal foto's geselecteerd: %1").arg(selection_list_->topLevelItemCount()));
}

bool SelectionPage::IsInSelection(const QString& name, const QString& folder) const {
  const std::string name_utf8 = ToUtf8(name);
  const std::string folder_utf8 = ToUtf8(folder);
  for (int i = 0; i < selection_list_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = selection_list_->topLevelItem(i);
    if (IsSameSelectionEntry(ToUtf8(row->text(kColumnName)), ToUtf8(row->text(kColumnFolder)), name_utf8, folder_utf8)) {
      return true;
    }
  }
  return false;
}

void SelectionPage::AddExplorerSelection(bool all) {
  // A second add while one runs (its scan lets events through) would interleave rows.
  if (list_busy_) return;
  if (all) explorer_list_->SelectAll();
  // The folder the explorer list shows (the tree's selected folder: the two are linked).
  const QString folder = WithTrailingSlash(explorer_list_->Folder());
  const QStringList names = explorer_list_->SelectedNames();
  // Take the items as they are now: the list may change under us while events run.
  std::vector<AddItem> items;
  int k = 0;
  for (int i = 0; i < explorer_list_->ItemCount() && k < names.size(); ++i) {
    if (!explorer_list_->IsItemSelected(i)) continue;
    items.push_back({names.at(k), explorer_list_->ItemSizeText(i), folder});
    ++k;
  }
  AddItems(items);
}

int SelectionPage::FolderTreeWidth() const { return explorer_splitter_->sizes().value(0); }

int SelectionPage::SelectionAreaHeight() const { return page_splitter_->sizes().value(1); }

void SelectionPage::ShowSplitterSizes(int folder_tree_width, int selection_area_height) {
  SetPaneSize(explorer_splitter_, 0, folder_tree_width);
  SetPaneSize(page_splitter_, 1, selection_area_height);
}

void SelectionPage::AddPaths(const QStringList& paths) {
  const char separator = SystemDecimalSeparator();
  std::vector<AddItem> items;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    const QString size_text = info.isFile() ? FromUtf8(FormatSizeText(static_cast<std::uint64_t>(info.size()), separator)) : QString();
    items.push_back({info.fileName(), size_text, WithTrailingSlash(info.absolutePath())});
  }
  AddItems(items);
}

void SelectionPage::AddItems(const std::vector<AddItem>& items) {
  if (list_busy_) return;  // a second add while one runs would interleave rows
  list_busy_ = true;
  folder_asked_ = false;
  emit AddStarted();
  ScopeExit ending([this] {
    emit AddEnded();
    list_busy_ = false;
    UpdateStatusText();
  });

  // Files of a kind the selection cannot take, named together in one message at the end.
  QStringList not_photos;
  for (const AddItem& item : items) {
    if (scan_stop_) break;
    const QString& folder = item.folder;
    if (IsInSelection(item.name, folder)) continue;
    if (IsPhotoForAdding(ToUtf8(item.name))) {
      AddPhotoRow(selection_list_, item.name, item.size_text, folder, row_icon_);
      UpdateStatusText();
      continue;
    }
    const QString candidate = folder + item.name + QLatin1Char('/');
    if (!QFileInfo(candidate).isDir()) {
      if (QFileInfo(folder + item.name).isFile()) not_photos.push_back(item.name);
      continue;
    }
    if (folder_asked_) {
      AddFolderPhotos(candidate);
      continue;
    }
    const AddFolderReply reply = services_.dialogs.AskAddFolder();
    if (reply.answer == AddFolderAnswer::Cancel) break;
    if (reply.answer == AddFolderAnswer::Closed) continue;
    WaitCursorGuard wait_cursor;
    folder_asked_ = true;
    with_sub_folders_ = reply.with_sub_folders;
    AddFolderPhotos(candidate);
  }
  if (!not_photos.isEmpty()) services_.dialogs.Warning(NotAddedText(not_photos, static_cast<int>(items.size())));
}

void SelectionPage::AddFolderPhotos(const QString& folder) {
  const QString scan_folder = WithTrailingSlash(folder);
  const bool with_sub_folders = with_sub_folders_;
  auto channel = std::make_shared<ScanChannel>();
  QEventLoop loop;
  QObject pump;  // receives the worker's "more photos" notices; gone when we return

  // The rows as UTF-8 pairs, kept up to date below, so the duplicate test of a large scan
  // does not convert every row's texts again for every photo.
  std::vector<std::pair<std::string, std::string>> rows;
  rows.reserve(static_cast<std::size_t>(selection_list_->topLevelItemCount()));
  for (int i = 0; i < selection_list_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = selection_list_->topLevelItem(i);
    rows.emplace_back(ToUtf8(row->text(kColumnName)), ToUtf8(row->text(kColumnFolder)));
  }
  const char separator = SystemDecimalSeparator();

  const auto drain = [this, &channel, &loop, &rows, separator] {
    std::deque<PhotoFile> batch;
    bool finished = false;
    {
      std::lock_guard lock(channel->mutex);
      batch.swap(channel->found);
      finished = channel->finished;
    }
    for (const PhotoFile& photo : batch) {
      const bool known = std::any_of(rows.begin(), rows.end(), [&photo](const auto& row) {
        return IsSameSelectionEntry(row.first, row.second, photo.file_name, photo.folder);
      });
      if (known) continue;
      rows.emplace_back(photo.file_name, photo.folder);
      AddPhotoRow(selection_list_, FromUtf8(photo.file_name), FromUtf8(FormatSizeText(photo.size_bytes, separator)),
                  FromUtf8(photo.folder), row_icon_);
      emit ScannedPhotoAdded();
    }
    if (!batch.empty()) UpdateStatusText();
    if (finished) loop.quit();
  };

  std::atomic<bool>* stop = &scan_stop_;
  // The worker posts to `pump`; we wait for it below, so the references it holds stay valid.
  QFuture<void> scan = QtConcurrent::run(&LongTaskPool(), [channel, scan_folder, with_sub_folders, stop, &pump, &drain] {
    const auto notify = [&pump, &drain] { QMetaObject::invokeMethod(&pump, drain, Qt::QueuedConnection); };
    try {
      ScanFolderPhotos(ToPath(scan_folder), with_sub_folders, [&](const PhotoFile& photo) {
        bool first_in_batch = false;
        {
          std::lock_guard lock(channel->mutex);
          first_in_batch = channel->found.empty();
          channel->found.push_back(photo);
        }
        if (first_in_batch) notify();
        return !stop->load();
      }, stop);
    } catch (...) {
      // Folders that cannot be read are passed over without a message.
    }
    {
      std::lock_guard lock(channel->mutex);
      channel->finished = true;
    }
    notify();
  });
  loop.exec();
  scan.waitForFinished();
  drain();  // photos posted together with the last notice, if any are left
  // The window was closed during the scan: close it now that the scan has ended.
  if (close_pending_) QTimer::singleShot(0, window(), [closing = window()] { closing->close(); });
}

void SelectionPage::acVerwijderenClick() {
  // An add lets events run while it scans; removing rows under it would mix the two.
  if (list_busy_) return;
  list_busy_ = true;
  ScopeExit ending([this] {
    list_busy_ = false;
    UpdateStatusText();
    if (selection_list_->topLevelItemCount() == 0) {
      services_.hide_step2();
      preview_frame_->hide();
    }
  });
  const int current = CurrentPhotoRowIndex(selection_list_);
  if (current < 0) return;
  {
    const QSignalBlocker quiet(selection_list_);  // one selection change at the end, not one per row
    for (int i = selection_list_->topLevelItemCount() - 1; i >= 0; --i) {
      if (selection_list_->topLevelItem(i)->isSelected()) delete selection_list_->takeTopLevelItem(i);
    }
  }
  const int count = selection_list_->topLevelItemCount();
  if (count > 0) {
    QTreeWidgetItem* next = selection_list_->topLevelItem(current < count ? current : count - 1);
    selection_list_->clearSelection();
    selection_list_->setCurrentItem(next);
    next->setSelected(true);
  } else {
    selection_list_->clearSelection();
  }
  selection_list_->setFocus();
}

void SelectionPage::Allesverwijderen1Click() {
  if (list_busy_) return;
  selection_list_->clear();
  UpdateStatusText();
  services_.hide_step2();
  preview_frame_->hide();
}

void SelectionPage::Mapopenen2Click() {
  const QTreeWidgetItem* row = CurrentPhotoRow(selection_list_);
  if (row == nullptr) return;
  services_.open_folder(WithTrailingSlash(row->text(kColumnFolder)));
}

void SelectionPage::btnViewClick() { explorer_list_->SetViewStyle(ShellItemList::ViewStyle::Thumbnails); }

void SelectionPage::btnDetailsClick() { explorer_list_->SetViewStyle(ShellItemList::ViewStyle::Report); }

void SelectionPage::ListView1SelectItem() {
  preview_frame_->show();
  preview_timer_->stop();
  preview_timer_->setInterval(services_.settings.Photodelay > 0 ? services_.settings.Photodelay : kDefaultPhotodelay);
  preview_timer_->start();
}

void SelectionPage::Image321DblClick() {
  if (list_busy_) return;  // an add is still scanning a folder
  edit_action_->trigger();
}


// ---- The delayed preview ----------------------------------------------------------------------

void SelectionPage::Timer1Timer() {
  const QTreeWidgetItem* row = CurrentPhotoRow(selection_list_);
  if (row == nullptr || list_busy_) return;
  const QString path = PhotoRowPath(row);
  if (!QFileInfo(path).isFile()) return;
  // The photo is decoded on a worker thread; a failure restarts the timer (see WireControls).
  preview_timer_->stop();
  selection_preview_->LoadFileAsync(path);
}

// ---- Rotation and the photo editor --------------------------------------------------------------

void SelectionPage::Afbeeldingroteren1Click() {
  if (services_.result_list_locked()) return;  // an upload is walking the result list
  // The entry is unavailable while the photos turn: a second F5 or click then is dropped,
  // not run afterwards over the photos just turned.
  if (!rotate_action_->isEnabled()) return;
  if (CurrentPhotoRow(selection_list_) == nullptr) return;
  // The paths are taken first: the window stays usable between photos, and the photos to
  // turn are the ones selected when the command started.
  QStringList paths;
  for (int i = 0; i < selection_list_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = selection_list_->topLevelItem(i);
    if (row->isSelected()) paths.push_back(PhotoRowPath(row));
  }
  const BusyGuard busy(services_.busy);
  // The editor would open a photo that is about to be rewritten.
  const CommandPause pause{rotate_action_, rotate_button_, edit_action_, edit_button_};
  const WaitCursorGuard wait;
  for (const QString& path : paths) {
    // An error ends the command here; the photos before it stay turned.
    services_.turn_photo(path, selection_preview_);
    QCoreApplication::processEvents();
  }
}

void SelectionPage::Afbeeldingbewerken2Click() {
  if (services_.result_list_locked()) return;  // an upload is walking the result list
  const QTreeWidgetItem* row = CurrentPhotoRow(selection_list_);
  if (row == nullptr) return;
  services_.edit_photo(PhotoRowPath(row), selection_preview_);
}

// ---- What the window and the wizard use ---------------------------------------------------------

void SelectionPage::ServeStripPicture(PhotoPreview* picture) {
  for (QAction* action : selection_menu_->actions()) {
    if (!action->isSeparator()) picture->addAction(action);
  }
  connect(picture, &PhotoPreview::DoubleClicked, this, [this] { Run([this] { Image321DblClick(); }); });
  connect(picture, &QWidget::customContextMenuRequested, this,
          [this, picture](const QPoint& pos) { selection_menu_->popup(picture->mapToGlobal(pos)); });
}

void SelectionPage::ShowStartFolder(const QString& importmap) {
  list_busy_ = false;
  if (!importmap.isEmpty() && QFileInfo(WithTrailingSlash(importmap)).isDir()) {
    folder_tree_->SelectFolder(importmap);
    return;
  }
  // A first start opens where photos usually are: the pictures folder, else the home folder,
  // opened up in the tree so its sub-folders show.
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString start = !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
  if (folder_tree_->SelectFolder(start)) folder_tree_->expand(folder_tree_->currentIndex());
}

QString SelectionPage::SelectedFolder() const { return folder_tree_->SelectedFolder(); }

void SelectionPage::StopScanForClose() {
  close_pending_ = true;
  scan_stop_ = true;
}

QString SelectionPage::StatusText() const { return status_label_->text(); }

int SelectionPage::PhotoCount() const { return selection_list_->topLevelItemCount(); }

QList<SelectedPhoto> SelectionPage::Photos() const {
  QList<SelectedPhoto> photos;
  photos.reserve(selection_list_->topLevelItemCount());
  for (int i = 0; i < selection_list_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = selection_list_->topLevelItem(i);
    photos.push_back({row->text(kColumnName), row->text(kColumnSize), row->text(kColumnFolder), row->icon(kColumnName)});
  }
  return photos;
}

QString SelectionPage::CurrentOrFirstPhotoPath() const {
  const QTreeWidgetItem* row = CurrentPhotoRow(selection_list_);
  if (row == nullptr) row = selection_list_->topLevelItem(0);
  return row != nullptr ? PhotoRowPath(row) : QString();
}

void SelectionPage::PreviewPhoto(const QString& path) { selection_preview_->LoadFileAsync(path); }

std::unique_ptr<CommandPause> SelectionPage::PausePhotoCommands() {
  return std::make_unique<CommandPause>(
      std::initializer_list<QObject*>{rotate_action_, rotate_button_, edit_action_, edit_button_});
}

}  // namespace brixel
