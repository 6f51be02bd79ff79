// The main window's start-up, minimum size, services, custom mode, settings round trip and wheel keys.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <optional>

#include "common/DateTimeStamp.h"
#include "common/ui/LongTaskPool.h"
#include "selection/ui/ShellItemList.h"
#include "selection/ui/ThumbnailCache.h"
#include "selection/ui/ThumbnailLoader.h"
#include "common/ui/WheelFollowsPointer.h"
#include "common/ui/PhotoRow.h"
#include "selection/ui/SelectionPage.h"
#include "selection/ui/ShellFolderTree.h"
#include "settings/IniFile.h"
#include "support/LayoutChecks.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// True while a thread of this program waits in opening a named pipe for the other end.
bool ThreadWaitsOnPipe() {
  // Each entry under /proc/self/task is one thread of this process. Its wchan file names the
  // kernel function the thread sleeps in, and a thread blocked opening a FIFO whose other end is
  // not yet open shows wait_for_partner.
  for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile wchan(QStringLiteral("/proc/self/task/%1/wchan").arg(task));
    // A thread that is running reads as something else, so this can only be true while the thread
    // is actually blocked. Any task whose file fails to open is passed over.
    if (wchan.open(QIODevice::ReadOnly) && wchan.readAll().startsWith("wait_for_partner")) return true;
  }
  // This is also the result when the task folder cannot be listed, because the loop then has no
  // entries.
  return false;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test function and before every data row. Each case therefore
  // starts as a first start, with no stored settings.
  void init() {
    RemoveSettings();
  }

  void FirstStartShowsDefaults() {
    // Stamps are taken before and after opening because the stamp may tick over while the window
    // opens, and the default export folder carries whichever stamp was current.
    const QString before = QString::fromStdString(DateTimeStamp());
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    const QString after = QString::fromStdString(DateTimeStamp());

    QVERIFY(QFileInfo(SettingsFolder()).isDir());
    // The settings folder must not be readable by group or others, nor writable by others.
    const QFileDevice::Permissions folder_permissions = QFile::permissions(form.SettingsFolder());
    QVERIFY(!(folder_permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
    // The window reports its folder with a trailing slash; the helper's path has none.
    QCOMPARE(form.SettingsFolder(), SettingsFolder() + "/");
    QCOMPARE(form.windowTitle(), QStringLiteral("Brixel"));
    QCOMPARE(Control<QLabel>(form, "lblTitle")->text(), QStringLiteral("Brixel 3.0"));
    QCOMPARE(Control<QComboBox>(form, "cmbProfiel")->count(), 1);
    QCOMPARE(Control<QComboBox>(form, "cmbProfiel")->currentText(), QStringLiteral("Standaard foto's"));
    QCOMPARE(Control<QLineEdit>(form, "editNormalBreedte")->text(), QStringLiteral("650"));
    QCOMPARE(Control<QLineEdit>(form, "editNormalHoogte")->text(), QStringLiteral("0"));
    QCOMPARE(Control<QSpinBox>(form, "editJPGKwaliteit")->value(), 90);
    QCOMPARE(Control<QLineEdit>(form, "editColor")->text(), QStringLiteral("clWhite"));

    const QString prefix = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Brixel Fotos/fotos_";
    const QString export_map = Control<QLineEdit>(form, "editExportMap")->text();
    // Either stamp is accepted. For example, if the clock passes a boundary during OpenForm,
    // `before` and `after` differ and the folder matches only one of them.
    QVERIFY2(export_map == prefix + before || export_map == prefix + after, qPrintable(export_map));

    QVERIFY(!form.IsStep2TabShown());
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet1"));
    QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
    // With an empty selection, the delivery and review buttons start disabled, while Next stays
    // usable.
    for (QWidget* w : {static_cast<QWidget*>(Control<QPushButton>(form, "btnMailen")), static_cast<QWidget*>(Control<QPushButton>(form, "btnMapOpenen")),
                       static_cast<QWidget*>(Control<QPushButton>(form, "btnExtra")), static_cast<QWidget*>(Control<QPushButton>(form, "btnUploaden")),
                       static_cast<QWidget*>(Control<QToolButton>(form, "SpeedButton8")), static_cast<QWidget*>(Control<QToolButton>(form, "SpeedButton9"))}) {
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    }
    QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled());
    QCOMPARE(Control<QPushButton>(form, "btnNext")->text(), QStringLiteral("Ga verder "));
    QVERIFY(Control<QFrame>(form, "panelRename")->isHidden());
    QVERIFY(Control<QFrame>(form, "Panel10")->isHidden());
    QVERIFY(Control<QProgressBar>(form, "ProgressBar1")->isHidden());
    // The progress bar is hidden but already has its range set.
    QCOMPARE(Control<QProgressBar>(form, "ProgressBar1")->maximum(), 500);
    QVERIFY(Control<QRadioButton>(form, "RadioTargetMap")->isChecked());
    QVERIFY(Control<QTimer>(form, "Timer1")->isActive());
    QCOMPARE(form.Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 0"));
    // Neither a message nor a question may appear on a first start.
    QVERIFY(opened->dialogs.Calls().isEmpty());
    // Nothing is written before the window closes.
    QVERIFY(!QFile::exists(SettingsFile()));
  }

  void ControlsCarryTheirNames() {
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    const char* names[] = {"panelHeader", "lblTitle", "lblDescription", "Image1", "Notebook1", "Panel9", "Image324",
                           "PageControl1", "TabSheet1", "TabSheet2", "lblPage1Title", "btnDetails", "btnView",
                           "VirtualExplorerTree1", "VirtualEel1", "btnAdd", "btnAddAll", "btnDelete", "btnDeleteAll",
                           "SpeedButton3", "SpeedButton4", "ListView1", "Panel10", "Image321", "StatusBar1",
                           "editExportMap", "cmbProfiel", "editNormalBreedte", "editColor", "SpeedButton1",
                           "RadioTargetMap", "RadioTargetUpload", "chkAddLogo", "GaugeTransparancy", "panelRename",
                           "lblFilenameExample", "Image323", "ListView3", "Image322", "SpeedButton8", "SpeedButton9",
                           "btnMapOpenen", "btnExtra", "btnMailen", "btnUploaden", "btnNext", "ProgressBar1"};
    for (const char* name : names) {
      // findChild searches all descendants by object name, so nesting inside panels or tabs does
      // not matter.
      auto* w = form.findChild<QWidget*>(QLatin1String(name));
      QVERIFY2(w != nullptr, name);
      // What a screen reader says: a label's own text, another control's accessible name.
      const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
      // The trimmed name must be non-empty, so a name of spaces fails just like a missing one.
      QVERIFY2(accessible != nullptr && !accessible->text(QAccessible::Name).trimmed().isEmpty(), name);
      // Labels, with Image1 excepted, must leave accessibleName unset, so that the accessibility
      // interface takes their visible text as the name.
      if (qobject_cast<QLabel*>(w) != nullptr && w->objectName() != QLatin1String("Image1")) {
        QVERIFY2(w->accessibleName().isEmpty(), name);  // labels are named by their text
      }
    }
    QCOMPARE(form.findChild<QAbstractButton*>("SpeedButton8")->accessibleName(), QStringLiteral("Afbeelding roteren"));
    QStringList menu2;
    // Separators are recorded as "-", so the comparison also checks where the menu is divided, not
    // just the item texts.
    for (QAction* a : Control<QMenu>(form, "PopupMenu2")->actions()) menu2.push_back(a->isSeparator() ? "-" : a->text());
    QCOMPARE(menu2, (QStringList{"Map link kopieeren", "Bestandsnaam wijzigen", "-", "Alle regels aanvinken",
                                 "Alle regels uitvinken", "-", "Email gegevens instellen", "FTP gegevens instellen", "-",
                                 "Afbeelding roteren", "Afbeelding bewerken", "-", "Foto's exporteren...", "Map openen"}));
    QStringList menu1;
    for (QAction* a : Control<QMenu>(form, "PopupMenu1")->actions()) menu1.push_back(a->isSeparator() ? "-" : a->text());
    QCOMPARE(menu1, (QStringList{"Selectie verwijderen", "Alles verwijderen", "-", "Afbeelding roteren",
                                 "Afbeelding bewerken", "-", "Map openen"}));
    // The F9 and F2 shortcuts sit on the menu actions themselves.
    QCOMPARE(Control<QAction>(form, "Afbeeldingbewerken2")->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(Control<QAction>(form, "Bestandsnaamwijzigen2")->shortcut(), QKeySequence(Qt::Key_F2));
  }

  void CustomModeSwitch_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("on");
    // The switch needs exactly one leading "/" or "-". Key and value match regardless of case, and
    // the value must match in full. For example, "meridoxx" and "--custom" both leave the mode
    // off.
    QTest::newRow("slash") << "/custom=meridox" << true;
    QTest::newRow("dash upper") << "-CUSTOM=Meridox" << true;
    QTest::newRow("slash mixed") << "/Custom=MERIDOX" << true;
    QTest::newRow("no lead") << "custom=meridox" << false;
    QTest::newRow("appended") << "/custom=meridoxx" << false;
    QTest::newRow("double dash") << "--custom=meridox" << false;
  }
  void CustomModeSwitch() {
    QFETCH(QString, argument);
    QFETCH(bool, on);
    // An unrelated switch comes first, so the custom switch is found wherever it stands.
    auto opened = OpenForm({"brixel", "--other", argument});
    // Whatever case is given, the mode is held in upper case and also changes the title.
    QCOMPARE(opened->form->CustomerMode(), on ? QStringLiteral("MERIDOX") : QString());
    QCOMPARE(opened->form->windowTitle(), on ? QStringLiteral("Brixel | Meridox Custommode") : QStringLiteral("Brixel"));
  }

  // Files and folders on the command line (a file manager's "Openen met") land in the
  // selection list as step 1 adds them: in order, duplicates and non-photos left out, the
  // folder question asked once, missing paths and switches skipped.
  void CommandLineFilesAreAddedAtStart() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    QDir(root).mkpath("mapA/sub");
    QDir(root).mkpath("mapB");
    WritePhoto(root + "/a.jpg");
    WritePhoto(root + "/b.jpg");
    // PNG counts as a photo like the others.
    WritePhoto(root + "/logo.png");  // PNG is a photo like the others
    // Not a photo, so it is named in one message.
    WriteText(root + "/notities.txt");  // no photo: named in one message
    WritePhoto(root + "/mapA/x.jpg");
    // Left out, because "without sub-folders" is answered.
    WritePhoto(root + "/mapA/sub/diep.jpg");  // left out: "without sub-folders" is answered
    WritePhoto(root + "/mapB/z.jpg");

    OpenedForm opened;
    // Both answers are queued before the window exists, so they are ready whenever start-up asks.
    // The second parameter of the folder answer says not to include sub-folders.
    opened.dialogs.AnswerAddFolder(AddFolderAnswer::Ok, false);
    opened.dialogs.AnswerMessage(MessageResult::Ok);  // notities.txt is not taken
    // The arguments are traced in order. a.jpg is added. The file URL resolves to b.jpg. mapA/
    // asks the one folder question and adds x.jpg, but not sub/diep.jpg. logo.png is added.
    // notities.txt goes into the warning. mapB/../mapB adds z.jpg. The switches and the missing
    // file are skipped, and the second a.jpg is a duplicate. That gives five rows.
    opened.form = std::make_unique<TFormMain>(
        opened.dialogs,
        QStringList{"brixel", root + "/a.jpg", QUrl::fromLocalFile(root + "/b.jpg").toString(), root + "/mapA/",
                    root + "/logo.png", root + "/notities.txt", root + "/mapB/../mapB", "-custom=meridox",
                    root + "/ontbreekt.jpg", "--verbose", root + "/a.jpg"});
    opened.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(opened.form.get()));
    QTreeWidget* list = Control<QTreeWidget>(*opened.form, "ListView1");
    // QTRY waits because the list fills after the window is shown rather than within the
    // constructor.
    QTRY_COMPARE(list->topLevelItemCount(), 5);
    // Columns are read only once the list reports it is no longer busy, so that the rows are
    // complete.
    QTRY_VERIFY(!opened.form->Selection().IsListBusy());
    QCOMPARE(ColumnTexts(list, kColumnName), QStringList({"a.jpg", "b.jpg", "x.jpg", "logo.png", "z.jpg"}));
    // The folder column shows mapB/../mapB cleaned to mapB/, with a trailing slash like the
    // others.
    QCOMPARE(ColumnTexts(list, kColumnFolder),
             QStringList({root + "/", root + "/", root + "/mapA/", root + "/", root + "/mapB/"}));
    int questions = 0;
    QStringList messages;
    for (const DialogCall& call : opened.dialogs.Calls()) {
      questions += call.kind == QStringLiteral("add-folder") ? 1 : 0;
      if (call.kind == QStringLiteral("message")) messages.push_back(call.title + QLatin1Char('|') + call.text);
    }
    // Two folders came in, yet only one question was asked: the answer given to the first is
    // reused for the second.
    QCOMPARE(questions, 1);
    QCOMPARE(messages.size(), 1);
    // The message's title and text are joined with "|", so a single string check covers both. The
    // "\n\r" order is the one the program writes.
    QVERIFY2(messages.first().startsWith(QStringLiteral("Waarschuwing|1 van de ")) &&
                 messages.first().endsWith(QStringLiteral("geen foto is die dit programma kan lezen:\n\rnotities.txt")),
             qPrintable(messages.first()));
    // Both queued answers must have been consumed, so neither a question nor the warning was
    // skipped.
    QVERIFY2(opened.dialogs.Unspent().isEmpty(), qPrintable(opened.dialogs.Unspent()));
    QCOMPARE(opened.form->CustomerMode(), QStringLiteral("MERIDOX"));
  }

  // Cancel on the folder question stops the rest of the command line.
  void CancelOnTheFolderQuestionStopsTheCommandLine() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    QDir(root).mkpath("map");
    WritePhoto(root + "/map/x.jpg");
    WritePhoto(root + "/na.jpg");

    OpenedForm opened;
    // Cancel is the only answer queued, so any further dialog would find no scripted reply.
    opened.dialogs.AnswerAddFolder(AddFolderAnswer::Cancel);
    opened.form = std::make_unique<TFormMain>(opened.dialogs, QStringList{"brixel", root + "/map", root + "/na.jpg"});
    opened.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(opened.form.get()));
    // Exactly one call means nothing else was asked or reported after Cancel, not even for na.jpg.
    QTRY_COMPARE(opened.dialogs.Calls().size(), 1);
    QTRY_VERIFY(!opened.form->Selection().IsListBusy());
    // na.jpg, which comes after the folder, is not added either: Cancel stops the whole command
    // line, not only that folder.
    QCOMPARE(Control<QTreeWidget>(*opened.form, "ListView1")->topLevelItemCount(), 0);
  }

  // The window opens at its full size and can be made smaller, down to 650 x 480 and no
  // further, whichever way it is made too small.
  void WindowKeepsItsMinimumSize_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("given");
    // Each side is clamped on its own. For example, 600 x 700 keeps its height and gains width up
    // to 650, giving 650 x 700.
    QTest::newRow("far too small") << QSize(300, 200) << QSize(650, 480);
    QTest::newRow("too narrow") << QSize(600, 700) << QSize(650, 700);
    QTest::newRow("too low") << QSize(800, 400) << QSize(800, 480);
    QTest::newRow("the minimum itself") << QSize(650, 480) << QSize(650, 480);
  }
  void WindowKeepsItsMinimumSize() {
    QFETCH(QSize, asked);
    QFETCH(QSize, given);
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    // The full size where the screen has room for it (a large desktop font leaves less).
    const QSize framed = form.frameGeometry().size() - form.size() + QSize(952, 659);
    if (form.screen()->availableGeometry().width() >= framed.width()) QCOMPARE(form.size(), QSize(952, 659));
    // The limit reaches the window system, which holds it while the user drags the frame.
    QVERIFY(form.windowHandle() != nullptr);
    // The limit is read from the QWindow, not just the widget, because the window system enforces
    // it while the frame is dragged.
    QCOMPARE(form.windowHandle()->minimumSize(), QSize(650, 480));
    form.resize(asked);
    // Resizing passes through the window system, so the final size is waited for rather than read
    // at once.
    QTRY_COMPARE(form.size(), given);
    // The minimum must survive the resize unchanged.
    QCOMPARE(form.windowHandle()->minimumSize(), QSize(650, 480));
  }

  // At the desktop's font (the test runs at the normal one and at 144 dpi) the window opens
  // inside the screen, centred, and each step shows its captions, button texts and column
  // headers whole; step 2 needs no scroll bar at the size the window opens at.
  void WindowFitsTheScreenWithEveryTextWhole() {
    RemoveSettings();
    QTemporaryDir dir;
    WritePhoto(dir.path() + "/photo.jpg");
    // A photo is passed on the command line so the selection list has a row, and its column texts
    // are measured.
    auto opened = OpenForm({QStringLiteral("brixel"), dir.path() + "/photo.jpg"});
    TFormMain& form = *opened->form;
    QVERIFY2(InsideAvailableScreen(form), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                         .arg(form.frameGeometry().width())
                                                         .arg(form.frameGeometry().height())
                                                         .arg(form.frameGeometry().x())
                                                         .arg(form.frameGeometry().y())));
    const QRect available = form.screen()->availableGeometry();
    // Only the horizontal centre is checked, within one pixel to allow for rounding when the
    // margins are odd.
    QVERIFY(qAbs(form.frameGeometry().center().x() - available.center().x()) <= 1);
    QTRY_COMPARE(Control<QTreeWidget>(form, "ListView1")->topLevelItemCount(), 1);

    auto* tabs = Control<QTabWidget>(form, "PageControl1");
    QStringList cut = CutTexts(form);
    QVERIFY2(cut.isEmpty(), qPrintable("step 1: " + cut.join('\n')));
    // The selection list's path column takes the room the other columns leave.
    auto* list = Control<QTreeWidget>(form, "ListView1");
    // The last column's left edge plus its width must equal the viewport width, so that it ends
    // exactly at the right edge.
    QCOMPARE(list->header()->sectionViewportPosition(kColumnFolder) + list->header()->sectionSize(kColumnFolder),
             list->viewport()->width());

    // The step 2 tab is made visible directly, without going through Next, so no photos have to be
    // processed to reach it.
    tabs->setTabVisible(1, true);
    tabs->setCurrentWidget(Control<QWidget>(form, "TabSheet2"));
    QApplication::processEvents();
    cut = CutTexts(form);
    QVERIFY2(cut.isEmpty(), qPrintable("step 2: " + cut.join('\n')));
    // The scroll area must show no scroll bar at the size the window opens at.
    QVERIFY(!ShowsScrollBar(*Control<QScrollArea>(form, "TabSheet2Scroll")));

    // Page 1 of the notebook is step 3.
    Control<QStackedWidget>(form, "Notebook1")->setCurrentIndex(1);
    QApplication::processEvents();
    cut = CutTexts(form);
    QVERIFY2(cut.isEmpty(), qPrintable("step 3: " + cut.join('\n')));
  }

  void SetBusyAndLockSwitchTheirButtons() {
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    // The review lock is released first, so the effect of SetBusy on these buttons can be
    // observed.
    form.Busy().LockReviewButtons(false);
    QVERIFY(Control<QPushButton>(form, "btnMapOpenen")->isEnabled());
    QVERIFY(Control<QPushButton>(form, "btnExtra")->isEnabled());
    form.Busy().SetBusy(true);
    for (QWidget* w : {static_cast<QWidget*>(Control<QPushButton>(form, "btnNext")), static_cast<QWidget*>(Control<QPushButton>(form, "btnMapOpenen")),
                       static_cast<QWidget*>(Control<QPushButton>(form, "btnMailen")), static_cast<QWidget*>(Control<QPushButton>(form, "btnExtra")),
                       static_cast<QWidget*>(Control<QPushButton>(form, "btnUploaden"))}) {
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    }
    // Leaving the busy state enables Next and btnMapOpenen again, because the review lock is still
    // off.
    form.Busy().SetBusy(false);
    QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled());
    QVERIFY(Control<QPushButton>(form, "btnMapOpenen")->isEnabled());
    // The review lock disables only the review buttons; Next keeps the state SetBusy(false) gave
    // it.
    form.Busy().LockReviewButtons(true);
    QVERIFY(!Control<QToolButton>(form, "SpeedButton9")->isEnabled());
    QVERIFY(!Control<QPushButton>(form, "btnMapOpenen")->isEnabled());
    QVERIFY(!Control<QPushButton>(form, "btnExtra")->isEnabled());
    QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled());
  }

  void NextWithEmptyListAsksForAPhoto() {
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    // The single Ok is queued for the reminder that the click brings up.
    opened->dialogs.AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(form, "btnNext")->click();
    // Exactly one dialog appears, and the window stays on step 1 without showing the step 2 tab.
    QCOMPARE(opened->dialogs.Calls().size(), 1);
    QCOMPARE(opened->dialogs.LastCall().title, QStringLiteral("Akkoord"));
    QCOMPARE(opened->dialogs.LastCall().text, QStringLiteral("Om verder te gaan moet u minimaal 1 foto toevoegen!"));
    QCOMPARE(opened->dialogs.LastCall().buttons, QStringLiteral("Ok"));
    QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet1"));
    QVERIFY(!form.IsStep2TabShown());
    QVERIFY(opened->dialogs.Unexpected().isEmpty());
  }

  // A first start (no "Importmap") shows the pictures folder, or the home folder when there
  // is none, selected and opened up in the tree, with the explorer list on it.
  void FirstStartOpensThePicturesFolder_data() {
    QTest::addColumn<bool>("pictures");
    QTest::newRow("pictures folder") << true;
    QTest::newRow("no pictures folder") << false;
  }
  void FirstStartOpensThePicturesFolder() {
    QFETCH(bool, pictures);
    RemoveSettings();
    const QString pictures_folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QVERIFY(!pictures_folder.isEmpty());
    // The pictures folder lies inside the test's home, so removing it below affects nothing
    // outside the test.
    QVERIFY(pictures_folder.startsWith(QDir::homePath()));  // the test's private home
    // The folder is removed first so that the "no pictures folder" row really has none, even after
    // an earlier row.
    QDir(pictures_folder).removeRecursively();
    // The pictures folder is made with a sub-folder inside.
    if (pictures) QVERIFY(QDir().mkpath(pictures_folder + "/Vakantie"));
    // A Documenten folder is made in both rows, so the home folder is not empty.
    QDir(QDir::homePath()).mkpath("Documenten");
    // cleanPath removes any trailing slash or doubled separator, so the comparison matches the
    // folder as the tree reports it.
    const QString expected = QDir::cleanPath(pictures ? pictures_folder : QDir::homePath());

    auto opened = OpenForm();
    auto* tree = Control<ShellFolderTree>(*opened->form, "VirtualExplorerTree1");
    QCOMPARE(tree->SelectedFolder(), expected);
    QVERIFY(tree->isExpanded(tree->currentIndex()));
    QVERIFY(tree->selectionModel()->isSelected(tree->currentIndex()));
    // QTRY is used because the explorer list follows the tree's selection rather than being set at
    // the same moment.
    QTRY_COMPARE(Control<ShellItemList>(*opened->form, "VirtualEel1")->Folder(), expected);
    // The window is closed before cleaning up, so its save on close cannot leave settings behind
    // for the next row.
    opened.reset();
    QDir(pictures_folder).removeRecursively();
    RemoveSettings();
  }

  void SettingsSavedAtCloseAndLoadedAtNextShow() {
    QTemporaryDir photos;
    QDir(photos.path()).mkpath("import");
    const QString import_folder = photos.path() + "/import";
    {
      auto opened = OpenForm();
      TFormMain& form = *opened->form;
      form.Settings().Addlogo = true;
      form.Settings().Logo = "/pad/naar/logo.png";
      form.Settings().Transparancy = 120;
      form.Settings().Fontsize = 30;
      form.Settings().FontText = "Hallo wereld";
      form.Settings().Host = "ftp.example.nl";
      form.Settings().EmailBody = "regel 1\nregel 2";
      // The selected tree folder is what the next start shows, as checked at the end of this test.
      Control<ShellFolderTree>(form, "VirtualExplorerTree1")->SelectFolder(import_folder);
      // Settings are written on close; the first-start test shows that nothing is written before.
      QVERIFY(form.close());
      QVERIFY(opened->dialogs.Calls().isEmpty());
    }
    QVERIFY(QFile::exists(SettingsFile()));
    // The stored FTP host is scrambled, never in the clear.
    QFile raw(SettingsFile());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // The raw file is searched for the host name in bytes. The form's reading back of the host,
    // checked below, shows the scrambling can be undone.
    QVERIFY(!raw.readAll().contains("ftp.example.nl"));

    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    QCOMPARE(form.Settings().Host, std::string("ftp.example.nl"));
    QCOMPARE(form.Settings().EmailBody, std::string("regel 1\nregel 2"));
    QVERIFY(Control<QCheckBox>(form, "chkAddLogo")->isChecked());
    // With the logo flag on, the watermark panel is shown on load.
    QVERIFY(!Control<QFrame>(form, "panelWatermerk")->isHidden());
    QCOMPARE(Control<QLineEdit>(form, "editLogo")->text(), QStringLiteral("/pad/naar/logo.png"));
    QCOMPARE(Control<QSlider>(form, "GaugeTransparancy")->value(), 120);
    // The counter label mirrors the slider's value.
    QCOMPARE(Control<QLabel>(form, "lblCounter")->text(), QStringLiteral("120"));
    QCOMPARE(Control<QSpinBox>(form, "editFontsize")->value(), 30);
    QCOMPARE(Control<QLineEdit>(form, "editFontText")->text(), QStringLiteral("Hallo wereld"));
    // Only the logo flag was set, so the text option stays at its default of off.
    QVERIFY(!Control<QCheckBox>(form, "chkAddText")->isChecked());
    QCOMPARE(Control<ShellFolderTree>(form, "VirtualExplorerTree1")->SelectedFolder(), import_folder);
    QCOMPARE(Control<ShellItemList>(form, "VirtualEel1")->Folder(), import_folder);
  }

  void FailedSaveIsReportedAndTheWindowStillCloses() {
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    // A folder where the settings file should be makes every write fail.
    QVERIFY(QDir().mkpath(SettingsFile()));
    // close still returns true and hides the window, even though the save failed.
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    // The failure comes as a single report; the expected title is "Brixel" and the expected text
    // names brixel.crp.
    QCOMPARE(opened->dialogs.Calls().size(), 1);
    QCOMPARE(opened->dialogs.LastCall().kind, QStringLiteral("report"));
    QCOMPARE(opened->dialogs.LastCall().title, QStringLiteral("Brixel"));
    QVERIFY2(opened->dialogs.LastCall().text.startsWith("Unable to write to "), qPrintable(opened->dialogs.LastCall().text));
    QVERIFY(opened->dialogs.LastCall().text.contains("brixel.crp"));
  }

  void ProfileListSkipsTheSettingsSection() {
    QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).absolutePath()));
    // The settings file is written before the window opens, so the window loads it.
    IniFile ini(SettingsFile().toStdString());
    ini.WriteString("Settings", "Photodelay", "0");
    ini.WriteString("Klein", "Foto_breedte", "320");
    // Klein's quality is not a number, so the spin box keeps its default of 90.
    ini.WriteString("Klein", "Foto_kwaliteit", "geen getal");
    ini.WriteString("Groot", "Foto_breedte", "1024");
    // Groot's colour is not checked, since Groot is not the profile shown.
    ini.WriteString("Groot", "Foto_achtergrondkleur", "$00030201");
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    // The Settings section is not offered as a profile. Klein and Groot keep the order in which
    // they were written.
    QCOMPARE(Control<QComboBox>(form, "cmbProfiel")->count(), 2);
    QCOMPARE(Control<QComboBox>(form, "cmbProfiel")->itemText(0), QStringLiteral("Klein"));
    QCOMPARE(Control<QComboBox>(form, "cmbProfiel")->itemText(1), QStringLiteral("Groot"));
    // The first profile, Klein, is loaded. Its width of 320 is applied; its height is missing and
    // shows as 0.
    QCOMPARE(Control<QLineEdit>(form, "editNormalBreedte")->text(), QStringLiteral("320"));
    QCOMPARE(Control<QLineEdit>(form, "editNormalHoogte")->text(), QStringLiteral("0"));
    QCOMPARE(Control<QSpinBox>(form, "editJPGKwaliteit")->value(), 90);
    // Photodelay is still read from the Settings section, although that section is not a profile.
    QCOMPARE(form.Settings().Photodelay, 0);
  }

  // Closing does not wait for work still running in the background: a thumbnail being made
  // (blocked on a named pipe that stands where its cached copy would be) and a long job of
  // the task pool. Both are let go only after the window has gone, and the settings have
  // been saved all the same. A watchdog lets them go after a minute, so a close that waits
  // fails the test instead of hanging it.
  void ClosingDoesNotWaitForBackgroundWork() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("foto.jpg"));
    WritePhoto(photo);
    // This is the path the thumbnail cache would use for this photo; a FIFO is put there in its
    // place.
    const QString cached = ThumbnailCache().ThumbnailPath(photo);
    QVERIFY(QDir().mkpath(QFileInfo(cached).absolutePath()));
    // Any existing file is removed first, because mkfifo fails when the path already exists.
    QFile::remove(cached);
    // Opening a FIFO to read blocks until some writer opens it, so the thumbnail worker stops
    // here.
    QCOMPARE(mkfifo(QFile::encodeName(cached).constData(), 0600), 0);

    // The promise is one signal shared by the pool job and the watchdog. The shared_future lets
    // both wait on it.
    std::promise<void> let_go;
    const std::shared_future<void> let_go_seen = let_go.get_future().share();
    // release runs at most once, whether the watchdog or the test calls it first. A second
    // set_value would throw.
    std::once_flag once;
    const auto release = [&] {
      std::call_once(once, [&] {
        let_go.set_value();
        // A writer that opens and closes the pipe gives its reader an empty file.
        const int fd = open(QFile::encodeName(cached).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
      });
    };
    std::atomic<bool> watchdog_fired{false};
    std::thread watchdog([&] {
      // If the test has not let go within a minute, the close must have waited. The watchdog then
      // releases the workers and records that it did.
      if (let_go_seen.wait_for(std::chrono::minutes(1)) == std::future_status::timeout) {
        watchdog_fired = true;
        release();
      }
    });
    std::atomic<bool> job_started{false};
    // The job copies the shared future and only references job_started, so it may outlive the
    // window safely until release.
    QFuture<void> job = QtConcurrent::run(&LongTaskPool(), [let_go_seen, &job_started] {
      job_started = true;
      let_go_seen.wait();
    });

    auto opened = OpenForm();
    // Browsing to the folder makes the list ask for the photo's thumbnail, which reaches the FIFO.
    BrowseTo(*opened->form, folder.path());
    // QTRY waits until the worker is actually blocked on the pipe, so the close below happens
    // while the work is stuck.
    QTRY_VERIFY(ThreadWaitsOnPipe());  // the thumbnail worker is stuck on the pipe
    QTRY_VERIFY(job_started);
    // close must return with both the job and the worker still blocked.
    QVERIFY(opened->form->close());
    // Destroying the window is also part of the check. If destruction waited on either worker,
    // only the watchdog could end the wait.
    opened.reset();  // the window is gone

    release();
    // If the watchdog fired, release came from it after a minute rather than from here, meaning
    // the window waited.
    QVERIFY2(!watchdog_fired, "the window waited for the background work");
    watchdog.join();
    job.waitForFinished();
    // Both workers are waited for before the cache and settings file are read.
    ThumbnailLoader::WaitForAllWorkersToEnd();
    // The released worker read an empty file and wrote its thumbnail, so a regular file now stands
    // where the FIFO was.
    QVERIFY(QFileInfo(cached).isFile());  // the worker went on and put its thumbnail in the cache
    IniFile ini(SettingsFile().toStdString());
    // Importmap holds the browsed folder, so the save ran despite the blocked work.
    QCOMPARE(QString::fromStdString(ini.ReadString("Settings", "Importmap", "")), QDir(folder.path()).absolutePath());
  }

  void WheelBecomesArrowKeys_data() {
    QTest::addColumn<bool>("in_file_dialog");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected_row");  // of the program's own list afterwards
    // The list starts at row 2. A positive delta becomes Up, giving row 1. Zero or negative
    // becomes Down, giving row 3. In the file dialog the program's list stays at row 2.
    QTest::newRow("away from the user: up") << false << 120 << 1;
    QTest::newRow("towards the user: down") << false << -120 << 3;
    QTest::newRow("zero counts as down") << false << 0 << 3;
    QTest::newRow("a file dialog's list keeps its wheel") << true << -120 << 2;
  }
  void WheelBecomesArrowKeys() {
    QFETCH(bool, in_file_dialog);
    QFETCH(int, delta);
    QFETCH(int, expected_row);
    // The key mapping is checked on its own first, using the same rule as the rows.
    QCOMPARE(WheelFollowsPointer::KeyForDelta(delta), delta > 0 ? int(Qt::Key_Up) : int(Qt::Key_Down));
    // The filter is owned by the unique_ptr, so deleting it at the end of the test removes it from
    // the application.
    std::unique_ptr<WheelFollowsPointer> filter(WheelFollowsPointer::Install());

    // Counts the wheel events that get past the application filter to a list.
    struct WheelCounter : QObject {
      int wheels = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Wheel) ++wheels;
        // Returning false lets the event go on, so counting does not change what the list does.
        return false;
      }
    } counter;

    // A photo list, whose row the wheel moves.
    QTreeWidget list;
    ConfigurePhotoList(&list, false);
    // Five rows are made, numbered 0 to 4, so moving one row either way from row 2 stays inside
    // the list.
    for (int i = 0; i < 5; ++i) list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.activateWindow();
    list.setFocus();
    list.setCurrentItem(list.topLevelItem(2));
    // Focus arrives through the window system, so it is waited for before the wheel is sent.
    QTRY_VERIFY(list.hasFocus());

    // Qt's own file dialog (not the platform's), its file name field focused as usual.
    std::optional<QFileDialog> dialog;
    QWidget* target = list.viewport();
    if (in_file_dialog) {
      dialog.emplace(nullptr, QStringLiteral("Kies"), QDir::tempPath());
      // Qt's own dialog is used so its item view exists as a widget that can be found and given
      // the event.
      dialog->setOption(QFileDialog::DontUseNativeDialog, true);
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(&*dialog));
      dialog->activateWindow();
      auto* file_list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
      QVERIFY(file_list != nullptr);
      target = file_list->viewport();
      // The focus must lie inside the dialog, as it does when the dialog is used normally.
      QTRY_VERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
    }
    // Filters installed on an object run after the application's filters, so the counter sees the
    // wheel only if the application filter let it through.
    target->installEventFilter(&counter);
    const QPointF pos(10, 10);
    // Only the vertical angle delta is set; the pixel delta is null, as it is from a notched mouse
    // wheel.
    QWheelEvent wheel(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers the event at once, so both counts can be read straight after.
    QApplication::sendEvent(target, &wheel);
    // In the program's own list the wheel is used up by the translation; the file
    // dialog's list gets the wheel itself.
    QCOMPARE(counter.wheels, in_file_dialog ? 1 : 0);
    // In the file dialog row the wheel reached the dialog, so the program's list keeps row 2.
    QCOMPARE(list.indexOfTopLevelItem(list.currentItem()), expected_row);
  }
};

BRIXEL_UI_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
