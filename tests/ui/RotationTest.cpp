// Rotation from step 1 (every selected row, in list order) and step 3 (the current row):
// the files are turned in place, the preview shows the turned photo, errors stop the command.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>

#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "imaging/ImageDecoder.h"
#include "common/ui/PhotoRow.h"
#include "selection/ui/SelectionPage.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// A photo (up to 40 x 30) in which no two pixels are alike, so a turn can be checked pixel
// by pixel; smooth, so JPEG keeps it close.
QColor PatternColor(int x, int y) { return QColor(x * 6, y * 8, (x + y) * 3); }

// Fills a width x height RGB32 image with PatternColor and saves it. QImage::save picks the format
// from the extension, so this one call makes the PNG, BMP and JPEG files the tests use. On a
// failed save, QVERIFY2 records the failure and returns only from this helper, and the message
// names the path.
void WritePatternPhoto(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixelColor(x, y, PatternColor(x, y));
  }
  QVERIFY2(image.save(path), qPrintable(path));
}

// Reads the file back through DecodeImageFile, after converting the Qt string with ToPath. The
// checks therefore see the pixels as the program's own decoder delivers them.
Raster Decode(const QString& path) { return DecodeImageFile(ToPath(path)); }

// The largest difference of one colour byte between two rasters of one size.
int MaxDifference(const Raster& a, const Raster& b) {
  // Loop bounds come from a alone, so b must hold at least as many pixels. Callers pass two
  // rasters of one size.
  int worst = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    // Shifts 0, 8 and 16 take the three low bytes of each pixel word; the top byte is never
    // compared. For example, 0x00102030 against 0x0010201C differs by 0x30 - 0x1C = 20 in the low
    // byte, so worst becomes 20.
    for (int shift : {0, 8, 16}) {
      const int da = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
      const int db = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
      worst = std::max(worst, std::abs(da - db));
    }
  }
  return worst;
}

}  // namespace

class RotationTest : public QObject {
  Q_OBJECT

 private:
  // init opens this fixture before each test slot and cleanup closes it after, so every test
  // starts from a freshly opened form.
  FormInFolder ui_;

  TFormMain& Form() { return ui_.Form(); }
  ScriptedDialogs& Dialogs() { return ui_.Dialogs(); }
  QString PathOf(const QString& name) const { return ui_.PathOf(name); }

  // Each row gets the fixed size text "1,0 kB" and ui_'s folder, whatever the real file size is.
  // The size-column check in StepOneTurnsEverySelectedRow compares against exactly this text.
  void AddRows(QTreeWidget* list, const QStringList& names) {
    for (const QString& name : names) AddPhotoRow(list, name, "1,0 kB", ui_.Folder(), Form().Selection().RowIcon());
  }
  // The selection is cleared first, so afterwards exactly the given rows are selected. Every index
  // must be an existing top-level row.
  static void Select(QTreeWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows) list->topLevelItem(r)->setSelected(true);
  }
  // The turned photo: W x H became H x W, and every pixel went from (x, y) to (H - 1 - y, x).
  static void VerifyTurnedOnce(const QString& path, int width, int height) {
    // Worked example for a 40 x 30 photo (W = 40, H = 30): the decoded file must be 30 x 40. Pixel
    // (0, 0) must land at (29, 0) and pixel (39, 29) at (0, 39).
    const Raster turned = Decode(path);
    QCOMPARE(turned.width, height);
    QCOMPARE(turned.height, width);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const QColor expected = PatternColor(x, y);
        const std::uint32_t got = turned.At(height - 1 - y, x);
        // Only the low 24 bits are compared, so alpha plays no part. The match must be exact,
        // which is why this check is used only on PNG and BMP files.
        QCOMPARE(QColor::fromRgb(got).rgb() & 0xFFFFFF, expected.rgb() & 0xFFFFFF);
      }
    }
  }
  void ShowStep3() {
    // Page 1 of the Notebook1 stack holds the step-3 list ListView3. The step-3 tests also unlock
    // the review buttons here; StepThreeTurnsOnlyTheCurrentRow relies on this to find SpeedButton8
    // and Roteren90graden enabled.
    Control<QStackedWidget>(Form(), "Notebook1")->setCurrentIndex(1);
    Form().Busy().LockReviewButtons(false);
  }

 private slots:
  void init() { ui_.Open(); }
  void cleanup() {
    // Runs after every test, including the ones that stop on an error. A command that set a wait
    // cursor must have taken it off again.
    QVERIFY2(QApplication::overrideCursor() == nullptr, "the wait cursor was left on");
    ui_.Close();
  }

  void StepOneTurnsEverySelectedRow() {
    const QStringList names = {"a.png", "b.bmp", "c.png", "d.png"};
    for (const QString& name : names) WritePatternPhoto(PathOf(name), 40, 30);
    // Kept so the unselected row's file can be shown to be byte-for-byte unchanged afterwards.
    const QByteArray untouched = FileBytes(PathOf("c.png"));
    AddRows(Control<QTreeWidget>(Form(), "ListView1"), names);
    Select(Control<QTreeWidget>(Form(), "ListView1"), {0, 1, 3});

    // The checks follow the click directly, so the whole command must have finished by the time
    // click() returns.
    Control<QToolButton>(Form(), "SpeedButton3")->click();

    // A run without errors shows no dialog at all.
    QVERIFY(Dialogs().Calls().isEmpty());
    for (const QString& name : {QStringLiteral("a.png"), QStringLiteral("b.bmp"), QStringLiteral("d.png")}) {
      VerifyTurnedOnce(PathOf(name), 40, 30);
      // Stops at the first photo that fails, so one bad file doesn't add further failures.
      if (QTest::currentTestFailed()) return;
    }
    QCOMPARE(FileBytes(PathOf("c.png")), untouched);
    // The preview shows the last photo turned; the rows keep their texts.
    QCOMPARE(Control<PhotoPreview>(Form(), "Image321")->Picture().size(), QSize(30, 40));
    // Rotation turns the files, but the name and size columns must keep exactly the texts that
    // AddRows gave them.
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnName), names);
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView1"), kColumnSize), QStringList(4, "1,0 kB"));
  }

  // Several photos turn with the window busy. The same command given again meanwhile (key,
  // button, entry) is dropped, not run afterwards: every photo turns exactly once.
  void StepOneIsBusyAndDropsARepeatedCommand() {
    // The preview is not checked here; this test is about the busy state and repeated commands.
    const QStringList names = {"a.png", "b.png", "c.png"};
    for (const QString& name : names) WritePatternPhoto(PathOf(name), 40, 30);
    AddRows(Control<QTreeWidget>(Form(), "ListView1"), names);
    Select(Control<QTreeWidget>(Form(), "ListView1"), {0, 1, 2});
    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form().windowHandle()));
    Control<QTreeWidget>(Form(), "ListView1")->setFocus();
    QVERIFY(Control<QPushButton>(Form(), "btnNext")->isEnabled());
    // Both flags are captured by reference. The lambda can only run inside the click below, while
    // these locals still exist.
    bool busy_seen = false, repeated = false;
    // Runs while the window lets pending events through after the first photo.
    QTimer::singleShot(0, this, [&] {
      // busy_seen is true only if all four controls (btnNext, Afbeeldingroteren1, SpeedButton3 and
      // Afbeeldingbewerken2) are disabled at that moment.
      busy_seen = !Control<QPushButton>(Form(), "btnNext")->isEnabled() && !Control<QAction>(Form(), "Afbeeldingroteren1")->isEnabled() &&
                  !Control<QToolButton>(Form(), "SpeedButton3")->isEnabled() && !Control<QAction>(Form(), "Afbeeldingbewerken2")->isEnabled();
      // The command is given four more ways: the F5 key, the button, the action, and a direct call
      // of Afbeeldingroteren1Click. The direct call is not stopped by a disabled widget, so the
      // command itself must refuse to run.
      QTest::keyClick(Control<QTreeWidget>(Form(), "ListView1"), Qt::Key_F5);
      Control<QToolButton>(Form(), "SpeedButton3")->click();
      Control<QAction>(Form(), "Afbeeldingroteren1")->trigger();
      Form().Selection().Afbeeldingroteren1Click();
      repeated = true;
    });

    Control<QToolButton>(Form(), "SpeedButton3")->click();

    QVERIFY(repeated);
    QVERIFY(busy_seen);
    // Processes pending events. A repeated command that had been queued instead of dropped would
    // turn a photo a second time, to 40 x 30, and VerifyTurnedOnce would then fail on the size.
    QTest::qWait(0);  // anything held back would run now
    for (const QString& name : names) {
      VerifyTurnedOnce(PathOf(name), 40, 30);
      if (QTest::currentTestFailed()) return;
    }
    // Once the command ends, every control it disabled must be enabled again.
    QVERIFY(Control<QPushButton>(Form(), "btnNext")->isEnabled());
    QVERIFY(Control<QAction>(Form(), "Afbeeldingroteren1")->isEnabled());
    QVERIFY(Control<QToolButton>(Form(), "SpeedButton3")->isEnabled());
    QVERIFY(Control<QAction>(Form(), "Afbeeldingbewerken2")->isEnabled());
    QVERIFY(Dialogs().Calls().isEmpty());
  }

  void StepOneStopsAtAnErrorInListOrder() {
    // The second selected row is a GIF: the first stays turned, the third is never reached.
    WritePatternPhoto(PathOf("a.png"), 40, 30);
    // BRIXEL_TESTS_DIR is joined to the literal at compile time. The copied GIF is what makes the
    // second row fail.
    QVERIFY(QFile::copy(QStringLiteral(BRIXEL_TESTS_DIR "/fixtures/decode/interlaced.gif"), PathOf("b.gif")));
    WritePatternPhoto(PathOf("c.png"), 40, 30);
    // The bytes of the GIF and the third photo are kept to show that the failing file and the
    // unreached file are both left untouched.
    const QByteArray gif = FileBytes(PathOf("b.gif"));
    const QByteArray third = FileBytes(PathOf("c.png"));
    AddRows(Control<QTreeWidget>(Form(), "ListView1"), {"a.png", "b.gif", "c.png"});
    Select(Control<QTreeWidget>(Form(), "ListView1"), {0, 1, 2});

    // The Afbeeldingroteren1 action runs the same step-1 rotation as the button.
    Control<QAction>(Form(), "Afbeeldingroteren1")->trigger();

    VerifyTurnedOnce(PathOf("a.png"), 40, 30);
    QCOMPARE(FileBytes(PathOf("b.gif")), gif);
    QCOMPARE(FileBytes(PathOf("c.png")), third);
    // Exactly one report for the whole command: it stops at the first error instead of reporting
    // each remaining row.
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("report"));
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Brixel"));
    QVERIFY2(Dialogs().LastCall().text.contains(PathOf("b.gif")), qPrintable(Dialogs().LastCall().text));
    QVERIFY(Dialogs().LastCall().text.contains("GIF"));
    // Exactly a.png, b.gif and c.png: any extra file written beside a photo during the turn would
    // make the count four.
    QVERIFY(QDir(ui_.Folder()).entryList(QDir::Files).size() == 3);  // no temporary file left behind
  }

  void StepOneWithoutSelectionDoesNothing() {
    WritePatternPhoto(PathOf("a.png"), 40, 30);
    const QByteArray before = FileBytes(PathOf("a.png"));
    AddRows(Control<QTreeWidget>(Form(), "ListView1"), {"a.png"});
    // No row is selected, so the action must neither touch the file nor open a dialog.
    Control<QAction>(Form(), "Afbeeldingroteren1")->trigger();
    QCOMPARE(FileBytes(PathOf("a.png")), before);
    QVERIFY(Dialogs().Calls().isEmpty());
  }

  void F5InTheSelectionListRotates() {
    WritePatternPhoto(PathOf("a.png"), 40, 30);
    AddRows(Control<QTreeWidget>(Form(), "ListView1"), {"a.png"});
    Select(Control<QTreeWidget>(Form(), "ListView1"), {0});
    // A key click reaches the list only if the window is active and the list has focus, hence the
    // activation, the wait and setFocus before F5.
    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form().windowHandle()));
    Control<QTreeWidget>(Form(), "ListView1")->setFocus();
    QTest::keyClick(Control<QTreeWidget>(Form(), "ListView1"), Qt::Key_F5);
    VerifyTurnedOnce(PathOf("a.png"), 40, 30);
  }

  void StepThreeTurnsOnlyTheCurrentRow() {
    for (const QString& name : QStringList{"a.png", "b.png", "c.png"}) WritePatternPhoto(PathOf(name), 40, 30);
    const QByteArray first = FileBytes(PathOf("a.png"));
    const QByteArray third = FileBytes(PathOf("c.png"));
    ShowStep3();
    AddRows(Control<QTreeWidget>(Form(), "ListView3"), {"a.png", "b.png", "c.png"});
    // Rows 1 and 2 are selected, but only b.png is turned. c.png, though selected, must keep its
    // bytes, as must the unselected a.png.
    Select(Control<QTreeWidget>(Form(), "ListView3"), {1, 2});
    QVERIFY(Control<QToolButton>(Form(), "SpeedButton8")->isEnabled());
    QVERIFY(Control<QAction>(Form(), "Roteren90graden")->isEnabled());

    Control<QToolButton>(Form(), "SpeedButton8")->click();

    VerifyTurnedOnce(PathOf("b.png"), 40, 30);
    QCOMPARE(FileBytes(PathOf("a.png")), first);
    QCOMPARE(FileBytes(PathOf("c.png")), third);
    // Image322 is the step-3 preview. A size of 30 x 40 means it shows the turned b.png.
    QCOMPARE(Control<PhotoPreview>(Form(), "Image322")->Picture().size(), QSize(30, 40));
    QCOMPARE(ColumnTexts(Control<QTreeWidget>(Form(), "ListView3"), kColumnName), QStringList({"a.png", "b.png", "c.png"}));
    QVERIFY(Dialogs().Calls().isEmpty());
  }

  void FourTurnsGiveTheFirstOrientation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tolerance");
    // PNG and BMP are lossless, so after four turns every colour byte must match exactly:
    // tolerance 0.
    QTest::newRow("png, exact") << "foto.png" << 0;
    QTest::newRow("bmp, exact") << "foto.bmp" << 0;
    // Four JPEG re-encodings at quality 90: close to the first, not equal to it.
    QTest::newRow("jpeg, four encodings") << "foto.jpg" << 12;
  }
  void FourTurnsGiveTheFirstOrientation() {
    QFETCH(QString, name);
    QFETCH(int, tolerance);
    WritePatternPhoto(PathOf(name), 40, 30);
    const Raster first = Decode(PathOf(name));
    ShowStep3();
    AddRows(Control<QTreeWidget>(Form(), "ListView3"), {name});
    Select(Control<QTreeWidget>(Form(), "ListView3"), {0});
    Control<QTreeWidget>(Form(), "ListView3")->setFocus();
    // The size alternates with each turn: after turns 1 and 3 the file is 30 x 40, after turns 2
    // and 4 it is 40 x 30 again.
    for (int turn = 1; turn <= 4; ++turn) {
      Control<QAction>(Form(), "Roteren90graden")->trigger();
      const Raster now = Decode(PathOf(name));
      QCOMPARE(QSize(now.width, now.height), turn % 2 == 1 ? QSize(30, 40) : QSize(40, 30));
    }
    const Raster last = Decode(PathOf(name));
    // The failure message prints the measured difference, so a JPEG run that drifts past 12 shows
    // by how much.
    QVERIFY2(MaxDifference(first, last) <= tolerance, qPrintable(QString::number(MaxDifference(first, last))));
    QVERIFY(Dialogs().Calls().isEmpty());
  }

  void StepThreeGifShowsTheErrorAndKeepsTheFile() {
    // The GIF is copied from the fixtures; the test never writes it, and it must come out
    // byte-for-byte unchanged.
    QVERIFY(QFile::copy(QStringLiteral(BRIXEL_TESTS_DIR "/fixtures/decode/interlaced.gif"), PathOf("anim.gif")));
    const QByteArray before = FileBytes(PathOf("anim.gif"));
    ShowStep3();
    AddRows(Control<QTreeWidget>(Form(), "ListView3"), {"anim.gif"});
    Select(Control<QTreeWidget>(Form(), "ListView3"), {0});
    Control<QAction>(Form(), "Roteren90graden")->trigger();
    QCOMPARE(FileBytes(PathOf("anim.gif")), before);
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("report"));
    // The whole text is compared: the full path, a colon and a space, then the fixed message.
    QCOMPARE(Dialogs().LastCall().text, PathOf("anim.gif") + ": GIF-foto's kunnen niet worden gedraaid; converteer de foto eerst");
  }

  void StepThreeMissingFileReportsAndWritesNothing() {
    ShowStep3();
    // weg.jpg is never written, so the row names a missing file.
    AddRows(Control<QTreeWidget>(Form(), "ListView3"), {"weg.jpg"});
    Select(Control<QTreeWidget>(Form(), "ListView3"), {0});
    Control<QAction>(Form(), "Roteren90graden")->trigger();
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("report"));
    QVERIFY(Dialogs().LastCall().text.contains(PathOf("weg.jpg")));
    // Hidden files are listed too. The folder must stay completely empty: the failed turn may
    // leave no partial or temporary file behind.
    QVERIFY(QDir(ui_.Folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }

  void F5InTheResultListRotatesTheCurrentRow() {
    WritePatternPhoto(PathOf("a.png"), 40, 30);
    ShowStep3();
    AddRows(Control<QTreeWidget>(Form(), "ListView3"), {"a.png"});
    Select(Control<QTreeWidget>(Form(), "ListView3"), {0});
    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form().windowHandle()));
    // As in step 1, F5 works only with the window active and ListView3 focused.
    Control<QTreeWidget>(Form(), "ListView3")->setFocus();
    QTest::keyClick(Control<QTreeWidget>(Form(), "ListView3"), Qt::Key_F5);
    VerifyTurnedOnce(PathOf("a.png"), 40, 30);
  }
};

// BRIXEL_UI_TEST_MAIN provides the test program's entry point for this class. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
BRIXEL_UI_TEST_MAIN(RotationTest)
#include "RotationTest.moc"
