// The e-mail job on its own, without the main window, against the SMTP test server: the
// ticked photos sent, the busy state held for the whole send and given back by the rule of
// the long jobs, failures shown, and a job that goes away during a send.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "common/ui/BusyState.h"
#include "common/ui/ErrorReport.h"
#include "delivery/ui/MailJob.h"
#include "settings/AppSettings.h"
#include "support/DeliveryDialogAction.h"
#include "support/DeliveryServers.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

const QString kErrorBox = QStringLiteral("Er is een fout opgetreden tijdens het vesturen van het emailbericht: ");

// The job with photos a.jpg and b.jpg ticked and the SMTP server at 127.0.0.1:`port`.
struct JobUnderTest {
  QTemporaryDir photos;
  ScriptedDialogs dialogs;
  AppSettings settings;
  BusyState busy;
  QWidget window;
  QStringList ticked;
  std::unique_ptr<MailJob> job;

  explicit JobUnderTest(const QString& port) {
    for (const char* name : {"a.jpg", "b.jpg"}) {
      ticked.push_back(photos.path() + QLatin1Char('/') + QLatin1String(name));
      WritePhoto(ticked.last(), QSize(30, 20));
    }
    settings.EmailUseOutLook = false;
    settings.EmailHost = "127.0.0.1";
    settings.EmailPort = port.toStdString();
    settings.EmailFrom = "brixel@example.nl";
    settings.EmailAddress = "ontvanger@example.nl";
    settings.EmailSubject = "Foto's";
    settings.EmailBody = "Hallo";
    job = std::make_unique<MailJob>(
        MailJobServices{
            .dialogs = dialogs,
            .settings = settings,
            .save_settings = [] {},
            .busy = busy,
            .ticked_paths = [this] { return ticked; },
            .set_mail_caption = {},  // the window's button is not part of this test
        },
        &window);
  }

  // "Foto's mailen" with Yes to the question and "Email versturen" in the e-mail window, as
  // the window's handler runs it (under the general error report).
  void Click(std::unique_ptr<DeliveryDialogAction>& email_window) {
    email_window = std::make_unique<DeliveryDialogAction>(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      Control<QPushButton>(*dialog, "btnOpslaan")->click();
      return true;
    });
    dialogs.AnswerMessage(MessageResult::Yes);
    RunGuarded(dialogs, [this] { job->BitBtn1Click(); });
  }
};

}  // namespace

class MailJobTest : public QObject {
  Q_OBJECT

 private slots:
  // The ticked photos go out in one message; the window is busy with the wait cursor until
  // the send has ended, and the job counts as running meanwhile.
  void SmtpSendHoldsTheBusyStateUntilItEnds() {
    if (auto missing = MissingDeliveryServer(QStringLiteral("aiosmtpd"))) QSKIP(qPrintable(*missing));
    SmtpTestServer smtp;
    QVERIFY(smtp.server->IsRunning());
    JobUnderTest t(QString::number(smtp.server->Port()));
    QSignalSpy finished(t.job.get(), &MailJob::Finished);
    std::unique_ptr<DeliveryDialogAction> email_window;
    t.Click(email_window);
    QVERIFY(email_window->Done());
    // The outcome's box comes from the event loop once the send has ended.
    t.dialogs.AnswerMessage(MessageResult::Ok);  // "Emailbericht is succesvol verstuurd!"
    QVERIFY(t.job->IsSending());
    QVERIFY(t.busy.IsBusy());
    QVERIFY(t.busy.AnyJobRunning());
    QVERIFY(QApplication::overrideCursor() != nullptr);

    QVERIFY(finished.count() == 1 || finished.wait(30000));
    QCOMPARE(t.dialogs.LastCall().text, QStringLiteral("Emailbericht is succesvol verstuurd!"));
    QVERIFY(!t.job->IsSending());
    QVERIFY(!t.busy.IsBusy());
    QVERIFY(!t.busy.AnyJobRunning());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    const QString message = smtp.Message(1);
    QTRY_VERIFY(QFileInfo(message).isDir());
    QCOMPARE(ReadLines(message + "/envelope.txt"), (QStringList{"FROM brixel@example.nl", "RCPT ontvanger@example.nl"}));
    QCOMPARE(QDir(message + "/attachments").entryList(QDir::Files, QDir::Name), (QStringList{"a.jpg", "b.jpg"}));
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // A failed send shows why; the busy state is given back, unless another long job (here an
  // upload) still runs. A port that is no number stops before any send.
  void FailureGivesBackTheBusyStateByTheRule_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("upload_running");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("busy_after");
    const QString refused = QString::number(UnusedDeliveryPort());
    const QString cannot_connect = kErrorBox + QStringLiteral("Kan geen verbinding maken met SMTP-server 127.0.0.1:");
    QTest::newRow("refused") << refused << false << "message" << cannot_connect << false;
    QTest::newRow("refused during an upload") << refused << true << "message" << cannot_connect << true;
    QTest::newRow("port no number") << "25a" << false << "report" << "'25a' is geen geldig poortnummer" << false;
    QTest::newRow("port no number during an upload") << "25a" << true << "report" << "'25a' is geen geldig poortnummer"
                                                     << true;
  }
  void FailureGivesBackTheBusyStateByTheRule() {
    QFETCH(QString, port);
    QFETCH(bool, upload_running);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, busy_after);
    JobUnderTest t(port);
    QObject upload;
    if (upload_running) t.busy.SetJobRunning(&upload, true);
    QSignalSpy finished(t.job.get(), &MailJob::Finished);
    std::unique_ptr<DeliveryDialogAction> email_window;
    t.Click(email_window);
    QVERIFY(email_window->Done());
    if (kind == QLatin1String("message")) t.dialogs.AnswerMessage(MessageResult::Ok);  // the error box
    if (kind == QLatin1String("message")) {
      QVERIFY(finished.count() == 1 || finished.wait(30000));
    } else {
      QCOMPARE(finished.count(), 0);  // nothing was sent
    }
    const DialogCall& last = t.dialogs.LastCall();
    QCOMPARE(last.kind, kind);
    QVERIFY2(last.text.startsWith(text), qPrintable(last.text));
    QCOMPARE(t.busy.IsBusy(), busy_after);
    QCOMPARE(t.busy.AnyJobRunning(), upload_running);
    QVERIFY(!t.job->IsSending());
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // The window closes while the server keeps silent: the job breaks the send off and gives
  // the busy state back, no longer counted as running.
  void AJobThatGoesAwayDuringASendGivesBackTheBusyState() {
    SilentListener silent;
    QVERIFY(silent.Port() > 0);
    JobUnderTest t(QString::number(silent.Port()));
    std::unique_ptr<DeliveryDialogAction> email_window;
    t.Click(email_window);
    QVERIFY(email_window->Done());
    QVERIFY(t.job->IsSending());
    QVERIFY(t.busy.AnyJobRunning());
    t.job.reset();
    QVERIFY(!t.busy.AnyJobRunning());
    QVERIFY(!t.busy.IsBusy());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    silent.Close();
  }
};

BRIXEL_UI_TEST_MAIN(MailJobTest)
#include "MailJobTest.moc"
