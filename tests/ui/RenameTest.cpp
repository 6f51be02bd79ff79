// Renaming the current result photo from its input box: the row follows the file, refused
// and taken names are explained, and a name without an extension asks which one is meant.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "common/ui/PhotoRow.h"
#include "selection/ui/SelectionPage.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

// Registers MessageResult with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH in NameWithoutExtensionAsks.
Q_DECLARE_METATYPE(brixel::MessageResult)

using namespace brixel;
using namespace brixel::test;

namespace {

// The whole text of the warning expected when the typed name holds "/" or "\" or is "." or "..";
// the tests compare the dialog's text with it exactly.
const QString kRefused =
    QStringLiteral("De bestandsnaam mag geen mapscheidingsteken (/ of \\) bevatten en mag niet \".\" of \"..\" zijn.");
// %1 takes the name that already exists, e.g. kNameTaken.arg("ander.jpg") for an answer of
// "ander.jpg".
const QString kNameTaken = QStringLiteral("Er bestaat al een bestand met de naam \"%1\". De naam is niet gewijzigd.");
// %1 is the name as typed, %2 the photo's extension and %3 the name with that extension; the
// "\n\r" pairs must match the shown text character for character.
const QString kNoExtension = QStringLiteral(
    "De naam \"%1\" heeft geen extensie.\n\rDe extensie \"%2\" behouden en \"%3\" gebruiken?\n\r"
    "Kies \"Nee\" voor de naam zonder extensie.");

}  // namespace

// QtTest calls init before and cleanup after every test function, so each test gets a form opened
// through ui_ and closes it again, whether the test passed or failed.
class RenameTest : public QObject {
  Q_OBJECT

 private:
  FormInFolder ui_;

  TFormMain& Form() { return ui_.Form(); }
  ScriptedDialogs& Dialogs() { return ui_.Dialogs(); }
  QString PathOf(const QString& name) const { return ui_.PathOf(name); }
  // Only files, hidden ones included, sorted by name; the expected lists follow this order, and it
  // is case-sensitive, so "Foto.jpg" comes before "ander.jpg".
  QStringList Files() const { return QDir(ui_.Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  // Rows foto.jpg and ander.jpg of the result list, the first one current.
  QTreeWidgetItem* TwoRows() {
    // The result list ListView3 lies on page 1 of Notebook1, which is shown before any rows are
    // added to it.
    Control<QStackedWidget>(Form(), "Notebook1")->setCurrentIndex(1);
    Form().Busy().LockReviewButtons(false);
    for (const QString& name : {QStringLiteral("foto.jpg"), QStringLiteral("ander.jpg")}) {
      // Each file holds its own name as its bytes, so reading a file after a rename shows which
      // photo it came from.
      WriteText(PathOf(name), name.toUtf8());
      AddPhotoRow(Control<QTreeWidget>(Form(), "ListView3"), name, "1,0 kB", ui_.Folder(), Form().Selection().RowIcon());
    }
    // Selecting the first row makes foto.jpg the photo that the rename action works on;
    // NoCurrentRowAsksNothing clears this selection to test the case with no row.
    QTreeWidgetItem* row = Control<QTreeWidget>(Form(), "ListView3")->topLevelItem(0);
    row->setSelected(true);
    return row;
  }

 private slots:
  void init() { ui_.Open(); }
  void cleanup() {
    ui_.Close();
  }

  void AnswerDecides_data() {
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("row_name");   // caption and file-name column afterwards
    QTest::addColumn<QStringList>("files");  // the folder afterwards
    QTest::addColumn<QString>("warning");    // the warning shown; empty: none
    const QStringList unchanged = {"ander.jpg", "foto.jpg"};
    const QString none;
    // An empty optional stands for closing or cancelling the input box.
    QTest::newRow("cancelled") << std::optional<QString>() << "foto.jpg" << unchanged << none;
    QTest::newRow("empty") << std::optional<QString>("") << "foto.jpg" << unchanged << none;
    QTest::newRow("blanks only") << std::optional<QString>("   ") << "foto.jpg" << unchanged << none;
    // Blanks around the answer are trimmed, so "  foto.jpg " is the current name, and nothing is
    // renamed and no warning is shown.
    QTest::newRow("same name with blanks") << std::optional<QString>("  foto.jpg ") << "foto.jpg" << unchanged << none;
    QTest::newRow("new name") << std::optional<QString>("strand.jpg") << "strand.jpg"
                              << QStringList{"ander.jpg", "strand.jpg"} << none;
    QTest::newRow("trimmed") << std::optional<QString>("  strand 2.jpg\t") << "strand 2.jpg"
                             << QStringList{"ander.jpg", "strand 2.jpg"} << none;
    // A change of letter case alone still counts as a new name, and the file really takes it.
    QTest::newRow("letter case only") << std::optional<QString>("Foto.jpg") << "Foto.jpg"
                                      << QStringList{"Foto.jpg", "ander.jpg"} << none;
    QTest::newRow("new extension") << std::optional<QString>("foto.png") << "foto.png"
                                   << QStringList{"ander.jpg", "foto.png"} << none;
    QTest::newRow("existing name") << std::optional<QString>("ander.jpg") << "foto.jpg" << unchanged
                                   << kNameTaken.arg("ander.jpg");
    QTest::newRow("parent folder") << std::optional<QString>("../weg.jpg") << "foto.jpg" << unchanged << kRefused;
    QTest::newRow("sub folder") << std::optional<QString>("sub/foto.jpg") << "foto.jpg" << unchanged << kRefused;
    QTest::newRow("backslash") << std::optional<QString>("sub\\foto.jpg") << "foto.jpg" << unchanged << kRefused;
    QTest::newRow("dot dot") << std::optional<QString>("..") << "foto.jpg" << unchanged << kRefused;
    QTest::newRow("dot") << std::optional<QString>(".") << "foto.jpg" << unchanged << kRefused;
  }
  void AnswerDecides() {
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, row_name);
    QFETCH(QStringList, files);
    QFETCH(QString, warning);
    QTreeWidgetItem* row = TwoRows();
    const QString other_before = Control<QTreeWidget>(Form(), "ListView3")->topLevelItem(1)->text(kColumnName);
    Dialogs().AnswerInput(answer);
    // Answers are queued before the action is triggered, because the scripted dialogs take them in
    // order while it runs; a warning needs its own queued Ok.
    if (!warning.isEmpty()) Dialogs().AnswerMessage(MessageResult::Ok);

    Control<QAction>(Form(), "Bestandsnaamwijzigen2")->trigger();

    // The first dialog is always the input box, filled in beforehand with the row's current name.
    const DialogCall& input = Dialogs().Calls().first();
    QCOMPARE(input.kind, QStringLiteral("input"));
    QCOMPARE(input.title, QStringLiteral("Bestandsnaam wijzigen"));
    QCOMPARE(input.text, QStringLiteral("Bestandsnaam"));
    QCOMPARE(input.start, QStringLiteral("foto.jpg"));
    QCOMPARE(Dialogs().Calls().size(), warning.isEmpty() ? 1 : 2);
    if (!warning.isEmpty()) {
      QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Waarschuwing"));
      QCOMPARE(Dialogs().LastCall().text, warning);
      QCOMPARE(Dialogs().LastCall().buttons, QStringLiteral("Ok"));
    }
    QCOMPARE(row->text(kColumnName), row_name);
    QCOMPARE(row->text(kColumnFileName), row_name);
    // The folder column keeps a trailing "/" after the folder path.
    QCOMPARE(row->text(kColumnFolder), ui_.Folder() + "/");
    QCOMPARE(row->text(kColumnSize), QStringLiteral("1,0 kB"));
    // Only the current row may change; the second row keeps its caption whatever the answer was.
    QCOMPARE(Control<QTreeWidget>(Form(), "ListView3")->topLevelItem(1)->text(kColumnName), other_before);
    QCOMPARE(Files(), files);
    // The "../weg.jpg" answer must not create a file outside the folder.
    QVERIFY(!QFile::exists(PathOf("../weg.jpg")));
    // The file kept its contents under its new name.
    QFile renamed(PathOf(row_name));
    QVERIFY(renamed.open(QIODevice::ReadOnly));
    QCOMPARE(renamed.readAll(), QByteArray("foto.jpg"));
  }

  // A name without an extension: "Ja" keeps the photo's extension, "Nee" takes the name as
  // typed, "Annuleren" (or closing the box) renames nothing.
  void NameWithoutExtensionAsks_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<MessageResult>("choice");
    QTest::addColumn<QString>("row_name");
    QTest::newRow("keep the extension") << "strand" << MessageResult::Yes << "strand.jpg";
    // The trailing dot is dropped before the extension is added: "strand." with Yes becomes
    // "strand.jpg", not "strand..jpg".
    QTest::newRow("trailing dot") << "strand." << MessageResult::Yes << "strand.jpg";
    QTest::newRow("as typed") << "strand" << MessageResult::No << "strand";
    QTest::newRow("cancelled") << "strand" << MessageResult::Cancel << "foto.jpg";
    // "foto" with Yes gives back the current name foto.jpg; the row and the file end up as they
    // were.
    QTest::newRow("own name without extension") << "foto" << MessageResult::Yes << "foto.jpg";
  }
  void NameWithoutExtensionAsks() {
    QFETCH(QString, answer);
    QFETCH(MessageResult, choice);
    QFETCH(QString, row_name);
    QTreeWidgetItem* row = TwoRows();
    Dialogs().AnswerInput(answer);
    Dialogs().AnswerMessage(choice);

    Control<QAction>(Form(), "Bestandsnaamwijzigen2")->trigger();

    // Exactly two dialogs are expected: the input box and the Yes/No/Cancel question.
    QCOMPARE(Dialogs().Calls().size(), 2);
    const DialogCall& question = Dialogs().LastCall();
    QCOMPARE(question.title, QStringLiteral("Akkoord"));
    QCOMPARE(question.buttons, QStringLiteral("YesNoCancel"));
    // Builds the expected third argument the same way, e.g. "strand." gives chopped(1) "strand"
    // plus ".jpg".
    const QString with_extension = answer.chopped(answer.endsWith('.') ? 1 : 0) + ".jpg";
    QCOMPARE(question.text, kNoExtension.arg(answer, ".jpg", with_extension));
    QCOMPARE(row->text(kColumnName), row_name);
    QCOMPARE(row->text(kColumnFileName), row_name);
    QVERIFY(Files().contains(row_name));
    QCOMPARE(FileBytes(PathOf(row_name)), QByteArray("foto.jpg"));
  }

  // The name with the kept extension may be taken too: said, and nothing changes.
  void KeptExtensionNameThatExistsIsSaid() {
    QTreeWidgetItem* row = TwoRows();
    // Three answers in turn: the name, Yes to keep ".jpg", and then Ok for the warning that
    // ander.jpg already exists.
    Dialogs().AnswerInput(QStringLiteral("ander"));
    Dialogs().AnswerMessage(MessageResult::Yes);
    Dialogs().AnswerMessage(MessageResult::Ok);
    Control<QAction>(Form(), "Bestandsnaamwijzigen2")->trigger();
    QCOMPARE(Dialogs().LastCall().text, kNameTaken.arg("ander.jpg"));
    QCOMPARE(row->text(kColumnName), QStringLiteral("foto.jpg"));
    QCOMPARE(Files(), QStringList({"ander.jpg", "foto.jpg"}));
  }

  void SecondRenameStartsFromTheFirst() {
    QTreeWidgetItem* row = TwoRows();
    Dialogs().AnswerInput(QStringLiteral("een.jpg"));
    Dialogs().AnswerInput(QStringLiteral("twee.jpg"));
    Control<QAction>(Form(), "Bestandsnaamwijzigen2")->trigger();
    Control<QAction>(Form(), "Bestandsnaamwijzigen2")->trigger();
    // The second input box starts from "een.jpg", which shows that the row took on the first new
    // name.
    QCOMPARE(Dialogs().Calls().at(1).start, QStringLiteral("een.jpg"));
    QCOMPARE(row->text(kColumnName), QStringLiteral("twee.jpg"));
    // The row's path follows the file through both renames.
    QCOMPARE(PhotoRowPath(row), PathOf("twee.jpg"));
    QCOMPARE(Files(), QStringList({"ander.jpg", "twee.jpg"}));
  }

  void MissingFileFailsSilently() {
    QTreeWidgetItem* row = TwoRows();
    // With the file gone, the rename shows only the input box and no warning, and the row keeps
    // its old name.
    QVERIFY(QFile::remove(PathOf("foto.jpg")));
    Dialogs().AnswerInput(QStringLiteral("nieuw.jpg"));
    Control<QAction>(Form(), "Bestandsnaamwijzigen2")->trigger();
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(row->text(kColumnName), QStringLiteral("foto.jpg"));
    QCOMPARE(Files(), QStringList{"ander.jpg"});
  }

  void NoCurrentRowAsksNothing() {
    TwoRows();
    // With no row selected, triggering the action opens no dialog at all.
    Control<QTreeWidget>(Form(), "ListView3")->clearSelection();
    Control<QAction>(Form(), "Bestandsnaamwijzigen2")->trigger();
    QVERIFY(Dialogs().Calls().isEmpty());
  }

  void F2InTheResultListRenames() {
    QTreeWidgetItem* row = TwoRows();
    QVERIFY(Control<QAction>(Form(), "Bestandsnaamwijzigen2")->isEnabled());
    // F2 reaches the list only when the window is active and the list has focus, so the test waits
    // for activation before it presses the key.
    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form().windowHandle()));
    Control<QTreeWidget>(Form(), "ListView3")->setFocus();
    Dialogs().AnswerInput(QStringLiteral("zee.jpg"));
    QTest::keyClick(Control<QTreeWidget>(Form(), "ListView3"), Qt::Key_F2);
    QCOMPARE(row->text(kColumnName), QStringLiteral("zee.jpg"));
  }
};

BRIXEL_UI_TEST_MAIN(RenameTest)
#include "RenameTest.moc"
