// Handlers of the main window for the result list of step 3 (preview, folder actions,
// tick commands) and the availability of the step-3 commands of later work.
#include <QAbstractItemModel>
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "app/TFormMain.h"
#include "common/ui/Dialogs.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "selection/ui/PhotoRow.h"

namespace brixel {

namespace {

constexpr char kHeldProperty[] = "brixelCommandHeld";

// Keeps a button of a command that does not exist yet disabled, whatever SetBusy and
// LockReviewButtons set: every enabling is undone at once while the button is held.
class CommandHold : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange && watched->property(kHeldProperty).toBool()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isEnabled()) widget->setEnabled(false);
    }
    return false;
  }
};

// Key releases of the result list reload its preview.
class KeyUpFilter : public QObject {
 public:
  KeyUpFilter(TFormMain* form, QObject* parent) : QObject(parent), form_(form) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      form_->RunHandler([this] { form_->ListView3KeyUp(); });
    }
    return false;
  }

 private:
  TFormMain* form_;
};

void OpenFolderWithDesktop(const QString& folder) {
  // The desktop's answer is not looked at: a missing folder is the file manager's business.
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace

void TFormMain::WireStep3() {
  if (!open_folder_) open_folder_ = OpenFolderWithDesktop;

  const auto change = [this] { RunHandler([this] { ListView3Change(); }); };
  connect(ListView3, &QTreeWidget::itemSelectionChanged, this, change);
  connect(ListView3, &QTreeWidget::itemChanged, this, change);  // ticks and renames
  connect(ListView3->model(), &QAbstractItemModel::rowsInserted, this, change);
  ListView3->installEventFilter(new KeyUpFilter(this, ListView3));
  connect(ListView3, &QTreeWidget::itemDoubleClicked, this, [this] { RunHandler([this] { ListView3DblClick(); }); });
  connect(Image322, &PhotoPreview::DoubleClicked, this, [this] { RunHandler([this] { Image322DblClick(); }); });

  Bind(Allesselecteren1, &TFormMain::Allesselecteren1Click);
  Bind(Selectiesverwijderen1, &TFormMain::Selectiesverwijderen1Click);
  Bind(btnMapOpenen, &TFormMain::btnMapOpenenClick);
  Bind(Mapopenen1, &TFormMain::Mapopenen1Click);
  Bind(Maplinkkopieeren1, &TFormMain::Maplinkkopieeren1Click);
  // The picture buttons run the menu entries, so they follow the entries' handlers.
  connect(SpeedButton8, &QToolButton::clicked, Roteren90graden, &QAction::trigger);
  connect(SpeedButton9, &QToolButton::clicked, Afbeeldingbewerken1, &QAction::trigger);

  // Commands of later work: unavailable until their handler groups mark them available.
  for (QAction* entry : {Bestandsnaamwijzigen2, Emailinstellingen1, FTPgegevensinstellen, Roteren90graden,
                         Afbeeldingbewerken1, Fotosexporteren1}) {
    entry->setEnabled(false);
  }
  auto* hold = new CommandHold(this);
  for (QWidget* button : {static_cast<QWidget*>(btnMailen), static_cast<QWidget*>(btnUploaden),
                          static_cast<QWidget*>(SpeedButton8), static_cast<QWidget*>(SpeedButton9)}) {
    button->installEventFilter(hold);
    HoldDisabled(button, true);
  }
}

void TFormMain::HoldDisabled(QWidget* button, bool held) {
  button->setProperty(kHeldProperty, held);
  if (held) button->setEnabled(false);
}

void TFormMain::MarkCommandAvailable(QObject* command) {
  if (auto* entry = qobject_cast<QAction*>(command)) {
    entry->setEnabled(true);
    if (entry == Roteren90graden) HoldDisabled(SpeedButton8, false);
    if (entry == Afbeeldingbewerken1) HoldDisabled(SpeedButton9, false);
  } else if (auto* button = qobject_cast<QWidget*>(command)) {
    // The button's state is then set again by the next SetBusy or LockReviewButtons.
    HoldDisabled(button, false);
  }
}

// ---- Preview ----------------------------------------------------------------------------------

void TFormMain::ListView3Change() {
  const QTreeWidgetItem* row = CurrentPhotoRow(ListView3);
  if (row == nullptr) return;
  const QString path = PhotoRowPath(row);
  // Ticking all rows reports one change per row: one decode of the same photo is enough.
  if (Image322->IsLoading() && Image322->LoadingPath() == path) return;
  // A missing or undecodable file keeps the previous picture (the preview never reports).
  if (QFileInfo(path).isFile()) Image322->LoadFileAsync(path);
}

void TFormMain::ListView3KeyUp() { ListView3Change(); }

void TFormMain::ListView3DblClick() { Afbeeldingbewerken1->trigger(); }

void TFormMain::Image322DblClick() { Afbeeldingbewerken1->trigger(); }

// ---- Tick commands ----------------------------------------------------------------------------

void TFormMain::Allesselecteren1Click() {
  {
    const QSignalBlocker one_change(ListView3);  // one preview load, not one per row
    for (int i = 0; i < ListView3->topLevelItemCount(); ++i) ListView3->topLevelItem(i)->setCheckState(kColumnName, Qt::Checked);
  }
  ListView3Change();
}

void TFormMain::Selectiesverwijderen1Click() {
  {
    const QSignalBlocker one_change(ListView3);
    for (int i = 0; i < ListView3->topLevelItemCount(); ++i) {
      ListView3->topLevelItem(i)->setCheckState(kColumnName, Qt::Unchecked);
    }
  }
  ListView3Change();
}

// ---- Folder actions ---------------------------------------------------------------------------

void TFormMain::btnMapOpenenClick() { open_folder_(FromUtf8(settings_.Exportmap)); }

void TFormMain::Mapopenen1Click() { open_folder_(editExportMap->text()); }

void TFormMain::Maplinkkopieeren1Click() {
  QGuiApplication::clipboard()->setText(editExportMap->text());
  dialogs_.Information(QStringLiteral(
      "Link is gekopieerd! U kunt de link bijv. plakken bij de bestandsnaam bij het selecteren van foto's op "
      "Facebook of Hyves."));
}

}  // namespace brixel
