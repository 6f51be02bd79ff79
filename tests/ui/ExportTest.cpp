// The list export window: its start state, the lines of every kind and template, and the
// clipboard copy with CR LF line ends.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "common/ui/PhotoRow.h"
#include "selection/ui/SelectionPage.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"
#include "tools/ui/TFormExport.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// Each row's folder column; FOTOS + MAP puts it straight before the name, so the trailing slash
// gives "/fotos/vakantie/a.jpg".
const QString kFolder = QStringLiteral("/fotos/vakantie/");
// The HTML kind's own template, checked at ChoosingAKindReplacesTheTemplate; with FOTOS + MAP its
// "/fotos/" is followed by the full folder, which gives the doubled "/fotos//fotos/vakantie/a.jpg"
// in the last data row.
const QString kHtml =
    QStringLiteral(R"(<img src="/fotos/<bestandsnaam>" border="0" alt="Mijn foto" title="Mijn foto">)");

}  // namespace

// Each test function and data row gets a new main form from init; cleanup fails the test if a
// dialog appeared that was not scripted, then drops the form.
class ExportTest : public QObject {
  Q_OBJECT

 private:
  // Holds the main form together with its scripted dialogs; reset in cleanup.
  std::unique_ptr<OpenedForm> opened_;

  TFormMain& Form() { return *opened_->form; }
  ScriptedDialogs& Dialogs() { return opened_->dialogs; }

  // Result rows a.jpg (ticked) and "b&c's.jpg" (not ticked); the files need not exist.
  void TwoRows() {
    Control<QStackedWidget>(Form(), "Notebook1")->setCurrentIndex(1);
    QTreeWidgetItem* a = AddPhotoRow(Control<QTreeWidget>(Form(), "ListView3"), "a.jpg", "1,0 kB", kFolder, Form().Selection().RowIcon());
    // Only a.jpg is ticked, yet every expected list holds both names, so the export lists every
    // row, ticked or not.
    a->setCheckState(kColumnName, Qt::Checked);
    // The & and ' in this name are what the HTML and XML kinds must escape, to &amp; and &#39;.
    AddPhotoRow(Control<QTreeWidget>(Form(), "ListView3"), "b&c's.jpg", "2,0 kB", kFolder, Form().Selection().RowIcon());
  }

  // Opens the export window and runs `body` on it; the window is closed afterwards in any case.
  void WithExportWindow(const std::function<void(TFormExport&)>& body) {
    // trigger() returns only once the window has closed (ran is checked right after it), so body
    // is queued with a zero-delay timer and runs from within the open window.
    bool ran = false;
    QTimer::singleShot(0, [&] {
      TFormExport* window = Form().findChild<TFormExport*>();
      if (window == nullptr) return;
      ran = true;
      body(*window);
      // A failed QCOMPARE returns from body alone, so this line still runs: the window closes and
      // trigger() can return.
      if (window->isVisible()) Control<QPushButton>(*window, "btnClose")->click();
    });
    Control<QAction>(Form(), "Fotosexporteren1")->trigger();
    // ran stays false when no TFormExport child existed as the timer fired.
    QVERIFY2(ran, "the export window did not open");
  }

  static void ChooseKind(TFormExport& window, int index) {
    // As the user does it: a choice in the list, which reports "activated".
    Control<QComboBox>(window, "comboSoort")->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which a combo box only emits for a user's choice;
    // the template change depends on it, so it is emitted by hand.
    emit Control<QComboBox>(window, "comboSoort")->activated(index);
  }
  static QString Generate(TFormExport& window) {
    // The text is read right after the click, so the list is built within the click.
    Control<QPushButton>(window, "Button1")->click();
    return Control<QPlainTextEdit>(window, "memoExport")->toPlainText();
  }

 private slots:
  void init() { opened_ = OpenForm(); }
  void cleanup() {
    // Checked before the form is dropped, so a dialog no script asked for fails the test that
    // raised it.
    QVERIFY2(Dialogs().Unexpected().isEmpty(), qPrintable(Dialogs().Unexpected().join("; ")));
    opened_.reset();
  }

  // Opens the window twice: the second opening must show the start state again after the first
  // chose HTML and generated a list.
  void OpensFreshAndBusy() {
    TwoRows();
    QVERIFY(Control<QAction>(Form(), "Fotosexporteren1")->isEnabled());
    for (int opening = 0; opening < 2; ++opening) {
      WithExportWindow([this](TFormExport& window) {
        QCOMPARE(window.windowTitle(), QStringLiteral("Exporteren"));
        QVERIFY(window.isModal());
        QCOMPARE(window.size(), QSize(640, 544));
        QCOMPARE(Control<QLabel>(window, "lblTitle")->text(), QStringLiteral("Brixel 3.0"));
        QCOMPARE(Control<QLabel>(window, "lblStatus")->text(), QStringLiteral("Hieronder kun je eenvoudig een lijst realiseren van alle "
                                                          "foto's om bijv. op je website te plaatsen."));
        QVERIFY(Control<QLabel>(window, "lblStatus")->wordWrap());
        QStringList kinds;
        for (int i = 0; i < Control<QComboBox>(window, "comboSoort")->count(); ++i) kinds << Control<QComboBox>(window, "comboSoort")->itemText(i);
        QCOMPARE(kinds, QStringList({"FOTOS", "FOTOS + MAP", "HTML", "XML"}));
        QVERIFY(!Control<QComboBox>(window, "comboSoort")->isEditable());
        QCOMPARE(Control<QComboBox>(window, "comboSoort")->currentText(), QStringLiteral("FOTOS"));
        QCOMPARE(Control<QLineEdit>(window, "editScript")->text(), QStringLiteral("<bestandsnaam>"));
        QVERIFY(Control<QPlainTextEdit>(window, "memoExport")->toPlainText().isEmpty());
        QVERIFY(Control<QPlainTextEdit>(window, "memoExport")->isReadOnly());
        QCOMPARE(Control<QPlainTextEdit>(window, "memoExport")->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(Control<QPushButton>(window, "Button1")->text(), QStringLiteral("OK"));
        QCOMPARE(Control<QPushButton>(window, "Button2")->text(), QStringLiteral("Alles kopieeren"));
        QCOMPARE(Control<QPushButton>(window, "btnClose")->text(), QStringLiteral("Sluiten"));
        // While the window is open, the main form's btnNext and btnExtra are disabled; they come
        // back once it closes.
        QVERIFY(!Control<QPushButton>(Form(), "btnNext")->isEnabled());
        QVERIFY(!Control<QPushButton>(Form(), "btnExtra")->isEnabled());
        // Edits of this opening must not carry over to the next.
        ChooseKind(window, 2);
        Generate(window);
      });
      QVERIFY(Control<QPushButton>(Form(), "btnNext")->isEnabled());
      // The window is gone after closing, not merely hidden.
      QVERIFY(Form().findChild<TFormExport*>() == nullptr);
    }
  }

  void LinesOfEveryKind_data() {
    // Index in comboSoort: 0 FOTOS, 1 FOTOS + MAP, 2 HTML, 3 XML.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("script");  // empty: the kind's own template
    QTest::addColumn<QString>("lines");
    QTest::newRow("FOTOS") << 0 << "" << "a.jpg\nb&c's.jpg";
    QTest::newRow("FOTOS + MAP") << 1 << "" << "/fotos/vakantie/a.jpg\n/fotos/vakantie/b&c's.jpg";
    // Only the name is escaped; the template's own markup stays as written.
    QTest::newRow("HTML, escaped")
        << 2 << ""
        << R"(<img src="/fotos/a.jpg" border="0" alt="Mijn foto" title="Mijn foto">)"
           "\n"
           R"(<img src="/fotos/b&amp;c&#39;s.jpg" border="0" alt="Mijn foto" title="Mijn foto">)";
    QTest::newRow("XML, escaped") << 3 << "" << "<img>a.jpg</img>\n<img>b&amp;c&#39;s.jpg</img>";
    // A template without the placeholder is repeated as it is, once per row.
    QTest::newRow("no placeholder") << 0 << "foto" << "foto\nfoto";
    // The placeholder is found in any case, and each occurrence is replaced.
    QTest::newRow("placeholder twice, in capitals")
        << 0 << "<BESTANDSNAAM>=<Bestandsnaam>" << "a.jpg=a.jpg\nb&c's.jpg=b&c's.jpg";
    // With FOTOS + MAP the name is not escaped, even in an HTML template: "b&c's.jpg" stays raw.
    QTest::newRow("FOTOS + MAP with an HTML template")
        << 1 << kHtml
        << R"(<img src="/fotos//fotos/vakantie/a.jpg" border="0" alt="Mijn foto" title="Mijn foto">)"
           "\n"
           R"(<img src="/fotos//fotos/vakantie/b&c's.jpg" border="0" alt="Mijn foto" title="Mijn foto">)";
  }
  void LinesOfEveryKind() {
    QFETCH(int, kind);
    QFETCH(QString, script);
    QFETCH(QString, lines);
    TwoRows();
    WithExportWindow([&](TFormExport& window) {
      ChooseKind(window, kind);
      // Set after the kind, because choosing a kind replaces the template.
      if (!script.isEmpty()) Control<QLineEdit>(window, "editScript")->setText(script);
      QCOMPARE(Generate(window), lines);
    });
  }

  // A kind's choice overwrites even a template the user typed; FOTOS + MAP gives back the bare
  // placeholder.
  void ChoosingAKindReplacesTheTemplate() {
    TwoRows();
    WithExportWindow([](TFormExport& window) {
      Control<QLineEdit>(window, "editScript")->setText("eigen <bestandsnaam>");
      ChooseKind(window, 2);
      QCOMPARE(Control<QLineEdit>(window, "editScript")->text(), kHtml);
      ChooseKind(window, 3);
      QCOMPARE(Control<QLineEdit>(window, "editScript")->text(), QStringLiteral("<img><bestandsnaam></img>"));
      ChooseKind(window, 1);
      QCOMPARE(Control<QLineEdit>(window, "editScript")->text(), QStringLiteral("<bestandsnaam>"));
    });
  }

  // A second OK replaces the list rather than appending: two rows give two blocks.
  void OkTwiceGivesTheListOnce() {
    TwoRows();
    WithExportWindow([](TFormExport& window) {
      Generate(window);
      QCOMPARE(Generate(window), QStringLiteral("a.jpg\nb&c's.jpg"));
      QCOMPARE(Control<QPlainTextEdit>(window, "memoExport")->blockCount(), 2);
    });
  }

  // Without rows the list is empty, and copying it leaves an empty clipboard.
  void EmptyResultListGivesAnEmptyList() {
    WithExportWindow([](TFormExport& window) {
      QVERIFY(Generate(window).isEmpty());
      Control<QPushButton>(window, "Button2")->click();
      QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    });
  }

  void CopyPutsCrLfLinesOnTheClipboard() {
    TwoRows();
    // The old text shows that the copy replaced it.
    QGuiApplication::clipboard()->setText("oud");
    WithExportWindow([](TFormExport& window) {
      ChooseKind(window, 3);
      Generate(window);
      Control<QPushButton>(window, "Button2")->click();
      // The window holds the lines with "\n"; the copy joins them with "\r\n".
      QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<img>a.jpg</img>\r\n<img>b&amp;c&#39;s.jpg</img>"));
    });
  }

  // Closing the window must not enable btnNext and btnExtra while an upload still keeps the main
  // form busy.
  void ClosingDuringAnUploadKeepsTheWindowBusy() {
    TwoRows();
    Form().SetUploadRunning(true);  // as an upload on its worker thread leaves it
    Form().Busy().SetBusy(true);
    WithExportWindow([](TFormExport&) {});
    QVERIFY(!Control<QPushButton>(Form(), "btnNext")->isEnabled());
    QVERIFY(!Control<QPushButton>(Form(), "btnExtra")->isEnabled());
    Form().SetUploadRunning(false);
  }

  void RenamedRowsExportTheirNewName() {
    TwoRows();
    // The export reads each row's current name text, so a renamed row exports its new name.
    Control<QTreeWidget>(Form(), "ListView3")->topLevelItem(0)->setText(kColumnName, "nieuw.jpg");
    WithExportWindow([](TFormExport& window) { QCOMPARE(Generate(window), QStringLiteral("nieuw.jpg\nb&c's.jpg")); });
  }
};

BRIXEL_UI_TEST_MAIN(ExportTest)
#include "ExportTest.moc"
