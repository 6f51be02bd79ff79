// The step-1 page on its own, without the main window: the photos it collects (from the
// explorer list, from folders, from paths handed over at start), the rows and status it
// reports, its delayed preview, and what it asks of the window around it (hiding step 2,
// the scan progress, the photo commands, opening a folder, closing after a scan).
#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "common/ui/BusyState.h"
#include "common/ui/CommandPause.h"
#include "common/ui/PhotoPreview.h"
#include "selection/ui/SelectionPage.h"
#include "selection/ui/ShellItemList.h"
#include "settings/AppSettings.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// The page in a window of its own, with services and signal recorders that note what the
// page asked and reported.
struct PageUnderTest {
  ScriptedDialogs dialogs;
  AppSettings settings;
  QWidget window;
  BusyState busy;
  int scanned_photos = 0;   // ScannedPhotoAdded since the last AddStarted
  bool adding = false;      // between AddStarted and AddEnded
  int step2_hidden = 0;
  QStringList opened_folders;
  QList<bool> busy_changes;
  bool list_locked = false;
  QStringList turned;  // the photos given to the quarter turn, in order
  QStringList edited;  // the photos given to the editor
  QList<PhotoPreview*> previews_used;
  std::unique_ptr<SelectionPage> page;

  PageUnderTest() {
    window.setWindowTitle(QStringLiteral("Stap 1"));
    QObject::connect(&busy, &BusyState::BusySet, [this](bool on) { busy_changes.push_back(on); });
    page = std::make_unique<SelectionPage>(
        SelectionPageServices{
            .dialogs = dialogs,
            .settings = settings,
            .hide_step2 = [this] { ++step2_hidden; },
            .open_folder = [this](const QString& folder) { opened_folders.push_back(folder); },
            .busy = busy,
            .result_list_locked = [this] { return list_locked; },
            .turn_photo =
                [this](const QString& path, PhotoPreview* preview) {
                  turned.push_back(path);
                  previews_used.push_back(preview);
                },
            .edit_photo =
                [this](const QString& path, PhotoPreview* preview) {
                  edited.push_back(path);
                  previews_used.push_back(preview);
                },
        },
        &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page.get(), 1);
    QObject::connect(page.get(), &SelectionPage::AddStarted, [this] {
      scanned_photos = 0;
      adding = true;
    });
    QObject::connect(page.get(), &SelectionPage::ScannedPhotoAdded, [this] { ++scanned_photos; });
    QObject::connect(page.get(), &SelectionPage::AddEnded, [this] { adding = false; });
    window.resize(900, 700);
    window.show();
  }

  QTreeWidget* List() { return Control<QTreeWidget>(window, "ListView1"); }
  PhotoPreview* Preview() { return Control<PhotoPreview>(window, "Image321"); }
  void SelectRows(std::initializer_list<int> rows) {
    List()->clearSelection();
    for (int row : rows) List()->topLevelItem(row)->setSelected(true);
  }
};

QStringList Names(const QList<SelectedPhoto>& photos) {
  QStringList names;
  for (const SelectedPhoto& photo : photos) names.push_back(photo.name);
  return names;
}

QStringList Folders(const QList<SelectedPhoto>& photos) {
  QStringList folders;
  for (const SelectedPhoto& photo : photos) folders.push_back(photo.folder);
  return folders;
}

// "1,5 kB" or "1.5 kB": the size text of a folder scan or a handed-over path, with the
// system's decimal separator.
QString KbText(const QString& whole, const QString& tenths) {
  return whole + QLocale::system().decimalPoint() + tenths + QStringLiteral(" kB");
}

}  // namespace

class SelectionPageTest : public QObject {
  Q_OBJECT

 private slots:
  // What the explorer's adds put in the list is what the page reports to the wizard and
  // the conversion run: rows in adding order, each with its name, size text, folder and
  // the row icon; the scan moves the window's progress bar and hides it again.
  void ExplorerAddsAreWhatThePageReports() {
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir(root).mkpath("album/sub"));
    WritePhoto(root + "/a.jpg");
    WritePhoto(root + "/b.gif");
    WriteText(root + "/c.txt");
    WriteText(root + "/album/x.jpg", QByteArray(1536, 'x'));  // adding goes by the name
    WritePhoto(root + "/album/sub/y.bmp");

    PageUnderTest t;
    t.page->ShowStartFolder(root);
    QCOMPARE(t.page->SelectedFolder(), root);
    auto* explorer = Control<ShellItemList>(t.window, "VirtualEel1");
    QCOMPARE(explorer->Folder(), root);
    // The explorer lists folders first: the album is added before a.jpg.
    explorer->SelectNames({"a.jpg", "album", "c.txt"});
    t.dialogs.AnswerAddFolder(AddFolderAnswer::Ok, false);
    t.dialogs.AnswerMessage(MessageResult::Ok);  // the text file is not taken, and the page says so
    Control<QPushButton>(t.window, "btnAdd")->click();
    QCOMPARE(t.dialogs.LastCall().title, QStringLiteral("Waarschuwing"));
    QCOMPARE(t.dialogs.LastCall().text,
             QStringLiteral("1 van de 3 bestanden is niet toegevoegd, omdat het geen foto is die dit programma kan lezen:\n\rc.txt"));

    const QList<SelectedPhoto> photos = t.page->Photos();
    QCOMPARE(Names(photos), (QStringList{"x.jpg", "a.jpg"}));
    QCOMPARE(Folders(photos), (QStringList{root + "/album/", root + "/"}));
    QCOMPARE(photos.at(0).size_text, KbText("1", "5"));
    int a_item = -1;
    for (int i = 0; i < explorer->ItemCount(); ++i) {
      if (explorer->ItemName(i) == QLatin1String("a.jpg")) a_item = i;
    }
    QVERIFY(a_item >= 0);
    QCOMPARE(photos.at(1).size_text, explorer->ItemSizeText(a_item));
    for (const SelectedPhoto& photo : photos) QCOMPARE(photo.icon.cacheKey(), t.page->RowIcon().cacheKey());
    QCOMPARE(t.page->PhotoCount(), 2);
    QCOMPARE(t.page->StatusText(), QStringLiteral("Aantal foto's geselecteerd: 2"));
    QVERIFY(!t.page->WithSubFolders());
    QVERIFY(t.page->IsInSelection("A.JPG", root + "/"));
    QVERIFY(!t.page->IsInSelection("a.jpg", root + "/album/"));
    QCOMPARE(t.scanned_photos, 1);  // one step per photo the scan found
    QVERIFY(!t.adding);
    QVERIFY(!t.page->IsListBusy());

    // "Alles toevoegen" asks about the album again (a new add); closing the question skips
    // it. a.jpg is in already, the text file is no photo: only b.gif is new.
    t.dialogs.AnswerAddFolder(AddFolderAnswer::Closed);
    t.dialogs.AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(t.window, "btnAddAll")->click();
    QCOMPARE(Names(t.page->Photos()), (QStringList{"x.jpg", "a.jpg", "b.gif"}));
    QCOMPARE(t.dialogs.LastCall().text,
             QStringLiteral("1 van de 4 bestanden is niet toegevoegd, omdat het geen foto is die dit programma kan lezen:\n\rc.txt"));
    QCOMPARE(t.page->StatusText(), QStringLiteral("Aantal foto's geselecteerd: 3"));
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // Paths handed over at start go the explorer's way: photos only, each once, folders
  // after one question per add.
  void PathsAreAddedLikeTheExplorersAdd_data() {
    QTest::addColumn<QStringList>("paths");    // below the test folder
    QTest::addColumn<QStringList>("answers");  // to the folder question: ok, ok+sub, closed, cancel
    QTest::addColumn<QStringList>("photos");   // the rows, as folder/name below the test folder
    QTest::addColumn<QString>("message");      // the one warning about other files, or empty
    const QString one_of = QStringLiteral("1 van de %1 bestanden is niet toegevoegd, omdat het geen foto is die dit programma kan lezen:\n\r");
    QTest::newRow("photos in order, each once, PNG too, no other files")
        << QStringList{"b.jpg", "A.JPG", "a.jpg", "logo.png", "notes.txt", "b.jpg"} << QStringList{}
        << QStringList{"b.jpg", "A.JPG", "logo.png"} << one_of.arg(6) + "notes.txt";
    QTest::newRow("files of other kinds: one message naming them")
        << QStringList{"notes.txt", "b.jpg", "scan.tif", "film.mov"} << QStringList{} << QStringList{"b.jpg"}
        << QStringLiteral("3 van de 4 bestanden zijn niet toegevoegd, omdat het geen foto's zijn die dit programma kan lezen:\n\r"
                          "notes.txt\n\rscan.tif\n\rfilm.mov");
    QTest::newRow("one file of another kind")
        << QStringList{"scan.tif"} << QStringList{} << QStringList{}
        << QStringLiteral("Dit bestand is niet toegevoegd, omdat het geen foto is die dit programma kan lezen:\n\rscan.tif");
    QTest::newRow("a folder with its sub-folders")
        << QStringList{"mapA"} << QStringList{"ok+sub"} << QStringList{"mapA/x.jpg", "mapA/sub/diep.jpg"} << QString();
    QTest::newRow("a folder without its sub-folders")
        << QStringList{"mapA"} << QStringList{"ok"} << QStringList{"mapA/x.jpg"} << QString();
    QTest::newRow("two folders, one question")
        << QStringList{"mapA", "b.jpg", "mapB"} << QStringList{"ok"} << QStringList{"mapA/x.jpg", "b.jpg", "mapB/z.jpg"}
        << QString();
    QTest::newRow("closed question skips that folder only")
        << QStringList{"mapA", "mapB"} << QStringList{"closed", "ok"} << QStringList{"mapB/z.jpg"} << QString();
    QTest::newRow("cancel stops the rest, rows before stay")
        << QStringList{"b.jpg", "mapA", "a.jpg"} << QStringList{"cancel"} << QStringList{"b.jpg"} << QString();
  }
  void PathsAreAddedLikeTheExplorersAdd() {
    QFETCH(QStringList, paths);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, photos);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir(root).mkpath("mapA/sub"));
    QVERIFY(QDir(root).mkpath("mapB"));
    // 2048 bytes each: every size text reads "2,0 kB" (by the name, not the content, a photo).
    for (const char* file : {"a.jpg", "A.JPG", "b.jpg", "logo.png", "notes.txt", "scan.tif", "film.mov", "mapA/x.jpg",
                             "mapA/sub/diep.jpg", "mapB/z.jpg"}) {
      WriteText(root + "/" + file, QByteArray(2048, 'x'));
    }

    PageUnderTest t;
    for (const QString& answer : answers) {
      if (answer == "cancel") t.dialogs.AnswerAddFolder(AddFolderAnswer::Cancel);
      if (answer == "closed") t.dialogs.AnswerAddFolder(AddFolderAnswer::Closed);
      if (answer.startsWith("ok")) t.dialogs.AnswerAddFolder(AddFolderAnswer::Ok, answer == "ok+sub");
    }
    if (!message.isEmpty()) t.dialogs.AnswerMessage(MessageResult::Ok);
    QStringList absolute;
    for (const QString& path : paths) absolute.push_back(root + "/" + path);
    t.page->AddPaths(absolute);
    QStringList messages;
    for (const DialogCall& call : t.dialogs.Calls()) {
      if (call.kind != QLatin1String("message")) continue;
      QCOMPARE(call.title, QStringLiteral("Waarschuwing"));
      messages.push_back(call.text);
    }
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});

    QStringList added;
    for (const SelectedPhoto& photo : t.page->Photos()) {
      added.push_back(photo.folder.mid(root.size() + 1) + photo.name);
      QCOMPARE(photo.size_text, KbText("2", "0"));
    }
    QCOMPARE(added, photos);
    QCOMPARE(t.page->StatusText(), QStringLiteral("Aantal foto's geselecteerd: %1").arg(photos.size()));
    QVERIFY(!t.page->IsListBusy());
    QVERIFY(!t.adding);
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // A removal that empties the list asks the window, once, to hide step 2, and hides the
  // preview; one that leaves rows asks nothing.
  void RemovalsThatEmptyTheListHideStepTwo_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("left");
    QTest::newRow("Selectie verwijderen, two rows") << "btnDelete" << QList<int>{1, 2} << 2;
    QTest::newRow("Selectie verwijderen, nothing selected") << "btnDelete" << QList<int>{} << 4;
    QTest::newRow("Delete key, every row") << "Delete" << QList<int>{0, 1, 2, 3} << 0;
    QTest::newRow("Alles verwijderen, one row selected") << "btnDeleteAll" << QList<int>{2} << 0;
    QTest::newRow("Alles verwijderen from the menu") << "Allesverwijderen1" << QList<int>{0} << 0;
  }
  void RemovalsThatEmptyTheListHideStepTwo() {
    QFETCH(QString, command);
    QFETCH(QList<int>, selected);
    QFETCH(int, left);
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
      paths.push_back(dir.filePath(QStringLiteral("r%1.jpg").arg(i)));
      WritePhoto(paths.back(), QSize(16, 16));
    }
    PageUnderTest t;
    t.page->AddPaths(paths);
    t.List()->clearSelection();
    for (int row : selected) t.List()->topLevelItem(row)->setSelected(true);
    const bool preview_was_shown = !Control<QFrame>(t.window, "Panel10")->isHidden();

    if (command == "Delete") {
      QTest::keyClick(t.List(), Qt::Key_Delete);
    } else if (command.startsWith("btn")) {
      Control<QPushButton>(t.window, qPrintable(command))->click();
    } else {
      Control<QAction>(t.window, qPrintable(command))->trigger();
    }

    QCOMPARE(t.page->PhotoCount(), left);
    QCOMPARE(t.page->StatusText(), QStringLiteral("Aantal foto's geselecteerd: %1").arg(left));
    QCOMPARE(t.step2_hidden, left == 0 ? 1 : 0);
    QCOMPARE(Control<QFrame>(t.window, "Panel10")->isHidden(), left == 0 || !preview_was_shown);
    QVERIFY(!t.page->IsListBusy());
  }

  // The preview waits the "Photodelay" the settings hold at that moment, loads the current
  // row's photo on a worker thread, and loads nothing while an add runs. After a run the
  // window shows any photo in it.
  void PreviewFollowsTheCurrentRow() {
    QTemporaryDir dir;
    const QString red = dir.filePath("rood.jpg");
    const QString blue = dir.filePath("blauw.jpg");
    const QString result = dir.filePath("resultaat.jpg");
    WritePhoto(red, QSize(300, 100), Qt::red);
    WritePhoto(blue, QSize(100, 300), Qt::blue);
    WritePhoto(result, QSize(50, 50), Qt::green);
    PageUnderTest t;
    t.page->AddPaths({red, blue});
    QVERIFY(Control<QFrame>(t.window, "Panel10")->isHidden());
    QSignalSpy loaded(t.Preview(), &PhotoPreview::Loaded);
    auto* timer = Control<QTimer>(t.window, "Timer1");

    t.settings.Photodelay = 30;
    t.SelectRows({0});
    QVERIFY(!Control<QFrame>(t.window, "Panel10")->isHidden());
    QCOMPARE(timer->interval(), 30);
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), red);
    QCOMPARE(t.Preview()->PicturePath(), red);
    const QColor shown = t.Preview()->Picture().pixelColor(10, 10);
    QVERIFY2(shown.red() > 240 && shown.blue() < 16, qPrintable(shown.name()));
    QTRY_VERIFY(!timer->isActive());

    // A delay of 0 or less (a hand-edited file) waits the default instead of never.
    t.settings.Photodelay = 0;
    t.SelectRows({1});
    QCOMPARE(timer->interval(), 100);
    QTRY_COMPARE(loaded.size(), 2);
    QCOMPARE(t.Preview()->PicturePath(), blue);

    // While an add runs, the timer's tick loads nothing and the timer keeps going.
    t.SelectRows({0});
    t.page->SetListBusy(true);
    t.page->Timer1Timer();
    QVERIFY(!t.Preview()->IsLoading());
    QVERIFY(timer->isActive());
    QCOMPARE(t.Preview()->PicturePath(), blue);
    t.page->SetListBusy(false);
    QTRY_COMPARE(loaded.size(), 3);
    QCOMPARE(t.Preview()->PicturePath(), red);

    t.page->PreviewPhoto(result);
    QTRY_COMPARE(loaded.size(), 4);
    QCOMPARE(t.Preview()->PicturePath(), result);
  }

  // Turning, editing and opening a folder are the window's: the page hands it the selected
  // photos in list order with its own preview, unless the upload holds the photos. The
  // window's strip picture offers the same menu and opens the editor on a double-click.
  void PhotoCommandsAskTheWindow() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("b"));
    const QStringList paths{dir.filePath("1.jpg"), dir.filePath("b/2.jpg"), dir.filePath("3.jpg")};
    for (const QString& path : paths) WritePhoto(path, QSize(16, 16));
    PageUnderTest t;
    PhotoPreview strip(PhotoPreview::ScaleMode::Fit, &t.window);
    t.page->ServeStripPicture(&strip);
    t.page->AddPaths(paths);
    t.SelectRows({2, 1});

    Control<QAction>(t.window, "Afbeeldingroteren1")->trigger();
    QCOMPARE(t.turned, (QStringList{paths.at(1), paths.at(2)}));
    QCOMPARE(t.busy_changes, (QList<bool>{true, false}));
    Control<QAction>(t.window, "Afbeeldingbewerken2")->trigger();
    QCOMPARE(t.edited, QStringList{paths.at(1)});  // the current row: the first selected one
    for (PhotoPreview* preview : t.previews_used) QCOMPARE(preview, t.Preview());
    Control<QAction>(t.window, "Mapopenen2")->trigger();
    QCOMPARE(t.opened_folders, QStringList{dir.filePath("b/")});

    QStringList strip_entries;
    for (QAction* action : strip.actions()) strip_entries.push_back(action->text());
    QCOMPARE(strip_entries, (QStringList{"Selectie verwijderen", "Alles verwijderen", "Afbeelding roteren",
                                         "Afbeelding bewerken", "Map openen"}));
    QTest::mouseDClick(&strip, Qt::LeftButton);
    QCOMPARE(t.edited, (QStringList{paths.at(1), paths.at(1)}));

    // While the upload walks the result list the photos stay as they are.
    t.list_locked = true;
    Control<QAction>(t.window, "Afbeeldingroteren1")->trigger();
    Control<QAction>(t.window, "Afbeeldingbewerken2")->trigger();
    QCOMPARE(t.turned.size(), 2);
    QCOMPARE(t.edited.size(), 2);
    t.list_locked = false;

    // Paused by the window (a result of step 3 uses them), the commands are off, then back.
    auto* rotate_button = Control<QToolButton>(t.window, "SpeedButton3");
    auto* edit_button = Control<QToolButton>(t.window, "SpeedButton4");
    {
      const std::unique_ptr<CommandPause> pause = t.page->PausePhotoCommands();
      QVERIFY(!rotate_button->isEnabled());
      QVERIFY(!edit_button->isEnabled());
      rotate_button->click();
      QCOMPARE(t.turned.size(), 2);
    }
    QVERIFY(rotate_button->isEnabled());
    QVERIFY(edit_button->isEnabled());
    rotate_button->click();
    QCOMPARE(t.turned.size(), 4);
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // The window asked to close while a folder is scanned: the scan ends, the rest of the
  // add is dropped, and the page closes the window once the add is over.
  void CloseDuringAScanClosesOnceTheScanEnds() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("map"));
    for (int i = 0; i < 3; ++i) WritePhoto(dir.filePath(QStringLiteral("map/%1.jpg").arg(i)), QSize(8, 8));
    WritePhoto(dir.filePath("na.jpg"), QSize(8, 8));
    PageUnderTest t;
    t.dialogs.AnswerAddFolder(AddFolderAnswer::Ok, true);
    bool busy_during_scan = false;
    bool progress_shown_during_scan = false;
    // Runs in the first event the scan lets through.
    QTimer::singleShot(0, &t.window, [&t, &busy_during_scan, &progress_shown_during_scan] {
      busy_during_scan = t.page->IsListBusy();
      progress_shown_during_scan = t.adding;
      t.page->StopScanForClose();
    });
    t.page->AddPaths({dir.filePath("map"), dir.filePath("na.jpg")});

    QVERIFY(busy_during_scan);
    QVERIFY(progress_shown_during_scan);
    QVERIFY(!Names(t.page->Photos()).contains("na.jpg"));
    QVERIFY(!t.page->IsListBusy());
    QVERIFY(!t.adding);
    QTRY_VERIFY(!t.window.isVisible());
  }
};

BRIXEL_UI_TEST_MAIN(SelectionPageTest)
#include "SelectionPageTest.moc"
