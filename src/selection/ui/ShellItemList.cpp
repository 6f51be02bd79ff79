// The explorer list of step 1: the items of the folder chosen in the folder tree, as
// thumbnails or as a detailed report, several selectable at once and draggable.
#include "selection/ui/ShellItemList.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QEvent>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "selection/ui/FolderItemModel.h"

namespace brixel {

namespace {

// The rows `view` shows in its viewport, first to last. Both views lay rows out in order,
// top to bottom (the thumbnails left to right in lines), so two binary searches over the
// rows' rectangles find them without asking for every row's.
std::pair<int, int> RowsInViewport(const QAbstractItemView* view) {
  const QAbstractItemModel* model = view->model();
  const int count = model->rowCount();
  const int height = view->viewport()->height();
  const auto rect_of = [&](int row) { return view->visualRect(model->index(row, 0)); };
  // First search: the lowest row whose rectangle ends at or below the viewport's top edge (y 0),
  // since every row before it lies wholly above the view. For example, with rows 40 px high
  // scrolled by 100 px, row 1 spans -60..-21 and row 2 spans -20..19, so first is 2. With no rows,
  // low stays 0.
  int low = 0;
  int high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (rect_of(middle).bottom() < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const int first = low;
  // The second search keeps low at `first`, because no earlier row can reach into the view; it
  // finds the first row that starts at or below the viewport's bottom edge.
  high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (rect_of(middle).top() < height) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // low - 1 is the last row that starts inside the view; when none does, this gives first - 1, the
  // empty range. Continuing the example with a 200 px viewport, row 7 starts at 180 and row 8 at
  // 220, so the result is {2, 7}.
  return {first, low - 1};
}

}  // namespace

ShellItemList::ShellItemList(QWidget* parent) : QWidget(parent) {
  model_ = new FolderItemModel(this);
  // Both views share this one selection model, so switching between thumbnails and report keeps
  // the selected items and the current item.
  selection_ = new QItemSelectionModel(model_, this);

  icon_view_ = new QListView(this);
  icon_view_->setObjectName(QStringLiteral("VirtualEel1Thumbnails"));
  icon_view_->setAccessibleName(tr("Foto's in de map"));
  icon_view_->setViewMode(QListView::IconMode);
  icon_view_->setIconSize(QSize(96, 96));
  icon_view_->setGridSize(QSize(124, 132));
  // Adjust lays the icons out again whenever the view is resized, so the lines of thumbnails
  // follow the list's width.
  icon_view_->setResizeMode(QListView::Adjust);
  icon_view_->setMovement(QListView::Static);
  icon_view_->setWordWrap(true);
  icon_view_->setUniformItemSizes(true);
  icon_view_->setTextElideMode(Qt::ElideMiddle);
  icon_view_->setSelectionRectVisible(true);

  report_view_ = new QTreeView(this);
  report_view_->setObjectName(QStringLiteral("VirtualEel1Details"));
  report_view_->setAccessibleName(tr("Bestanden in de map"));
  report_view_->setRootIsDecorated(false);
  report_view_->setItemsExpandable(false);
  report_view_->setUniformRowHeights(true);
  report_view_->setIconSize(QSize(20, 20));
  report_view_->setAllColumnsShowFocus(true);

  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(icon_view_), static_cast<QAbstractItemView*>(report_view_)}) {
    view->setModel(model_);
    view->setSelectionModel(selection_);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setDragEnabled(true);
    // Rows can be dragged out but nothing drops into the list; a drop target recognizes this list
    // as the source through IsPartOfList.
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setDefaultDropAction(Qt::CopyAction);
    view->setContextMenuPolicy(Qt::NoContextMenu);  // the list's owner shows its own menu
    // Activation (double-click or Enter) only acts on folder items; see OpenIndex.
    connect(view, &QAbstractItemView::activated, this, &ShellItemList::OpenIndex);
  }
  report_view_->header()->resizeSection(FolderItemModel::ColumnName, 260);
  report_view_->header()->resizeSection(FolderItemModel::ColumnSize, 90);
  report_view_->header()->resizeSection(FolderItemModel::ColumnType, 140);

  stack_ = new QStackedWidget(this);
  stack_->addWidget(icon_view_);
  stack_->addWidget(report_view_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);
  setContextMenuPolicy(Qt::CustomContextMenu);
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(icon_view_), static_cast<QAbstractItemView*>(report_view_)}) {
    // Each view asks for its menu through a custom request, which is sent on as this widget's own
    // signal. The position is mapped from the view's viewport to this widget, so the owner listens
    // only to this widget.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
      emit customContextMenuRequested(mapFromGlobal(view->viewport()->mapToGlobal(pos)));
    });
  }

  // A signal-to-signal connection: every selection change, whether from either view or from
  // SelectNames and ClearSelection, reaches the owner as SelectionChanged.
  connect(selection_, &QItemSelectionModel::selectionChanged, this, &ShellItemList::SelectionChanged);
  reload_timer_.setSingleShot(true);
  reload_timer_.setInterval(300);
  // Each change on disk restarts the single-shot 300 ms timer, so the reload runs only after 300
  // ms without changes. For example, five changes 100 ms apart give one reload, 300 ms after the
  // last.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, &reload_timer_, qOverload<>(&QTimer::start));
  connect(&reload_timer_, &QTimer::timeout, this, &ShellItemList::ReloadKeepingSelection);

  // The rows in view are reported after the views have scrolled, resized or laid out anew.
  visible_timer_.setSingleShot(true);
  // Interval 0 fires once the events already queued have run, so the views have finished their
  // layout before their rows' rectangles are measured.
  visible_timer_.setInterval(0);
  connect(&visible_timer_, &QTimer::timeout, this, &ShellItemList::ReportVisibleRows);
  const auto report_soon = [this] { visible_timer_.start(); };
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(icon_view_), static_cast<QAbstractItemView*>(report_view_)}) {
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, report_soon);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, report_soon);
    // Resizes and shows of the viewports arrive through eventFilter below, because they change the
    // rows in view without moving the scroll bar.
    view->viewport()->installEventFilter(this);
  }
  connect(model_, &QAbstractItemModel::modelReset, this, report_soon);
  connect(model_, &QAbstractItemModel::layoutChanged, this, report_soon);
  setFocusProxy(icon_view_);
}

bool ShellItemList::eventFilter(QObject* watched, QEvent* event) {
  // The event is only noted; the base result is returned, so the viewport still receives it.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) visible_timer_.start();
  return QWidget::eventFilter(watched, event);
}

std::pair<int, int> ShellItemList::VisibleRows() const {
  const auto* view = static_cast<const QAbstractItemView*>(stack_->currentWidget());
  // {0, -1} is the empty range, used while the current view is hidden or the folder has no items.
  if (!view->isVisible() || model_->rowCount() == 0) return {0, -1};
  return RowsInViewport(view);
}

void ShellItemList::ReportVisibleRows() {
  const auto [first, last] = VisibleRows();
  model_->SetVisibleRows(first, last);
}

void ShellItemList::SetFolder(const QString& folder) {
  // Setting the same folder again does nothing, so the selection and the watch are kept.
  if (folder == model_->Folder()) return;
  // At most one folder is watched: the previous one is dropped before the new one is added, and an
  // empty folder leaves nothing watched.
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  model_->SetFolder(folder);
  if (!folder.isEmpty()) watcher_.addPath(folder);
  selection_->clear();
}

const QString& ShellItemList::Folder() const { return model_->Folder(); }

void ShellItemList::SetViewStyle(ViewStyle style) {
  style_ = style;
  // Focus is checked before the switch, because the view being hidden is the one that may hold it.
  const bool had_focus = stack_->currentWidget()->hasFocus();
  QWidget* view = style == ViewStyle::Thumbnails ? static_cast<QWidget*>(icon_view_) : report_view_;
  stack_->setCurrentWidget(view);
  // The focus proxy follows the shown view, so giving this widget focus lands in the view the user
  // sees.
  setFocusProxy(view);
  visible_timer_.start();
  if (had_focus) view->setFocus();
}

int ShellItemList::ItemCount() const { return model_->rowCount(); }

QString ShellItemList::ItemName(int i) const { return model_->Item(i).fileName(); }

QString ShellItemList::ItemSizeText(int i) const { return model_->SizeText(i); }

bool ShellItemList::IsItemFolder(int i) const { return model_->Item(i).isDir(); }

// The row counts as selected only when all of its columns are. That is why SelectAll and
// SelectNames select every column of a row.
bool ShellItemList::IsItemSelected(int i) const { return selection_->isRowSelected(i, QModelIndex()); }

QStringList ShellItemList::SelectedNames() const {
  QStringList names;
  for (int i = 0; i < ItemCount(); ++i) {
    if (IsItemSelected(i)) names.push_back(ItemName(i));
  }
  return names;
}

void ShellItemList::SelectAll() {
  if (ItemCount() == 0) return;
  // The selection is one block spanning all rows and columns. The early return keeps an empty
  // folder from building a range ending at row -1.
  const QItemSelection all(model_->index(0, 0), model_->index(ItemCount() - 1, FolderItemModel::ColumnCount - 1));
  selection_->select(all, QItemSelectionModel::Select);
}

void ShellItemList::ClearSelection() { selection_->clearSelection(); }

void ShellItemList::SelectNames(const QStringList& names) {
  QItemSelection chosen;
  for (int i = 0; i < ItemCount(); ++i) {
    // Names are compared exactly, and each row whose name is in the list is selected.
    if (names.contains(ItemName(i))) {
      chosen.select(model_->index(i, 0), model_->index(i, FolderItemModel::ColumnCount - 1));
    }
  }
  // ClearAndSelect drops every other row, so an empty list clears the selection.
  selection_->select(chosen, QItemSelectionModel::ClearAndSelect);
  for (int i = 0; i < ItemCount(); ++i) {
    if (IsItemSelected(i)) {
      // NoUpdate moves only the current item, to the first selected row, and leaves the selection
      // as chosen. When nothing is selected, the current item stays where it was.
      selection_->setCurrentIndex(model_->index(i, 0), QItemSelectionModel::NoUpdate);
      break;
    }
  }
}

bool ShellItemList::IsPartOfList(const QObject* object) const {
  // Walks up the parent chain from `object`; a null pointer gives false.
  for (const QObject* o = object; o != nullptr; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

void ShellItemList::OpenIndex(const QModelIndex& index) {
  if (!index.isValid()) return;
  const QFileInfo& info = model_->Item(index.row());
  // Only folders are reported, with their absolute path; activating a file does nothing here.
  if (info.isDir()) emit FolderOpened(info.absoluteFilePath());
}

void ShellItemList::ReloadKeepingSelection() {
  // The selection is kept by name, because after a refresh rows may have moved or disappeared;
  // names that are gone are simply no longer selected.
  const QStringList selected = SelectedNames();
  model_->Refresh();
  SelectNames(selected);
}

}  // namespace brixel
