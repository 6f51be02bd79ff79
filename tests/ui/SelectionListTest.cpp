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
#include "selection/ui/PhotoRow.h"
#include "selection/ui/ShellItemList.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

class SelectionListTest : public QObject {
  Q_OBJECT

 private:
  FormInFolder ui_;

  TFormMain& Form() { return ui_.Form(); }
  ScriptedDialogs& Dialogs() { return ui_.Dialogs(); }
  QString Root() const { return ui_.Folder(); }
  QString Folder(const QString& relative) const { return Root() + "/" + relative + "/"; }
  void MakeFolder(const QString& relative) { QVERIFY(QDir(Root()).mkpath(relative)); }

  // Five rows r0.jpg .. r4.jpg, as if added from the explorer list.
  void FiveRows() {
    for (int i = 0; i < 5; ++i) {
      const QString name = QStringLiteral("r%1.jpg").arg(i);
      WritePhoto(Root() + "/" + name);
      AddPhotoRow(Form().ListView1, name, "1,0 kB", Root(), Form().RowIcon);
    }
  }
  void SelectRows(std::initializer_list<int> rows) {
    Form().ListView1->clearSelection();
    for (int r : rows) Form().ListView1->topLevelItem(r)->setSelected(true);
  }
  QStringList SelectedCaptions() {
    QStringList names;
    for (QTreeWidgetItem* item : Form().ListView1->selectedItems()) names.push_back(item->text(kColumnName));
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
    WritePhoto(Folder("a") + "Foto.JPG");
    WritePhoto(Folder("a") + "foto.jpg");
    WritePhoto(Folder("b") + "foto.jpg");
    BrowseTo(Form(), Root() + "/a", {"Foto.JPG", "foto.jpg"});
    Form().btnAdd->click();
    QCOMPARE(Form().ListView1->topLevelItemCount(), 1);
    QCOMPARE(Form().ListView1->topLevelItem(0)->text(kColumnName), QStringLiteral("Foto.JPG"));
    // Adding it again changes nothing.
    Form().btnAdd->click();
    QCOMPARE(Form().ListView1->topLevelItemCount(), 1);

    BrowseTo(Form(), Root() + "/b", {"foto.jpg"});
    Form().btnAdd->click();
    QCOMPARE(Form().ListView1->topLevelItemCount(), 2);
    QCOMPARE(ColumnTexts(Form().ListView1, kColumnFolder), (QStringList{Folder("a"), Folder("b")}));
    QCOMPARE(Form().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 2"));
    QVERIFY(!Form().ListBusy);
    QVERIFY(Form().ProgressBar1->isHidden());
  }

  void AddAllTakesThePhotosInListOrder() {
    WritePhoto(Root() + "/zee.jpg", QSize(1200, 900));
    WritePhoto(Root() + "/Appel.gif");
    WritePhoto(Root() + "/boom.bmp");
    WriteText(Root() + "/lees mij.txt");
    WriteText(Root() + "/a.jpg.bak");
    WritePhoto(Root() + "/b.jpgx");
    BrowseTo(Form(), Root());
    Form().btnAddAll->click();
    QCOMPARE(ColumnTexts(Form().ListView1, kColumnName), (QStringList{"Appel.gif", "b.jpgx", "boom.bmp", "zee.jpg"}));
    QCOMPARE(ColumnTexts(Form().ListView1, kColumnFileName), ColumnTexts(Form().ListView1, kColumnName));
    const QTreeWidgetItem* row = Form().ListView1->topLevelItem(3);
    QCOMPARE(row->text(kColumnFolder), Root() + "/");
    // The size text is the explorer list's own size column.
    int zee = -1;
    for (int i = 0; i < Form().VirtualEel1->ItemCount(); ++i) {
      if (Form().VirtualEel1->ItemName(i) == QLatin1String("zee.jpg")) zee = i;
    }
    QVERIFY(zee >= 0);
    QCOMPARE(row->text(kColumnSize), Form().VirtualEel1->ItemSizeText(zee));
    QVERIFY(row->text(kColumnSize).endsWith(" kB"));
    QCOMPARE(row->textAlignment(kColumnSize) & Qt::AlignRight, int(Qt::AlignRight));
    QCOMPARE(Form().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 4"));
  }

  // A right click in the explorer list opens its menu; its two entries run the same adds
  // as the buttons below the list.
  void ExplorerMenuAddsPhotos_data() {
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
    for (QAction* action : Form().PopupMenu3->actions()) {
      texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
      if (action->text() == entry) chosen = action;
    }
    QCOMPARE(texts, (QStringList{"Toevoegen", "Alles toevoegen"}));
    QVERIFY(chosen != nullptr);

    QWidget* viewport = Form().VirtualEel1->ThumbnailView()->viewport();
    const QPoint pos(5, 5);
    QContextMenuEvent right_click(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &right_click);
    QTRY_VERIFY(Form().PopupMenu3->isVisible());
    QTest::mouseClick(Form().PopupMenu3, Qt::LeftButton, Qt::NoModifier,
                      Form().PopupMenu3->actionGeometry(chosen).center());
    QTRY_VERIFY(Form().PopupMenu3->isHidden());

    QCOMPARE(ColumnTexts(Form().ListView1, kColumnName), expected);
    QCOMPARE(ColumnTexts(Form().ListView1, kColumnFolder), QStringList(expected.size(), Root() + "/"));
    QCOMPARE(Form().StatusText(), QStringLiteral("Aantal foto's geselecteerd: %1").arg(expected.size()));
    QVERIFY(!Form().ListBusy);
    QVERIFY(Form().ProgressBar1->isHidden());
  }

  void FolderWithAndWithoutSubFolders_data() {
    QTest::addColumn<bool>("with_sub_folders");
    QTest::addColumn<QStringList>("expected");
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
    Dialogs().AnswerAddFolder(AddFolderAnswer::Ok, with_sub_folders);
    Form().btnAdd->click();
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("add-folder"));
    QStringList names = ColumnTexts(Form().ListView1, kColumnName);
    // A folder's own photos come before its sub-folders' photos.
    if (with_sub_folders) QCOMPARE(names.last(), QStringLiteral("c.bmp"));
    names.sort();
    QCOMPARE(names, expected);
    QCOMPARE(Form().ListView1->topLevelItem(0)->text(kColumnFolder), Folder("album"));
    QCOMPARE(Form().StatusText(), QStringLiteral("Aantal foto's geselecteerd: %1").arg(expected.size()));
    QVERIFY(Form().WithSubFolders == with_sub_folders);
    QVERIFY(!Form().ListBusy);
    QVERIFY(Form().ProgressBar1->isHidden());
  }

  void TwoFoldersAreAskedOnce() {
    MakeFolder("een");
    MakeFolder("twee");
    WritePhoto(Folder("een") + "1.jpg");
    WritePhoto(Folder("twee") + "2.jpg");
    BrowseTo(Form(), Root(), {"een", "twee"});
    Dialogs().AnswerAddFolder(AddFolderAnswer::Ok, false);
    Form().btnAdd->click();
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(ColumnTexts(Form().ListView1, kColumnName), (QStringList{"1.jpg", "2.jpg"}));
  }

  void CancelStopsTheAddAndKeepsEarlierRows() {
    MakeFolder("een");
    MakeFolder("twee");
    WritePhoto(Folder("een") + "1.jpg");
    WritePhoto(Folder("twee") + "2.jpg");
    WritePhoto(Root() + "/los.jpg");
    WritePhoto(Root() + "/eerder.jpg");
    BrowseTo(Form(), Root(), {"eerder.jpg"});
    Form().btnAdd->click();
    QCOMPARE(Form().ListView1->topLevelItemCount(), 1);

    BrowseTo(Form(), Root(), {"een", "twee", "los.jpg"});
    Dialogs().AnswerAddFolder(AddFolderAnswer::Cancel);
    Form().btnAdd->click();
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(ColumnTexts(Form().ListView1, kColumnName), QStringList{"eerder.jpg"});
  }

  void ClosedQuestionSkipsOnlyThatFolder() {
    MakeFolder("een");
    MakeFolder("twee");
    WritePhoto(Folder("een") + "1.jpg");
    WritePhoto(Folder("twee") + "2.jpg");
    BrowseTo(Form(), Root(), {"een", "twee"});
    Dialogs().AnswerAddFolder(AddFolderAnswer::Closed);
    Dialogs().AnswerAddFolder(AddFolderAnswer::Ok, true);
    Form().btnAdd->click();
    QCOMPARE(Dialogs().Calls().size(), 2);
    QCOMPARE(ColumnTexts(Form().ListView1, kColumnName), QStringList{"2.jpg"});
  }

  void RemovalSelectsTheFollowingRow_data() {
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("selected");
    QTest::newRow("rows 2 and 3") << QList<int>{2, 3} << QStringList{"r0.jpg", "r1.jpg", "r4.jpg"} << "r4.jpg";
    QTest::newRow("last two") << QList<int>{3, 4} << QStringList{"r0.jpg", "r1.jpg", "r2.jpg"} << "r2.jpg";
    QTest::newRow("first") << QList<int>{0} << QStringList{"r1.jpg", "r2.jpg", "r3.jpg", "r4.jpg"} << "r1.jpg";
  }
  void RemovalSelectsTheFollowingRow() {
    QFETCH(QList<int>, removed);
    QFETCH(QStringList, left);
    QFETCH(QString, selected);
    FiveRows();
    Form().ShowStep2Tab(true);
    Form().ListView1->clearSelection();
    for (int r : removed) Form().ListView1->topLevelItem(r)->setSelected(true);
    Form().btnDelete->click();
    QCOMPARE(ColumnTexts(Form().ListView1, kColumnName), left);
    QCOMPARE(SelectedCaptions(), QStringList{selected});
    QCOMPARE(Form().StatusText(), QStringLiteral("Aantal foto's geselecteerd: %1").arg(left.size()));
    QVERIFY(Form().IsStep2TabShown());
    QVERIFY(!Form().ListBusy);
  }

  void RemovingEveryRowHidesStepTwoAndThePreview() {
    FiveRows();
    Form().ShowStep2Tab(true);
    SelectRows({0, 1, 2, 3, 4});
    QVERIFY(!Form().Panel10->isHidden());
    Form().btnDelete->click();
    QCOMPARE(Form().ListView1->topLevelItemCount(), 0);
    QVERIFY(!Form().IsStep2TabShown());
    QVERIFY(Form().Panel10->isHidden());
    QCOMPARE(Form().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 0"));
  }

  void CtrlAThenDeleteEmptiesTheList_data() {
    QTest::addColumn<int>("modifiers");  // of the Delete key
    QTest::newRow("Delete") << int(Qt::NoModifier);
    QTest::newRow("Delete of the numeric keypad") << int(Qt::KeypadModifier);
  }
  void CtrlAThenDeleteEmptiesTheList() {
    QFETCH(int, modifiers);
    FiveRows();
    Form().ShowStep2Tab(true);
    Form().ListView1->setFocus();
    QTest::keyClick(Form().ListView1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Form().ListView1->selectedItems().size(), 5);
    QTest::keyClick(Form().ListView1, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Form().ListView1->topLevelItemCount(), 0);
    QVERIFY(!Form().IsStep2TabShown());
    QVERIFY(Form().Panel10->isHidden());
  }

  void RemoveAllClearsEverything() {
    FiveRows();
    Form().ShowStep2Tab(true);
    SelectRows({1});
    Form().Allesverwijderen1->trigger();
    QCOMPARE(Form().ListView1->topLevelItemCount(), 0);
    QVERIFY(!Form().IsStep2TabShown());
    QVERIFY(Form().Panel10->isHidden());
    QCOMPARE(Form().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 0"));
  }

  void NothingIsRemovedWhileAnAddRuns() {
    FiveRows();
    SelectRows({1, 2});
    Form().ListBusy = true;  // an add is scanning a folder
    Form().btnDelete->click();
    Form().btnDeleteAll->click();
    QCOMPARE(Form().ListView1->topLevelItemCount(), 5);
    QVERIFY(Form().ListBusy);
    Form().ListBusy = false;
  }

  // While an add scans a folder the selection is still growing: going on, turning and
  // editing do nothing, whichever way they are given.
  void StepOneWaitsWhileAnAddRuns_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"Ga verder", "rotate button", "F5", "rotate entry", "edit button", "F9", "edit entry",
                                "double-click row", "double-click preview"}) {
      QTest::newRow(command) << QString::fromLatin1(command);
    }
  }
  void StepOneWaitsWhileAnAddRuns() {
    QFETCH(QString, command);
    WritePhoto(Root() + "/a.png", QSize(40, 30));
    QFile photo(Root() + "/a.png");
    QVERIFY(photo.open(QIODevice::ReadOnly));
    const QByteArray before = photo.readAll();
    photo.close();
    AddPhotoRow(Form().ListView1, "a.png", "1,0 kB", Root(), Form().RowIcon);
    SelectRows({0});
    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form().windowHandle()));
    Form().ListView1->setFocus();
    QTRY_VERIFY(Form().ListView1->hasFocus());
    // Should the editor open anyway, close it again so the test can report that.
    bool editor_opened = false;
    QTimer watch;
    watch.callOnTimeout([&] {
      if (!Form().FormImage->isVisible()) return;
      editor_opened = true;
      Form().FormImage->reject();
    });
    watch.start(10);

    Form().ListBusy = true;  // an add is scanning a folder
    if (command == "Ga verder") Form().btnNext->click();
    if (command == "rotate button") Form().SpeedButton3->click();
    if (command == "F5") QTest::keyClick(Form().ListView1, Qt::Key_F5);
    if (command == "edit button") Form().SpeedButton4->click();
    if (command == "F9") QTest::keyClick(Form().ListView1, Qt::Key_F9);
    if (command == "double-click row") emit Form().ListView1->itemDoubleClicked(Form().ListView1->topLevelItem(0), 0);
    if (command == "double-click preview") Form().Image321DblClick();
    if (command.endsWith(" entry")) {
      // The context menu offers the entry switched off while the scan runs.
      QAction* entry = command.startsWith("rotate") ? Form().Afbeeldingroteren1 : Form().Afbeeldingbewerken2;
      Form().PopupMenu1->popup(Form().ListView1->viewport()->mapToGlobal(QPoint(5, 5)));
      QTRY_VERIFY(Form().PopupMenu1->isVisible());
      QVERIFY(!entry->isEnabled());
      Form().PopupMenu1->hide();
      QTRY_VERIFY(Form().PopupMenu1->isHidden());
      QVERIFY(entry->isEnabled());
    }
    QTest::qWait(30);
    Form().ListBusy = false;

    QVERIFY(!editor_opened);
    QVERIFY(photo.open(QIODevice::ReadOnly));
    QCOMPARE(photo.readAll(), before);  // not turned
    QCOMPARE(Form().PageControl1->currentWidget(), Form().TabSheet1);
    QVERIFY(!Form().IsStep2TabShown());
    QVERIFY(Form().btnNext->isEnabled());

    // Once the scan is over the same command goes through (shown here for "Ga verder").
    if (command == "Ga verder") {
      Form().btnNext->click();
      QCOMPARE(Form().PageControl1->currentWidget(), Form().TabSheet2);
    }
  }

  void OpenFolderOfTheCurrentRow() {
    QStringList opened_folders;
    Form().OpenFolder = [&opened_folders](const QString& folder) { opened_folders.push_back(folder); };
    Form().Mapopenen2->trigger();  // no current row: nothing
    QCOMPARE(opened_folders, QStringList{});
    MakeFolder("a");
    MakeFolder("b");
    WritePhoto(Folder("a") + "1.jpg");
    WritePhoto(Folder("b") + "2.jpg");
    AddPhotoRow(Form().ListView1, "1.jpg", "1,0 kB", Root() + "/a", Form().RowIcon);
    AddPhotoRow(Form().ListView1, "2.jpg", "1,0 kB", Root() + "/b", Form().RowIcon);
    SelectRows({1});
    Form().Mapopenen2->trigger();
    QCOMPARE(opened_folders, QStringList{Folder("b")});
  }

  void NextOpensStepTwoWithAPhoto() {
    FiveRows();
    Form().btnNext->click();
    QVERIFY(Form().IsStep2TabShown());
    QCOMPARE(Form().PageControl1->currentWidget(), Form().TabSheet2);
  }

  void PreviewFollowsTheCurrentRow() {
    // A delay of 0 from a hand-edited file must not stop the preview.
    Form().Settings.Photodelay = 0;
    WritePhoto(Root() + "/breed.jpg", QSize(300, 100), Qt::red);
    WritePhoto(Root() + "/weg.jpg", QSize(100, 300), Qt::blue);
    AddPhotoRow(Form().ListView1, "breed.jpg", "1,0 kB", Root(), Form().RowIcon);
    AddPhotoRow(Form().ListView1, "weg.jpg", "1,0 kB", Root(), Form().RowIcon);
    SelectRows({0});
    QVERIFY(!Form().Panel10->isHidden());
    QCOMPARE(Form().Timer1->interval(), 100);
    QTRY_COMPARE(Form().Image321->PicturePath(), Root() + "/breed.jpg");
    const QColor shown = Form().Image321->Picture().pixelColor(10, 10);
    QVERIFY2(shown.red() > 240 && shown.blue() < 16, qPrintable(shown.name()));
    QTRY_VERIFY(!Form().Timer1->isActive());

    // The file of the next row has gone: the old picture stays and the timer keeps trying.
    QVERIFY(QFile::remove(Root() + "/weg.jpg"));
    SelectRows({1});
    QTest::qWait(300);
    QCOMPARE(Form().Image321->PicturePath(), Root() + "/breed.jpg");
    QVERIFY(Form().Timer1->isActive());
    // It comes back: the preview follows without another selection change.
    WritePhoto(Root() + "/weg.jpg", QSize(100, 300), Qt::blue);
    QTRY_COMPARE(Form().Image321->PicturePath(), Root() + "/weg.jpg");
  }

  void DropsAreTakenOnlyFromTheExplorerList() {
    WritePhoto(Root() + "/a.jpg");
    BrowseTo(Form(), Root(), {"a.jpg"});
    QVERIFY(Form().ListView1DragOver(Form().VirtualEel1->ThumbnailView()->viewport()));
    QVERIFY(Form().ListView1DragOver(Form().VirtualEel1->ReportView()));
    QVERIFY(!Form().ListView1DragOver(Form().ListView3));
    QVERIFY(!Form().ListView1DragOver(nullptr));
    // While an add runs, a drop does nothing.
    Form().ListBusy = true;
    Form().ListView1DragDrop(Form().VirtualEel1->ThumbnailView());
    QCOMPARE(Form().ListView1->topLevelItemCount(), 0);
    Form().ListBusy = false;
    Form().ListView1DragDrop(Form().VirtualEel1->ThumbnailView());
    QCOMPARE(ColumnTexts(Form().ListView1, kColumnName), QStringList{"a.jpg"});
  }

  // Files dragged in from another program arrive as file addresses without a source in
  // this program. The list refuses them, and the drop adds nothing: neither the dragged
  // files nor the photo selected in the explorer list.
  void DropsFromOtherProgramsAreRefused() {
    WritePhoto(Root() + "/a.jpg");
    WritePhoto(Root() + "/b.gif");
    WriteText(Root() + "/c.txt");
    BrowseTo(Form(), Root(), {"a.jpg"});
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(Root() + "/a.jpg"), QUrl::fromLocalFile(Root() + "/b.gif"),
                   QUrl::fromLocalFile(Root() + "/c.txt")});
    QWidget* target = Form().ListView1->viewport();
    QVERIFY(target->acceptDrops());  // else drags from the explorer list never reach it
    const QPoint pos(20, 20);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    QDragEnterEvent enter(pos, actions, &files, Qt::LeftButton, Qt::NoModifier);
    enter.accept();  // whoever handles the drag must say no
    QApplication::sendEvent(target, &enter);
    QVERIFY(!enter.isAccepted());
    // After a refused enter Qt delivers no move or drop to the list; a window system may
    // still send them, so the window's own handling of them is checked as well.
    QObject& window = Form();
    QDragMoveEvent move(pos, actions, &files, Qt::LeftButton, Qt::NoModifier);
    move.accept();
    QVERIFY(window.eventFilter(target, &move));
    QVERIFY(!move.isAccepted());
    QDropEvent drop(QPointF(pos), actions, &files, Qt::LeftButton, Qt::NoModifier);
    drop.accept();
    QVERIFY(window.eventFilter(target, &drop));
    QVERIFY(!drop.isAccepted());

    QTest::qWait(50);  // an accepted drop would add from the event loop
    QCOMPARE(Form().ListView1->topLevelItemCount(), 0);
    QCOMPARE(Form().StatusText(), QStringLiteral("Aantal foto's geselecteerd: 0"));
  }

  void ExplorerViewButtons() {
    Form().btnDetails->click();
    QCOMPARE(Form().VirtualEel1->CurrentViewStyle(), ShellItemList::ViewStyle::Report);
    Form().btnView->click();
    QCOMPARE(Form().VirtualEel1->CurrentViewStyle(), ShellItemList::ViewStyle::Thumbnails);
  }
};

BRIXEL_UI_TEST_MAIN(SelectionListTest)
#include "SelectionListTest.moc"
