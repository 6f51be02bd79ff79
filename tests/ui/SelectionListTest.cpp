// Step 1: adding photos from the explorer list (duplicates, folders and the add-folder
// question), removing rows with the re-selection rule, the preview and drops.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QTreeView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "common/ui/PhotoPreview.h"
#include "review/ui/TFormImage.h"
#include "common/ui/PhotoRow.h"
#include "selection/ui/SelectionPage.h"
#include "selection/ui/ShellItemList.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

class SelectionListTest : public QObject {
  Q_OBJECT

 private:
  // init opens this fixture before each test slot and cleanup closes it after, so every test
  // starts from an empty list.
  FormInFolder ui_;

  TFormMain& Form() { return ui_.Form(); }
  ScriptedDialogs& Dialogs() { return ui_.Dialogs(); }
  QString Root() const { return ui_.Folder(); }
  // Returns a path ending in "/". This matches the folder column, which holds a folder followed by
  // a slash, as the checks against Root() + "/" show.
  QString Folder(const QString& relative) const { return Root() + "/" + relative + "/"; }
  // mkpath also creates missing parent folders, so "album/sub" makes both album and sub.
  void MakeFolder(const QString& relative) { QVERIFY(QDir(Root()).mkpath(relative)); }

  // Five rows r0.jpg .. r4.jpg, as if added from the explorer list.
  void FiveRows() {
    // Real files are written first, so commands that read the rows find existing photos. The rows
    // themselves are added directly, without the explorer list.
    for (int i = 0; i < 5; ++i) {
      const QString name = QStringLiteral("r%1.jpg").arg(i);
      WritePhoto(Root() + "/" + name);
      AddPhotoRow(Control<QTreeWidget>(Form(), "ListView1"), name, "1,0 kB", Root(), Form().Selection().RowIcon());
    }
  }
  void SelectRows(std::initializer_list<int> rows) {
    Control<QTreeWidget>(Form(), "ListView1")->clearSelection();
    for (int r : rows) Control<QTreeWidget>(Form(), "ListView1")->topLevelItem(r)->setSelected(true);
  }
  // Returns the name-column texts of the selected rows. The tests use it to check a single
  // expected name.
  QStringList SelectedCaptions() {
    QStringList names;
    for (QTreeWidgetItem* item : Control<QTreeWidget>(Form(), "ListView1")->selectedItems()) names.push_back(item->text(kColumnName));
    return names;
  }

 private slots:
  void init() { ui_.Open(); }
  void cleanup() {
    ui_.Close();
  }

  void SameEntryIsAddedOnce() {
    MakeFolder("a");
    MakeFolder("b");
    // Foto.JPG and foto.jpg differ only in case within one folder. Only one row results, named
    // Foto.JPG, while foto.jpg in folder b gives a second row.
    WritePhoto(Folder("a") + "Foto.JPG");
    WritePhoto(Folder("a") + "foto.jpg");
    WritePhoto(Folder("b") + "foto.jpg");
    BrowseTo(Form(), Root() + "/a", {"Foto.JPG", "foto.jpg"});
    Control<QPushButton>(Form(), "btnAdd")->click();
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 1);
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItem(0)->text(kColumnName), QStringLiteral("Foto.JPG"));
    // Adding it again changes nothing.
    Control<QPushButton>(Form(), "btnAdd")->click();
    // A second add of the same browsed entries finds them already listed and adds nothing.
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 1);

    BrowseTo(Form(), Root() + "/b", {"foto.jpg"});
    Control<QPushButton>(Form(), "btnAdd")->click();
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 2);
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnFolder), (QStringList{Folder("a"), Folder("b")}));
    QCOMPARE(Form().Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 2"));
    QVERIFY(!Form().Selection().IsListBusy());
    // After the add the list is no longer busy and the progress bar is hidden again.
    QVERIFY(Control<QProgressBar>(Form(), "ProgressBar1")->isHidden());
  }

  void AddAllTakesThePhotosInListOrder() {
    WritePhoto(Root() + "/zee.jpg", QSize(1200, 900));
    WritePhoto(Root() + "/Appel.gif");
    WritePhoto(Root() + "/boom.bmp");
    WriteText(Root() + "/lees mij.txt");
    WriteText(Root() + "/a.jpg.bak");
    WritePhoto(Root() + "/b.jpgx");
    BrowseTo(Form(), Root());
    // The answer is queued before the click because the warning is shown during the click. Six
    // files are browsed, and the two text files are refused in one message.
    Dialogs().AnswerMessage(MessageResult::Ok);  // the two other files, named in one message
    Control<QPushButton>(Form(), "btnAddAll")->click();
    // Rows come out in alphabetical order regardless of case: Appel.gif before b.jpgx before
    // boom.bmp before zee.jpg. b.jpgx is taken while the two text files are not.
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName), (QStringList{"Appel.gif", "b.jpgx", "boom.bmp", "zee.jpg"}));
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Waarschuwing"));
    QVERIFY2(Dialogs().LastCall().text.startsWith(
                 QStringLiteral("2 van de 6 bestanden zijn niet toegevoegd, omdat het geen foto's zijn die dit programma kan lezen:")),
             qPrintable(Dialogs().LastCall().text));
    // Each refused name is preceded by "\n\r", newline first and carriage return second.
    QVERIFY(Dialogs().LastCall().text.contains(QStringLiteral("\n\rlees mij.txt")));
    QVERIFY(Dialogs().LastCall().text.contains(QStringLiteral("\n\ra.jpg.bak")));
    // For every row, the file-name column holds the same text as the name column.
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnFileName), ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName));
    const QTreeWidgetItem* row = Control<QTreeWidget>(Form(), "ListView1")->topLevelItem(3);
    QCOMPARE(row->text(kColumnFolder), Root() + "/");
    // The size text is the explorer list's own size column.
    int zee = -1;
    // zee.jpg's position in the explorer list is looked up by name rather than assumed.
    for (int i = 0; i < Control<ShellItemList>(Form(), "VirtualEel1")->ItemCount(); ++i) {
      if (Control<ShellItemList>(Form(), "VirtualEel1")->ItemName(i) == QLatin1String("zee.jpg")) zee = i;
    }
    QVERIFY(zee >= 0);
    QCOMPARE(row->text(kColumnSize), Control<ShellItemList>(Form(), "VirtualEel1")->ItemSizeText(zee));
    QVERIFY(row->text(kColumnSize).endsWith(" kB"));
    // The alignment is masked with Qt::AlignRight because textAlignment may also carry vertical
    // flags.
    QCOMPARE(row->textAlignment(kColumnSize) & Qt::AlignRight, int(Qt::AlignRight));
    QCOMPARE(Form().Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 4"));
  }

  // A right click in the explorer list opens its menu; its two entries run the same adds
  // as the buttons below the list.
  void ExplorerMenuAddsPhotos_data() {
    // With the explorer selection b.gif, c.txt and d.bmp, Toevoegen adds just the selected photos.
    // Alles toevoegen adds every photo in the folder. c.txt is refused in both cases.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Toevoegen") << "Toevoegen" << QStringList{"b.gif", "d.bmp"};
    QTest::newRow("Alles toevoegen") << "Alles toevoegen" << QStringList{"a.jpg", "b.gif", "d.bmp"};
  }
  void ExplorerMenuAddsPhotos() {
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    WritePhoto(Root() + "/a.jpg");
    WritePhoto(Root() + "/b.gif");
    WriteText(Root() + "/c.txt");
    WritePhoto(Root() + "/d.bmp");
    BrowseTo(Form(), Root(), {"b.gif", "c.txt", "d.bmp"});

    QStringList texts;
    QAction* chosen = nullptr;
    // Separators are recorded as "-", so any separator in the menu would break the comparison with
    // the two entry texts.
    for (QAction* action : Control<QMenu>(Form(), "PopupMenu3")->actions()) {
      texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
      if (action->text() == entry) chosen = action;
    }
    QCOMPARE(texts, (QStringList{"Toevoegen", "Alles toevoegen"}));
    QVERIFY(chosen != nullptr);

    // The right click goes to the thumbnail view's viewport as a mouse-caused context-menu event,
    // with local and global positions for the same point.
    QWidget* viewport = Control<ShellItemList>(Form(), "VirtualEel1")->ThumbnailView()->viewport();
    const QPoint pos(5, 5);
    QContextMenuEvent right_click(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &right_click);
    // QTRY waits because the menu may appear only after the event loop has run.
    QTRY_VERIFY(Control<QMenu>(Form(), "PopupMenu3")->isVisible());
    // Queued before the entry is clicked: both entries raise one message for c.txt.
    Dialogs().AnswerMessage(MessageResult::Ok);  // c.txt is not taken
    // Clicks the centre of the chosen entry's rectangle inside the menu, as a user would.
    QTest::mouseClick(Control<QMenu>(Form(), "PopupMenu3"), Qt::LeftButton, Qt::NoModifier,
                      Control<QMenu>(Form(), "PopupMenu3")->actionGeometry(chosen).center());
    QTRY_VERIFY(Control<QMenu>(Form(), "PopupMenu3")->isHidden());
    // The add may run from the event loop after the menu closes, so the dialog count is awaited
    // rather than checked at once.
    QTRY_COMPARE(Dialogs().Calls().size(), 1);
    QVERIFY(Dialogs().LastCall().text.endsWith(QStringLiteral(":\n\rc.txt")));

    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName), expected);
    // Every added row carries the browsed folder with a trailing slash.
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnFolder), QStringList(expected.size(), Root() + "/"));
    QCOMPARE(Form().Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: %1").arg(expected.size()));
    QVERIFY(!Form().Selection().IsListBusy());
    QVERIFY(Control<QProgressBar>(Form(), "ProgressBar1")->isHidden());
  }

  void FolderWithAndWithoutSubFolders_data() {
    QTest::addColumn<bool>("with_sub_folders");
    QTest::addColumn<QStringList>("expected");
    // Ticked takes c.bmp from album/sub as well. In both rows d.jpg in album/.verborgen is never
    // taken.
    QTest::newRow("ticked") << true << QStringList{"a.jpg", "b.gif", "c.bmp"};
    QTest::newRow("unticked") << false << QStringList{"a.jpg", "b.gif"};
  }
  void FolderWithAndWithoutSubFolders() {
    QFETCH(bool, with_sub_folders);
    QFETCH(QStringList, expected);
    MakeFolder("album/sub");
    MakeFolder("album/.verborgen");
    WritePhoto(Folder("album") + "a.jpg");
    WritePhoto(Folder("album") + "b.gif");
    WriteText(Folder("album") + "notities.txt");
    WritePhoto(Folder("album/sub") + "c.bmp");
    WritePhoto(Folder("album/.verborgen") + "d.jpg");
    BrowseTo(Form(), Root(), {"album"});
    // The scripted question answers Ok, with the sub-folder box set to this row's value.
    Dialogs().AnswerAddFolder(AddFolderAnswer::Ok, with_sub_folders);
    Control<QPushButton>(Form(), "btnAdd")->click();
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("add-folder"));
    QStringList names = ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName);
    // A folder's own photos come before its sub-folders' photos.
    if (with_sub_folders) QCOMPARE(names.last(), QStringLiteral("c.bmp"));
    // After the ordering check the names are sorted, so only the set of added photos is compared.
    names.sort();
    QCOMPARE(names, expected);
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItem(0)->text(kColumnFolder), Folder("album"));
    QCOMPARE(Form().Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: %1").arg(expected.size()));
    // The answer given in the question is kept and reported by WithSubFolders.
    QVERIFY(Form().Selection().WithSubFolders() == with_sub_folders);
    QVERIFY(!Form().Selection().IsListBusy());
    QVERIFY(Control<QProgressBar>(Form(), "ProgressBar1")->isHidden());
  }

  void TwoFoldersAreAskedOnce() {
    MakeFolder("een");
    MakeFolder("twee");
    WritePhoto(Folder("een") + "1.jpg");
    WritePhoto(Folder("twee") + "2.jpg");
    BrowseTo(Form(), Root(), {"een", "twee"});
    Dialogs().AnswerAddFolder(AddFolderAnswer::Ok, false);
    Control<QPushButton>(Form(), "btnAdd")->click();
    // Two folders in one add raise a single question, and its answer is used for both.
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName), (QStringList{"1.jpg", "2.jpg"}));
  }

  void CancelStopsTheAddAndKeepsEarlierRows() {
    MakeFolder("een");
    MakeFolder("twee");
    WritePhoto(Folder("een") + "1.jpg");
    WritePhoto(Folder("twee") + "2.jpg");
    WritePhoto(Root() + "/los.jpg");
    WritePhoto(Root() + "/eerder.jpg");
    BrowseTo(Form(), Root(), {"eerder.jpg"});
    Control<QPushButton>(Form(), "btnAdd")->click();
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 1);

    BrowseTo(Form(), Root(), {"een", "twee", "los.jpg"});
    // Cancel ends the whole add: neither folder nor los.jpg, a plain file in the same browse
    // selection, is added. The row added earlier stays.
    Dialogs().AnswerAddFolder(AddFolderAnswer::Cancel);
    Control<QPushButton>(Form(), "btnAdd")->click();
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName), QStringList{"eerder.jpg"});
  }

  void ClosedQuestionSkipsOnlyThatFolder() {
    MakeFolder("een");
    MakeFolder("twee");
    WritePhoto(Folder("een") + "1.jpg");
    WritePhoto(Folder("twee") + "2.jpg");
    BrowseTo(Form(), Root(), {"een", "twee"});
    // The first question is closed and the second answered Ok. Only the closed folder is skipped:
    // two questions are asked and only 2.jpg is added.
    Dialogs().AnswerAddFolder(AddFolderAnswer::Closed);
    Dialogs().AnswerAddFolder(AddFolderAnswer::Ok, true);
    Control<QPushButton>(Form(), "btnAdd")->click();
    QCOMPARE(Dialogs().Calls().size(), 2);
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName), QStringList{"2.jpg"});
  }

  void RemovalSelectsTheFollowingRow_data() {
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("selected");
    // Rule as the rows show it: the row after the last removed one is selected, for example r4.jpg
    // after removing rows 2 and 3. When the removal reaches the end, the row before the first
    // removed one is selected, for example r2.jpg after removing rows 3 and 4.
    QTest::newRow("rows 2 and 3") << QList<int>{2, 3} << QStringList{"r0.jpg", "r1.jpg", "r4.jpg"} << "r4.jpg";
    QTest::newRow("last two") << QList<int>{3, 4} << QStringList{"r0.jpg", "r1.jpg", "r2.jpg"} << "r2.jpg";
    QTest::newRow("first") << QList<int>{0} << QStringList{"r1.jpg", "r2.jpg", "r3.jpg", "r4.jpg"} << "r1.jpg";
  }
  void RemovalSelectsTheFollowingRow() {
    QFETCH(QList<int>, removed);
    QFETCH(QStringList, left);
    QFETCH(QString, selected);
    FiveRows();
    // The step-2 tab is shown first so the test can check that it stays shown while rows remain.
    Form().ShowStep2Tab(true);
    Control<QTreeWidget>(Form(), "ListView1")->clearSelection();
    for (int r : removed) Control<QTreeWidget>(Form(), "ListView1")->topLevelItem(r)->setSelected(true);
    Control<QPushButton>(Form(), "btnDelete")->click();
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName), left);
    QCOMPARE(SelectedCaptions(), QStringList{selected});
    QCOMPARE(Form().Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: %1").arg(left.size()));
    QVERIFY(Form().IsStep2TabShown());
    QVERIFY(!Form().Selection().IsListBusy());
  }

  void RemovingEveryRowHidesStepTwoAndThePreview() {
    FiveRows();
    Form().ShowStep2Tab(true);
    SelectRows({0, 1, 2, 3, 4});
    // Panel10 is visible while rows are selected and must be hidden once the list is empty.
    QVERIFY(!Control<QFrame>(Form(), "Panel10")->isHidden());
    Control<QPushButton>(Form(), "btnDelete")->click();
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 0);
    QVERIFY(!Form().IsStep2TabShown());
    QVERIFY(Control<QFrame>(Form(), "Panel10")->isHidden());
    QCOMPARE(Form().Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 0"));
  }

  void CtrlAThenDeleteEmptiesTheList_data() {
    // Modifiers are stored as an int and turned back into Qt::KeyboardModifiers for the key click.
    // KeypadModifier gives the Delete key of the numeric keypad.
    QTest::addColumn<int>("modifiers");  // of the Delete key
    QTest::newRow("Delete") << int(Qt::NoModifier);
    QTest::newRow("Delete of the numeric keypad") << int(Qt::KeypadModifier);
  }
  void CtrlAThenDeleteEmptiesTheList() {
    QFETCH(int, modifiers);
    FiveRows();
    Form().ShowStep2Tab(true);
    Control<QTreeWidget>(Form(), "ListView1")->setFocus();
    // Ctrl+A on the focused list selects all five rows before Delete is pressed.
    QTest::keyClick(Control<QTreeWidget>(Form(), "ListView1"), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->selectedItems().size(), 5);
    QTest::keyClick(Control<QTreeWidget>(Form(), "ListView1"), Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 0);
    QVERIFY(!Form().IsStep2TabShown());
    QVERIFY(Control<QFrame>(Form(), "Panel10")->isHidden());
  }

  void RemoveAllClearsEverything() {
    FiveRows();
    Form().ShowStep2Tab(true);
    SelectRows({1});
    // Allesverwijderen1 removes every row even though only row 1 is selected.
    Control<QAction>(Form(), "Allesverwijderen1")->trigger();
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 0);
    QVERIFY(!Form().IsStep2TabShown());
    QVERIFY(Control<QFrame>(Form(), "Panel10")->isHidden());
    QCOMPARE(Form().Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 0"));
  }

  void NothingIsRemovedWhileAnAddRuns() {
    FiveRows();
    SelectRows({1, 2});
    Form().Selection().SetListBusy(true);  // an add is scanning a folder
    Control<QPushButton>(Form(), "btnDelete")->click();
    Control<QPushButton>(Form(), "btnDeleteAll")->click();
    // Neither delete nor delete-all removes anything while the list is busy, and neither clears
    // the busy flag. The flag is reset by hand below.
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 5);
    QVERIFY(Form().Selection().IsListBusy());
    Form().Selection().SetListBusy(false);
  }

  // While an add scans a folder the selection is still growing: going on, turning and
  // editing do nothing, whichever way they are given.
  void StepOneWaitsWhileAnAddRuns_data() {
    // Nine commands, each a data row: going on, three ways to rotate, three ways to edit, and the
    // two double-clicks.
    QTest::addColumn<QString>("command");
    for (const char* command : {"Ga verder", "rotate button", "F5", "rotate entry", "edit button", "F9", "edit entry",
                                "double-click row", "double-click preview"}) {
      QTest::newRow(command) << QString::fromLatin1(command);
    }
  }
  void StepOneWaitsWhileAnAddRuns() {
    QFETCH(QString, command);
    WritePhoto(Root() + "/a.png", QSize(40, 30));
    // The photo's bytes are read now to prove later that it was not turned.
    QFile photo(Root() + "/a.png");
    QVERIFY(photo.open(QIODevice::ReadOnly));
    const QByteArray before = photo.readAll();
    photo.close();
    AddPhotoRow(Control<QTreeWidget>(Form(), "ListView1"), "a.png", "1,0 kB", Root(), Form().Selection().RowIcon());
    SelectRows({0});
    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form().windowHandle()));
    Control<QTreeWidget>(Form(), "ListView1")->setFocus();
    // Focus arrives through the event loop after activation, hence QTRY.
    QTRY_VERIFY(Control<QTreeWidget>(Form(), "ListView1")->hasFocus());
    // Should the editor open anyway, close it again so the test can report that.
    bool editor_opened = false;
    // The timer fires every 10 ms from any running event loop, including one the editor itself
    // might run. It can therefore close an editor that opens and record the fact.
    QTimer watch;
    watch.callOnTimeout([&] {
      if (!Form().PhotoEditor()->isVisible()) return;
      editor_opened = true;
      Form().PhotoEditor()->reject();
    });
    watch.start(10);

    Form().Selection().SetListBusy(true);  // an add is scanning a folder
    if (command == "Ga verder") Control<QPushButton>(Form(), "btnNext")->click();
    if (command == "rotate button") Control<QToolButton>(Form(), "SpeedButton3")->click();
    if (command == "F5") QTest::keyClick(Control<QTreeWidget>(Form(), "ListView1"), Qt::Key_F5);
    if (command == "edit button") Control<QToolButton>(Form(), "SpeedButton4")->click();
    if (command == "F9") QTest::keyClick(Control<QTreeWidget>(Form(), "ListView1"), Qt::Key_F9);
    // The signal is emitted directly, so the row's double-click handling runs without depending on
    // where the row is drawn.
    if (command == "double-click row") emit Control<QTreeWidget>(Form(), "ListView1")->itemDoubleClicked(Control<QTreeWidget>(Form(), "ListView1")->topLevelItem(0), 0);
    if (command == "double-click preview") Form().Selection().Image321DblClick();
    if (command.endsWith(" entry")) {
      // The context menu offers the entry switched off while the scan runs.
      QAction* entry = command.startsWith("rotate") ? Control<QAction>(Form(), "Afbeeldingroteren1") : Control<QAction>(Form(), "Afbeeldingbewerken2");
      // The menu is popped up over the list's viewport so the entry's enabled state can be checked
      // while it is shown.
      Control<QMenu>(Form(), "PopupMenu1")->popup(Control<QTreeWidget>(Form(), "ListView1")->viewport()->mapToGlobal(QPoint(5, 5)));
      QTRY_VERIFY(Control<QMenu>(Form(), "PopupMenu1")->isVisible());
      QVERIFY(!entry->isEnabled());
      Control<QMenu>(Form(), "PopupMenu1")->hide();
      QTRY_VERIFY(Control<QMenu>(Form(), "PopupMenu1")->isHidden());
      // With the menu hidden the entry is enabled again although the list is still busy. Only the
      // shown menu offers it disabled.
      QVERIFY(entry->isEnabled());
    }
    // 30 ms lets queued work run and the 10 ms watch timer fire before the busy flag is cleared.
    QTest::qWait(30);
    Form().Selection().SetListBusy(false);

    QVERIFY(!editor_opened);
    QVERIFY(photo.open(QIODevice::ReadOnly));
    QCOMPARE(photo.readAll(), before);  // not turned
    // The page must still be TabSheet1, with the step-2 tab hidden and btnNext still enabled.
    QCOMPARE(Control<QTabWidget>(Form(), "PageControl1")->currentWidget(), Control<QWidget>(Form(), "TabSheet1"));
    QVERIFY(!Form().IsStep2TabShown());
    QVERIFY(Control<QPushButton>(Form(), "btnNext")->isEnabled());

    // Once the scan is over the same command goes through (shown here for "Ga verder").
    if (command == "Ga verder") {
      // With the scan over, the same click moves the page control to TabSheet2.
      Control<QPushButton>(Form(), "btnNext")->click();
      QCOMPARE(Control<QTabWidget>(Form(), "PageControl1")->currentWidget(), Control<QWidget>(Form(), "TabSheet2"));
    }
  }

  void OpenFolderOfTheCurrentRow() {
    QStringList opened_folders;
    // The folder opener is replaced by one that records each folder and reports success.
    Form().SetFolderOpener([&opened_folders](const QString& folder) {
      opened_folders.push_back(folder);
      return true;
    });
    // With no rows there is no current row, so the entry opens nothing.
    Control<QAction>(Form(), "Mapopenen2")->trigger();  // no current row: nothing
    QCOMPARE(opened_folders, QStringList{});
    MakeFolder("a");
    MakeFolder("b");
    WritePhoto(Folder("a") + "1.jpg");
    WritePhoto(Folder("b") + "2.jpg");
    AddPhotoRow(Control<QTreeWidget>(Form(), "ListView1"), "1.jpg", "1,0 kB", Root() + "/a", Form().Selection().RowIcon());
    AddPhotoRow(Control<QTreeWidget>(Form(), "ListView1"), "2.jpg", "1,0 kB", Root() + "/b", Form().Selection().RowIcon());
    SelectRows({1});
    Control<QAction>(Form(), "Mapopenen2")->trigger();
    // Rows were added with folders lacking a trailing slash, such as Root() + "/b". The opened
    // folder is Folder("b"), which ends in "/".
    QCOMPARE(opened_folders, QStringList{Folder("b")});
  }

  void NextOpensStepTwoWithAPhoto() {
    FiveRows();
    // With rows in the list, btnNext shows the step-2 tab and makes TabSheet2 the current page.
    Control<QPushButton>(Form(), "btnNext")->click();
    QVERIFY(Form().IsStep2TabShown());
    QCOMPARE(Control<QTabWidget>(Form(), "PageControl1")->currentWidget(), Control<QWidget>(Form(), "TabSheet2"));
  }

  void PreviewFollowsTheCurrentRow() {
    // A delay of 0 from a hand-edited file must not stop the preview.
    Form().Settings().Photodelay = 0;
    // The preview is checked by colour: breed.jpg is red, weg.jpg is blue.
    WritePhoto(Root() + "/breed.jpg", QSize(300, 100), Qt::red);
    WritePhoto(Root() + "/weg.jpg", QSize(100, 300), Qt::blue);
    AddPhotoRow(Control<QTreeWidget>(Form(), "ListView1"), "breed.jpg", "1,0 kB", Root(), Form().Selection().RowIcon());
    AddPhotoRow(Control<QTreeWidget>(Form(), "ListView1"), "weg.jpg", "1,0 kB", Root(), Form().Selection().RowIcon());
    SelectRows({0});
    QVERIFY(!Control<QFrame>(Form(), "Panel10")->isHidden());
    // A Photodelay of 0 gives Timer1 an interval of 100 ms.
    QCOMPARE(Control<QTimer>(Form(), "Timer1")->interval(), 100);
    QTRY_COMPARE(Control<PhotoPreview>(Form(), "Image321")->PicturePath(), Root() + "/breed.jpg");
    // Checking a red pixel proves the picture itself was loaded, not just the path recorded.
    const QColor shown = Control<PhotoPreview>(Form(), "Image321")->Picture().pixelColor(10, 10);
    QVERIFY2(shown.red() > 240 && shown.blue() < 16, qPrintable(shown.name()));
    // Once the picture is shown the timer stops.
    QTRY_VERIFY(!Control<QTimer>(Form(), "Timer1")->isActive());

    // The file of the next row has gone: the old picture stays and the timer keeps trying.
    QVERIFY(QFile::remove(Root() + "/weg.jpg"));
    SelectRows({1});
    // After 300 ms, about three intervals, the old picture is still shown and the timer is still
    // active, because the missing file is retried.
    QTest::qWait(300);
    QCOMPARE(Control<PhotoPreview>(Form(), "Image321")->PicturePath(), Root() + "/breed.jpg");
    QVERIFY(Control<QTimer>(Form(), "Timer1")->isActive());
    // It comes back: the preview follows without another selection change.
    WritePhoto(Root() + "/weg.jpg", QSize(100, 300), Qt::blue);
    // Rewriting weg.jpg is enough: the running timer finds the file and the preview shows it.
    QTRY_COMPARE(Control<PhotoPreview>(Form(), "Image321")->PicturePath(), Root() + "/weg.jpg");
  }

  void DropsAreTakenOnlyFromTheExplorerList() {
    WritePhoto(Root() + "/a.jpg");
    BrowseTo(Form(), Root(), {"a.jpg"});
    // The drag-over check accepts the explorer list's thumbnail viewport and its report view.
    // ListView3 and a null source are refused.
    QVERIFY(Form().Selection().ListView1DragOver(Control<ShellItemList>(Form(), "VirtualEel1")->ThumbnailView()->viewport()));
    QVERIFY(Form().Selection().ListView1DragOver(Control<ShellItemList>(Form(), "VirtualEel1")->ReportView()));
    QVERIFY(!Form().Selection().ListView1DragOver(Control<QTreeWidget>(Form(), "ListView3")));
    QVERIFY(!Form().Selection().ListView1DragOver(nullptr));
    // While an add runs, a drop does nothing.
    Form().Selection().SetListBusy(true);
    // Dropped while busy, nothing is added. After the flag is cleared, the same drop adds the
    // explorer selection, a.jpg.
    Form().Selection().ListView1DragDrop(Control<ShellItemList>(Form(), "VirtualEel1")->ThumbnailView());
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 0);
    Form().Selection().SetListBusy(false);
    Form().Selection().ListView1DragDrop(Control<ShellItemList>(Form(), "VirtualEel1")->ThumbnailView());
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName), QStringList{"a.jpg"});
  }

  // Addresses dragged in from another program arrive without a source in this program.
  // When none of them names a local file (a web page's pictures, a file that has gone) the
  // list refuses them, and the drop adds nothing: neither the dragged addresses nor the
  // photo selected in the explorer list. (Local files are added: DragAndDropTest.)
  void DropsFromOtherProgramsWithoutLocalFilesAreRefused() {
    // a.jpg is selected in the explorer list, so a wrongly taken drop would add it.
    WritePhoto(Root() + "/a.jpg");
    BrowseTo(Form(), Root(), {"a.jpg"});
    QMimeData files;
    // Two remote addresses and one local address of a file that doesn't exist, so no address names
    // an existing local file.
    files.setUrls({QUrl("https://example.nl/a.jpg"), QUrl("sftp://example.nl/b.gif"),
                   QUrl::fromLocalFile(Root() + "/weg.jpg")});
    QWidget* target = Control<QTreeWidget>(Form(), "ListView1")->viewport();
    // The viewport must accept drops at all, or drags from the explorer list would never reach it.
    QVERIFY(target->acceptDrops());  // else drags from the explorer list never reach it
    const QPoint pos(20, 20);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    QDragEnterEvent enter(pos, actions, &files, Qt::LeftButton, Qt::NoModifier);
    // The event starts accepted, so the handler must actively refuse it; merely ignoring the drag
    // would not pass.
    enter.accept();  // whoever handles the drag must say no
    QApplication::sendEvent(target, &enter);
    QVERIFY(!enter.isAccepted());
    // After a refused enter Qt delivers no move or drop to the list; a window system may
    // still send them, so the step-1 page's own handling of them is checked as well.
    QObject& window = Form().Selection();
    QDragMoveEvent move(pos, actions, &files, Qt::LeftButton, Qt::NoModifier);
    move.accept();
    // eventFilter returning true means the page consumed the event. The event must still end up
    // refused.
    QVERIFY(window.eventFilter(target, &move));
    QVERIFY(!move.isAccepted());
    QDropEvent drop(QPointF(pos), actions, &files, Qt::LeftButton, Qt::NoModifier);
    drop.accept();
    QVERIFY(window.eventFilter(target, &drop));
    QVERIFY(!drop.isAccepted());

    // Waits in case an accepted drop added rows later from the event loop. The list must still be
    // empty and the count 0.
    QTest::qWait(50);  // an accepted drop would add from the event loop
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView1")->topLevelItemCount(), 0);
    QCOMPARE(Form().Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 0"));
  }

  void ExplorerViewButtons() {
    // btnDetails switches the explorer list to the report style and btnView back to thumbnails.
    Control<QToolButton>(Form(), "btnDetails")->click();
    QCOMPARE(Control<ShellItemList>(Form(), "VirtualEel1")->CurrentViewStyle(), ShellItemList::ViewStyle::Report);
    Control<QToolButton>(Form(), "btnView")->click();
    QCOMPARE(Control<ShellItemList>(Form(), "VirtualEel1")->CurrentViewStyle(), ShellItemList::ViewStyle::Thumbnails);
  }
};

// BRIXEL_UI_TEST_MAIN provides the test program's entry point for this class. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
BRIXEL_UI_TEST_MAIN(SelectionListTest)
#include "SelectionListTest.moc"
