// Step 2's "Resultaat" panel: it follows the options (file kind, quality, size limit, box,
// "Niet vergroten") with what a run would write of the photo, and an estimate that ends
// after a newer request was made never replaces the newer one.
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "common/ui/QtText.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "conversion/ui/ResultEstimate.h"
#include "imaging/ConvertPhoto.h"
#include "imaging/ImageDecoder.h"
#include "settings/AppSettings.h"
#include "settings/IniFile.h"
#include "support/PhotoMetadata.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// A photo with detail, so quality and size limit change its bytes: 800 x 600, small
// enough that the fast decode path decodes it whole and the estimate is the run's file.
void WriteDetailedPhoto(const QString& path) {
  QImage photo(800, 600, QImage::Format_RGB32);
  quint32 state = 7;
  for (int y = 0; y < photo.height(); ++y) {
    for (int x = 0; x < photo.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      const int noise = static_cast<int>(state >> 27);
      photo.setPixel(x, y, qRgb((x / 4 + noise) % 256, (y / 3 + noise) % 256, ((x + y) / 6) % 256));
    }
  }
  QVERIFY(photo.save(path, "JPG", 92));
}

// The page in a window of its own, estimating `photo`.
struct PageUnderTest {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  AppSettings settings;
  IniFile ini{(dir.path() + QStringLiteral("/brixel.crp")).toStdString()};
  QWidget window;
  QString photo;
  std::unique_ptr<ConversionOptionsPage> page;

  PageUnderTest() {
    photo = dir.path() + QStringLiteral("/foto.jpg");
    WriteDetailedPhoto(photo);
    page = std::make_unique<ConversionOptionsPage>(
        ConversionOptionsPageServices{
            .dialogs = dialogs,
            .settings = settings,
            .settings_file = [this]() -> IniFile& { return ini; },
            .settings_folder = [this] { return dir.path() + QStringLiteral("/"); },
            .default_export_folder = [] { return QStringLiteral("/doel/"); },
            .estimate_photo = [this] { return photo; },
        },
        &window);
    page->ShowStart(settings);
    window.resize(900, 640);
    window.show();
  }
  ResultEstimate* Estimate() { return window.findChild<ResultEstimate*>(QStringLiteral("panelResultaat")); }
  // Waits until the newest request is shown.
  bool Settled() {
    return QTest::qWaitFor([this] { return !Estimate()->IsWorking(); }, 60000);
  }
};

// What a run writes of `photo` with the profile `profile` (the exact pipeline).
EncodeReport RunReport(const QString& photo, const SizeProfile& profile) {
  const std::vector<std::uint8_t> source = ReadFileBytes(ToPath(photo));
  OutputSpec spec;
  spec.width = profile.width.empty() ? 0 : std::stoi(profile.width);
  spec.height = profile.height.empty() ? 0 : std::stoi(profile.height);
  spec.never_enlarge = profile.never_enlarge;
  spec.encoding = {profile.format, profile.quality, profile.MaxBytes()};
  return ConvertPhotoBytes(source, {spec}, nullptr, SourceHandling{}).front().report;
}

// The estimate of `photo` in a box `width` wide.
EstimateRequest WidthRequest(const QString& photo, int width) {
  EstimateRequest request;
  request.photo_path = photo;
  request.profile.width = std::to_string(width);
  request.profile.height = std::to_string(0);
  return request;
}

}  // namespace

class ResultEstimateTest : public QObject {
  Q_OBJECT

 private slots:
  // Each option changed on the page gives the text of the file a run would write.
  void EstimateFollowsTheOptions_data() {
    QTest::addColumn<int>("format");  // cmbBestandstype's entry
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("max_kb");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("never_enlarge");
    QTest::addColumn<QSize>("size");
    QTest::newRow("jpeg box") << 0 << 90 << 0 << "600" << "0" << false << QSize(600, 450);
    QTest::newRow("jpeg lower quality") << 0 << 40 << 0 << "600" << "0" << false << QSize(600, 450);
    QTest::newRow("box by height") << 0 << 90 << 0 << "0" << "360" << false << QSize(480, 360);
    QTest::newRow("enlarged") << 0 << 90 << 0 << "1000" << "0" << false << QSize(1000, 750);
    QTest::newRow("not enlarged") << 0 << 90 << 0 << "1000" << "0" << true << QSize(800, 600);
    QTest::newRow("size limit") << 0 << 95 << 30 << "600" << "0" << false << QSize(600, 450);
    QTest::newRow("webp") << 1 << 80 << 0 << "600" << "0" << false << QSize(600, 450);
    QTest::newRow("avif") << 2 << 60 << 0 << "600" << "0" << false << QSize(600, 450);
  }
  void EstimateFollowsTheOptions() {
    QFETCH(int, format);
    QFETCH(int, quality);
    QFETCH(int, max_kb);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, never_enlarge);
    QFETCH(QSize, size);
    PageUnderTest t;
    QVERIFY(t.Settled());
    Control<QComboBox>(t.window, "cmbBestandstype")->setCurrentIndex(format);
    Control<QSpinBox>(t.window, "editJPGKwaliteit")->setValue(quality);
    Control<QSpinBox>(t.window, "editMaxKB")->setValue(max_kb);
    Control<QLineEdit>(t.window, "editNormalBreedte")->setText(width);
    Control<QLineEdit>(t.window, "editNormalHoogte")->setText(height);
    Control<QCheckBox>(t.window, "chkNietVergroten")->setChecked(never_enlarge);
    QVERIFY(t.Settled());

    const EncodeReport run = RunReport(t.photo, t.page->ProfileValues());
    QCOMPARE(QSize(run.width, run.height), size);
    if (max_kb > 0) {
      QVERIFY(run.budget != BudgetOutcome::NoBudget);
      QVERIFY(run.bytes <= static_cast<std::uint64_t>(max_kb) * 1024);
    }
    const qulonglong kb = std::max<qulonglong>(1, (run.bytes + 512) / 1024);
    QCOMPARE(t.Estimate()->Text(), QStringLiteral("Resultaat: %1 x %2, ongeveer %3 kB").arg(size.width()).arg(size.height()).arg(kb));
    // The picture is the result's, in its shape.
    const QImage& picture = t.Estimate()->Picture();
    QVERIFY(!picture.isNull());
    QVERIFY(qAbs(picture.width() * size.height() - picture.height() * size.width()) <= size.width() + size.height());
  }

  // A size limit no step can reach is said beside the estimate, not passed over: here the
  // photo's description alone, which the file keeps, is larger than the limit.
  void UnreachableLimitIsSaid() {
    PageUnderTest t;
    QVERIFY(t.Settled());
    const Bytes described = EditMetadata(FileBytes(t.photo.toStdString()), [](PhotoMetadata& metadata) {
      metadata.exif["Exif.Image.ImageDescription"] = std::string(3000, 'x');
    });
    QFile file(t.photo);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(described.data()), static_cast<qint64>(described.size()));
    file.close();
    Control<QLineEdit>(t.window, "editNormalBreedte")->setText(QStringLiteral("600"));
    Control<QSpinBox>(t.window, "editMaxKB")->setValue(1);
    QVERIFY(t.Settled());
    QVERIFY2(t.Estimate()->Text().endsWith(QStringLiteral("past niet in 1 kB")), qPrintable(t.Estimate()->Text()));
  }

  // Without a photo in step 1 the panel says so; with a box that cannot be made, too.
  void NoPhotoAndNoBox() {
    PageUnderTest t;
    QVERIFY(t.Settled());
    Control<QLineEdit>(t.window, "editNormalBreedte")->setText(QStringLiteral("0"));
    Control<QLineEdit>(t.window, "editNormalHoogte")->setText(QStringLiteral("0"));
    QVERIFY(t.Settled());
    QCOMPARE(t.Estimate()->Text(), QStringLiteral("Resultaat: deze foto kan met deze instellingen niet worden gemaakt"));
    QVERIFY(t.Estimate()->Picture().isNull());
    t.photo.clear();
    Control<QLineEdit>(t.window, "editNormalBreedte")->setText(QStringLiteral("300"));
    QVERIFY(t.Settled());
    QCOMPARE(t.Estimate()->Text(), QStringLiteral("Resultaat: geen foto geselecteerd"));
  }

  // An estimate still running when a newer request comes is dropped: its outcome never
  // reaches the panel, and the newer one is shown.
  void StaleEstimateNeverReplacesANewerOne() {
    QTemporaryDir dir;
    const QString photo = dir.path() + QStringLiteral("/foto.jpg");
    WriteDetailedPhoto(photo);
    // The real estimate, held at its start until the test lets it go.
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    int started = 0;
    QWidget window;
    auto* estimate = new ResultEstimate(&window, [&](const EstimateRequest& request) {
      std::unique_lock lock(mutex);
      ++started;
      released.wait(lock, [&] { return open; });
      lock.unlock();
      return ComputeEstimate(request);
    });
    window.show();
    QSignalSpy shown(estimate, &ResultEstimate::Shown);

    estimate->Request(WidthRequest(photo, 200));
    // The first estimate is running (held) before the second is asked for.
    QVERIFY(QTest::qWaitFor(
        [&] {
          std::lock_guard lock(mutex);
          return started == 1;
        },
        60000));
    estimate->Request(WidthRequest(photo, 400));
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    released.notify_all();
    QTRY_VERIFY_WITH_TIMEOUT(!estimate->IsWorking(), 60000);
    QCOMPARE(shown.count(), 1);
    QVERIFY2(estimate->Text().startsWith(QStringLiteral("Resultaat: 400 x 300,")), qPrintable(estimate->Text()));
    QCOMPARE(started, 2);
  }
};

BRIXEL_UI_TEST_MAIN(ResultEstimateTest)
#include "ResultEstimateTest.moc"
