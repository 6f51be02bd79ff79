// Step 3 of the wizard: the result list, its preview, buttons and context menu, and the
// commands the page runs itself.
#include "review/ui/ResultsPage.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/BusyGuard.h"
#include "common/ui/BusyState.h"
#include "common/ui/CommandPause.h"
#include "common/ui/ControlBuilders.h"
#include "common/ui/Dialogs.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "review/ui/FileDragList.h"
#include "review/ui/PhotoCommands.h"
#include "review/ui/TFormImage.h"
#include "common/ui/PhotoRow.h"
#include "tools/ResultRename.h"

namespace brixel {

namespace {

// Name of the dynamic property that holds a button disabled. HoldDisabled sets it and CommandHold
// reads it; only a true value holds the button.
constexpr char kHeldProperty[] = "brixelCommandHeld";

// The rename's own messages, in one place for translation.
struct RenameTexts {
  // Shown when DecideRename answers Refused. The context "brixel::ResultsPage" is the one tr()
  // uses inside this Q_OBJECT class, so these texts share one translation context with the page's
  // own.
  static QString Refused() {
    return QCoreApplication::translate(
        "brixel::ResultsPage",
        "De bestandsnaam mag geen mapscheidingsteken (/ of \\) bevatten en mag niet \".\" of \"..\" zijn.");
  }
  // %1 the name as typed, %2 the old extension, %3 the name with it.
  static QString NoExtension() {
    // Filled in the rename handler: %1 is the name as typed, %2 the extension taken from the
    // kept-extension name, %3 that full name. The handler reads Yes, No and Cancel from a
    // YesNoCancel confirmation.
    return QCoreApplication::translate(
        "brixel::ResultsPage",
        "De naam \"%1\" heeft geen extensie.\n\rDe extensie \"%2\" behouden en \"%3\" gebruiken?\n\r"
        "Kies \"Nee\" voor de naam zonder extensie.");
  }
  // Shown when RenameFileInFolder answers NameTaken, with %1 set to the wanted name. Neither the
  // file nor the row changes.
  static QString NameTaken() {
    return QCoreApplication::translate("brixel::ResultsPage",
                                       "Er bestaat al een bestand met de naam \"%1\". De naam is niet gewijzigd.");
  }
};

// Keeps a button of a command nobody serves yet disabled, whatever the busy state sets: every enabling is undone at once while the button is held.
class CommandHold : public QObject {
 public:
  using QObject::QObject;

 protected:
  // EnabledChange arrives after the widget's state has already changed, so isEnabled() gives the
  // new state. Returning false lets the widget handle the event as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange && watched->property(kHeldProperty).toBool()) {
      auto* widget = static_cast<QWidget*>(watched);
      // This second setEnabled(false) sends another EnabledChange. The widget is then disabled, so
      // the filter does nothing more and does not loop.
      if (widget->isEnabled()) widget->setEnabled(false);
    }
    return false;
  }
};

// Key releases of the result list reload its preview.
class KeyUpFilter : public QObject {
 public:
  // The filter is created with the result list as its parent, so it is deleted with the list.
  KeyUpFilter(std::function<void()> on_key_up, QObject* parent) : QObject(parent), on_key_up_(std::move(on_key_up)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Auto-repeated releases are skipped, so holding a key down does not start a preview load for
    // each repeat.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) on_key_up_();
    return false;
  }

 private:
  std::function<void()> on_key_up_;
};

}  // namespace

// The order of steps matters. BuildControls creates the list and the preview, BuildResultMenu adds
// the menu's actions to both, and WireCommands connects the widgets and the actions. The
// references in services_ must outlive the page.
ResultsPage::ResultsPage(ResultsPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("Panel4"));
  setAccessibleName(tr("Paginarand"));
  BuildControls();
  BuildResultMenu();
  WireCommands();
  // The page's buttons follow the busy state. Busy affects four buttons, and the review lock also
  // covers the picture buttons.
  connect(&services_.busy, &BusyState::BusySet, this, &ResultsPage::SetBusy);
  connect(&services_.busy, &BusyState::ReviewLockSet, this, &ResultsPage::LockReviewButtons);
}

ResultsPage::~ResultsPage() = default;

// ---- Layout -----------------------------------------------------------------------------------

void ResultsPage::BuildControls() {
  auto* page_layout = new QVBoxLayout(this);
  page_layout->setContentsMargins(10, 10, 10, 10);
  overview_frame_ = Named(new QFrame(this), "Panel14", tr("Overzicht"));
  overview_frame_->setFrameShape(QFrame::StyledPanel);
  auto* overview_layout = new QVBoxLayout(overview_frame_);
  overview_layout->setContentsMargins(10, 10, 10, 10);
  overview_layout->setSpacing(8);
  page_layout->addWidget(overview_frame_);

  title_label_ = NamedLabel(new QLabel(tr("Stap 3: Overzicht aangepaste foto's"), overview_frame_), "lblTitleStap3");
  QFont title_font = title_label_->font();
  title_font.setBold(true);
  // The title is bold and one point larger than the font it inherits.
  title_font.setPointSizeF(title_font.pointSizeF() + 1);
  title_label_->setFont(title_font);
  overview_layout->addWidget(title_label_);

  list_area_ = Named(new QWidget(overview_frame_), "Panel16", tr("Aangepaste foto's"));
  auto* list_area_layout = new QHBoxLayout(list_area_);
  list_area_layout->setContentsMargins(0, 0, 0, 0);
  list_area_layout->setSpacing(10);
  result_list_ = Named(new FileDragList(list_area_), "ListView3", tr("Aangepaste foto's"));
  ConfigurePhotoList(result_list_, true);
  // With a custom policy the list emits customContextMenuRequested, which BuildResultMenu connects
  // to the result menu.
  result_list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_area_layout->addWidget(result_list_, 1);

  auto* side = new QVBoxLayout;
  side->setSpacing(6);
  preview_frame_ = Named(new QFrame(list_area_), "Panel15", tr("Voorbeeld"));
  preview_frame_->setFrameShape(QFrame::StyledPanel);
  // The preview frame keeps a fixed 200×150 size, whatever room the layout offers.
  preview_frame_->setFixedSize(200, 150);
  auto* preview_layout = new QVBoxLayout(preview_frame_);
  preview_layout->setContentsMargins(2, 2, 2, 2);
  result_preview_ = Named(new PhotoPreview(PhotoPreview::ScaleMode::Fit, preview_frame_), "Image322",
                          tr("Voorbeeld van de aangepaste foto"));
  result_preview_->setContextMenuPolicy(Qt::CustomContextMenu);
  preview_layout->addWidget(result_preview_);
  side->addWidget(preview_frame_);
  auto* picture_buttons = new QHBoxLayout;
  // The picture buttons get no handler of their own. WireCommands makes them trigger the rotate
  // and edit actions.
  rotate_button_ = MakeIconButton(list_area_, "SpeedButton8", tr("Afbeelding roteren"), QStringLiteral(":/icons/rotate.png"));
  edit_button_ = MakeIconButton(list_area_, "SpeedButton9", tr("Afbeelding bewerken"), QStringLiteral(":/icons/edit.png"));
  picture_buttons->addWidget(rotate_button_);
  picture_buttons->addWidget(edit_button_);
  picture_buttons->addStretch(1);
  side->addLayout(picture_buttons);
  open_folder_button_ = MakeButton(list_area_, "btnMapOpenen", tr("Map openen "), QStringLiteral(":/icons/folder-open.png"));
  options_button_ = MakeButton(list_area_, "btnExtra", tr("Opties >"), QStringLiteral(":/icons/options.png"));
  mail_button_ = MakeButton(list_area_, "btnMailen", tr("Foto's mailen "), QStringLiteral(":/icons/mail.png"));
  upload_button_ = MakeButton(list_area_, "btnUploaden", tr("Foto's uploaden "), QStringLiteral(":/icons/upload.png"));
  // The captions end in a space (for example "Map openen "), so the accessible names are trimmed.
  // The style sheet left-aligns each caption next to its icon.
  for (QPushButton* b : {open_folder_button_, options_button_, mail_button_, upload_button_}) {
    b->setAccessibleName(b->text().trimmed());
    b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
    side->addWidget(b);
  }
  side->addStretch(1);
  list_area_layout->addLayout(side);
  overview_layout->addWidget(list_area_, 1);
}

void ResultsPage::BuildResultMenu() {
  // The menu is parented to the page and reused for every popup, so its actions live as long as
  // the page.
  result_menu_ = new QMenu(this);
  result_menu_->setObjectName(QStringLiteral("PopupMenu2"));
  result_menu_->setAccessibleName(tr("Menu aangepaste foto's"));
  // Each separator gets an object name, like the menu entries.
  auto separator = [this](const char* name) {
    QAction* s = result_menu_->addSeparator();
    s->setObjectName(QLatin1String(name));
  };
  copy_folder_link_action_ = MakeAction(result_menu_, "Maplinkkopieeren1", tr("Map link kopieeren"), QStringLiteral(":/icons/copy.png"));
  rename_action_ = MakeAction(result_menu_, "Bestandsnaamwijzigen2", tr("Bestandsnaam wijzigen"), QString());
  // F2, F5 and F9 only work once the actions are added to the list and the preview below.
  rename_action_->setShortcut(QKeySequence(Qt::Key_F2));
  separator("N3");
  tick_all_action_ = MakeAction(result_menu_, "Allesselecteren1", tr("Alle regels aanvinken"), QString());
  untick_all_action_ = MakeAction(result_menu_, "Selectiesverwijderen1", tr("Alle regels uitvinken"), QString());
  separator("FTPLine");
  email_settings_action_ = MakeAction(result_menu_, "Emailinstellingen1", tr("Email gegevens instellen"), QStringLiteral(":/icons/mail.png"));
  ftp_settings_action_ = MakeAction(result_menu_, "FTPgegevensinstellen", tr("FTP gegevens instellen"), QStringLiteral(":/icons/upload.png"));
  separator("N4");
  rotate_action_ = MakeAction(result_menu_, "Roteren90graden", tr("Afbeelding roteren"), QStringLiteral(":/icons/rotate.png"));
  rotate_action_->setShortcut(QKeySequence(Qt::Key_F5));
  edit_action_ = MakeAction(result_menu_, "Afbeeldingbewerken1", tr("Afbeelding bewerken"), QStringLiteral(":/icons/edit.png"));
  edit_action_->setShortcut(QKeySequence(Qt::Key_F9));
  separator("N2");
  export_list_action_ = MakeAction(result_menu_, "Fotosexporteren1", tr("Foto's exporteren..."), QString());
  open_target_folder_action_ = MakeAction(result_menu_, "Mapopenen1", tr("Map openen"), QStringLiteral(":/icons/folder-open.png"));
  // The shortcuts act while the result list or its preview has the focus.
  for (QAction* action : result_menu_->actions()) {
    if (action->isSeparator()) continue;
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    result_list_->addAction(action);
    result_preview_->addAction(action);
  }
  // The menu pops up over the result list and its preview.
  connect(result_list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { result_menu_->popup(result_list_->viewport()->mapToGlobal(pos)); });
  // The preview maps from its own coordinates. The list above maps from its viewport, because a
  // scroll area reports the position in viewport coordinates.
  connect(result_preview_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { result_menu_->popup(result_preview_->mapToGlobal(pos)); });
}

// ---- Wiring -----------------------------------------------------------------------------------

void ResultsPage::Run(void (ResultsPage::*handler)()) {
  // Every command that goes through Run or Bind runs inside RunGuarded with the window's Dialogs.
  // This covers the list's change, key and double-click handlers as well.
  RunGuarded(services_.dialogs, [this, handler] { (this->*handler)(); });
}

void ResultsPage::Bind(QAction* action, void (ResultsPage::*handler)()) {
  // A menu entry triggered by a click or by its shortcut both arrive here.
  connect(action, &QAction::triggered, this, [this, handler] { Run(handler); });
}

void ResultsPage::WireCommands() {
  // One handler serves three sources: a selection change, an item edit (ticks and the rename's
  // setText), and rows appended by AddResult.
  const auto change = [this] { Run(&ResultsPage::ListView3Change); };
  connect(result_list_, &QTreeWidget::itemSelectionChanged, this, change);
  connect(result_list_, &QTreeWidget::itemChanged, this, change);  // ticks and renames
  connect(result_list_->model(), &QAbstractItemModel::rowsInserted, this, change);
  // Key releases also reload the preview, so a keyboard move still refreshes it.
  result_list_->installEventFilter(new KeyUpFilter([this] { Run(&ResultsPage::ListView3KeyUp); }, result_list_));
  // A double-click on the row or on the picture triggers the edit action. A disabled action does
  // not fire, so a paused editor ignores double-clicks too.
  connect(result_list_, &QTreeWidget::itemDoubleClicked, this, [this] { Run(&ResultsPage::ListView3DblClick); });
  connect(result_preview_, &PhotoPreview::DoubleClicked, this, [this] { Run(&ResultsPage::Image322DblClick); });

  Bind(tick_all_action_, &ResultsPage::Allesselecteren1Click);
  Bind(untick_all_action_, &ResultsPage::Selectiesverwijderen1Click);
  connect(open_folder_button_, &QPushButton::clicked, this, [this] { Run(&ResultsPage::btnMapOpenenClick); });
  connect(options_button_, &QPushButton::clicked, this, [this] { Run(&ResultsPage::btnExtraClick); });
  Bind(open_target_folder_action_, &ResultsPage::Mapopenen1Click);
  Bind(copy_folder_link_action_, &ResultsPage::Maplinkkopieeren1Click);
  Bind(rotate_action_, &ResultsPage::Roteren90gradenClick);
  Bind(edit_action_, &ResultsPage::Afbeeldingbewerken1Click);
  Bind(rename_action_, &ResultsPage::Bestandsnaamwijzigen2Click);
  Bind(export_list_action_, &ResultsPage::Fotosexporteren1Click);
  // The picture buttons run the menu entries, so they follow the entries' handlers.
  connect(rotate_button_, &QToolButton::clicked, rotate_action_, &QAction::trigger);
  connect(edit_button_, &QToolButton::clicked, edit_action_, &QAction::trigger);
  // The window serves these; the page only passes the request on.
  connect(mail_button_, &QPushButton::clicked, this, &ResultsPage::MailRequested);
  connect(upload_button_, &QPushButton::clicked, this, &ResultsPage::UploadRequested);
  connect(email_settings_action_, &QAction::triggered, this, &ResultsPage::EmailSettingsRequested);
  connect(ftp_settings_action_, &QAction::triggered, this, &ResultsPage::FtpSettingsRequested);

  // Commands nobody serves yet are unavailable until they are marked available.
  for (QAction* entry : {email_settings_action_, ftp_settings_action_}) entry->setEnabled(false);
  // A single filter object, parented to the page, serves all four buttons. Its behaviour depends
  // only on each button's property.
  auto* hold = new CommandHold(this);
  for (QWidget* button : {mail_button_, upload_button_}) {
    button->installEventFilter(hold);
    // The mail and upload buttons start held. When SetBusy(false) later enables them, the filter
    // disables them again at once.
    HoldDisabled(button, true);
  }
  // The picture buttons get the filter but are not held here. Their property stays unset until
  // HoldDisabled changes it, so the filter lets their changes through.
  for (QWidget* button : {rotate_button_, edit_button_}) button->installEventFilter(hold);
}

void ResultsPage::HoldDisabled(QWidget* button, bool held) {
  // The property is set before setEnabled, so the filter already sees the hold when EnabledChange
  // arrives. Clearing it does not enable the button.
  button->setProperty(kHeldProperty, held);
  if (held) button->setEnabled(false);
}

void ResultsPage::MarkCommandAvailable(QObject* command) {
  // An action is enabled directly. For the rotate or edit action, the hold on its button is also
  // cleared, so the button then follows the busy state again.
  if (auto* entry = qobject_cast<QAction*>(command)) {
    entry->setEnabled(true);
    if (entry == rotate_action_) HoldDisabled(rotate_button_, false);
    if (entry == edit_action_) HoldDisabled(edit_button_, false);
  } else if (auto* button = qobject_cast<QWidget*>(command)) {
    // The button's state is then set again by the busy state's next order.
    HoldDisabled(button, false);
  }
}

void ResultsPage::MarkDeliveryCommandsAvailable() {
  // Releases both settings entries and the upload and mail buttons, one by one, through
  // MarkCommandAvailable.
  for (QObject* command : {static_cast<QObject*>(ftp_settings_action_), static_cast<QObject*>(email_settings_action_),
                           static_cast<QObject*>(upload_button_), static_cast<QObject*>(mail_button_)}) {
    MarkCommandAvailable(command);
  }
}

// ---- The result list --------------------------------------------------------------------------

void ResultsPage::ClearResults() { result_list_->clear(); }

// AddPhotoRow appends the row at the end, which fires rowsInserted and so the change handler.
void ResultsPage::AddResult(const QString& file_name, const QString& size_text, const QString& folder, const QIcon& icon) {
  AddPhotoRow(result_list_, file_name, size_text, folder, icon);
}

// Searching from the end finds the newest row of the path. A path with no row leaves every tooltip
// as it was.
void ResultsPage::NoteResult(const QString& path, const QString& line) {
  // The newest row of the path: a run adds its rows at the end.
  for (int i = result_list_->topLevelItemCount() - 1; i >= 0; --i) {
    QTreeWidgetItem* row = result_list_->topLevelItem(i);
    if (PhotoRowPath(row) != path) continue;
    const QString before = row->toolTip(kColumnName);
    // Lines build up in order. Before "A" and a new line "B", the tooltip reads "A\nB".
    const QString note = before.isEmpty() ? line : before + QLatin1Char('\n') + line;
    // The same text goes on every column, so hovering any cell of the row shows the whole note.
    for (int column = 0; column < result_list_->columnCount(); ++column) row->setToolTip(column, note);
    return;
  }
}

QString ResultsPage::ResultNote(const QString& path) const {
  // Reads the same newest row that NoteResult writes. It answers empty when no row has the path.
  for (int i = result_list_->topLevelItemCount() - 1; i >= 0; --i) {
    const QTreeWidgetItem* row = result_list_->topLevelItem(i);
    if (PhotoRowPath(row) == path) return row->toolTip(kColumnName);
  }
  return {};
}

// Every row counts, ticked or not.
int ResultsPage::ResultCount() const { return result_list_->topLevelItemCount(); }

// Stops at the first ticked row. An empty list answers false.
bool ResultsPage::AnyResultTicked() const {
  for (int i = 0; i < result_list_->topLevelItemCount(); ++i) {
    if (result_list_->topLevelItem(i)->checkState(kColumnName) == Qt::Checked) return true;
  }
  return false;
}

// The paths come in list order, so the delivery jobs see the files as the list shows them.
QStringList ResultsPage::TickedResultPaths() const {
  QStringList paths;
  for (int i = 0; i < result_list_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = result_list_->topLevelItem(i);
    if (row->checkState(kColumnName) == Qt::Checked) paths.push_back(PhotoRowPath(row));
  }
  return paths;
}

// Every row is included, ticked or not. The name comes from the caption column and the folder from
// the folder column.
QList<ResultRow> ResultsPage::ResultRows() const {
  QList<ResultRow> rows;
  rows.reserve(result_list_->topLevelItemCount());
  for (int i = 0; i < result_list_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = result_list_->topLevelItem(i);
    rows.push_back({PhotoRowPath(row), row->text(kColumnName), row->text(kColumnFolder)});
  }
  return rows;
}

// Clearing the selection first leaves the first row as the only selected row.
QString ResultsPage::SelectFirstResult() {
  if (result_list_->topLevelItemCount() == 0) return {};
  QTreeWidgetItem* first = result_list_->topLevelItem(0);
  result_list_->clearSelection();
  result_list_->setCurrentItem(first);
  first->setSelected(true);
  return PhotoRowPath(first);
}

// Allesselecteren1Click calls ListView3Change again afterwards. If the first load of that same
// path is still running, the second call returns without decoding it again.
void ResultsPage::PreviewAndTickAll() {
  ListView3Change();
  Allesselecteren1Click();
}

// ---- Button states ----------------------------------------------------------------------------

void ResultsPage::SetBusy(bool busy) {
  // The busy order covers four buttons. While mail or upload is held, the filter undoes the
  // enabling when busy ends.
  for (QWidget* w : {static_cast<QWidget*>(open_folder_button_), static_cast<QWidget*>(mail_button_),
                     static_cast<QWidget*>(options_button_), static_cast<QWidget*>(upload_button_)}) {
    w->setEnabled(!busy);
  }
}

// Unlike SetBusy, the lock also covers the rotate and edit buttons.
void ResultsPage::LockReviewButtons(bool locked) {
  for (QWidget* w : {static_cast<QWidget*>(mail_button_), static_cast<QWidget*>(open_folder_button_),
                     static_cast<QWidget*>(options_button_), static_cast<QWidget*>(upload_button_),
                     static_cast<QWidget*>(rotate_button_), static_cast<QWidget*>(edit_button_)}) {
    w->setEnabled(!locked);
  }
}

QString ResultsPage::UploadCaption() const { return upload_button_->text(); }

void ResultsPage::SetMailCaption(const QString& caption) {
  // An empty caption restores the default text, so the caller can undo a temporary caption.
  const QString shown = caption.isEmpty() ? tr("Foto's mailen ") : caption;
  mail_button_->setText(shown);
  mail_button_->setAccessibleName(shown.trimmed());
}

void ResultsPage::SetUploadCaption(const QString& caption) {
  // No default here: the caption is taken exactly as given, for example "Stoppen" during an
  // upload.
  upload_button_->setText(caption);
  upload_button_->setAccessibleName(caption.trimmed());
}

// Passes each action together with its button, so a pause reaches both the menu or shortcut and
// the picture button.
std::unique_ptr<CommandPause> ResultsPage::PausePhotoCommands() {
  return std::make_unique<CommandPause>(
      std::initializer_list<QObject*>{rotate_action_, rotate_button_, edit_action_, edit_button_});
}

// ---- Preview ----------------------------------------------------------------------------------

void ResultsPage::ListView3Change() {
  // With no current row, for example in an empty list, the preview keeps whatever it shows.
  const QTreeWidgetItem* row = CurrentPhotoRow(result_list_);
  if (row == nullptr) return;
  // The file's path comes from the row itself, through PhotoRowPath.
  const QString path = PhotoRowPath(row);
  // Ticking all rows reports one change per row: one decode of the same photo is enough.
  if (result_preview_->IsLoading() && result_preview_->LoadingPath() == path) return;
  // A missing or undecodable file keeps the previous picture (the preview never reports).
  if (QFileInfo(path).isFile()) result_preview_->LoadFileAsync(path);
}

// A key release is handled the same way as a selection change.
void ResultsPage::ListView3KeyUp() { ListView3Change(); }

// Going through the edit action means a disabled action also blocks the double-click.
void ResultsPage::ListView3DblClick() { edit_action_->trigger(); }

// The same goes for a double-click on the picture.
void ResultsPage::Image322DblClick() { edit_action_->trigger(); }

// ---- Tick commands ----------------------------------------------------------------------------

void ResultsPage::Allesselecteren1Click() {
  {
    // The blocker holds back one itemChanged per row. With 30 rows, ListView3Change runs once
    // after the loop instead of 30 times.
    const QSignalBlocker one_change(result_list_);  // one preview load, not one per row
    for (int i = 0; i < result_list_->topLevelItemCount(); ++i) {
      result_list_->topLevelItem(i)->setCheckState(kColumnName, Qt::Checked);
    }
  }
  ListView3Change();
}

void ResultsPage::Selectiesverwijderen1Click() {
  {
    // The same single-load pattern, here for unticking.
    const QSignalBlocker one_change(result_list_);
    for (int i = 0; i < result_list_->topLevelItemCount(); ++i) {
      result_list_->topLevelItem(i)->setCheckState(kColumnName, Qt::Unchecked);
    }
  }
  ListView3Change();
}

// ---- Folder actions and the options menu ------------------------------------------------------

void ResultsPage::btnMapOpenenClick() { services_.open_folder(services_.last_export_folder()); }

// The menu entry opens the target folder as typed now. The "Map openen" button opens the folder
// the last run wrote to.
void ResultsPage::Mapopenen1Click() { services_.open_folder(services_.target_folder_text()); }

void ResultsPage::Maplinkkopieeren1Click() {
  // The folder text is copied exactly as typed, without a check that the folder exists.
  QGuiApplication::clipboard()->setText(services_.target_folder_text());
  services_.dialogs.Information(tr(
      "Link is gekopieerd! U kunt de link bijv. plakken bij de bestandsnaam bij het selecteren van foto's op "
      "Facebook of Hyves."));
}

// Shows the same menu as the list's right-click, at the mouse position.
void ResultsPage::btnExtraClick() { result_menu_->popup(QCursor::pos()); }

// ---- Rotation and the photo editor ------------------------------------------------------------

void ResultsPage::Roteren90gradenClick() {
  // An upload in progress makes this command do nothing.
  if (services_.result_list_locked()) return;  // an upload is walking the result list
  const QTreeWidgetItem* row = CurrentPhotoRow(result_list_);
  if (row == nullptr) return;
  // The wait cursor stays for the whole decode and turn.
  const WaitCursorGuard wait;
  const QString path = PhotoRowPath(row);
  // Without a quality function the turn uses 90, the same default as TurnPhotoAndShow.
  const int quality = services_.reencode_quality ? services_.reencode_quality(path) : 90;
  // When the turn throws, the handler is left before any note is added. A note is added only when
  // the file was encoded again.
  if (TurnPhotoAndShow(path, result_preview_, quality)) {
    NoteResult(path, tr("Gedraaid en opnieuw gecodeerd op kwaliteit %1 (WebP en AVIF kennen geen verliesvrije draai)").arg(quality));
  }
}

void ResultsPage::Afbeeldingbewerken1Click() {
  // An upload in progress makes this command do nothing too.
  if (services_.result_list_locked()) return;  // an upload is walking the result list
  const QTreeWidgetItem* row = CurrentPhotoRow(result_list_);
  if (row == nullptr) return;
  const QString path = PhotoRowPath(row);
  // kept_metadata and reencode_quality are asked on each opening, so the editor uses the settings
  // as they are now.
  EditPhoto(services_.photo_editor, path, PhotoRole::Result, services_.kept_metadata(), result_preview_, services_.busy,
            services_.reencode_quality ? services_.reencode_quality(path) : 90);
}

// ---- Rename and list export -------------------------------------------------------------------

void ResultsPage::Bestandsnaamwijzigen2Click() {
  // An upload in progress makes the rename do nothing.
  if (services_.result_list_locked()) return;  // an upload is walking the result list
  QTreeWidgetItem* row = CurrentPhotoRow(result_list_);
  if (row == nullptr) return;
  // The trailing slash lets folder + name form the full path.
  const QString folder = WithTrailingSlash(row->text(kColumnFolder));
  // fileName() keeps only the last part of the file-name column.
  const QString old_name = QFileInfo(folder + row->text(kColumnFileName)).fileName();
  // A cancelled box answers the old name, which changes nothing.
  const QString answer =
      services_.dialogs.InputBox(tr("Bestandsnaam wijzigen"), tr("Bestandsnaam"), old_name)
          .value_or(old_name);
  // DecideRename chooses None, Refused or Rename. It can also offer a name with the old extension
  // kept.
  const RenameDecision decision = DecideRename(ToUtf8(old_name), ToUtf8(answer));
  switch (decision.action) {
    case RenameAction::None:
      return;
    case RenameAction::Refused:
      // The name would move the file out of its folder (or is no file name at all).
      services_.dialogs.Warning(RenameTexts::Refused());
      return;
    case RenameAction::Rename:
      break;
  }
  // new_name starts as the name DecideRename accepted. The question below may replace it.
  QString new_name = FromUtf8(decision.new_name);
  // A non-empty kept-extension name means the typed name has no extension.
  if (!decision.with_kept_extension.empty()) {
    // Without its extension the file is no longer seen as a photo; ask which is meant.
    const QString with_extension = FromUtf8(decision.with_kept_extension);
    const QString question = RenameTexts::NoExtension().arg(
        new_name, FromUtf8(ExtensionOfName(decision.with_kept_extension)), with_extension);
    // Yes takes the name with the old extension and No takes the typed name. Cancel, or any other
    // answer, renames nothing.
    switch (services_.dialogs.ShowMessage(MessageKind::Confirmation, question, MessageButtons::YesNoCancel)) {
      case MessageResult::Yes:
        new_name = with_extension;
        break;
      case MessageResult::No:
        break;
      default:
        return;
    }
    // Yes can lead back to the old name. Old "a.jpg" typed as "a", answered Yes, gives "a.jpg"
    // again, so nothing is renamed.
    if (new_name == old_name) return;
  }
  // The rename stays inside the row's folder, with only the name changing.
  switch (RenameFileInFolder(ToPath(folder), ToUtf8(old_name), ToUtf8(new_name))) {
    case RenameOutcome::Renamed:
      break;
    case RenameOutcome::NameTaken:
      services_.dialogs.Warning(RenameTexts::NameTaken().arg(new_name));
      return;
    case RenameOutcome::Failed:
      // The file went away meanwhile: file and row stay as they were.
      return;
  }
  // Both name columns are updated. Each setText emits itemChanged, which runs ListView3Change
  // through WireCommands.
  row->setText(kColumnName, new_name);
  row->setText(kColumnFileName, new_name);
}

// The page only asks for the export. The window reads the rows through ResultRows().
void ResultsPage::Fotosexporteren1Click() { emit ExportListRequested(); }

}  // namespace brixel
