// Step 1 of the main window: collecting photos in the selection list from the folder tree
// and explorer list, removing them, and the delayed preview of the current row.
#include <QAction>
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <deque>
#include <mutex>

#include "app/TFormMain.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/Dialogs.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "selection/PhotoFiles.h"
#include "selection/PhotoRules.h"
#include "selection/ui/PhotoRow.h"
#include "selection/ui/ShellFolderTree.h"
#include "selection/ui/ShellItemList.h"

namespace brixel {

namespace {

// A preview delay of 0 or less (only from a hand-edited settings file) would stop the
// preview from ever following the selection; such values use the default.
constexpr int kDefaultPhotodelay = 100;

// Marks a menu entry switched off only while its menu is open during a folder scan.
constexpr const char* kPausedForScan = "brixelPausedForScan";

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return (point.size() == 1 && point.at(0).unicode() < 128) ? static_cast<char>(point.at(0).unicode()) : ',';
}

// Photos found by the folder scan, handed from the worker thread to the window in order.
struct ScanChannel {
  std::mutex mutex;
  std::deque<PhotoFile> found;
  bool finished = false;
};

}  // namespace

void TFormMain::WireStep1() {
  Bind(btnAdd, &TFormMain::btnAddClick);
  Bind(Toevoegen1, &TFormMain::btnAddClick);
  Bind(btnAddAll, &TFormMain::btnAddAllClick);
  Bind(Allestoevoegen1, &TFormMain::btnAddAllClick);
  Bind(btnDelete, &TFormMain::acVerwijderenClick);
  Bind(acVerwijderen, &TFormMain::acVerwijderenClick);
  Bind(btnDeleteAll, &TFormMain::Allesverwijderen1Click);
  Bind(Allesverwijderen1, &TFormMain::Allesverwijderen1Click);
  Bind(Mapopenen2, &TFormMain::Mapopenen2Click);
  Bind(btnView, &TFormMain::btnViewClick);
  Bind(btnDetails, &TFormMain::btnDetailsClick);
  // The picture buttons run the entries of the context menu. While an add scans a folder
  // the selection is still growing: turning or editing its photos waits until it is done.
  const auto unless_scanning = [this](QAction* entry) {
    return [this, entry] {
      if (!list_busy_) entry->trigger();
    };
  };
  connect(SpeedButton3, &QToolButton::clicked, Afbeeldingroteren1, unless_scanning(Afbeeldingroteren1));
  connect(SpeedButton4, &QToolButton::clicked, Afbeeldingbewerken2, unless_scanning(Afbeeldingbewerken2));
  connect(ListView1, &QTreeWidget::itemDoubleClicked, Afbeeldingbewerken2, unless_scanning(Afbeeldingbewerken2));
  // Their shortcuts (F5, F9) are held back by FilterStep1Event, their menu entries here.
  Afbeeldingroteren1->installEventFilter(this);
  Afbeeldingbewerken2->installEventFilter(this);
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
    for (QAction* entry : {Afbeeldingroteren1, Afbeeldingbewerken2}) {
      if (list_busy_ && entry->isEnabled()) {
        entry->setEnabled(false);
        entry->setProperty(kPausedForScan, true);
      }
    }
  });
  connect(PopupMenu1, &QMenu::aboutToHide, this, [this] {
    for (QAction* entry : {Afbeeldingroteren1, Afbeeldingbewerken2}) {
      if (entry->property(kPausedForScan).toBool()) {
        entry->setProperty(kPausedForScan, false);
        entry->setEnabled(true);
      }
    }
  });
  connect(Image321, &PhotoPreview::DoubleClicked, this, [this] { RunHandler([this] { Image321DblClick(); }); });
  connect(Image323, &PhotoPreview::DoubleClicked, this, [this] { RunHandler([this] { Image321DblClick(); }); });

  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { RunHandler([this] { ListView1SelectItem(); }); });
  connect(ListView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(pos)); });
  connect(Image321, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(Image321->mapToGlobal(pos)); });
  connect(Image323, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(Image323->mapToGlobal(pos)); });
  connect(VirtualEel1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu3->popup(VirtualEel1->mapToGlobal(pos)); });
  ListView1->installEventFilter(this);
  ListView1->viewport()->installEventFilter(this);

  // The tree and the list are linked: the list shows the tree's folder, and opening a
  // folder in the list moves the tree along.
  connect(VirtualExplorerTree1, &ShellFolderTree::FolderSelected, VirtualEel1, &ShellItemList::SetFolder);
  connect(VirtualEel1, &ShellItemList::FolderOpened, VirtualExplorerTree1, &ShellFolderTree::SelectFolder);
  UpdateStatusText();
}

bool TFormMain::FilterStep1Event(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut && list_busy_ && (watched == Afbeeldingroteren1 || watched == Afbeeldingbewerken2)) {
    return true;  // no turning or editing while an add scans a folder
  }
  if (watched == ListView1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The Delete key of the numeric keypad arrives with the keypad modifier: same key.
    if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      acVerwijderen->trigger();
      return true;
    }
    if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
      ListView1->selectAll();
      return true;
    }
  }
  if (watched == ListView1->viewport()) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (ListView1DragOver(drag->source())) {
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
            RunHandler([this, source_list] { ListView1DragDrop(source_list.data()); });
          });
        } else {
          drop->ignore();
        }
        return true;
      }
      default: break;
    }
  }
  return false;
}

bool TFormMain::ListView1DragOver(const QObject* source) const {
  return source != nullptr && VirtualEel1->IsPartOfList(source);
}

void TFormMain::ListView1DragDrop(const QObject* source) {
  if (!ListView1DragOver(source) || list_busy_) return;
  btnAdd->click();
}

void TFormMain::btnAddClick() { AddExplorerSelection(false); }

void TFormMain::btnAddAllClick() { AddExplorerSelection(true); }

void TFormMain::UpdateStatusText() {
  StatusBar1Panel->setText(QStringLiteral("Aantal foto's geselecteerd: %1").arg(ListView1->topLevelItemCount()));
}

bool TFormMain::IsInSelection(const QString& name, const QString& folder) const {
  const std::string name_utf8 = ToUtf8(name);
  const std::string folder_utf8 = ToUtf8(folder);
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = ListView1->topLevelItem(i);
    if (IsSameSelectionEntry(ToUtf8(row->text(kColumnName)), ToUtf8(row->text(kColumnFolder)), name_utf8, folder_utf8)) {
      return true;
    }
  }
  return false;
}

void TFormMain::AddExplorerSelection(bool all) {
  // A second add while one runs (its scan lets events through) would interleave rows.
  if (list_busy_) return;
  list_busy_ = true;
  folder_asked_ = false;
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  ScopeExit ending([this] {
    ProgressBar1->hide();
    list_busy_ = false;
    UpdateStatusText();
  });

  if (all) VirtualEel1->SelectAll();
  // The folder the explorer list shows (the tree's selected folder: the two are linked).
  const QString folder = WithTrailingSlash(VirtualEel1->Folder());
  const QStringList names = VirtualEel1->SelectedNames();
  // Take the items as they are now: the list may change under us while events run.
  struct Item {
    QString name;
    QString size_text;
  };
  std::vector<Item> items;
  int k = 0;
  for (int i = 0; i < VirtualEel1->ItemCount() && k < names.size(); ++i) {
    if (!VirtualEel1->IsItemSelected(i)) continue;
    items.push_back({names.at(k), VirtualEel1->ItemSizeText(i)});
    ++k;
  }

  for (const Item& item : items) {
    if (scan_stop_) break;
    if (IsInSelection(item.name, folder)) continue;
    if (IsPhotoForAdding(ToUtf8(item.name))) {
      AddPhotoRow(ListView1, item.name, item.size_text, folder, row_icon_);
      UpdateStatusText();
      continue;
    }
    const QString candidate = folder + item.name + QLatin1Char('/');
    if (!QFileInfo(candidate).isDir()) continue;
    if (folder_asked_) {
      AddFolderPhotos(candidate);
      continue;
    }
    const AddFolderReply reply = dialogs_.AskAddFolder();
    if (reply.answer == AddFolderAnswer::Cancel) break;
    if (reply.answer == AddFolderAnswer::Closed) continue;
    WaitCursorGuard wait_cursor;
    folder_asked_ = true;
    with_sub_folders_ = reply.with_sub_folders;
    AddFolderPhotos(candidate);
  }
}

void TFormMain::AddFolderPhotos(const QString& folder) {
  const QString scan_folder = WithTrailingSlash(folder);
  const bool with_sub_folders = with_sub_folders_;
  auto channel = std::make_shared<ScanChannel>();
  QEventLoop loop;
  QObject pump;  // receives the worker's "more photos" notices; gone when we return

  // The rows as UTF-8 pairs, kept up to date below, so the duplicate test of a large scan
  // does not convert every row's texts again for every photo.
  std::vector<std::pair<std::string, std::string>> rows;
  rows.reserve(static_cast<std::size_t>(ListView1->topLevelItemCount()));
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = ListView1->topLevelItem(i);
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
      AddPhotoRow(ListView1, FromUtf8(photo.file_name), FromUtf8(FormatSizeText(photo.size_bytes, separator)),
                  FromUtf8(photo.folder), row_icon_);
      if (ProgressBar1->value() >= ProgressBar1->maximum()) ProgressBar1->setValue(0);
      ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    if (!batch.empty()) UpdateStatusText();
    if (finished) loop.quit();
  };

  std::atomic<bool>* stop = &scan_stop_;
  // The worker posts to `pump`; we wait for it below, so the references it holds stay valid.
  QFuture<void> scan = QtConcurrent::run([channel, scan_folder, with_sub_folders, stop, &pump, &drain] {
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
      });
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
  if (close_pending_) QTimer::singleShot(0, this, [this] { close(); });
}

void TFormMain::acVerwijderenClick() {
  // An add lets events run while it scans; removing rows under it would mix the two.
  if (list_busy_) return;
  list_busy_ = true;
  ScopeExit ending([this] {
    list_busy_ = false;
    UpdateStatusText();
    if (ListView1->topLevelItemCount() == 0) {
      ShowStep2Tab(false);
      Panel10->hide();
    }
  });
  const int current = CurrentPhotoRowIndex(ListView1);
  if (current < 0) return;
  {
    const QSignalBlocker quiet(ListView1);  // one selection change at the end, not one per row
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i) {
      if (ListView1->topLevelItem(i)->isSelected()) delete ListView1->takeTopLevelItem(i);
    }
  }
  const int count = ListView1->topLevelItemCount();
  if (count > 0) {
    QTreeWidgetItem* next = ListView1->topLevelItem(current < count ? current : count - 1);
    ListView1->clearSelection();
    ListView1->setCurrentItem(next);
    next->setSelected(true);
  } else {
    ListView1->clearSelection();
  }
  ListView1->setFocus();
}

void TFormMain::Allesverwijderen1Click() {
  if (list_busy_) return;
  ListView1->clear();
  UpdateStatusText();
  ShowStep2Tab(false);
  Panel10->hide();
}

void TFormMain::Mapopenen2Click() {
  const QTreeWidgetItem* row = CurrentPhotoRow(ListView1);
  if (row == nullptr) return;
  open_folder_(WithTrailingSlash(row->text(kColumnFolder)));
}

void TFormMain::btnViewClick() { VirtualEel1->SetViewStyle(ShellItemList::ViewStyle::Thumbnails); }

void TFormMain::btnDetailsClick() { VirtualEel1->SetViewStyle(ShellItemList::ViewStyle::Report); }

void TFormMain::ListView1SelectItem() {
  Panel10->show();
  Timer1->stop();
  Timer1->setInterval(settings_.Photodelay > 0 ? settings_.Photodelay : kDefaultPhotodelay);
  Timer1->start();
}

void TFormMain::Image321DblClick() {
  if (list_busy_) return;  // an add is still scanning a folder
  Afbeeldingbewerken2->trigger();
}

}  // namespace brixel
