// The step-3 page on its own, without the main window: what it offers the wizard and the
// delivery jobs (rows, ticks, the upload caption, button states) and what it asks of the
// window around it (folders, the list lock, the delivery requests).
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "common/ui/BusyState.h"
#include "common/ui/QtText.h"
#include "imaging/ImageDecoder.h"
#include "imaging/encode/OutputEncoder.h"
#include "review/ReencodedResult.h"
#include "common/ui/CommandPause.h"
#include "review/ui/ResultsPage.h"
#include "review/ui/TFormImage.h"
#include "common/ui/PhotoRow.h"
#include "common/ui/PhotoPreview.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// The page in a window of its own, with services that record what the page asked.
struct PageUnderTest {
  ScriptedDialogs dialogs;
  BusyState busy;
  QWidget window;
  TFormImage editor{dialogs, &window};
  QStringList opened_folders;
  bool list_locked = false;
  int reencode_quality = 90;
  std::unique_ptr<ResultsPage> page;

  PageUnderTest() {
    page = std::make_unique<ResultsPage>(
        ResultsPageServices{
            .dialogs = dialogs,
            .photo_editor = editor,
            .target_folder_text = [] { return QStringLiteral("/doel/typed"); },
            .last_export_folder = [] { return QStringLiteral("/doel/written/"); },
            .open_folder = [this](const QString& folder) { opened_folders.push_back(folder); },
            .busy = busy,
            .result_list_locked = [this] { return list_locked; },
            .kept_metadata = [] { return MetadataPolicy::NoLocation; },
            .reencode_quality = [this](const QString&) { return reencode_quality; },
        },
        &window);
    window.show();
  }
  QTreeWidget* List() { return Control<QTreeWidget>(window, "ListView3"); }
};

}  // namespace

class ResultsPageTest : public QObject {
  Q_OBJECT

 private slots:
  // The preview shows a photo in its own shape, centred in the preview box, as step 1's does:
  // a portrait is not squashed into the landscape box, a square stays square.
  void PreviewKeepsThePhotosShape_data() {
    QTest::addColumn<QSize>("photo");
    QTest::newRow("portrait") << QSize(60, 90);
    QTest::newRow("landscape") << QSize(120, 60);
    QTest::newRow("square") << QSize(80, 80);
  }
  void PreviewKeepsThePhotosShape() {
    QFETCH(QSize, photo);
    QTemporaryDir dir;
    WritePhoto(dir.path() + "/a.jpg", photo);
    PageUnderTest t;
    t.page->AddResult("a.jpg", "1,0 kB", dir.path(), QIcon());
    t.page->SelectFirstResult();
    auto* preview = Control<PhotoPreview>(t.window, "Image322");
    QTRY_VERIFY(preview->HasPicture());
    const QRect shown = preview->TargetRect();
    QVERIFY(!shown.isEmpty());
    // Width over height as the photo's, to the pixel the rounding allows.
    QVERIFY2(qAbs(shown.width() * photo.height() - shown.height() * photo.width()) <= std::max(photo.width(), photo.height()),
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
    QVERIFY(preview->rect().contains(shown));
    QVERIFY(shown.width() == preview->width() || shown.height() == preview->height());  // as large as fits
    QVERIFY(qAbs(shown.center().x() - preview->rect().center().x()) <= 1);
  }

  void RowsAndTicksInListOrder() {
    PageUnderTest t;
    t.page->AddResult("a.jpg", "1,0 kB", "/f1", QIcon());
    t.page->AddResult("b.jpg", "2,0 kB", "/f2/", QIcon());
    t.page->AddResult("c.jpg", "3,0 kB", "/f1/", QIcon());
    QCOMPARE(t.page->ResultCount(), 3);
    QCOMPARE(t.page->SelectFirstResult(), QStringLiteral("/f1/a.jpg"));
    t.page->PreviewAndTickAll();
    QVERIFY(t.page->AnyResultTicked());
    t.List()->topLevelItem(1)->setCheckState(kColumnName, Qt::Unchecked);
    QCOMPARE(t.page->TickedResultPaths(), (QStringList{"/f1/a.jpg", "/f1/c.jpg"}));
    // The upload sends every row, ticked or not, under its caption.
    const QList<ResultRow> rows = t.page->ResultRows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(1).path, QStringLiteral("/f2/b.jpg"));
    QCOMPARE(rows.at(1).name, QStringLiteral("b.jpg"));
    QCOMPARE(rows.at(0).folder, QStringLiteral("/f1/"));
    // The list export is the window's: the page asks for it, the window reads these rows.
    QSignalSpy export_requests(t.page.get(), &ResultsPage::ExportListRequested);
    Control<QAction>(t.window, "Fotosexporteren1")->trigger();
    QCOMPARE(export_requests.count(), 1);
    Control<QAction>(t.window, "Selectiesverwijderen1")->trigger();
    QVERIFY(!t.page->AnyResultTicked());
    t.page->ClearResults();
    QCOMPARE(t.page->ResultCount(), 0);
    QCOMPARE(t.page->SelectFirstResult(), QString());
  }

  void FolderCommandsUseTheWindowsFolders() {
    PageUnderTest t;
    Control<QAction>(t.window, "Mapopenen1")->trigger();
    Control<QPushButton>(t.window, "btnMapOpenen")->click();
    QCOMPARE(t.opened_folders, (QStringList{"/doel/typed", "/doel/written/"}));
  }

  // The e-mail, the upload and their settings belong to the window: until it serves them,
  // their entries are off and their buttons stay off whatever the lock says; then each
  // one is a request to the window.
  void DeliveryCommandsAreRequestsOnceServed() {
    PageUnderTest t;
    auto* mail = Control<QPushButton>(t.window, "btnMailen");
    auto* upload = Control<QPushButton>(t.window, "btnUploaden");
    auto* ftp_settings = Control<QAction>(t.window, "FTPgegevensinstellen");
    t.busy.LockReviewButtons(false);
    QVERIFY(!mail->isEnabled());
    QVERIFY(!upload->isEnabled());
    QVERIFY(!ftp_settings->isEnabled());
    QVERIFY(Control<QPushButton>(t.window, "btnMapOpenen")->isEnabled());

    t.page->MarkDeliveryCommandsAvailable();
    t.busy.LockReviewButtons(false);
    QVERIFY(mail->isEnabled());
    QSignalSpy mail_requests(t.page.get(), &ResultsPage::MailRequested);
    QSignalSpy upload_requests(t.page.get(), &ResultsPage::UploadRequested);
    QSignalSpy ftp_requests(t.page.get(), &ResultsPage::FtpSettingsRequested);
    mail->click();
    upload->click();
    ftp_settings->trigger();
    QCOMPARE(mail_requests.count(), 1);
    QCOMPARE(upload_requests.count(), 1);
    QCOMPARE(ftp_requests.count(), 1);

    t.busy.SetBusy(true);
    QVERIFY(!mail->isEnabled());
    QVERIFY(!Control<QPushButton>(t.window, "btnExtra")->isEnabled());
    t.page->SetUploadCaption(QStringLiteral("Stoppen"));
    QCOMPARE(t.page->UploadCaption(), QStringLiteral("Stoppen"));
    QCOMPARE(upload->accessibleName(), QStringLiteral("Stoppen"));
  }

  // While the window's upload walks the list, rename and rotation leave the photo alone,
  // and the photo commands can be paused and given back.
  void LockedListLeavesThePhotosAlone() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.jpg");
    WritePhoto(path, QSize(40, 20));
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    PageUnderTest t;
    t.page->AddResult("a.jpg", "1,0 kB", dir.path(), QIcon());
    t.page->SelectFirstResult();
    t.list_locked = true;
    t.page->Bestandsnaamwijzigen2Click();  // no question: the scripted service would fail on one
    t.page->Roteren90gradenClick();
    QVERIFY(t.dialogs.Calls().isEmpty());
    QVERIFY(QFile::exists(path));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), bytes);

    auto* rotate = Control<QAction>(t.window, "Roteren90graden");
    QVERIFY(rotate->isEnabled());
    {
      const std::unique_ptr<CommandPause> pause = t.page->PausePhotoCommands();
      QVERIFY(!rotate->isEnabled());
      QVERIFY(!Control<QAction>(t.window, "Afbeeldingbewerken1")->isEnabled());
    }
    QVERIFY(rotate->isEnabled());
  }

  // A WebP or AVIF result has no lossless turn: it is turned by a new encode at its
  // profile's quality, and its row says so; a JPEG's lossless turn adds no such line.
  void ReencodedTurnIsNotedOnItsRow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");  // OutputFormat
    QTest::addColumn<QString>("note");
    QTest::newRow("webp") << "a.webp" << int(OutputFormat::Webp)
                          << "Gedraaid en opnieuw gecodeerd op kwaliteit 60 (WebP en AVIF kennen geen verliesvrije draai)";
    QTest::newRow("avif") << "a.avif" << int(OutputFormat::Avif)
                          << "Gedraaid en opnieuw gecodeerd op kwaliteit 60 (WebP en AVIF kennen geen verliesvrije draai)";
    QTest::newRow("jpeg") << "a.jpg" << int(OutputFormat::Jpeg) << "";
  }
  void ReencodedTurnIsNotedOnItsRow() {
    QFETCH(QString, name);
    QFETCH(int, format);
    QFETCH(QString, note);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    Raster picture(32, 16);
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0xFFC86432u);
    const std::vector<std::uint8_t> bytes = EncodeOutputPicture(picture, {static_cast<OutputFormat>(format), 90, 0}).bytes;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    PageUnderTest t;
    t.reencode_quality = 60;
    t.page->AddResult(name, "1,0 kB", dir.path(), QIcon());
    t.page->NoteResult(path, QStringLiteral("Max. grootte: kwaliteit 71"));
    t.page->SelectFirstResult();
    t.page->Roteren90gradenClick();
    const Raster turned = DecodeImageFile(ToPath(path));
    QCOMPARE(QSize(turned.width, turned.height), QSize(16, 32));
    if (format != int(OutputFormat::Jpeg)) QCOMPARE(ReencodedFormatOf(ReadFileBytes(ToPath(path))), std::optional(static_cast<OutputFormat>(format)));
    // The budget's line stays; the turn's line comes under it, on every column's tooltip.
    const QString expected = note.isEmpty() ? QStringLiteral("Max. grootte: kwaliteit 71") : QStringLiteral("Max. grootte: kwaliteit 71\n") + note;
    QCOMPARE(t.page->ResultNote(path), expected);
    for (int column = 0; column < t.List()->columnCount(); ++column) QCOMPARE(t.List()->topLevelItem(0)->toolTip(column), expected);
  }
};

BRIXEL_UI_TEST_MAIN(ResultsPageTest)
#include "ResultsPageTest.moc"
