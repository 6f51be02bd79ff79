// The upload job on its own, without the main window, against the FTP test server: every
// row sent, with the busy state, the caption and the photo commands held
// for the whole upload; failures before and after the login; the upload button as a second
// stop button.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>

#include "common/ui/BusyState.h"
#include "common/ui/CommandPause.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/TFormProgress.h"
#include "common/ui/Translations.h"
#include "delivery/ui/UploadJob.h"
#include "settings/AppSettings.h"
#include "support/DeliveryServers.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

const QString kUploadQuestion = QStringLiteral(
    "Wilt u alle foto's nu uploaden naar de website?\n\rTip: klik op No om de foto's te verwijderen uit de lijst "
    "die niet moeten worden ge-upload!");
const QString kCompleted = QStringLiteral("Het uploaden van de bestanden is voltooid!");
const QString kStopped = QStringLiteral("Het uploaden van de bestanden is afgebroken!");
const QString kStopCaption = QStringLiteral("Stoppen");

// The job with a result list of photos a.jpg and b.jpg, and the FTP account of `ftp` with
// start folder "fotos".
struct JobUnderTest {
  QTemporaryDir photos;
  ScriptedDialogs dialogs;
  AppSettings settings;
  std::atomic<bool> stop_requested{false};
  BusyState busy;
  QWidget window;
  QAction rotate_entry{nullptr};  // a photo command the upload pauses
  QList<UploadRow> rows;
  QString caption = QStringLiteral("Foto's uploaden ");
  int ftp_settings_opened = 0;
  QList<TFormProgress*> progress_windows;
  QStringList lines;  // every line shown, in order
  std::unique_ptr<UploadJob> job;

  explicit JobUnderTest(const FtpTestServer& ftp) {
    for (const char* name : {"a.jpg", "b.jpg"}) {
      const QString path = photos.path() + QLatin1Char('/') + QLatin1String(name);
      WritePhoto(path, QSize(40, 30));
      rows.push_back({path, QLatin1String(name)});
    }
    settings.Host = ftp.HostText().toStdString();
    settings.Username = ftp.user.toStdString();
    settings.Password = ftp.password.toStdString();
    settings.Startdir = "fotos";
    QDir(ftp.Root()).mkpath(QStringLiteral("fotos"));
    job = std::make_unique<UploadJob>(
        UploadJobServices{
            .dialogs = dialogs,
            .settings = settings,
            .save_settings = [] {},
            .stop_requested = stop_requested,
            .customer_mode = [] { return QString(); },
            .busy = busy,
            .progress_opened = [this](TFormProgress* progress) { progress_windows.push_back(progress); },
            .open_ftp_settings = [this] { ++ftp_settings_opened; },
            .result_count = [this] { return static_cast<int>(rows.size()); },
            .any_result_ticked = [] { return true; },
            .result_rows = [this] { return rows; },
            .upload_caption = [this] { return caption; },
            .set_upload_caption = [this](const QString& text) { caption = text; },
            .pause_photo_commands =
                [this] {
                  std::vector<std::unique_ptr<CommandPause>> pauses;
                  pauses.push_back(std::make_unique<CommandPause>(std::initializer_list<QObject*>{&rotate_entry}));
                  return pauses;
                },
        },
        &window);
    QObject::connect(job.get(), &UploadJob::LineShown, job.get(), [this](const QString& line) { lines.push_back(line); });
  }

  // "Foto's uploaden" as the window's handler runs it (under the general error report).
  void Click() {
    RunGuarded(dialogs, [this] { job->btnUploadenClick(); });
  }
  bool WaitForEnd(QSignalSpy& finished) { return finished.count() == 1 || finished.wait(30000); }
};

}  // namespace

class UploadJobTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (auto missing = MissingDeliveryServer(QStringLiteral("pyftpdlib"))) QSKIP(qPrintable(*missing));
  }

  // Both rows go up; from the start to the end the window is busy, the
  // job runs, the button is the stop button and the photo commands are paused.
  void UploadsEveryRow() {
    FtpTestServer ftp;
    QVERIFY(ftp.server->IsRunning());
    JobUnderTest t(ftp);
    QSignalSpy finished(t.job.get(), &UploadJob::Finished);
    t.dialogs.AnswerMessage(MessageResult::Yes);  // the upload question
    t.dialogs.AnswerMessage(MessageResult::Ok);   // the final message
    t.Click();
    QVERIFY(t.job->IsRunning());
    QVERIFY(t.busy.IsBusy());
    QVERIFY(t.busy.AnyJobRunning());
    QCOMPARE(t.caption, kStopCaption);
    QVERIFY(!t.rotate_entry.isEnabled());
    QVERIFY(t.WaitForEnd(finished));

    const QString host = ftp.HostText();
    QCOMPARE(t.lines, (QStringList{"Connect to host: " + host, QStringLiteral("Host change dir: fotos"),
                                   "Upload image: " + t.rows[0].path, "Upload image: " + t.rows[1].path,
                                   "Disconnect host " + host}));
    QCOMPARE(FileBytes(ftp.Root() + "/fotos/a.jpg"), FileBytes(t.rows[0].path));
    QCOMPARE(FileBytes(ftp.Root() + "/fotos/b.jpg"), FileBytes(t.rows[1].path));
    QCOMPARE(t.dialogs.Calls().at(0).text, kUploadQuestion);
    QCOMPARE(t.dialogs.LastCall().text, kCompleted);
    QCOMPARE(t.progress_windows.size(), 1);
    QCOMPARE(Control<QPushButton>(*t.progress_windows.last(), "btnClose")->text(), QStringLiteral("OK"));
    QVERIFY(!t.job->IsRunning());
    QVERIFY(!t.busy.IsBusy());
    QVERIFY(!t.busy.AnyJobRunning());
    QCOMPARE(t.caption, QStringLiteral("Uploaden"));
    QVERIFY(t.rotate_entry.isEnabled());
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // What goes wrong: no account (nothing starts), no server or a wrong password (the
  // question that leads to the FTP settings), a photo gone after the login (the general
  // error report). However it ends, the window is free again and nothing is paused.
  void FailuresEndTheUploadCleanly_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");  // the last box's text, or a part of a report
    QTest::addColumn<int>("settings_opened");
    QTest::addColumn<QStringList>("stored");
    const QString check = QStringLiteral("Kan geen verbinding maken met de host. Wilt u nu de FTP gegevens controleren?");
    QTest::newRow("no account") << "no account" << "message"
                                << "FTP gegevens zijn niet ingevuld. Wilt u nu de FTP gegevens instellen?" << 1
                                << QStringList{};
    QTest::newRow("nobody listens") << "nobody listens" << "message" << check << 1 << QStringList{};
    QTest::newRow("wrong password") << "wrong password" << "message" << check << 1 << QStringList{};
    QTest::newRow("photo gone") << "photo gone" << "error" << "b.jpg" << 0 << QStringList{"a.jpg"};
  }
  void FailuresEndTheUploadCleanly() {
    QFETCH(QString, fault);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, settings_opened);
    QFETCH(QStringList, stored);
    FtpTestServer ftp;
    QVERIFY(ftp.server->IsRunning());
    JobUnderTest t(ftp);
    QSignalSpy finished(t.job.get(), &UploadJob::Finished);
    if (fault == QLatin1String("no account")) t.settings.Host.clear();
    if (fault == QLatin1String("nobody listens")) t.settings.Host = "127.0.0.1:" + std::to_string(UnusedDeliveryPort());
    if (fault == QLatin1String("wrong password")) t.settings.Password = "fout";
    if (fault == QLatin1String("photo gone")) QVERIFY(QFile::remove(t.rows[1].path));
    const bool starts = fault != QLatin1String("no account");
    if (starts) t.dialogs.AnswerMessage(MessageResult::Yes);  // the upload question
    if (kind == QLatin1String("message")) t.dialogs.AnswerMessage(MessageResult::Yes);
    if (kind == QLatin1String("error")) t.dialogs.AnswerMessage(MessageResult::Ok);
    t.Click();
    if (starts) QVERIFY(t.WaitForEnd(finished));

    const DialogCall& last = t.dialogs.LastCall();
    QCOMPARE(last.kind, QStringLiteral("message"));
    if (kind == QLatin1String("message")) {
      QCOMPARE(last.text, text);
    } else {
      // The reason in an error box and in the upload's log.
      QCOMPARE(last.title, QStringLiteral("Foutmelding"));
      QVERIFY2(last.text.contains(text), qPrintable(last.text));
      QCOMPARE(t.progress_windows.size(), 1);
      QCOMPARE(Control<QPlainTextEdit>(*t.progress_windows.first(), "memoLog")->toPlainText().split(QLatin1Char('\n')).last(),
               last.text);
    }
    QCOMPARE(t.ftp_settings_opened, settings_opened);
    QCOMPARE(QDir(ftp.Root() + "/fotos").entryList(QDir::Files, QDir::Name), stored);
    QCOMPARE(t.progress_windows.size(), starts ? 1 : 0);
    QVERIFY(!t.job->IsRunning());
    QVERIFY(!t.busy.IsBusy());
    QVERIFY(!t.busy.AnyJobRunning());
    QVERIFY(t.caption != kStopCaption);
    QVERIFY(t.rotate_entry.isEnabled());
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // While the upload runs its button asks to stop; Yes stops before the next file.
  void TheButtonStopsBeforeTheNextFile() {
    FtpTestServer ftp;
    QVERIFY(ftp.server->IsRunning());
    JobUnderTest t(ftp);
    QSignalSpy finished(t.job.get(), &UploadJob::Finished);
    bool asked = false;
    QObject::connect(t.job.get(), &UploadJob::LineShown, t.job.get(), [&](const QString& line) {
      if (line != "Upload image: " + t.rows[0].path) return;
      t.dialogs.AnswerMessage(MessageResult::Yes);  // "Wilt u het uploaden nu stoppen?"
      t.Click();
      t.dialogs.AnswerMessage(MessageResult::Ok);  // the final message
      asked = true;
    });
    t.dialogs.AnswerMessage(MessageResult::Yes);  // the upload question
    t.Click();
    QVERIFY(t.WaitForEnd(finished));

    QVERIFY(asked);
    QCOMPARE(t.dialogs.Calls().at(1).text, QStringLiteral("Wilt u het uploaden nu stoppen?"));
    QCOMPARE(t.dialogs.LastCall().text, kStopped);
    QVERIFY(t.stop_requested);
    QCOMPARE(QDir(ftp.Root() + "/fotos").entryList(QDir::Files, QDir::Name), QStringList{"a.jpg"});
    QVERIFY(!t.busy.IsBusy());
    QVERIFY(!t.busy.AnyJobRunning());
    QCOMPARE(t.caption, QStringLiteral("Uploaden"));
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // The upload speaks the installed language: its questions, lines and final message, and
  // its button, which is a stop button exactly while it reads the stop caption.
  void StopsAndReportsInTheInstalledLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("connected");  // the first line; %1 the host
    QTest::addColumn<QString>("stored");     // the line of a stored photo; %1 its path
    QTest::addColumn<QString>("stop");       // the button's caption while the upload runs
    QTest::addColumn<QString>("upload");     // and after it
    QTest::addColumn<QStringList>("texts");  // the upload question, the stop question, the final message
    QTest::newRow("nl") << "nl" << "Connect to host: %1" << "Upload image: %1" << "Stoppen" << "Uploaden"
                        << QStringList{kUploadQuestion, "Wilt u het uploaden nu stoppen?", kStopped};
    QTest::newRow("en") << "en" << "Connected to host: %1" << "Uploaded photo: %1" << "Stop" << "Upload"
                        << QStringList{"Do you want to upload all photos to the website now?\n\rTip: click No to "
                                       "remove the photos that should not be uploaded from the list!",
                                       "Do you want to stop the upload now?", "The upload of the files was canceled!"};
  }
  void StopsAndReportsInTheInstalledLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, connected);
    QFETCH(QString, stored);
    QFETCH(QString, stop);
    QFETCH(QString, upload);
    QFETCH(QStringList, texts);
    const QString before = InstalledLanguage();
    InstallLanguage(language);
    const auto restore = qScopeGuard([&] { InstallLanguage(before); });
    FtpTestServer ftp;
    QVERIFY(ftp.server->IsRunning());
    JobUnderTest t(ftp);
    QSignalSpy finished(t.job.get(), &UploadJob::Finished);
    QString caption_while_running;
    QObject::connect(t.job.get(), &UploadJob::LineShown, t.job.get(), [&](const QString& line) {
      if (line != stored.arg(t.rows[0].path)) return;
      caption_while_running = t.caption;
      t.dialogs.AnswerMessage(MessageResult::Yes);  // the stop question
      t.Click();
      t.dialogs.AnswerMessage(MessageResult::Ok);  // the final message
    });
    t.dialogs.AnswerMessage(MessageResult::Yes);  // the upload question
    t.Click();
    QVERIFY(t.WaitForEnd(finished));

    QCOMPARE(t.lines.value(0), connected.arg(ftp.HostText()));
    QCOMPARE(caption_while_running, stop);
    QCOMPARE(t.dialogs.Calls().size(), 3);
    QCOMPARE((QStringList{t.dialogs.Calls().at(0).text, t.dialogs.Calls().at(1).text, t.dialogs.LastCall().text}), texts);
    QVERIFY(t.stop_requested);
    QCOMPARE(QDir(ftp.Root() + "/fotos").entryList(QDir::Files, QDir::Name), QStringList{"a.jpg"});
    QCOMPARE(t.caption, upload);
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }
};

BRIXEL_UI_TEST_MAIN(UploadJobTest)
#include "UploadJobTest.moc"
