// The conversion run on its own, without the main window: what it asks of its services (the
// busy state, the result list, the progress window, "Exportmap") on a completed run, a
// cancelled run, a photo that fails, and a job that goes away while photos still convert.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>

#include "common/ui/BusyState.h"
#include "common/ui/QtText.h"
#include "common/ui/TFormProgress.h"
#include "conversion/ConversionOptions.h"
#include "conversion/ConversionRun.h"
#include "conversion/ui/ConversionJob.h"
#include "selection/PhotoFiles.h"
#include "settings/AppSettings.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

const QString kCompleted = QStringLiteral("Converteren is voltooid!");
const QString kCancelled = QStringLiteral("Converteren is geannuleerd!");

// The job with services that record what it asked, photos in `sources/` and the target
// folder `out/` of a temporary folder.
struct JobUnderTest {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  AppSettings settings;
  std::atomic<bool> stop_requested{false};
  BusyState busy;
  QWidget window;
  QList<TFormProgress*> progress_windows;
  int clears = 0;
  QStringList results;  // the files handed to the result list, in order
  int results_shown = 0;
  std::unique_ptr<ConversionJob> job;

  JobUnderTest() {
    job = std::make_unique<ConversionJob>(
        ConversionJobServices{
            .dialogs = dialogs,
            .settings = settings,
            .stop_requested = stop_requested,
            .busy = busy,
            .progress_opened = [this](TFormProgress* window) { progress_windows.push_back(window); },
            .clear_results = [this] { ++clears; },
            .add_result = [this](const PhotoFile& photo) { results.push_back(FromUtf8(photo.folder + photo.file_name)); },
            .show_results = [this] { ++results_shown; },
        },
        &window);
    QDir().mkpath(dir.path() + QStringLiteral("/sources"));
    // As the window has it before a run: no results yet.
    busy.LockReviewButtons(true);
  }

  QString Source(const QString& name) const { return dir.path() + QStringLiteral("/sources/") + name; }
  QString Out(const QString& name = {}) const { return dir.path() + QStringLiteral("/out/") + name; }

  // Photos of 400 x 300 in sources/, converted into out/ to 32 pixels wide under their own
  // names. The target folder exists, as the wizard makes it before the run.
  void Start(const QStringList& names) {
    QDir().mkpath(Out());
    std::vector<SourcePhoto> sources;
    for (const QString& name : names) {
      if (!QFile::exists(Source(name))) WritePhoto(Source(name), QSize(400, 300));
      sources.push_back({ToUtf8(dir.path() + QStringLiteral("/sources/")), ToUtf8(name)});
    }
    ConversionOptions options;
    options.target_mode = TargetMode::Map;
    options.export_folder = ToUtf8(Out());
    options.width_text = "32";
    options.height_text = std::string(1, '0');  // (assigning "0" trips a false GCC 12 warning)
    job->Start(std::move(options), std::move(sources));
  }

  bool WaitForEnd(QSignalSpy& finished) { return finished.count() == 1 || finished.wait(60000); }

  QStringList LogLines() const {
    return Control<QPlainTextEdit>(*progress_windows.last(), "memoLog")->toPlainText().split(QLatin1Char('\n'));
  }
};

}  // namespace

class ConversionJobTest : public QObject {
  Q_OBJECT

 private slots:
  // Two photos on two workers: written into the target folder, handed to the result list and
  // reported in list order, the window busy until the end, then step 3 unlocked.
  void CompletedRunReportsInListOrder() {
    JobUnderTest t;
    QSignalSpy reported(t.job.get(), &ConversionJob::PhotoReported);
    QSignalSpy finished(t.job.get(), &ConversionJob::Finished);
    t.job->SetWorkers(2);
    t.Start({"b.jpg", "a.jpg"});
    QVERIFY(t.job->IsRunning());
    QVERIFY(t.busy.IsBusy());
    QVERIFY(t.busy.AnyJobRunning());
    // One run at a time: a second start while this one runs does nothing.
    t.Start({"c.jpg"});
    QCOMPARE(t.progress_windows.size(), 1);
    QVERIFY(t.WaitForEnd(finished));

    QCOMPARE(reported.count(), 2);
    QCOMPARE(reported.at(0).at(0).toInt(), 0);
    QCOMPARE(reported.at(1).at(0).toInt(), 1);
    QCOMPARE(t.results, (QStringList{t.Out("b.jpg"), t.Out("a.jpg")}));
    QCOMPARE(QImage(t.Out("a.jpg")).size(), QSize(32, 24));
    QVERIFY(!QFile::exists(t.Out("c.jpg")));
    QCOMPARE(t.LogLines(), (QStringList{QStringLiteral("Bezig met foto 1 van 2: ") + t.Source("b.jpg"),
                                        QStringLiteral("Bezig met foto 2 van 2: ") + t.Source("a.jpg"), kCompleted}));
    QCOMPARE(Control<QPushButton>(*t.progress_windows.last(), "btnClose")->text(), QStringLiteral("OK"));
    QCOMPARE(t.clears, 1);
    QCOMPARE(t.results_shown, 1);
    QVERIFY(!t.job->IsRunning());
    QVERIFY(!t.busy.IsBusy());
    QVERIFY(!t.busy.AnyJobRunning());
    QVERIFY(!t.busy.ReviewButtonsLocked());
    QCOMPARE(FromUtf8(t.settings.Exportmap), t.Out());
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // "Annuleren" at the overwrite question stops the run: the photo before it still finishes,
  // the rest are never touched, and step 3 stays locked with no results shown.
  void CancelAtTheOverwriteQuestionStopsTheRun() {
    JobUnderTest t;
    QVERIFY(QDir().mkpath(t.Out()));
    WriteText(t.Out("b.jpg"), "ouder bestand");
    QSignalSpy reported(t.job.get(), &ConversionJob::PhotoReported);
    QSignalSpy finished(t.job.get(), &ConversionJob::Finished);
    t.job->SetWorkers(1);
    t.dialogs.AnswerMessage(MessageResult::Cancel);  // "Foto bestaat al! ( .../b.jpg ) ..."
    t.dialogs.AnswerMessage(MessageResult::Ok);      // "Converteren is geannuleerd!"
    t.Start({"a.jpg", "b.jpg", "c.jpg"});
    QVERIFY(t.WaitForEnd(finished));

    QCOMPARE(reported.count(), 1);
    QCOMPARE(t.results, QStringList{t.Out("a.jpg")});
    QCOMPARE(QImage(t.Out("a.jpg")).size(), QSize(32, 24));
    QFile old(t.Out("b.jpg"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("ouder bestand"));
    QVERIFY(!QFile::exists(t.Out("c.jpg")));
    QCOMPARE(t.dialogs.Calls().size(), 2);
    QCOMPARE(t.dialogs.Calls().at(0).text,
             QStringLiteral("Foto bestaat al! ( %1 ) Wilt u alles overschrijven?").arg(t.Out("b.jpg")));
    QCOMPARE(t.dialogs.Calls().at(1).text, kCancelled);
    QCOMPARE(t.LogLines().last(), kCancelled);
    QVERIFY(t.stop_requested);
    QCOMPARE(t.results_shown, 0);
    QVERIFY(t.busy.ReviewButtonsLocked());
    QVERIFY(!t.busy.IsBusy());
    QVERIFY(!t.busy.AnyJobRunning());
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // A photo that cannot be read gets its error line and no result row; the run goes on and
  // completes.
  void APhotoThatFailsIsReportedWithoutAResult() {
    JobUnderTest t;
    WriteText(t.Source("kapot.jpg"), "geen foto");
    QSignalSpy reported(t.job.get(), &ConversionJob::PhotoReported);
    QSignalSpy finished(t.job.get(), &ConversionJob::Finished);
    t.job->SetWorkers(1);
    t.dialogs.AnswerMessage(MessageResult::Ok);  // the failed photos, after the run
    t.Start({"a.jpg", "kapot.jpg", "c.jpg"});
    QVERIFY(t.WaitForEnd(finished));

    QCOMPARE(reported.count(), 3);
    QCOMPARE(t.results, (QStringList{t.Out("a.jpg"), t.Out("c.jpg")}));
    QVERIFY(!QFile::exists(t.Out("kapot.jpg")));
    const QStringList lines = t.LogLines();
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines.at(1).contains(t.Source("kapot.jpg")) && !lines.at(1).startsWith(QStringLiteral("Bezig met foto")),
             qPrintable(lines.at(1)));
    // Completed as specified, and the failure is not passed over: log, status and a box.
    QCOMPARE(lines.at(3), kCompleted);
    QCOMPARE(lines.last(), QStringLiteral("1 van 3 foto's is niet geconverteerd"));
    QCOMPARE(Control<QLabel>(*t.progress_windows.last(), "lblStatus")->text(), lines.last());
    QCOMPARE(t.dialogs.Calls().size(), 1);
    QCOMPARE(t.dialogs.LastCall().title, QStringLiteral("Waarschuwing"));
    QCOMPARE(t.dialogs.LastCall().text,
             QStringLiteral("1 van 3 foto's is niet geconverteerd.\n\rIn het logboek staat per foto waarom."));
    QCOMPARE(t.results_shown, 1);
    QVERIFY(!t.busy.ReviewButtonsLocked());
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // A damaged JPEG behind a long path: its error line, reason included, is shown whole in
  // the log (the line wraps instead of running off to the right).
  void TheErrorReasonIsShownWhole() {
    JobUnderTest t;
    const QString name = QStringLiteral("een heel lange bestandsnaam van een vakantiefoto aan het strand.jpg");
    WritePhoto(t.Source(name), QSize(400, 300));
    QFile damaged(t.Source(name));
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    QVERIFY(damaged.resize(damaged.size() / 2));  // cut off halfway, as an interrupted copy leaves it
    damaged.close();
    QSignalSpy finished(t.job.get(), &ConversionJob::Finished);
    t.dialogs.AnswerMessage(MessageResult::Ok);
    t.Start({name});
    QVERIFY(t.WaitForEnd(finished));

    TFormProgress& progress = *t.progress_windows.last();
    auto* log = Control<QPlainTextEdit>(progress, "memoLog");
    const QString error_line = t.LogLines().at(0);
    QVERIFY2(error_line.startsWith(QStringLiteral("Fout opgetreden met foto: ") + t.Source(name) + QStringLiteral(" (")) &&
                 error_line.endsWith(QLatin1Char(')')),
             qPrintable(error_line));
    // Far wider than the log, and still nothing is hidden to the right.
    QVERIFY(log->fontMetrics().horizontalAdvance(error_line) > log->viewport()->width());
    QCOMPARE(log->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The status line has room for two lines; its whole text is there on hover.
    const auto* status = Control<QLabel>(progress, "lblStatus");
    QCOMPARE(status->toolTip(), status->text());
  }

  // The window closes while photos convert: the job ends its run and gives the busy state
  // back, no longer counted as running.
  void AJobThatGoesAwayEndsItsRun() {
    JobUnderTest t;
    t.job->SetWorkers(1);
    t.Start({"a.jpg", "b.jpg", "c.jpg"});
    QVERIFY(t.busy.AnyJobRunning());
    t.job.reset();
    QVERIFY(!t.busy.AnyJobRunning());
    QVERIFY(!t.busy.IsBusy());
  }
};

BRIXEL_UI_TEST_MAIN(ConversionJobTest)
#include "ConversionJobTest.moc"
