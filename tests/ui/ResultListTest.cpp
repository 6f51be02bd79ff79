// The result list of step 3: the photo finder's rows, the preview that follows the current
// row, the tick commands, the folder actions and the commands that are not there yet.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/ui/PhotoPreview.h"
#include "selection/ui/FindPhotos.h"
#include "support/UiTestMain.h"
#include "WizardTestSupport.h"

using namespace brixel;
using namespace brixel::test;

// Test fixture for the step-3 result list; root_ holds every folder the tests make, and each test
// that calls FormAfterRun then reads results_ for the paths its rows must show.
class ResultListTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void FindPhotosAddsPhotoRows();
  void PreviewFollowsTheCurrentRow();
  void TickAllAndUntickAll();
  void FolderActionsOpenAndCopy();
  void FolderThatCannotBeOpenedIsReported_data();
  void FolderThatCannotBeOpenedIsReported();
  void StepThreeButtonsAfterARun();

 private:
  // A completed run in mode "Dezelfde map" with photos from two folders.
  std::unique_ptr<OpenedForm> FormAfterRun();

  // One temporary tree for the whole fixture; each FormAfterRun run and the finder test make their
  // own subfolders in it, so files from one test never land in another test's folders.
  QTemporaryDir root_;
  // Expected result paths of the latest FormAfterRun, in list order; each call overwrites them, so
  // a test must read them only after its own call.
  QStringList results_;
};

void ResultListTest::initTestCase() {
  // Checked before the first test, since every later path is built on root_.path().
  QVERIFY(root_.isValid());
  QDir().mkpath(root_.path() + QStringLiteral("/a"));
  QDir().mkpath(root_.path() + QStringLiteral("/b"));
}

std::unique_ptr<OpenedForm> ResultListTest::FormAfterRun() {
  // Static counter, so each call gets a fresh folder: the first call uses root/run1, the second
  // root/run2, and results of an earlier test cannot already exist there.
  static int run = 0;
  const QString folder = root_.path() + QStringLiteral("/run%1").arg(++run);
  QDir().mkpath(folder + QStringLiteral("/a"));
  QDir().mkpath(folder + QStringLiteral("/b"));
  // One photo in a and two in b, so the result list spans two folders and the last result lies in
  // b.
  const QStringList sources{folder + QStringLiteral("/a/een.bmp"), folder + QStringLiteral("/b/twee.bmp"),
                            folder + QStringLiteral("/b/drie.bmp")};
  WritePhoto(sources.at(0), QSize(60, 40), Qt::red);
  WritePhoto(sources.at(1), QSize(60, 40), Qt::green);
  WritePhoto(sources.at(2), QSize(60, 40), Qt::blue);
  // In submap mode with the name "klein", each result is expected in a "klein" folder next to its
  // source, with a .jpg extension, in the same order as sources.
  results_ = QStringList{folder + QStringLiteral("/a/klein/een.jpg"), folder + QStringLiteral("/b/klein/twee.jpg"),
                         folder + QStringLiteral("/b/klein/drie.jpg")};

  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  SelectPhotos(form, sources);
  GoToStep2(form);
  Control<QRadioButton>(form, "RadioTargetSubmap")->click();
  Control<QLineEdit>(form, "editExportMap")->setText(QStringLiteral("klein"));
  Control<QLineEdit>(form, "editNormalBreedte")->setText(QStringLiteral("30"));
  Control<QLineEdit>(form, "editNormalHoogte")->setText(QStringLiteral("0"));
  // The Yes answer is queued before the Next click because the scripted dialogs must already hold
  // it when the run asks its question.
  opened->dialogs.AnswerMessage(MessageResult::Yes);
  Control<QPushButton>(form, "btnNext")->click();
  // A run that does not end only warns here; the calling test then fails on its own comparisons.
  if (!WaitForRunEnd(form)) qWarning("the run did not end");
  // Cleared so that a test's checks on Calls() and LastCall() see only the dialogs that test
  // causes.
  opened->dialogs.Clear();
  return opened;
}

void ResultListTest::FindPhotosAddsPhotoRows() {
  const QString folder = root_.path() + QStringLiteral("/vind");
  QDir().mkpath(folder + QStringLiteral("/sub"));
  // A folder whose name ends in .jpg must not become a row.
  QDir().mkpath(folder + QStringLiteral("/map.jpg"));  // a folder, not a photo
  WriteText(folder + QStringLiteral("/a.jpg"), QByteArray(1536, 'x'));
  // Per the expected list below, only .jpg, .jpeg, .gif, .bmp and .png, in any letter case, are
  // found; .tif, .jpg2 and the photo in the subfolder are not.
  for (const char* name : {"b.JPEG", "c.gif", "d.Bmp", "e.png", "e.tif", "f.jpg2", "sub/g.jpg"}) {
    WriteText(folder + QLatin1Char('/') + QLatin1String(name));
  }
  QTreeWidget list;
  ConfigurePhotoList(&list, true);

  FindPhotos(&list, folder, QStringLiteral("*"));
  // Sorted before comparing, so the test does not depend on the order in which FindPhotos adds
  // rows.
  QStringList names = ColumnTexts(&list, kColumnName);
  names.sort();
  QCOMPARE(names, (QStringList{"a.jpg", "b.JPEG", "c.gif", "d.Bmp", "e.png"}));
  const QTreeWidgetItem* a_row = list.findItems(QStringLiteral("a.jpg"), Qt::MatchExactly).first();
  // 1536 bytes / 1024 = 1.5, shown as "1", the system's decimal separator, "5 kB".
  QCOMPARE(a_row->text(kColumnSize), QStringLiteral("1") + QLatin1Char(SystemDecimalSeparator()) + QStringLiteral("5 kB"));
  // The folder column keeps a trailing slash after the folder path.
  QCOMPARE(a_row->text(kColumnFolder), folder + QLatin1Char('/'));
  QCOMPARE(a_row->text(kColumnFileName), QStringLiteral("a.jpg"));
  QVERIFY(!a_row->icon(kColumnName).isNull());
  QCOMPARE(a_row->checkState(kColumnName), Qt::Unchecked);

  // An exact name: one row per call, no duplicate test; a name that is no photo adds none.
  list.clear();
  // With and without the trailing slash the path comes out the same, and both calls add a row, so
  // the list ends with the same path twice.
  FindPhotos(&list, folder + QLatin1Char('/'), QStringLiteral("a.jpg"));
  FindPhotos(&list, folder, QStringLiteral("a.jpg"));
  FindPhotos(&list, folder, QStringLiteral("e.tif"));
  FindPhotos(&list, folder, QStringLiteral("f.jpg2"));
  // A folder that does not exist adds no rows and raises nothing.
  FindPhotos(&list, folder + QStringLiteral("/bestaat-niet"), QStringLiteral("*"));
  QCOMPARE(RowPaths(&list), (QStringList{folder + "/a.jpg", folder + "/a.jpg"}));
}

void ResultListTest::PreviewFollowsTheCurrentRow() {
  auto opened = FormAfterRun();
  TFormMain& form = *opened->form;
  QCOMPARE(RowPaths(Control<QTreeWidget>(form, "ListView3")), results_);
  // The run ends with the first row current and shown.
  QTRY_COMPARE(Control<PhotoPreview>(form, "Image322")->PicturePath(), results_.at(0));

  // A click on another row (in another folder).
  Control<QTreeWidget>(form, "ListView3")->clearSelection();
  // Only the selection changes here, not the current item; that is enough to move the preview.
  Control<QTreeWidget>(form, "ListView3")->topLevelItem(1)->setSelected(true);
  QTRY_COMPARE(Control<PhotoPreview>(form, "Image322")->PicturePath(), results_.at(1));

  // The arrow keys: each release shows the new current row.
  Control<QTreeWidget>(form, "ListView3")->setCurrentItem(Control<QTreeWidget>(form, "ListView3")->topLevelItem(1));
  Control<QTreeWidget>(form, "ListView3")->setFocus();
  QTest::keyClick(Control<QTreeWidget>(form, "ListView3"), Qt::Key_Down);
  // Down from row 1 makes row 2 current before the preview is checked.
  QCOMPARE(CurrentPhotoRowIndex(Control<QTreeWidget>(form, "ListView3")), 2);
  QTRY_COMPARE(Control<PhotoPreview>(form, "Image322")->PicturePath(), results_.at(2));
  QTest::keyClick(Control<QTreeWidget>(form, "ListView3"), Qt::Key_Up);
  QTRY_COMPARE(Control<PhotoPreview>(form, "Image322")->PicturePath(), results_.at(1));

  // Unticking another row reloads the current row's photo.
  QTRY_VERIFY(!Control<PhotoPreview>(form, "Image322")->IsLoading());
  QSignalSpy loaded(Control<PhotoPreview>(form, "Image322"), &PhotoPreview::Loaded);
  Control<QTreeWidget>(form, "ListView3")->topLevelItem(0)->setCheckState(kColumnName, Qt::Unchecked);
  // count() > 0 covers a Loaded emitted during setCheckState itself; otherwise wait up to 10
  // seconds.
  QVERIFY(loaded.count() > 0 || loaded.wait(10000));
  // The first argument of the last Loaded signal is the path that was loaded.
  QCOMPARE(loaded.last().first().toString(), results_.at(1));

  // A row whose file is gone keeps the previous picture, without a message.
  QVERIFY(QFile::remove(results_.at(2)));
  Control<QTreeWidget>(form, "ListView3")->clearSelection();
  Control<QTreeWidget>(form, "ListView3")->topLevelItem(2)->setSelected(true);
  // Only a key release, with no press, is sent: the preview reacts to the release.
  QTest::keyRelease(Control<QTreeWidget>(form, "ListView3"), Qt::Key_Down);
  QVERIFY(!Control<PhotoPreview>(form, "Image322")->IsLoading());
  QCOMPARE(Control<PhotoPreview>(form, "Image322")->PicturePath(), results_.at(1));
  QVERIFY(opened->dialogs.Calls().isEmpty());
}

void ResultListTest::TickAllAndUntickAll() {
  auto opened = FormAfterRun();
  TFormMain& form = *opened->form;
  // Reads the check state of every row, top to bottom, so each comparison covers the whole list.
  const auto states = [&form] {
    QList<Qt::CheckState> list;
    for (int i = 0; i < Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(); ++i) list.push_back(Control<QTreeWidget>(form, "ListView3")->topLevelItem(i)->checkState(kColumnName));
    return list;
  };
  QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Checked, Qt::Checked}));
  Control<QTreeWidget>(form, "ListView3")->clearSelection();
  // A single row is selected before the commands, to check below that ticking leaves selection and
  // current row alone.
  Control<QTreeWidget>(form, "ListView3")->topLevelItem(2)->setSelected(true);

  Control<QAction>(form, "Selectiesverwijderen1")->trigger();
  QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));
  // One row is ticked by hand, so "tick all" must also handle a mix of ticked and unticked rows.
  Control<QTreeWidget>(form, "ListView3")->topLevelItem(1)->setCheckState(kColumnName, Qt::Checked);
  Control<QAction>(form, "Allesselecteren1")->trigger();
  QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Checked, Qt::Checked}));
  // Selection and current row stay.
  QCOMPARE(CurrentPhotoRowIndex(Control<QTreeWidget>(form, "ListView3")), 2);
  QCOMPARE(Control<QTreeWidget>(form, "ListView3")->selectedItems().size(), 1);

  // On an empty list both commands do nothing and show no dialog.
  Control<QTreeWidget>(form, "ListView3")->clear();
  Control<QAction>(form, "Selectiesverwijderen1")->trigger();
  Control<QAction>(form, "Allesselecteren1")->trigger();
  QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 0);
  QVERIFY(opened->dialogs.Calls().isEmpty());
}

void ResultListTest::FolderActionsOpenAndCopy() {
  auto opened = FormAfterRun();
  TFormMain& form = *opened->form;
  QStringList opened_folders;
  // The opener is replaced to record each folder and report success, so no folder window opens and
  // no error message follows.
  form.SetFolderOpener([&opened_folders](const QString& folder) {
    opened_folders.push_back(folder);
    return true;
  });

  // "Map openen " opens the folder of the last converted photo; the menu entry "Map
  // openen" opens the text of the target-folder field.
  Control<QLineEdit>(form, "editExportMap")->setText(QStringLiteral("klein"));
  Control<QPushButton>(form, "btnMapOpenen")->click();
  Control<QAction>(form, "Mapopenen1")->trigger();
  // The button gives the absolute folder of the last result with a trailing slash; the menu entry
  // passes the field's raw text "klein".
  QCOMPARE(opened_folders, (QStringList{QFileInfo(results_.at(2)).absolutePath() + QLatin1Char('/'), "klein"}));

  const QString copied =
      QStringLiteral("Link is gekopieerd! U kunt de link bijv. plakken bij de bestandsnaam bij het selecteren van "
                     "foto's op Facebook of Hyves.");
  opened->dialogs.AnswerMessage(MessageResult::Ok);
  Control<QAction>(form, "Maplinkkopieeren1")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("klein"));
  QCOMPARE(opened->dialogs.LastCall().title, QStringLiteral("Informatie"));
  QCOMPARE(opened->dialogs.LastCall().buttons, QStringLiteral("Ok"));
  QCOMPARE(opened->dialogs.LastCall().text, copied);

  // An empty field still copies (an empty text) and still tells so.
  QGuiApplication::clipboard()->setText(QStringLiteral("oud"));
  Control<QLineEdit>(form, "editExportMap")->clear();
  opened->dialogs.AnswerMessage(MessageResult::Ok);
  Control<QAction>(form, "Maplinkkopieeren1")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), QString());
  QCOMPARE(opened->dialogs.LastCall().text, copied);
  QVERIFY(opened->dialogs.Unexpected().isEmpty());
}

void ResultListTest::FolderThatCannotBeOpenedIsReported_data() {
  // The desktop flag picks between the form's own opener, driven by a fake xdg-open, and a
  // replaced opener that reports failure.
  QTest::addColumn<bool>("desktop");  // true: the desktop's own opener, with an xdg-open that fails
  QTest::addColumn<int>("exit_code");  // xdg-open's
  QTest::addColumn<QString>("reason");
  const QString no_program = QStringLiteral("er is geen bestandsbeheerder gevonden.");
  // Without the desktop opener the exit code goes unused and only the replaced opener's false
  // matters.
  QTest::newRow("the opener finds no program") << false << 0 << no_program;
  QTest::newRow("xdg-open without a file manager") << true << 3 << no_program;
  QTest::newRow("xdg-open finds no folder") << true << 2 << QStringLiteral("de map bestaat niet.");
}

// "Map openen" on a desktop without a file manager says so, instead of doing nothing.
void ResultListTest::FolderThatCannotBeOpenedIsReported() {
  QFETCH(bool, desktop);
  QFETCH(int, exit_code);
  QFETCH(QString, reason);
  auto opened = FormAfterRun();
  TFormMain& form = *opened->form;
  QTemporaryDir bin;
  const QByteArray old_path = qgetenv("PATH");
  if (desktop) {
    // As xdg-open does when no program opens folders: it starts, then fails.
    const QString script = bin.path() + QStringLiteral("/xdg-open");
    // The script writes to stderr and exits with the row's code, which picks the reason in the
    // message.
    WriteText(script, QStringLiteral("#!/bin/sh\necho 'xdg-open: failed' >&2\nexit %1\n").arg(exit_code).toUtf8());
    // Owner execute permission is needed, or the script could not be run.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The script's folder is put first in PATH so this xdg-open is found before any other.
    qputenv("PATH", bin.path().toUtf8() + ":" + old_path);
  } else {
    form.SetFolderOpener([](const QString&) { return false; });
  }
  opened->dialogs.AnswerMessage(MessageResult::Ok);
  Control<QPushButton>(form, "btnMapOpenen")->click();
  // PATH is restored right after the click, so later tests see the normal one.
  qputenv("PATH", old_path);
  // Waits up to 30 seconds for exactly one message, which may arrive after the click returns.
  QTRY_COMPARE_WITH_TIMEOUT(opened->dialogs.Calls().size(), 1, 30000);
  // The message names the same folder the button opens: the last result's folder with a trailing
  // slash.
  const QString folder = QFileInfo(results_.at(2)).absolutePath() + QLatin1Char('/');
  QCOMPARE(opened->dialogs.LastCall().title, QStringLiteral("Foutmelding"));
  QCOMPARE(opened->dialogs.LastCall().text,
           QStringLiteral("De map %1 kan niet worden geopend: ").arg(folder) + reason);
  QVERIFY(opened->dialogs.Unexpected().isEmpty());
}

void ResultListTest::StepThreeButtonsAfterARun() {
  auto opened = FormAfterRun();
  TFormMain& form = *opened->form;
  // On failure, the name of the disabled entry is printed.
  for (QAction* entry : {Control<QAction>(form, "Maplinkkopieeren1"), Control<QAction>(form, "Allesselecteren1"), Control<QAction>(form, "Selectiesverwijderen1"), Control<QAction>(form, "Mapopenen1")}) {
    QVERIFY2(entry->isEnabled(), qPrintable(entry->objectName()));
  }
  QVERIFY(Control<QPushButton>(form, "btnMapOpenen")->isEnabled());
  QVERIFY(Control<QPushButton>(form, "btnExtra")->isEnabled());
  // The picture buttons run the menu entries and are usable exactly when those are.
  QCOMPARE(Control<QToolButton>(form, "SpeedButton8")->isEnabled(), Control<QAction>(form, "Roteren90graden")->isEnabled());
  QCOMPARE(Control<QToolButton>(form, "SpeedButton9")->isEnabled(), Control<QAction>(form, "Afbeeldingbewerken1")->isEnabled());
  // The buttons of commands that exist follow the busy state.
  form.MarkCommandAvailable(Control<QPushButton>(form, "btnMailen"));
  form.Busy().SetBusy(true);
  QVERIFY(!Control<QPushButton>(form, "btnMapOpenen")->isEnabled());
  QVERIFY(!Control<QPushButton>(form, "btnMailen")->isEnabled());
  form.Busy().SetBusy(false);
  QVERIFY(Control<QPushButton>(form, "btnMapOpenen")->isEnabled());
  QVERIFY(Control<QPushButton>(form, "btnMailen")->isEnabled());

  // "Opties >" pops up the result list's menu.
  Control<QPushButton>(form, "btnExtra")->click();
  // QTRY because the popup may become visible only after the click returns.
  QTRY_VERIFY(Control<QMenu>(form, "PopupMenu2")->isVisible());
  // Closed so that no open popup stays behind.
  Control<QMenu>(form, "PopupMenu2")->close();
}

// The test's main function comes from this macro.
BRIXEL_UI_TEST_MAIN(ResultListTest)
#include "ResultListTest.moc"
