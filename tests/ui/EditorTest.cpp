// The photo editor's wiring: slider rebuilds from the loaded photo, black and white, the
// crop rectangle, "Opnieuw", saving, and the openers of steps 1 and 3 with their previews.
#include <exiv2/exiv2.hpp>
#include <webp/encode.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolTip>
#include <QUrl>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QScopeGuard>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "review/FileSizeCap.h"
#include "imaging/encode/OutputEncoder.h"
#include "review/ReencodedResult.h"
#include "review/SavePicture.h"
#include "review/ui/EditorPicture.h"
#include "review/ui/TFormImage.h"
#include "common/ui/PhotoRow.h"
#include "selection/ui/SelectionPage.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// No two pixels of an 80 x 60 photo alike, so a cropped block shows where it came from.
QColor PatternColor(int x, int y) { return QColor(x * 3, y * 4, x + y); }

// Fills every pixel from PatternColor, so a cropped or moved block can be traced back to its
// source position. For the default 80 x 60 size the largest channels are 79*3 = 237, 59*4 = 236
// and 79+59 = 138, which all stay in 0..255. A save that fails is recorded as a test failure that
// names the path.
void WritePatternPhoto(const QString& path, int width = 80, int height = 60) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixelColor(x, y, PatternColor(x, y));
  }
  QVERIFY2(image.save(path), qPrintable(path));
}

// Unpacks the raster's packed pixel at (x, y) into red, green and blue and drops alpha. Colours
// taken from the editor's rasters can then be compared with QColor values, which print readably
// when a check fails.
QColor ColorAt(const Raster& raster, int x, int y) {
  const std::uint32_t p = raster.At(x, y);
  return QColor(RedOf(p), GreenOf(p), BlueOf(p));
}

// Delivers one mouse event straight to the widget through sendEvent, so the widget's handler has
// already run when this returns. Following Qt's rule, `button` is the button that changed
// (NoButton on a move) and `buttons` is the state after the event.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Runs `body` once the modal window has opened, then closes any modal window still open,
// so a failed check inside `body` never leaves the test waiting in a dialog.
void WhenModal(std::function<void()> body) {
  // The zero-delay timer runs only once an event loop spins, which here is the loop started by
  // exec() or by the action or click that opens the editor modally. That lets `body` work inside
  // the open window. Rejecting every visible dialog afterwards also closes the editor if `body`
  // left it open. In the "keep" rows of NoTrashAsksBeforeOverwriting this is why exec() returns
  // Rejected.
  QTimer::singleShot(0, [body] {
    body();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible()) dialog->reject();
    }
  });
}

// Two rasters match only when the size and every packed pixel are equal. The undo checks use this,
// and a single changed pixel fails them.
bool SamePicture(const Raster& a, const Raster& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The home trash, where QFile::moveToTrash puts a file of the home file system.
QString TrashFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash"; }

// The tests compare these texts exactly against the boxes the editor shows, with %1 filled by the
// full path through arg(). Any change to the wording in the editor has to be made here as well.
const QString kMovedToTrash = QStringLiteral("Het origineel is naar de prullenbak verplaatst: %1");
const QString kNoTrash = QStringLiteral(
    "Er is geen prullenbak voor %1, dus het origineel kan niet bewaard worden.\n\r"
    "Toch overschrijven? Kies \"Nee\" om de foto onder een andere naam op te slaan.");

}  // namespace

// Lets MessageResult serve as a QTest data column and as a QFETCH target in
// NoTrashAsksBeforeOverwriting.
Q_DECLARE_METATYPE(brixel::MessageResult)

class EditorTest : public QObject {
  Q_OBJECT

 private:
  // Supplies the main form, the scripted dialogs and the scratch folder. It is opened fresh in
  // init() and closed in cleanup() for every test function and data row.
  FormInFolder ui_;

  TFormMain& Form() { return ui_.Form(); }
  // Dereferences the form's editor without a check. Only cleanup() tests PhotoEditor() for null
  // first.
  TFormImage& Editor() { return *Form().PhotoEditor(); }
  // Stands in for the file and message boxes. Each test sets answers with AnswerFile and
  // AnswerMessage before the action, then reads every shown box back through Calls and LastCall.
  ScriptedDialogs& Dialogs() { return ui_.Dialogs(); }
  QString PathOf(const QString& name) const { return ui_.PathOf(name); }
  // Lists every file in the test folder, hidden ones included, sorted by name. A temporary file
  // left behind by a save would therefore show up in the comparisons.
  QStringList FolderFiles() const { return QDir(ui_.Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
  // The colour at (5, 5) of a 12 x 9 photo of (200, 100, 50) saved with brightness 100.
  void CheckBrightenedPhoto(const QString& path) {
    // The expected (221, 160, 130) is the same value the step three preview is checked for after a
    // brightness-100 save. Lossless PNG lets the check be exact.
    const Raster saved = DecodeImageFile(ToPath(path));
    QCOMPARE(ColorAt(saved, 5, 5), QColor(221, 160, 130));
  }

  // Opens the editor on a photo without the modal loop, as the handlers see it.
  void OpenEditor(const QString& path) {
    // Passing the editor's own KeptMetadata() leaves the metadata policy as it is. show() instead
    // of exec() keeps the test's control flow synchronous while the handlers run as usual.
    Editor().SetPhoto(path, Editor().KeptMetadata());
    Editor().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Editor()));
  }
  void Drag(QPoint from, QPoint to) {
    // Goes press, two moves and release, with the left button held during the moves. The midpoint
    // move makes the drag take a real path, so both the move handling and the release are
    // exercised.
    QWidget* picture = Control<EditorPicture>(Editor(), "Image1");
    SendMouse(picture, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(picture, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(picture, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(picture, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  QTreeWidgetItem* StepThreeRow(const QString& name) {
    // Switches the step stack to page 1, where the result list ListView3 lives, and unlocks its
    // buttons. A single selected row then makes the review actions and the Image322 preview refer
    // to `name` in the test folder.
    Control<QStackedWidget>(Form(), "Notebook1")->setCurrentIndex(1);
    Form().Busy().LockReviewButtons(false);
    QTreeWidgetItem* row = AddPhotoRow(Control<QTreeWidget>(Form(), "ListView3"), name, "1,0 kB", ui_.Folder(), Form().Selection().RowIcon());
    Control<QTreeWidget>(Form(), "ListView3")->clearSelection();
    row->setSelected(true);
    return row;
  }
  // A marker picture in a preview, to see whether the opener reloaded it.
  static void MarkPreview(PhotoPreview* preview) {
    // A 3 x 3 magenta picture that no photo in these tests has. A later size of 3 x 3 in the
    // preview proves the opener did not reload it.
    QImage marker(3, 3, QImage::Format_ARGB32);
    marker.fill(Qt::magenta);
    preview->Clear();
    preview->SetPicture(marker);
  }

 private slots:
  // Each test function and data row starts with a new form over an empty folder, so no editor
  // state carries over.
  void init() { ui_.Open(); }
  void cleanup() {
    // The editor may still be visible after a non-modal OpenEditor, so it is hidden before the
    // form closes.
    if (Form().PhotoEditor() != nullptr) Editor().hide();
    ui_.Close();
  }

  void MadeOnceWithItsControls() {
    // Exactly one editor is a child of the form, so every handler shares it and the settings it
    // keeps between openings.
    QCOMPARE(Form().findChildren<TFormImage*>().size(), 1);
    QCOMPARE(Editor().windowTitle(), QStringLiteral("Brixel"));
    QCOMPARE(Control<QLabel>(Editor(), "lblTitle")->text(), QStringLiteral("Brixel 3.0"));
    QCOMPARE(Control<QLabel>(Editor(), "lblDescription")->text(), QStringLiteral("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
    QCOMPARE(Editor().size(), QSize(640, 575));
    // Contrast (TrackBar1) and brightness (TrackBar2) share the range -255..255, start at 0 and
    // have no ticks.
    for (QSlider* slider : {Control<QSlider>(Editor(), "TrackBar1"), Control<QSlider>(Editor(), "TrackBar2")}) {
      QCOMPARE(slider->minimum(), -255);
      QCOMPARE(slider->maximum(), 255);
      QCOMPARE(slider->value(), 0);
      QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
    }
    QCOMPARE(Control<QPushButton>(Editor(), "Button3")->text(), QStringLiteral("Opnieuw"));
    QCOMPARE(Control<QPushButton>(Editor(), "Button4")->text(), QStringLiteral("Zwart/wit"));
    QCOMPARE(Control<QPushButton>(Editor(), "btnCrop")->text(), QStringLiteral("Crop"));
    QVERIFY(!Control<QPushButton>(Editor(), "btnCrop")->isEnabled());
    QCOMPARE(Control<QSpinBox>(Editor(), "editJPGQuality")->value(), 90);
    QCOMPARE(Control<QSpinBox>(Editor(), "editJPGQuality")->minimum(), 0);
    QCOMPARE(Control<QSpinBox>(Editor(), "editJPGQuality")->maximum(), 100);
    QCOMPARE(Control<QCheckBox>(Editor(), "chkStretch")->text(), QStringLiteral("Autosize"));
    QVERIFY(!Control<QCheckBox>(Editor(), "chkStretch")->isChecked());
    QCOMPARE(Control<QPushButton>(Editor(), "Button2")->text(), QStringLiteral("Annuleren"));
    QCOMPARE(Control<QPushButton>(Editor(), "Button1")->text(), QStringLiteral("Opslaan"));
    QVERIFY(Control<QLabel>(Editor(), "lblFormaat")->text().isEmpty());
  }

  // Uses a flat (200, 100, 50) photo, so any pixel carries the result of the adjustment.
  void SlidersRebuildContrastThenBrightness() {
    WritePhoto(PathOf("foto.png"), QSize(8, 6), QColor(200, 100, 50));
    OpenEditor(PathOf("foto.png"));
    Control<QSlider>(Editor(), "TrackBar1")->setValue(100);
    // Contrast 100 alone turns (200, 100, 50) into (228, 90, 20).
    QCOMPARE(ColorAt(Editor().ShownPicture(), 3, 3), QColor(228, 90, 20));
    Control<QSlider>(Editor(), "TrackBar2")->setValue(100);
    // Brightness 100 on top of contrast 100 gives (238, 154, 112).
    QCOMPARE(ColorAt(Editor().ShownPicture(), 3, 3), QColor(238, 154, 112));
    // Each move starts from the photo as loaded, and contrast always comes first.
    Control<QSlider>(Editor(), "TrackBar1")->setValue(0);
    Control<QSlider>(Editor(), "TrackBar2")->setValue(0);
    // With both sliders back at 0 the shown picture equals the loaded photo exactly, so nothing
    // builds up from earlier moves.
    QCOMPARE(ColorAt(Editor().ShownPicture(), 3, 3), QColor(200, 100, 50));
    Control<QSlider>(Editor(), "TrackBar2")->setValue(100);
    Control<QSlider>(Editor(), "TrackBar1")->setValue(100);
    // Moving brightness first and contrast second yields the same (238, 154, 112), because each
    // move rebuilds from the work picture in a fixed order.
    QCOMPARE(ColorAt(Editor().ShownPicture(), 3, 3), QColor(238, 154, 112));
    // The work picture keeps the loaded colours. Only the shown picture carries the adjustments.
    QCOMPARE(ColorAt(Editor().WorkPicture(), 3, 3), QColor(200, 100, 50));
  }

  void BlackAndWhiteThenSliderBringsColourBack() {
    WritePhoto(PathOf("rood.png"), QSize(8, 6), QColor(255, 0, 0));
    OpenEditor(PathOf("rood.png"));
    Control<QPushButton>(Editor(), "Button4")->click();
    // The test expects pure red to become grey 76 on all three channels.
    QCOMPARE(ColorAt(Editor().ShownPicture(), 0, 0), QColor(76, 76, 76));
    Control<QSlider>(Editor(), "TrackBar1")->setValue(1);
    // Even a one-step slider move rebuilds from the colour work picture, so the black-and-white
    // result is dropped.
    QCOMPARE(ColorAt(Editor().ShownPicture(), 0, 0), QColor(255, 0, 0));
  }

  // The size text is the end point minus the start point and keeps its sign. For example, (40, 37)
  // to (10, 12) gives 10-40 = -30 and 12-37 = -25. All four rows cover the same 30 x 25 block of
  // the photo.
  void CropFromEitherCorner_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("size_text");
    QTest::newRow("top-left to bottom-right") << QPoint(10, 12) << QPoint(40, 37) << "Breedte: 30 | Hoogte: 25";
    QTest::newRow("bottom-right to top-left") << QPoint(40, 37) << QPoint(10, 12) << "Breedte: -30 | Hoogte: -25";
    QTest::newRow("top-right to bottom-left") << QPoint(40, 12) << QPoint(10, 37) << "Breedte: -30 | Hoogte: 25";
    QTest::newRow("bottom-left to top-right") << QPoint(10, 37) << QPoint(40, 12) << "Breedte: 30 | Hoogte: -25";
  }
  void CropFromEitherCorner() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, size_text);
    WritePatternPhoto(PathOf("foto.png"));
    OpenEditor(PathOf("foto.png"));
    Control<QCheckBox>(Editor(), "chkStretch")->click();
    // "Crop" is enabled only while Autosize is ticked. Autosize also shows the photo unscaled, so
    // widget points are photo pixels.
    QVERIFY(Control<QPushButton>(Editor(), "btnCrop")->isEnabled());
    QVERIFY(Control<EditorPicture>(Editor(), "Image1")->IsUnscaled());

    Drag(from, to);
    QVERIFY(!Editor().IsDragging());
    QCOMPARE(Control<QLabel>(Editor(), "lblFormaat")->text(), size_text);
    // The stored rectangle keeps the raw start and end of the drag, which are not sorted.
    QCOMPARE(Editor().Crop().start_x, from.x());
    QCOMPARE(Editor().Crop().end_y, to.y());
    // The mark is drawn over the picture (black or white dots on its edge) and is not
    // part of the picture's pixels.
    QVERIFY(Control<EditorPicture>(Editor(), "Image1")->IsCropMarkShown());
    // Point (10, 20) lies on the rectangle's left edge, since x = 10 and y runs from 12 to 37 in
    // every row, so the grabbed widget shows a mark dot there.
    const QColor on_screen = Control<EditorPicture>(Editor(), "Image1")->grab().toImage().pixelColor(10, 20);
    QVERIFY2(on_screen == QColor(Qt::black) || on_screen == QColor(Qt::white), qPrintable(on_screen.name()));
    QCOMPARE(ColorAt(Editor().ShownPicture(), 10, 20), PatternColor(10, 20));

    Control<QPushButton>(Editor(), "btnCrop")->click();
    const Raster& shown = Editor().ShownPicture();
    QCOMPARE(QSize(shown.width, shown.height), QSize(30, 25));
    // Whatever the drag direction, the crop keeps the photo block from (10, 12) to (39, 36): the
    // two corners are sorted and the far edge is excluded, 10 + 30 - 1 = 39.
    QCOMPARE(ColorAt(shown, 0, 0), PatternColor(10, 12));
    QCOMPARE(ColorAt(shown, 29, 24), PatternColor(39, 36));
    // After a crop the rectangle is cleared and zeroed and its mark is hidden. The work picture
    // keeps the full 80-pixel width, so the crop only affects what is shown.
    QVERIFY(!CropRectIsSet(Editor().Crop()));
    QCOMPARE(Editor().Crop().start_x, 0);
    QVERIFY(!Control<EditorPicture>(Editor(), "Image1")->IsCropMarkShown());
    QCOMPARE(Editor().WorkPicture().width, 80);

    // A slider move shows the whole photo again.
    Control<QSlider>(Editor(), "TrackBar2")->setValue(10);
    QCOMPARE(QSize(Editor().ShownPicture().width, Editor().ShownPicture().height), QSize(80, 60));
    // A successful crop shows no message box.
    QVERIFY(Dialogs().Calls().isEmpty());
  }

  void CropNeedsARectangle() {
    const QString message = QStringLiteral("Maak eerst een raster in de afbeelding.");
    WritePatternPhoto(PathOf("foto.png"));
    OpenEditor(PathOf("foto.png"));
    // Starts from an empty rectangle, so the later checks depend only on what the mouse does.
    Editor().SetCrop({});

    // Autosize unticked: the mouse draws nothing.
    Drag(QPoint(10, 10), QPoint(30, 30));
    QVERIFY(!CropRectIsSet(Editor().Crop()));
    QVERIFY(!Control<EditorPicture>(Editor(), "Image1")->IsCropMarkShown());

    Control<QCheckBox>(Editor(), "chkStretch")->click();
    // The box only needs an answer, and Ok is the one button this info box has.
    Dialogs().AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(Editor(), "btnCrop")->click();
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("message"));
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Informatie"));
    QCOMPARE(Dialogs().LastCall().text, message);
    QCOMPARE(Dialogs().LastCall().buttons, QStringLiteral("Ok"));

    // A rectangle from the picture's left edge has a 0 coordinate: no rectangle either.
    Drag(QPoint(0, 10), QPoint(30, 30));
    Dialogs().AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(Editor(), "btnCrop")->click();
    QCOMPARE(Dialogs().Calls().size(), 2);
    QCOMPARE(Dialogs().LastCall().text, message);

    // A click without a drag marks no area: the picture stays whole.
    Drag(QPoint(20, 20), QPoint(20, 20));
    // Each failed crop shows one more box, counted through Calls().size().
    Dialogs().AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(Editor(), "btnCrop")->click();
    QCOMPARE(Dialogs().Calls().size(), 3);
    QCOMPARE(Dialogs().LastCall().text, message);
    QCOMPARE(QSize(Editor().ShownPicture().width, Editor().ShownPicture().height), QSize(80, 60));
    QVERIFY(!CropRectIsSet(Editor().Crop()));
  }

  // A right press must not start a rectangle. A left press first rebuilds the shown picture from
  // the work picture with the current sliders.
  void MouseDownRebuildsWithTheSliders() {
    // A black-and-white picture is replaced by the adjusted colour photo when a rectangle starts.
    WritePhoto(PathOf("foto.png"), QSize(60, 40), QColor(200, 100, 50));
    OpenEditor(PathOf("foto.png"));
    Control<QCheckBox>(Editor(), "chkStretch")->click();
    Control<QSlider>(Editor(), "TrackBar1")->setValue(100);
    Control<QPushButton>(Editor(), "Button4")->click();
    SendMouse(Control<EditorPicture>(Editor(), "Image1"), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    QVERIFY(!Editor().IsDragging());
    // Equal red and green show the picture is still black and white after the right press.
    QCOMPARE(ColorAt(Editor().ShownPicture(), 1, 1).red(), ColorAt(Editor().ShownPicture(), 1, 1).green());
    SendMouse(Control<EditorPicture>(Editor(), "Image1"), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(Editor().IsDragging());
    // (228, 90, 20) is contrast 100 on (200, 100, 50), as in SlidersRebuildContrastThenBrightness,
    // so the grey picture was replaced.
    QCOMPARE(ColorAt(Editor().ShownPicture(), 1, 1), QColor(228, 90, 20));
    // Releasing ends the drag, so the editor is not left in the dragging state.
    SendMouse(Control<EditorPicture>(Editor(), "Image1"), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  }

  void OpnieuwReadsThePhotoAgain() {
    WritePhoto(PathOf("foto.png"), QSize(8, 6), QColor(255, 0, 0));
    OpenEditor(PathOf("foto.png"));
    Control<QSlider>(Editor(), "TrackBar1")->setValue(50);
    Control<QSlider>(Editor(), "TrackBar2")->setValue(-20);
    // Rewrites the file on disk with another size and colour before "Opnieuw". The new 10 x 7 blue
    // result proves the button reads the file again rather than reusing the loaded raster.
    WritePhoto(PathOf("foto.png"), QSize(10, 7), QColor(0, 0, 255));
    Control<QPushButton>(Editor(), "Button3")->click();
    QCOMPARE(Control<QSlider>(Editor(), "TrackBar1")->value(), 0);
    QCOMPARE(Control<QSlider>(Editor(), "TrackBar2")->value(), 0);
    QCOMPARE(QSize(Editor().WorkPicture().width, Editor().WorkPicture().height), QSize(10, 7));
    QCOMPARE(ColorAt(Editor().ShownPicture(), 0, 0), QColor(0, 0, 255));
  }

  void ShowingAgainResetsOnlyTheSliders() {
    WritePhoto(PathOf("a.png"), QSize(8, 6), QColor(10, 20, 30));
    WritePhoto(PathOf("b.png"), QSize(9, 5), QColor(40, 50, 60));
    OpenEditor(PathOf("a.png"));
    Control<QSlider>(Editor(), "TrackBar1")->setValue(30);
    Control<QSlider>(Editor(), "TrackBar2")->setValue(40);
    Control<QSpinBox>(Editor(), "editJPGQuality")->setValue(70);
    Control<QCheckBox>(Editor(), "chkStretch")->click();
    // Hides the editor and reopens it on another photo, as a second opening from the form does.
    Editor().hide();
    OpenEditor(PathOf("b.png"));
    QCOMPARE(Control<QSlider>(Editor(), "TrackBar1")->value(), 0);
    QCOMPARE(Control<QSlider>(Editor(), "TrackBar2")->value(), 0);
    // The JPG quality and Autosize survive the reopening, and with Autosize on "Crop" is enabled
    // straight away. Only the sliders go back to 0.
    QCOMPARE(Control<QSpinBox>(Editor(), "editJPGQuality")->value(), 70);
    QVERIFY(Control<QCheckBox>(Editor(), "chkStretch")->isChecked());
    QVERIFY(Control<QPushButton>(Editor(), "btnCrop")->isEnabled());
    QCOMPARE(ColorAt(Editor().ShownPicture(), 0, 0), QColor(40, 50, 60));
  }

  void UnknownExtensionShowsAMessageInsteadOfAPicture() {
    WritePhoto(PathOf("a.png"), QSize(8, 6), QColor(10, 20, 30));
    OpenEditor(PathOf("a.png"));
    Editor().hide();
    WritePhoto(PathOf("foto.tif"), QSize(8, 6), QColor(10, 20, 30));
    // Autosize is ticked before the opening, so the two clicks below switch it off and back on
    // again. The check is that "Crop" stays disabled without a picture.
    Control<QCheckBox>(Editor(), "chkStretch")->setChecked(true);
    OpenEditor(PathOf("foto.tif"));
    QVERIFY(Editor().ShownPicture().Empty());
    QVERIFY(Control<EditorPicture>(Editor(), "Image1")->Message().contains("foto.tif"));
    QVERIFY(!Control<QPushButton>(Editor(), "Button1")->isEnabled());
    // Nothing to crop: no rectangle, and a crop makes no picture out of nothing.
    QVERIFY(!Control<QPushButton>(Editor(), "btnCrop")->isEnabled());
    Control<QCheckBox>(Editor(), "chkStretch")->click();
    Control<QCheckBox>(Editor(), "chkStretch")->click();
    QVERIFY(!Control<QPushButton>(Editor(), "btnCrop")->isEnabled());
    Drag(QPoint(10, 10), QPoint(30, 30));
    QVERIFY(!Editor().IsDragging());
    QVERIFY(!CropRectIsSet(Editor().Crop()));
    // Sets a rectangle directly and calls the handler, which bypasses the disabled button. The
    // picture stays empty, saving stays off and no box appears.
    Editor().SetCrop({10, 10, 30, 30});
    Editor().btnCropClick();
    QVERIFY(Editor().ShownPicture().Empty());
    QVERIFY(!Control<QPushButton>(Editor(), "Button1")->isEnabled());
    QVERIFY(Dialogs().Calls().isEmpty());
    Editor().hide();
    OpenEditor(PathOf("a.png"));
    // Opening a readable photo again clears the message and turns saving and cropping back on.
    QVERIFY(Control<EditorPicture>(Editor(), "Image1")->Message().isEmpty());
    QVERIFY(Control<QPushButton>(Editor(), "Button1")->isEnabled());
    QVERIFY(Control<QPushButton>(Editor(), "btnCrop")->isEnabled());
  }

  void OpensAWebpPhoto() {
    // One flat colour as lossless WebP, written by libwebp itself.
    std::vector<std::uint8_t> bgra(8 * 6 * 4);
    for (std::size_t i = 0; i < bgra.size(); i += 4) {
      // Libwebp's BGRA order means bytes 30, 20, 10, 255 are blue 30, green 20, red 10 and opaque,
      // which is why the check below expects (10, 20, 30).
      bgra[i] = 30, bgra[i + 1] = 20, bgra[i + 2] = 10, bgra[i + 3] = 255;
    }
    std::uint8_t* webp = nullptr;
    // The row stride is 8 pixels * 4 bytes = 32. The encoder returns 0 on failure, and its buffer
    // must be released with WebPFree.
    const std::size_t size = WebPEncodeLosslessBGRA(bgra.data(), 8, 6, 8 * 4, &webp);
    QVERIFY(size > 0);
    QFile file(PathOf("foto.WebP"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(webp), static_cast<qint64>(size));
    file.close();
    WebPFree(webp);

    // The mixed-case extension ".WebP" must still be recognised as WebP.
    OpenEditor(PathOf("foto.WebP"));
    QVERIFY(Control<EditorPicture>(Editor(), "Image1")->Message().isEmpty());
    QCOMPARE(Editor().ShownPicture().width, 8);
    QCOMPARE(ColorAt(Editor().ShownPicture(), 3, 3), QColor(10, 20, 30));
    QVERIFY(Control<QPushButton>(Editor(), "Button1")->isEnabled());
  }

  void SaveWritesTheShownPictureByExtension_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<int>("quality");
    // Columns: the name the file dialog returns, the file that must appear, its leading signature
    // bytes and the JPG quality to set. The "other extension" row shows that an unknown extension
    // is saved as JPEG with ".jpg" appended.
    QTest::newRow("png") << "kopie.png" << "kopie.png" << QByteArray("\x89PNG", 4) << 90;
    QTest::newRow("bmp") << "kopie.BMP" << "kopie.BMP" << QByteArray("BM") << 90;
    QTest::newRow("jpeg") << "kopie.jpeg" << "kopie.jpeg" << QByteArray("\xFF\xD8\xFF", 3) << 90;
    QTest::newRow("jpeg at quality 50") << "kopie.jpg" << "kopie.jpg" << QByteArray("\xFF\xD8\xFF", 3) << 50;
    QTest::newRow("other extension") << "kopie.tif" << "kopie.tif.jpg" << QByteArray("\xFF\xD8\xFF", 3) << 90;
    QTest::newRow("own path") << "foto.png" << "foto.png" << QByteArray("\x89PNG", 4) << 90;
  }
  void SaveWritesTheShownPictureByExtension() {
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    QFETCH(int, quality);
    WritePhoto(PathOf("foto.png"), QSize(12, 9), QColor(200, 100, 50));
    // SetPhoto without show(): exec() below opens the editor modally, and WhenModal does the work
    // inside it.
    Editor().SetPhoto(PathOf("foto.png"), Editor().KeptMetadata());
    Dialogs().AnswerFile(PathOf(answer));
    std::vector<std::uint8_t> expected_jpeg;
    WhenModal([&] {
      Control<QSlider>(Editor(), "TrackBar1")->setValue(100);
      Control<QSlider>(Editor(), "TrackBar2")->setValue(100);
      Control<QSpinBox>(Editor(), "editJPGQuality")->setValue(quality);
      // Encodes the shown picture at the same quality right before saving, so a JPEG file can be
      // compared byte for byte.
      expected_jpeg = EncodeJpeg(Editor().ShownPicture(), quality);
      Control<QPushButton>(Editor(), "Button1")->click();
    });
    // "Opslaan" closes the editor with Accepted once the file is written.
    QCOMPARE(Editor().exec(), int(QDialog::Accepted));

    const DialogCall& save = Dialogs().LastCall();
    QCOMPARE(save.kind, QStringLiteral("save"));
    QCOMPARE(save.text, FromUtf8(SavePictureFilter()));
    // The save dialog starts at the photo's own path and offers the editor's picture filter.
    QCOMPARE(save.start, PathOf("foto.png"));
    QVERIFY(FileBytes(PathOf(written)).startsWith(magic));
    // A JPEG is the shown picture encoded at the quality of "JPG Kwaliteit", byte for byte.
    if (magic.startsWith('\xFF')) {
      QCOMPARE(FileBytes(PathOf(written)), QByteArray(reinterpret_cast<const char*>(expected_jpeg.data()),
                                                  static_cast<qsizetype>(expected_jpeg.size())));
    }
    const Raster saved = DecodeImageFile(ToPath(PathOf(written)));
    QCOMPARE(QSize(saved.width, saved.height), QSize(12, 9));
    const QColor pixel = ColorAt(saved, 5, 5);
    // Lossless PNG and BMP must give (238, 154, 112) exactly. A lossy JPEG may differ by up to 4
    // per channel.
    const int tolerance = magic.startsWith('\xFF') ? 4 : 0;  // JPEG at quality 90
    QVERIFY2(std::abs(pixel.red() - 238) <= tolerance && std::abs(pixel.green() - 154) <= tolerance &&
                 std::abs(pixel.blue() - 112) <= tolerance,
             qPrintable(pixel.name()));
  }

  // A WebP or AVIF result is saved in its own kind, under its own name unless another is
  // picked, encoded at its profile's quality (not "JPG Kwaliteit") with the file's metadata.
  void ReencodedResultIsSavedInItsOwnKind_data() {
    QTest::addColumn<QString>("name");
    // Stored as a plain int and cast back to OutputFormat in the test body.
    QTest::addColumn<int>("format");  // OutputFormat
    QTest::addColumn<QString>("filter_entry");
    QTest::newRow("webp") << "foto.webp" << int(OutputFormat::Webp) << "WebP (*.webp);;";
    QTest::newRow("avif") << "foto.AVIF" << int(OutputFormat::Avif) << "AVIF (*.avif);;";
  }
  void ReencodedResultIsSavedInItsOwnKind() {
    QFETCH(QString, name);
    QFETCH(int, format);
    QFETCH(QString, filter_entry);
    const auto kind = static_cast<OutputFormat>(format);
    Raster photo(12, 9);
    // 0xFFC86432 packs alpha FF, then 200, 100 and 50 as red, green and blue.
    std::fill(photo.pixels.begin(), photo.pixels.end(), 0xFFC86432u);  // (200, 100, 50)
    // Builds a real WebP or AVIF result at quality 90 to stand for the program's own output.
    const std::vector<std::uint8_t> result = EncodeOutputPicture(photo, {kind, 90, 0}).bytes;
    QFile file(PathOf(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(result.data()), static_cast<qint64>(result.size()));
    file.close();

    Editor().SetPhoto(PathOf(name), MetadataPolicy::NoLocation, PhotoRole::Result);
    // The profile quality is 60. The 95 typed into "JPG Kwaliteit" below must have no effect on
    // this save.
    Editor().SetReencodeQuality(60);
    Dialogs().AnswerFile(PathOf(name));
    std::vector<std::uint8_t> expected;
    WhenModal([&] {
      Control<QSlider>(Editor(), "TrackBar2")->setValue(100);
      Control<QSpinBox>(Editor(), "editJPGQuality")->setValue(95);
      // The expected bytes reuse the file's current bytes and the NoLocation policy, so the saved
      // file must also carry the metadata kept from that file.
      expected = EncodeOutputPicture(Editor().ShownPicture(), {kind, 60, 0}, ReadFileBytes(ToPath(PathOf(name))),
                                     MetadataPolicy::NoLocation)
                     .bytes;
      Control<QPushButton>(Editor(), "Button1")->click();
    });
    QCOMPARE(Editor().exec(), int(QDialog::Accepted));

    const DialogCall& save = Dialogs().LastCall();
    QCOMPARE(save.kind, QStringLiteral("save"));
    QCOMPARE(save.start, PathOf(name));
    // The filter list starts with the result's own kind, ahead of the usual picture filter.
    QCOMPARE(save.text, filter_entry + FromUtf8(SavePictureFilter()));
    QCOMPARE(FileBytes(PathOf(name)), QByteArray(reinterpret_cast<const char*>(expected.data()), static_cast<qsizetype>(expected.size())));
    // The saved file is still detected as the same encoded kind, and no ".jpg" copy was made next
    // to it.
    QCOMPARE(ReencodedFormatOf(ReadFileBytes(ToPath(PathOf(name)))), std::optional(kind));
    QVERIFY(!QFileInfo::exists(PathOf(name) + QStringLiteral(".jpg")));
  }

  // A save over the photo that fails part-way (a full disk): the error report, the original
  // file untouched, no temporary file, and the window still open with its picture.
  void FailedSaveKeepsTheOriginalAndTheWindow() {
    // The 80 x 60 BMP is far larger than the 4096-byte cap below, so writing it fails.
    WritePatternPhoto(PathOf("foto.bmp"));  // 80 x 60: a BMP far larger than the cap below
    const QByteArray before = FileBytes(PathOf("foto.bmp"));
    Editor().SetPhoto(PathOf("foto.bmp"), Editor().KeptMetadata());
    Dialogs().AnswerFile(PathOf("foto.bmp"));
    bool open_after = false, picture_kept = false;
    WhenModal([&] {
      Control<QSlider>(Editor(), "TrackBar2")->setValue(80);
      {
        // The cap lasts only inside these braces. The slider move and the checks after it run
        // without it.
        const test::FileSizeCap cap(4096);
        Control<QPushButton>(Editor(), "Button1")->click();
      }
      open_after = Editor().isVisible();
      // A slider move after the failure still works, which shows the editor stays usable.
      Control<QSlider>(Editor(), "TrackBar2")->setValue(0);  // still usable
      picture_kept = ColorAt(Editor().ShownPicture(), 10, 20) == ColorAt(Editor().WorkPicture(), 10, 20);
      Control<QPushButton>(Editor(), "Button2")->click();
    });
    // "Annuleren" closes the editor with Rejected. The checks then show the error report named the
    // file, the bytes on disk are unchanged and no temporary file remains.
    QCOMPARE(Editor().exec(), int(QDialog::Rejected));
    QVERIFY(open_after);
    QVERIFY(picture_kept);
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("report"));
    QVERIFY2(Dialogs().LastCall().text.contains(PathOf("foto.bmp")), qPrintable(Dialogs().LastCall().text));
    QCOMPARE(FileBytes(PathOf("foto.bmp")), before);
    QCOMPARE(QDir(ui_.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"foto.bmp"});
  }

  // A GIF is saved as JPEG: the dialog proposes its ".jpg" name, which a save writes as it
  // stands (not "anim.gif.jpg"); the GIF itself stays.
  void GifPhotoProposesItsJpgName() {
    // BRIXEL_TESTS_DIR is the build's path to the test sources, where the GIF fixture lives.
    QVERIFY(QFile::copy(QStringLiteral(BRIXEL_TESTS_DIR "/fixtures/decode/interlaced.gif"), PathOf("anim.gif")));
    const QByteArray gif = FileBytes(PathOf("anim.gif"));
    Editor().SetPhoto(PathOf("anim.gif"), Editor().KeptMetadata());
    Dialogs().AnswerFile(PathOf("anim.jpg"));
    WhenModal([this] { Control<QPushButton>(Editor(), "Button1")->click(); });
    QCOMPARE(Editor().exec(), int(QDialog::Accepted));
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("save"));
    QCOMPARE(Dialogs().LastCall().start, PathOf("anim.jpg"));
    QVERIFY(FileBytes(PathOf("anim.jpg")).startsWith(QByteArray("\xFF\xD8\xFF", 3)));
    // The GIF stays byte for byte, and the folder ends up holding exactly the GIF and the new
    // JPEG.
    QCOMPARE(FileBytes(PathOf("anim.gif")), gif);
    QCOMPARE(QDir(ui_.Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"anim.gif", "anim.jpg"}));
  }

  void CancelledSaveWritesNothingAndClosesWithOk() {
    WritePhoto(PathOf("foto.png"), QSize(12, 9), QColor(200, 100, 50));
    const QByteArray before = FileBytes(PathOf("foto.png"));
    Editor().SetPhoto(PathOf("foto.png"), Editor().KeptMetadata());
    // std::nullopt stands for a cancelled file dialog. The editor still closes with Accepted and
    // writes nothing.
    Dialogs().AnswerFile(std::nullopt);
    WhenModal([this] {
      Control<QSlider>(Editor(), "TrackBar2")->setValue(80);
      Control<QPushButton>(Editor(), "Button1")->click();
    });
    QCOMPARE(Editor().exec(), int(QDialog::Accepted));
    QCOMPARE(FileBytes(PathOf("foto.png")), before);
    QCOMPARE(QDir(ui_.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"foto.png"});
    // A closed editor holds no photo.
    QVERIFY(Editor().WorkPicture().Empty());
    QVERIFY(Editor().ShownPicture().Empty());
  }

  void OkRefreshesTheStepThreePreview() {
    WritePhoto(PathOf("foto.png"), QSize(12, 9), QColor(200, 100, 50));
    StepThreeRow("foto.png");
    // Waits for the preview's first load of the row, so that load cannot overwrite the marker set
    // next.
    QSignalSpy loaded_first(Control<PhotoPreview>(Form(), "Image322"), &PhotoPreview::Loaded);
    loaded_first.wait(2000);
    MarkPreview(Control<PhotoPreview>(Form(), "Image322"));
    QVERIFY(Control<QPushButton>(Form(), "btnNext")->isEnabled());
    bool busy_while_open = false;
    QString opened_path;
    Dialogs().AnswerFile(PathOf("foto.png"));
    WhenModal([&] {
      // While the editor is open, the step buttons btnNext and btnExtra are disabled so the form
      // cannot move on.
      busy_while_open = !Control<QPushButton>(Form(), "btnNext")->isEnabled() && !Control<QPushButton>(Form(), "btnExtra")->isEnabled();
      opened_path = Editor().PhotoPath();
      Control<QSlider>(Editor(), "TrackBar2")->setValue(100);
      Control<QPushButton>(Editor(), "Button1")->click();
    });
    // The spy starts before the click, because the click only returns after the modal editor has
    // closed and the reload may already have begun.
    QSignalSpy loaded(Control<PhotoPreview>(Form(), "Image322"), &PhotoPreview::Loaded);
    // SpeedButton9 opens the editor modally on the selected result row, and WhenModal runs inside
    // it.
    Control<QToolButton>(Form(), "SpeedButton9")->click();
    QVERIFY(busy_while_open);
    QCOMPARE(opened_path, PathOf("foto.png"));
    QVERIFY(Control<QPushButton>(Form(), "btnNext")->isEnabled());
    QVERIFY(loaded.wait(5000));
    QCOMPARE(loaded.first().first().toString(), PathOf("foto.png"));
    // The preview must have reloaded the saved file, which now holds (221, 160, 130), in place of
    // the 3 x 3 marker.
    QCOMPARE(Control<PhotoPreview>(Form(), "Image322")->Picture().pixelColor(5, 5), QColor(221, 160, 130));  // brightness 100
  }

  void AnnulerenLeavesThePreview() {
    WritePhoto(PathOf("foto.png"), QSize(12, 9), QColor(200, 100, 50));
    StepThreeRow("foto.png");
    QSignalSpy loaded_first(Control<PhotoPreview>(Form(), "Image322"), &PhotoPreview::Loaded);
    loaded_first.wait(2000);
    MarkPreview(Control<PhotoPreview>(Form(), "Image322"));
    const QByteArray before = FileBytes(PathOf("foto.png"));
    WhenModal([this] {
      Control<QSlider>(Editor(), "TrackBar1")->setValue(200);
      Control<QPushButton>(Editor(), "Button2")->click();
    });
    // The menu action opens the editor on the selected row. WhenModal raises contrast and then
    // cancels.
    Control<QAction>(Form(), "Afbeeldingbewerken1")->trigger();
    QCOMPARE(Editor().result(), int(QDialog::Rejected));
    QVERIFY(!Control<PhotoPreview>(Form(), "Image322")->IsLoading());
    // After a cancel the preview keeps the 3 x 3 marker and starts no load, the file's bytes stay
    // the same and the step buttons are enabled again.
    QCOMPARE(Control<PhotoPreview>(Form(), "Image322")->Picture().size(), QSize(3, 3));
    QCOMPARE(FileBytes(PathOf("foto.png")), before);
    QVERIFY(Control<QPushButton>(Form(), "btnNext")->isEnabled());
  }

  void DoubleClickInStepOneEditsTheCurrentRow() {
    WritePhoto(PathOf("a.png"), QSize(12, 9), QColor(200, 100, 50));
    WritePhoto(PathOf("b.png"), QSize(12, 9), QColor(20, 100, 50));
    for (const QString& name : {QStringLiteral("a.png"), QStringLiteral("b.png")}) {
      AddPhotoRow(Control<QTreeWidget>(Form(), "ListView1"), name, "1,0 kB", ui_.Folder(), Form().Selection().RowIcon());
    }
    // Two rows are selected, so the test can show which row the double-click hands to the editor.
    Control<QTreeWidget>(Form(), "ListView1")->topLevelItem(0)->setSelected(true);
    Control<QTreeWidget>(Form(), "ListView1")->topLevelItem(1)->setSelected(true);
    QString opened_path;
    PhotoRole opened_role = PhotoRole::Result;
    Dialogs().AnswerFile(std::nullopt);
    WhenModal([&] {
      opened_path = Editor().PhotoPath();
      opened_role = Editor().Role();
      Control<QPushButton>(Editor(), "Button1")->click();
    });
    // The double-click falls on the second selected row; the editor takes the current (first) one.
    QTreeWidget* list = Control<QTreeWidget>(Form(), "ListView1");
    // Emits the signal directly on the second row instead of sending a real double-click.
    emit list->itemDoubleClicked(list->topLevelItem(1), kColumnName);
    QCOMPARE(opened_path, PathOf("a.png"));
    QCOMPARE(opened_role, PhotoRole::Original);  // step 1 edits the person's own photos
    QCOMPARE(Editor().result(), int(QDialog::Accepted));
    // The step 1 preview of a.png is either reloading or already shows it.
    QVERIFY(Control<PhotoPreview>(Form(), "Image321")->IsLoading() || Control<PhotoPreview>(Form(), "Image321")->PicturePath() == PathOf("a.png"));
  }

  void F9InTheResultListOpensTheEditor() {
    WritePhoto(PathOf("foto.png"), QSize(12, 9), QColor(200, 100, 50));
    StepThreeRow("foto.png");
    // The F9 key only reaches the list while the form window is active and the list has focus.
    Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form().windowHandle()));
    Control<QTreeWidget>(Form(), "ListView3")->setFocus();
    bool opened = false;
    PhotoRole opened_role = PhotoRole::Original;
    WhenModal([&] {
      opened = Editor().isVisible();
      opened_role = Editor().Role();
      Control<QPushButton>(Editor(), "Button2")->click();
    });
    QTest::keyClick(Control<QTreeWidget>(Form(), "ListView3"), Qt::Key_F9);
    QVERIFY(opened);
    QCOMPARE(opened_role, PhotoRole::Result);  // step 3 edits the program's own results
  }

  void SaveKeepsThePhotosMetadataByTheSetting_data() {
    QTest::addColumn<bool>("step_three");  // opened from the result list, else from step 1
    // The camera field stays unless the setting is 0. The location field stays only when the
    // setting is 2.
    QTest::addColumn<int>("setting");      // "Metadata": 0 none, 1 without location, 2 all
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("location");
    QTest::newRow("step 1, Geen") << false << 0 << false << false;
    QTest::newRow("step 1, Zonder locatie") << false << 1 << true << false;
    QTest::newRow("step 3, Alles") << true << 2 << true << true;
    QTest::newRow("step 3, Geen") << true << 0 << false << false;
  }
  void SaveKeepsThePhotosMetadataByTheSetting() {
    QFETCH(bool, step_three);
    QFETCH(int, setting);
    QFETCH(bool, camera);
    QFETCH(bool, location);
    WritePhoto(PathOf("foto.jpg"), QSize(12, 9), QColor(200, 100, 50));
    {
      // Exiv2 adds a camera field and a location field to the JPEG. The inner braces close the
      // image handle before the editor reads the file.
      auto image = Exiv2::ImageFactory::open(PathOf("foto.jpg").toStdString());
      image->readMetadata();
      Exiv2::ExifData exif = image->exifData();
      exif["Exif.Image.Make"] = "Brixelcam";
      exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
      image->setExifData(exif);
      image->writeMetadata();
    }
    Form().Settings().Metadata = setting;
    Dialogs().AnswerFile(PathOf("kopie.jpg"));
    // Set before the editor opens. The F9 key or the double-click below opens it modally, and this
    // then saves at once to kopie.jpg.
    WhenModal([&] { Control<QPushButton>(Editor(), "Button1")->click(); });
    if (step_three) {
      StepThreeRow("foto.jpg");
      Form().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(Form().windowHandle()));
      Control<QTreeWidget>(Form(), "ListView3")->setFocus();
      QTest::keyClick(Control<QTreeWidget>(Form(), "ListView3"), Qt::Key_F9);
    } else {
      QTreeWidget* list = Control<QTreeWidget>(Form(), "ListView1");
      AddPhotoRow(list, "foto.jpg", "1,0 kB", ui_.Folder(), Form().Selection().RowIcon());
      // Makes row 0 the current item, which is the row the double-click handler edits.
      list->setCurrentItem(list->topLevelItem(0));
      emit list->itemDoubleClicked(list->topLevelItem(0), kColumnName);
    }
    QCOMPARE(Editor().result(), int(QDialog::Accepted));

    auto saved = Exiv2::ImageFactory::open(PathOf("kopie.jpg").toStdString());
    saved->readMetadata();
    const Exiv2::ExifData& exif = saved->exifData();
    // Reads the copy back with Exiv2 and checks each field against the setting.
    QCOMPARE(exif.findKey(Exiv2::ExifKey("Exif.Image.Make")) != exif.end(), camera);
    QCOMPARE(exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitudeRef")) != exif.end(), location);
  }

  // A save that replaces an original of step 1 moves it to the trash first, where a file
  // manager can put it back; a save under a free name trashes nothing.
  void SaveOverAnOriginalMovesItToTheTrash_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("replaced");  // the original that goes to the trash; empty: none
    QTest::newRow("own path") << "foto.png" << "foto.png";
    QTest::newRow("another photo of the folder") << "ander.png" << "ander.png";
    QTest::newRow("a free name") << "nieuw.png" << "";
  }
  void SaveOverAnOriginalMovesItToTheTrash() {
    QFETCH(QString, answer);
    QFETCH(QString, replaced);
    // Empties the trash and makes sure the data folder exists, so QFile::moveToTrash has a usable
    // trash and the files/ check starts empty.
    QDir(TrashFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    WritePhoto(PathOf("foto.png"), QSize(12, 9), QColor(200, 100, 50));
    WritePhoto(PathOf("ander.png"), QSize(12, 9), QColor(20, 100, 50));
    // The bytes of the file that will be replaced, kept to compare with the trashed copy.
    const QByteArray original = replaced.isEmpty() ? QByteArray() : FileBytes(PathOf(replaced));
    Editor().SetPhoto(PathOf("foto.png"), Editor().KeptMetadata(), PhotoRole::Original);
    Dialogs().AnswerFile(PathOf(answer));
    // A replace shows an info box naming the trashed original, so it needs one answer. A save
    // under a free name shows no box.
    if (!replaced.isEmpty()) Dialogs().AnswerMessage(MessageResult::Ok);
    WhenModal([&] {
      Control<QSlider>(Editor(), "TrackBar2")->setValue(100);
      Control<QPushButton>(Editor(), "Button1")->click();
    });
    QCOMPARE(Editor().exec(), int(QDialog::Accepted));

    CheckBrightenedPhoto(PathOf(answer));
    QStringList expected_files = {"ander.png", "foto.png"};
    // A free name adds one file to the folder. A replaced name keeps the folder at its two files.
    if (!expected_files.contains(answer)) expected_files = QStringList{"ander.png", "foto.png", answer};
    QCOMPARE(FolderFiles(), expected_files);  // no temporary file left
    if (replaced.isEmpty()) {
      QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("save"));
      QVERIFY(QDir(TrashFolder() + "/files").isEmpty());
      return;
    }
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Informatie"));
    QCOMPARE(Dialogs().LastCall().text, kMovedToTrash.arg(PathOf(replaced)));
    QCOMPARE(QDir(TrashFolder() + "/files").entryList(QDir::Files), QStringList{replaced});
    QCOMPARE(FileBytes(TrashFolder() + "/files/" + replaced), original);
    const QByteArray info = FileBytes(TrashFolder() + "/info/" + replaced + ".trashinfo");
    // The .trashinfo file records the original location, percent-encoded with slashes kept, which
    // is what the freedesktop trash format uses to restore a file.
    QVERIFY2(info.contains("Path=" + QUrl::toPercentEncoding(PathOf(replaced), "/") + "\n"), info.constData());
  }

  // A result of step 3 is the program's own output: saved over as before, nothing trashed.
  void SaveOverAResultTrashesNothing() {
    QDir(TrashFolder()).removeRecursively();
    WritePhoto(PathOf("foto.png"), QSize(12, 9), QColor(200, 100, 50));
    Editor().SetPhoto(PathOf("foto.png"), Editor().KeptMetadata(), PhotoRole::Result);
    Dialogs().AnswerFile(PathOf("foto.png"));
    WhenModal([&] {
      Control<QSlider>(Editor(), "TrackBar2")->setValue(100);
      Control<QPushButton>(Editor(), "Button1")->click();
    });
    QCOMPARE(Editor().exec(), int(QDialog::Accepted));
    CheckBrightenedPhoto(PathOf("foto.png"));
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("save"));
    QVERIFY(!QDir(TrashFolder() + "/files").exists() || QDir(TrashFolder() + "/files").isEmpty());
  }

  // Without a usable trash the original is not silently lost: the person is asked. "Nee"
  // (or closing the box) writes nothing and keeps the window with the edit; "Ja" overwrites.
  // Qt "trashes" into the working folder when it finds no data folder at all; that counts
  // as no trash too, and leaves nothing behind there.
  void NoTrashAsksBeforeOverwriting_data() {
    QTest::addColumn<bool>("without_data_folder");  // otherwise a trash whose files/ is a file
    QTest::addColumn<MessageResult>("choice");
    QTest::newRow("broken trash, keep") << false << MessageResult::No;
    QTest::newRow("broken trash, overwrite") << false << MessageResult::Yes;
    QTest::newRow("no data folder, keep") << true << MessageResult::No;
    QTest::newRow("no data folder, overwrite") << true << MessageResult::Yes;
  }
  void NoTrashAsksBeforeOverwriting() {
    QFETCH(bool, without_data_folder);
    QFETCH(MessageResult, choice);
    const QString data_folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Qt may fall back to "trashing" into the current folder. A temporary working folder keeps
    // that contained and lets the test check it stays empty.
    QTemporaryDir working_folder;
    const QString old_working_folder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working_folder.path()));
    // Runs on every exit, including a failed check: restores the old working folder, deletes this
    // test's trash and recreates the data folder for later tests.
    const auto restore = qScopeGuard([&] {
      QDir::setCurrent(old_working_folder);
      QDir(TrashFolder()).removeRecursively();
      QDir().mkpath(data_folder);
    });
    QDir(TrashFolder()).removeRecursively();
    if (without_data_folder) {
      QVERIFY(QDir(data_folder).removeRecursively());
    } else {
      QVERIFY(QDir().mkpath(TrashFolder() + "/info"));
      // A regular file named "files" where the trash expects a folder makes moving to the trash
      // fail.
      WriteText(TrashFolder() + "/files", "geen map");
    }
    WritePhoto(PathOf("foto.png"), QSize(12, 9), QColor(200, 100, 50));
    const QByteArray original = FileBytes(PathOf("foto.png"));
    Editor().SetPhoto(PathOf("foto.png"), Editor().KeptMetadata(), PhotoRole::Original);
    Dialogs().AnswerFile(PathOf("foto.png"));
    Dialogs().AnswerMessage(choice);
    bool open_after = false;
    WhenModal([&] {
      Control<QSlider>(Editor(), "TrackBar2")->setValue(100);
      Control<QPushButton>(Editor(), "Button1")->click();
      // Read before WhenModal's final reject, so a "Nee" that leaves the editor open can be seen.
      // The reject then makes exec() return.
      open_after = Editor().isVisible();
    });
    const int result = Editor().exec();

    const DialogCall& question = Dialogs().LastCall();
    // The question is a YesNo box titled "Akkoord" that names the photo.
    QCOMPARE(question.title, QStringLiteral("Akkoord"));
    QCOMPARE(question.buttons, QStringLiteral("YesNo"));
    QCOMPARE(question.text, kNoTrash.arg(PathOf("foto.png")));
    if (choice == MessageResult::Yes) {
      QCOMPARE(result, int(QDialog::Accepted));
      CheckBrightenedPhoto(PathOf("foto.png"));
    } else {
      QVERIFY(open_after);
      QCOMPARE(FileBytes(PathOf("foto.png")), original);
    }
    QCOMPARE(FolderFiles(), QStringList{"foto.png"});
    // The working folder holds nothing at all afterwards, hidden entries included.
    QCOMPARE(QDir(working_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  }

  // Ctrl+Z walks back through the steps, each showing the picture and the sliders as they
  // were; a slider drag is one step; with nothing left to undo it changes nothing.
  void CtrlZUndoesStepByStep() {
    WritePatternPhoto(PathOf("foto.png"));
    OpenEditor(PathOf("foto.png"));
    // An opened editor's title shows the photo's file name before the program name.
    QCOMPARE(Editor().windowTitle(), QStringLiteral("foto.png - Brixel"));
    Editor().activateWindow();
    // Ctrl+Z is a shortcut that only fires while the editor window is active.
    QVERIFY(QTest::qWaitForWindowActive(Editor().windowHandle()));
    QSlider* contrast = Control<QSlider>(Editor(), "TrackBar1");
    QSlider* brightness = Control<QSlider>(Editor(), "TrackBar2");
    struct Seen {
      Raster picture;
      int contrast;
      int brightness;
    };
    std::vector<Seen> seen;
    // Records the shown picture and both sliders after each step. The walk back below expects
    // exactly these states in reverse.
    const auto remember = [&] { seen.push_back({Editor().ShownPicture(), contrast->value(), brightness->value()}); };
    remember();                  // as opened
    contrast->setValue(100);     // a key or wheel step
    remember();
    // While the slider is held down, all its values form one undo step. A single Ctrl+Z therefore
    // jumps from -50 straight back to 0.
    brightness->setSliderDown(true);  // a drag over several values: one step
    for (int v : {-10, -30, -50}) brightness->setValue(v);
    brightness->setSliderDown(false);
    remember();
    Control<QPushButton>(Editor(), "Button4")->click();  // "Zwart/wit"
    remember();
    Control<QCheckBox>(Editor(), "chkStretch")->setChecked(true);
    // The mouse-down brings the adjusted colour picture back, so this state differs from the
    // black-and-white one before it.
    Drag(QPoint(10, 10), QPoint(40, 30));  // the mouse-down shows the colour picture again
    remember();
    Control<QPushButton>(Editor(), "btnCrop")->click();
    QCOMPARE(Editor().ShownPicture().width, 30);

    // The first Ctrl+Z undoes the crop. Each later one restores one remembered state, down to the
    // state the photo was opened in.
    for (auto step = seen.rbegin(); step != seen.rend(); ++step) {
      QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
      QVERIFY(SamePicture(Editor().ShownPicture(), step->picture));
      QCOMPARE(contrast->value(), step->contrast);
      QCOMPARE(brightness->value(), step->brightness);
    }
    // One Ctrl+Z more, with nothing left to undo, leaves the opened state as it is, equal to the
    // work picture.
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(SamePicture(Editor().ShownPicture(), seen.front().picture));
    QVERIFY(SamePicture(Editor().ShownPicture(), Editor().WorkPicture()));
  }

  // "Opnieuw" is a step too, and a new opening starts without history.
  void UndoAfterOpnieuwAndAcrossOpenings() {
    WritePatternPhoto(PathOf("foto.png"));
    OpenEditor(PathOf("foto.png"));
    Control<QSlider>(Editor(), "TrackBar1")->setValue(80);
    const Raster adjusted = Editor().ShownPicture();
    Control<QPushButton>(Editor(), "Button3")->click();
    // "Opnieuw" was one step, so undoing it brings back the contrast-80 picture and the slider
    // value.
    Editor().UndoStep();
    QVERIFY(SamePicture(Editor().ShownPicture(), adjusted));
    QCOMPARE(Control<QSlider>(Editor(), "TrackBar1")->value(), 80);
    Editor().hide();
    WritePatternPhoto(PathOf("ander.png"), 20, 10);
    OpenEditor(PathOf("ander.png"));
    QCOMPARE(Editor().windowTitle(), QStringLiteral("ander.png - Brixel"));
    // A new opening starts with an empty history, so this undo changes neither the picture nor the
    // slider.
    Editor().UndoStep();
    QVERIFY(SamePicture(Editor().ShownPicture(), Editor().WorkPicture()));
    QCOMPARE(Control<QSlider>(Editor(), "TrackBar1")->value(), 0);
  }

  // The disabled "Crop" says on hover what enables it.
  void CropButtonSaysHowToEnableIt() {
    WritePatternPhoto(PathOf("foto.png"));
    OpenEditor(PathOf("foto.png"));
    QPushButton* crop = Control<QPushButton>(Editor(), "btnCrop");
    Control<QCheckBox>(Editor(), "chkStretch")->setChecked(false);
    QVERIFY(!crop->isEnabled());
    const QString hint =
        QStringLiteral("Vink eerst \"Autosize\" aan: dan staat de foto op ware grootte en kunt u er een raster op tekenen.");
    QCOMPARE(crop->toolTip(), hint);
    // Sends the hover help event directly, so QToolTip::text() shows what a person would see.
    // hideText() keeps the tip from carrying over.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), crop->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(crop, &hover);
    QCOMPARE(QToolTip::text(), hint);
    QToolTip::hideText();
    Control<QCheckBox>(Editor(), "chkStretch")->setChecked(true);
    QVERIFY(crop->isEnabled());
    // With Autosize ticked the tip changes to say how to draw the rectangle.
    QCOMPARE(crop->toolTip(), QStringLiteral("Teken met de muis een raster op de foto en klik dan op \"Crop\"."));
  }

  void UnreadablePhotoReportsAndCloses() {
    // A text file with a ".jpg" name, which the decoder cannot read.
    WriteText(PathOf("kapot.jpg"), "geen foto");
    StepThreeRow("kapot.jpg");
    MarkPreview(Control<PhotoPreview>(Form(), "Image322"));
    // A safety net only: the editor is expected to close by itself.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, this, [this] { Editor().reject(); });
    safety.start(10000);
    Control<QAction>(Form(), "Afbeeldingbewerken1")->trigger();
    // Still active means the editor closed itself before the 10-second timer fired. The timer's
    // reject only keeps a hanging editor from blocking the run.
    QVERIFY(safety.isActive());
    safety.stop();
    QCOMPARE(Editor().result(), int(QDialog::Rejected));
    // Exactly one report box appears and it names the file. The step buttons are enabled again and
    // the preview still shows the marker.
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("report"));
    QVERIFY2(Dialogs().LastCall().text.contains(PathOf("kapot.jpg")), qPrintable(Dialogs().LastCall().text));
    QVERIFY(Control<QPushButton>(Form(), "btnNext")->isEnabled());
    QCOMPARE(Control<PhotoPreview>(Form(), "Image322")->Picture().size(), QSize(3, 3));
  }
};

// EditorTest declares Q_OBJECT in this .cpp file, so the moc output has to be included at the end
// of the file.
BRIXEL_UI_TEST_MAIN(EditorTest)
#include "EditorTest.moc"
