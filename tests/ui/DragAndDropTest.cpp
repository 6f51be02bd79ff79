// Files and folders dragged in from other programs (a file manager) onto step 1's selection
// list or the window, and results dragged out of step 3 as files.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

#include "common/ui/PhotoRow.h"
#include "review/ui/ResultsPage.h"
#include "selection/ui/SelectionPage.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

constexpr Qt::DropActions kOfferedActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
const QPoint kDropPoint(20, 20);

// Where a test drops: on the selection list, or on the window beside it (step 1's title bar,
// which takes no drops itself, so the drag goes up to the window).
enum class DropTarget { SelectionList, Window };

}  // namespace

Q_DECLARE_METATYPE(DropTarget)

class DragAndDropTest : public QObject {
  Q_OBJECT

 private:
  FormInFolder ui_;

  TFormMain& Form() { return ui_.Form(); }
  ScriptedDialogs& Dialogs() { return ui_.Dialogs(); }
  QString Root() const { return ui_.Folder(); }
  QTreeWidget* SelectionList() { return Control<QTreeWidget>(Form(), "ListView1"); }

  // A test's name for a dropped item: a path under the test folder, or an address as it is.
  QUrl UrlOf(const QString& item) const {
    if (item.contains(QLatin1String("://"))) return QUrl(item);
    return QUrl::fromLocalFile(Root() + "/" + item);
  }
  std::unique_ptr<QMimeData> Files(const QStringList& items) const {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& item : items) urls.push_back(UrlOf(item));
    data->setUrls(urls);
    return data;
  }

  // A drag from another program (no source in this one) enters `target`, as Qt delivers it:
  // to the widget under the cursor and, when that one does not take it, up to its parents.
  bool EnterIsAccepted(QWidget* target, const QMimeData& data) {
    QDragEnterEvent enter(kDropPoint, kOfferedActions, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(target, &enter);
    if (enter.isAccepted() && enter.dropAction() != Qt::CopyAction) return false;
    return enter.isAccepted();
  }
  // The drop on `receiver`, the widget that accepted the enter.
  bool DropIsAccepted(QWidget* receiver, const QMimeData& data) {
    QDragMoveEvent move(kDropPoint, kOfferedActions, &data, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    QApplication::sendEvent(receiver, &move);
    QDropEvent drop(QPointF(kDropPoint), kOfferedActions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(receiver, &drop);
    return move.isAccepted() && drop.isAccepted();
  }
  QWidget* EnterWidget(DropTarget target) {
    return target == DropTarget::SelectionList ? SelectionList()->viewport() : Control<QWidget>(Form(), "Panel18");
  }
  QWidget* DropWidget(DropTarget target) {
    return target == DropTarget::SelectionList ? SelectionList()->viewport() : static_cast<QWidget*>(&Form());
  }

 private slots:
  void init() { ui_.Open(); }
  void cleanup() { ui_.Close(); }

  void DroppedFilesAreAddedAsToevoegenAddsThem_data() {
    QTest::addColumn<DropTarget>("target");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<bool>("folder_question");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("not_added");  // the warning about files that are no photos, or empty

    const QString root_folder = QStringLiteral("<root>/");
    for (const auto& [target, where] : {std::pair{DropTarget::SelectionList, "list"}, std::pair{DropTarget::Window, "window"}}) {
      QTest::addRow("photos on the %s", where)
          << target << QStringList{"a.jpg", "b.gif"} << false << QStringList{"a.jpg", "b.gif"}
          << QStringList{root_folder, root_folder} << QString();
      // The folder question is asked once; "without sub-folders" leaves map/sub out.
      QTest::addRow("a folder on the %s", where)
          << target << QStringList{"map"} << true << QStringList{"x.jpg"} << QStringList{"<root>/map/"} << QString();
      // A photo already in the list is not added twice; the text file and the web address
      // add nothing (the text file is named in a warning); the rest in the order dropped.
      QTest::addRow("a mix on the %s", where)
          << target << QStringList{"b.gif", "c.txt", "map", "https://example.nl/foto.jpg", "a.jpg", "b.gif"} << true
          << QStringList{"b.gif", "x.jpg", "a.jpg"} << QStringList{root_folder, "<root>/map/", root_folder}
          << QStringLiteral("1 van de 5 bestanden is niet toegevoegd, omdat het geen foto is die dit programma kan "
                            "lezen:\n\rc.txt");
      QTest::addRow("a text file on the %s", where)
          << target << QStringList{"c.txt"} << false << QStringList{} << QStringList{}
          << QStringLiteral("Dit bestand is niet toegevoegd, omdat het geen foto is die dit programma kan lezen:\n\rc.txt");
    }
  }
  void DroppedFilesAreAddedAsToevoegenAddsThem() {
    QFETCH(DropTarget, target);
    QFETCH(QStringList, dropped);
    QFETCH(bool, folder_question);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, folders);
    QFETCH(QString, not_added);
    QVERIFY(QDir(Root()).mkpath("map/sub"));
    WritePhoto(Root() + "/a.jpg");
    WritePhoto(Root() + "/b.gif");
    WriteText(Root() + "/c.txt");
    WritePhoto(Root() + "/map/x.jpg");
    WritePhoto(Root() + "/map/sub/diep.jpg");
    if (folder_question) Dialogs().AnswerAddFolder(AddFolderAnswer::Ok, false);
    if (!not_added.isEmpty()) Dialogs().AnswerMessage(MessageResult::Ok);

    const std::unique_ptr<QMimeData> data = Files(dropped);
    QVERIFY(EnterIsAccepted(EnterWidget(target), *data));
    QVERIFY(DropIsAccepted(DropWidget(target), *data));
    // The add runs from the event loop, after the drop has been answered.
    QTRY_COMPARE(ColumnTexts(SelectionList(), kColumnName), captions);
    QTRY_VERIFY(!Form().Selection().IsListBusy());
    QStringList expected_folders;
    for (const QString& folder : folders) expected_folders.push_back(QString(folder).replace("<root>", Root()));
    QCOMPARE(ColumnTexts(SelectionList(), kColumnFolder), expected_folders);
    QCOMPARE(Form().Selection().StatusText(), QStringLiteral("Aantal foto's geselecteerd: %1").arg(captions.size()));
    if (!not_added.isEmpty()) {
      // Shown at the end of the add, which may still be on its way when nothing is added.
      QTRY_VERIFY(!Dialogs().Calls().isEmpty() && Dialogs().LastCall().kind == QStringLiteral("message"));
      QCOMPARE(Dialogs().LastCall().text, not_added);
    }
  }

  // A drop that holds no local file (addresses of a web page, a file that has gone) is
  // refused, so the cursor shows that nothing would be added, and a drop adds nothing.
  // So is any drop while an add runs, and on steps 2 and 3.
  void DropsThatWouldAddNothingAreRefused_data() {
    QTest::addColumn<DropTarget>("target");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("state");
    for (const auto& [target, where] : {std::pair{DropTarget::SelectionList, "list"}, std::pair{DropTarget::Window, "window"}}) {
      QTest::addRow("web addresses on the %s", where)
          << target << QStringList{"https://example.nl/a.jpg", "sftp://example.nl/b.jpg"} << "step 1";
      QTest::addRow("a file that has gone on the %s", where) << target << QStringList{"weg.jpg"} << "step 1";
      QTest::addRow("during an add on the %s", where) << target << QStringList{"a.jpg"} << "adding";
    }
    QTest::addRow("on step 2") << DropTarget::Window << QStringList{"a.jpg"} << "step 2";
    QTest::addRow("on step 3") << DropTarget::Window << QStringList{"a.jpg"} << "step 3";
  }
  void DropsThatWouldAddNothingAreRefused() {
    QFETCH(DropTarget, target);
    QFETCH(QStringList, dropped);
    QFETCH(QString, state);
    WritePhoto(Root() + "/a.jpg");
    QWidget* enter_widget = EnterWidget(target);
    if (state == "adding") Form().Selection().SetListBusy(true);
    if (state == "step 2") {
      Form().ShowStep2Tab(true);
      Control<QTabWidget>(Form(), "PageControl1")->setCurrentWidget(Control<QWidget>(Form(), "TabSheet2"));
      enter_widget = Control<QWidget>(Form(), "TabSheet2");
    }
    if (state == "step 3") {
      Control<QStackedWidget>(Form(), "Notebook1")->setCurrentIndex(1);
      enter_widget = Control<QWidget>(Form(), "lblTitleStap3");
    }

    const std::unique_ptr<QMimeData> data = Files(dropped);
    QVERIFY(!EnterIsAccepted(enter_widget, *data));
    // After a refused enter Qt sends no drop; a window system may still, so the drop itself
    // is checked as well.
    QVERIFY(!DropIsAccepted(DropWidget(target), *data));
    Form().Selection().SetListBusy(false);
    QTest::qWait(50);  // an accepted drop would add from the event loop
    QCOMPARE(SelectionList()->topLevelItemCount(), 0);
  }

  // The selected result rows drag out as their files, in list order, as the copy they are:
  // the list keeps its rows, also when a drag starts during an upload.
  void ResultsDragOutAsTheirFiles() {
    const QStringList names{"een.jpg", "twee.jpg", "drie.jpg"};
    for (const QString& name : names) WritePhoto(Root() + "/" + name);
    for (const QString& name : names) Form().Results().AddResult(name, "1,0 kB", Root() + "/", QIcon());
    auto* list = Control<QTreeWidget>(Form(), "ListView3");
    QVERIFY(list->dragEnabled());
    QCOMPARE(list->dragDropMode(), QAbstractItemView::DragOnly);
    QCOMPARE(list->defaultDropAction(), Qt::CopyAction);
    list->topLevelItem(2)->setSelected(true);
    list->topLevelItem(0)->setSelected(true);
    Form().SetUploadRunning(true);

    // What the list's drag carries: the model's data for the selected cells, as a drag
    // takes it.
    const std::unique_ptr<QMimeData> data(list->model()->mimeData(list->selectionModel()->selectedIndexes()));
    QVERIFY(data != nullptr);
    QVERIFY(data->hasFormat("text/uri-list"));
    QCOMPARE(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(Root() + "/een.jpg"), QUrl::fromLocalFile(Root() + "/drie.jpg")}));
    Form().SetUploadRunning(false);
    QCOMPARE(list->topLevelItemCount(), 3);
  }
};

BRIXEL_UI_TEST_MAIN(DragAndDropTest)
#include "DragAndDropTest.moc"
