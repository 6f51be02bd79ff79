// Mailing the checked results through a real SMTP server or a stand-in xdg-email.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "delivery/ui/TFormInstellingen.h"
#include "common/ui/PhotoRow.h"
#include "support/DeliveryDialogAction.h"
#include "support/DeliveryServers.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

QStringList Texts(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const DialogCall& call : dialogs.Calls()) texts.push_back(call.title + QLatin1Char('|') + call.text);
  return texts;
}

QStringList FileNames(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// Fills and confirms the e-mail window the handler opens.
struct EmailWindowAnswer {
  QString to = QStringLiteral("ontvanger@example.nl");
  QString cc = QStringLiteral("kopie1@example.nl; kopie2@example.nl");
  QString subject = QStringLiteral("Vakantiefoto's");
  QString body = QStringLiteral("Hallo,\nHier zijn de foto's.");
  bool confirm = true;
  QString caption;
  QString save_caption;
};

std::unique_ptr<DeliveryDialogAction> AnswerEmailWindow(EmailWindowAnswer& answer) {
  return std::make_unique<DeliveryDialogAction>(QStringLiteral("FormInstellingen"), [&answer](QDialog* dialog) {
    auto* window = static_cast<TFormInstellingen*>(dialog);
    answer.caption = window->windowTitle();
    answer.save_caption = Control<QPushButton>(*window, "btnOpslaan")->text();
    if (!window->IsPageShown(TFormInstellingen::Page::Email)) return true;
    Control<QLineEdit>(*window, "editEmailaddress")->setText(answer.to);
    Control<QLineEdit>(*window, "EditEmailCC")->setText(answer.cc);
    Control<QLineEdit>(*window, "editEmailSubject")->setText(answer.subject);
    Control<QPlainTextEdit>(*window, "memoEmailBody")->setPlainText(answer.body);
    Control<QPushButton>(*window, answer.confirm ? "btnOpslaan" : "btnClose")->click();
    return true;
  });
}

}  // namespace

class EmailTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<OpenedForm> opened_;
  QTemporaryDir photos_;
  QStringList paths_;

  TFormMain& Form() { return *opened_->form; }
  ScriptedDialogs& Dialogs() { return opened_->dialogs; }

  // The result list: one row per name, photos written, the rows in `checked` ticked.
  void FillResults(const QStringList& names, const QList<int>& checked) {
    paths_.clear();
    for (int i = 0; i < names.size(); ++i) {
      const QString path = photos_.path() + QLatin1Char('/') + names[i];
      WritePhoto(path, QSize(30 + i, 20));
      paths_.push_back(path);
      QTreeWidgetItem* row = AddPhotoRow(Control<QTreeWidget>(Form(), "ListView3"), names[i], QStringLiteral("1,0 kB"), photos_.path(), {});
      row->setCheckState(kColumnName, checked.contains(i) ? Qt::Checked : Qt::Unchecked);
    }
    Form().Busy().LockReviewButtons(false);
  }

  void UseSmtp(const QString& host, const QString& port) {
    Form().Settings().EmailUseOutLook = false;
    Form().Settings().EmailHost = host.toStdString();
    Form().Settings().EmailPort = port.toStdString();
    Form().Settings().EmailFrom = "brixel@example.nl";
  }

  // Clicks "Foto's mailen " with Yes to the question and waits until the handler is done.
  bool SendMail() {
    QSignalSpy finished(&Form(), &TFormMain::MailFinished);
    Dialogs().AnswerMessage(MessageResult::Yes);
    Control<QPushButton>(Form(), "btnMailen")->click();
    return finished.count() == 1 || finished.wait(30000);
  }

 private slots:
  void init() {
    RemoveSettings();
    opened_ = OpenForm();
  }

  void cleanup() {
    const QString unspent = Dialogs().Unspent();
    opened_.reset();
    QVERIFY2(unspent.isEmpty(), qPrintable(unspent));
  }

  void NoCheckedRowOnlyInforms() {
    FillResults({"a.jpg", "b.jpg"}, {});
    Dialogs().AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(Form(), "btnMailen")->click();
    QCOMPARE(Texts(Dialogs()), QStringList{QStringLiteral("Informatie|Om te kunnen mailen moet u minimaal 1 foto aanvinken.")});
  }

  // No to the question, or "&Annuleren" in the e-mail window: nothing sent, nothing stored.
  void NothingSentWhenNotConfirmed() {
    if (auto missing = MissingDeliveryServer(QStringLiteral("aiosmtpd"))) QSKIP(qPrintable(*missing));
    SmtpTestServer smtp;
    FillResults({"a.jpg"}, {0});
    UseSmtp(QStringLiteral("127.0.0.1"), QString::number(smtp.server->Port()));
    Form().Settings().EmailAddress = "eerder@example.nl";

    Dialogs().AnswerMessage(MessageResult::No);
    Control<QPushButton>(Form(), "btnMailen")->click();
    QCOMPARE(Texts(Dialogs()), QStringList{QStringLiteral("Akkoord|Wilt u nu alle aangevinkte foto's mailen?")});

    EmailWindowAnswer answer;
    answer.confirm = false;
    auto window = AnswerEmailWindow(answer);
    Dialogs().AnswerMessage(MessageResult::Yes);
    Control<QPushButton>(Form(), "btnMailen")->click();
    QVERIFY(window->Done());
    QCOMPARE(answer.caption, QStringLiteral("Vul de email gegevens in..."));
    QCOMPARE(answer.save_caption, QStringLiteral("Email versturen"));
    QCOMPARE(Form().Settings().EmailAddress, std::string("eerder@example.nl"));
    QVERIFY(Control<QPushButton>(Form(), "btnMailen")->isEnabled() && Control<QPushButton>(Form(), "btnNext")->isEnabled());
    QTest::qWait(0);
    QCOMPARE(FileNames(smtp.dir.path() + "/out"), QStringList());
    QCOMPARE(QDir(smtp.dir.path() + "/out").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
  }

  // The message the server receives: every "Aan" and "CC" address as a recipient, subject,
  // body lines, and the checked photos that still exist as attachments.
  void SmtpSendsTheCheckedPhotos() {
    if (auto missing = MissingDeliveryServer(QStringLiteral("aiosmtpd"))) QSKIP(qPrintable(*missing));
    SmtpTestServer smtp;
    QVERIFY(smtp.server->IsRunning());
    FillResults({"een.jpg", "twee.jpg", "drie.jpg", "weg.jpg"}, {0, 2, 3});
    QVERIFY(QFile::remove(paths_[3]));
    UseSmtp(QStringLiteral("127.0.0.1"), QString::number(smtp.server->Port()));
    EmailWindowAnswer answer;
    auto window = AnswerEmailWindow(answer);
    QSignalSpy finished(&Form(), &TFormMain::MailFinished);
    Dialogs().AnswerMessage(MessageResult::Yes);
    Dialogs().AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(Form(), "btnMailen")->click();
    // The send runs on a worker thread: the window is busy with the wait cursor meanwhile.
    QVERIFY(window->Done());
    // Its end is reported through the event loop, which has not run since the click.
    QCOMPARE(finished.count(), 0);
    QVERIFY(!Control<QPushButton>(Form(), "btnMailen")->isEnabled() && !Control<QPushButton>(Form(), "btnNext")->isEnabled());
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(finished.count() == 1 || finished.wait(30000));
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Informatie"));
    QCOMPARE(Dialogs().LastCall().text, QStringLiteral("Emailbericht is succesvol verstuurd!"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(Control<QPushButton>(Form(), "btnMailen")->isEnabled() && Control<QPushButton>(Form(), "btnNext")->isEnabled());
    QCOMPARE(Form().Settings().EmailAddress, answer.to.toStdString());
    QCOMPARE(Form().Settings().EmailCC, answer.cc.toStdString());

    const QString message = smtp.Message(1);
    QTRY_VERIFY(QFileInfo(message).isDir());
    QCOMPARE(ReadLines(message + "/envelope.txt"),
             (QStringList{"FROM brixel@example.nl", "RCPT ontvanger@example.nl", "RCPT kopie1@example.nl",
                          "RCPT kopie2@example.nl"}));
    QVERIFY(ReadLines(message + "/headers.txt").contains(QStringLiteral("Subject: Vakantiefoto's")));
    QCOMPARE(ReadLines(message + "/body.txt"), (QStringList{"Hallo,", "Hier zijn de foto's."}));
    QCOMPARE(FileNames(message + "/attachments"), (QStringList{"drie.jpg", "een.jpg"}));
    QFile sent(message + "/attachments/een.jpg");
    QFile original(paths_[0]);
    QVERIFY(sent.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(sent.readAll(), original.readAll());
  }

  // A provider's usual settings: STARTTLS on 587 with a login. The self-signed certificate
  // brings the trust question once; "Ja" pins the key, the next send asks nothing. A server
  // whose key differs from the pinned one gets nothing, and the error box says why.
  void SmtpWithLoginOverStartTls() {
    if (auto missing = MissingDeliveryServer(QStringLiteral("aiosmtpd"))) QSKIP(qPrintable(*missing));
    const QStringList secure{"--tls", "starttls", "--auth", "LOGIN", "--user", "jan@example.nl", "--password", "m@il-8841"};
    SmtpTestServer smtp(secure);
    QVERIFY(smtp.server->IsRunning());
    FillResults({"een.jpg"}, {0});
    UseSmtp(QStringLiteral("127.0.0.1"), QString::number(smtp.server->Port()));
    Form().Settings().EmailSecurity = 1;
    Form().Settings().EmailUser = "jan@example.nl";
    Form().Settings().EmailPassword = "m@il-8841";
    EmailWindowAnswer answer;
    auto window = AnswerEmailWindow(answer);
    QSignalSpy finished(&Form(), &TFormMain::MailFinished);
    Dialogs().AnswerMessage(MessageResult::Yes);  // send the checked photos
    Dialogs().AnswerMessage(MessageResult::Yes);  // trust the server
    Dialogs().AnswerMessage(MessageResult::Ok);   // sent
    Control<QPushButton>(Form(), "btnMailen")->click();
    QVERIFY(finished.count() == 1 || finished.wait(30000));
    QStringList texts = Texts(Dialogs());
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts[1].startsWith("Waarschuwing|Het certificaat van server 127.0.0.1:" +
                                 QString::number(smtp.server->Port()) + " kan niet worden gecontroleerd"),
             qPrintable(texts[1]));
    QCOMPARE(texts[2], QStringLiteral("Informatie|Emailbericht is succesvol verstuurd!"));
    QTRY_VERIFY(QFileInfo(smtp.Message(1)).isDir());
    QCOMPARE(FileNames(smtp.Message(1) + "/attachments"), QStringList{"een.jpg"});
    QCOMPARE(smtp.Logins(), QStringList{"LOGIN jan@example.nl ok tls"});
    QCOMPARE(QString::fromStdString(Form().Settings().EmailCertificate), smtp.Pin());

    EmailWindowAnswer again;
    auto second_window = AnswerEmailWindow(again);
    QVERIFY(SendMailWithOk());
    QCOMPARE(Dialogs().Calls().size(), 5);  // no second trust question
    QTRY_VERIFY(QFileInfo(smtp.Message(2)).isDir());

    SmtpTestServer other(secure);
    UseSmtp(QStringLiteral("127.0.0.1"), QString::number(other.server->Port()));
    EmailWindowAnswer third;
    auto third_window = AnswerEmailWindow(third);
    QVERIFY(SendMailWithOk());
    QVERIFY2(Dialogs().LastCall().text.startsWith(
                 "Er is een fout opgetreden tijdens het vesturen van het emailbericht: De publieke sleutel van "
                 "SMTP-server 127.0.0.1:" + QString::number(other.server->Port()) + " is veranderd"),
             qPrintable(Dialogs().LastCall().text));
    QVERIFY(!QFileInfo(other.Message(1)).exists());
    QVERIFY(other.Logins().isEmpty());
    for (const QString& text : Texts(Dialogs())) QVERIFY(!text.contains(QStringLiteral("m@il-8841")));
  }

  // A port that is no whole number stops before any connection (the general error report);
  // a server that cannot be reached gives the error box.
  void SmtpFailures_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty port") << "" << "report" << "'' is geen geldig poortnummer";
    QTest::newRow("port not a number") << "25a" << "report" << "'25a' is geen geldig poortnummer";
    // A whole number out of range reaches the send, which refuses it in the e-mail error box.
    const QString box = QStringLiteral("Er is een fout opgetreden tijdens het vesturen van het emailbericht: ");
    QTest::newRow("port out of range") << "70000" << "message" << box + "'70000' is geen geldig poortnummer";
    QTest::newRow("port 0") << "0" << "message" << box + "'0' is geen geldig poortnummer";
    QTest::newRow("connection refused")
        << QString::number(UnusedDeliveryPort()) << "message"
        << "Er is een fout opgetreden tijdens het vesturen van het emailbericht: Kan geen verbinding maken met "
           "SMTP-server 127.0.0.1:";
  }
  void SmtpFailures() {
    QFETCH(QString, port);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    FillResults({"a.jpg"}, {0});
    UseSmtp(QStringLiteral("127.0.0.1"), port);
    EmailWindowAnswer answer;
    auto window = AnswerEmailWindow(answer);
    if (kind == QLatin1String("message")) {
      QVERIFY(SendMailWithOk());
    } else {
      QSignalSpy finished(&Form(), &TFormMain::MailFinished);
      Dialogs().AnswerMessage(MessageResult::Yes);
      Control<QPushButton>(Form(), "btnMailen")->click();
      QCOMPARE(finished.count(), 0);  // stopped before any send
    }
    QVERIFY(window->Done());
    const DialogCall& last = Dialogs().LastCall();
    QCOMPARE(last.kind, kind);
    if (kind == QLatin1String("message")) QCOMPARE(last.title, QStringLiteral("Foutmelding"));
    QVERIFY2(last.text.startsWith(text), qPrintable(last.text));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(Control<QPushButton>(Form(), "btnMailen")->isEnabled() && Control<QPushButton>(Form(), "btnNext")->isEnabled());
  }

  // A send still under way keeps the window busy, also when a settings window or the list
  // export opens and closes meanwhile; the buttons come back when the send has ended.
  void SmtpSendKeepsTheWindowBusy() {
    SilentListener silent;
    QVERIFY(silent.Port() > 0);
    FillResults({"a.jpg"}, {0});
    UseSmtp(QStringLiteral("127.0.0.1"), QString::number(silent.Port()));
    EmailWindowAnswer answer;
    auto window = AnswerEmailWindow(answer);
    QSignalSpy finished(&Form(), &TFormMain::MailFinished);
    Dialogs().AnswerMessage(MessageResult::Yes);
    Dialogs().AnswerMessage(MessageResult::Ok);  // the error box once the server hangs up
    Control<QPushButton>(Form(), "btnMailen")->click();
    QVERIFY(window->Done());
    const auto busy = [this] {
      return !Control<QPushButton>(Form(), "btnMailen")->isEnabled() && !Control<QPushButton>(Form(), "btnNext")->isEnabled() && !Control<QPushButton>(Form(), "btnUploaden")->isEnabled();
    };
    QVERIFY(busy());
    // The greyed button says why.
    QCOMPARE(Control<QPushButton>(Form(), "btnMailen")->text(), QStringLiteral("Bezig met versturen..."));

    DeliveryDialogAction close_settings(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      Control<QPushButton>(*dialog, "btnClose")->click();
      return true;
    });
    Control<QAction>(Form(), "Emailinstellingen1")->trigger();
    QVERIFY(close_settings.Done());
    const bool busy_after_settings = busy();
    DeliveryDialogAction close_export(QStringLiteral("FormExport"), [](QDialog* dialog) {
      dialog->reject();
      return true;
    });
    Control<QAction>(Form(), "Fotosexporteren1")->trigger();
    QVERIFY(close_export.Done());
    const bool busy_after_export = busy();
    QVERIFY2(finished.count() == 0, "the send ended before the checks");
    QVERIFY(busy_after_settings);
    QVERIFY(busy_after_export);

    // The server hangs up: the send fails, and the window is free again.
    silent.Close();
    QVERIFY(finished.count() == 1 || finished.wait(30000));
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Foutmelding"));
    QVERIFY(Control<QPushButton>(Form(), "btnMailen")->isEnabled() && Control<QPushButton>(Form(), "btnNext")->isEnabled() && Control<QPushButton>(Form(), "btnUploaden")->isEnabled());
    QCOMPARE(Control<QPushButton>(Form(), "btnMailen")->text(), QStringLiteral("Foto's mailen "));
  }

  // The desktop's mail client gets a draft through xdg-email: each value one argument.
  void MailClientGetsTheDraft() {
    QTemporaryDir bin;
    const QString recorded = bin.path() + "/arguments.json";
    const QString script = bin.path() + "/xdg-email";
    WriteText(script,
              QStringLiteral("#!/usr/bin/python3\nimport json, sys\njson.dump(sys.argv[1:], open('%1', 'w'))\n").arg(recorded).toUtf8());
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray old_path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + old_path);

    FillResults({"een.jpg", "twee.jpg", "drie.jpg"}, {0, 2});
    Form().Settings().EmailUseOutLook = true;
    EmailWindowAnswer answer;
    answer.cc = QStringLiteral("kopie@example.nl");  // the mail-client route has no CC
    answer.body = QStringLiteral("Regel 1\nRegel \"2\" & $HOME");
    auto window = AnswerEmailWindow(answer);
    const bool done = SendMail();
    qputenv("PATH", old_path);
    QVERIFY(done);
    QVERIFY(window->Done());
    // The mail client runs on its own, detached from the program: wait for what it recorded.
    const auto recorded_arguments = [&recorded] {
      QFile file(recorded);
      QStringList arguments;
      if (!file.open(QIODevice::ReadOnly)) return arguments;
      for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) arguments.push_back(value.toString());
      return arguments;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!recorded_arguments().isEmpty(), 10000);
    const QStringList arguments = recorded_arguments();
    QCOMPARE(arguments, (QStringList{"--utf8", "--subject", "Vakantiefoto's", "--body", answer.body, "--attach", paths_[0],
                                     "--attach", paths_[2], "ontvanger@example.nl"}));
    QCOMPARE(Dialogs().Calls().size(), 1);  // only the question: the mail client takes over
    QVERIFY(Control<QPushButton>(Form(), "btnMailen")->isEnabled());
  }

  void MailClientMissing() {
    QTemporaryDir empty_bin;
    const QByteArray old_path = qgetenv("PATH");
    qputenv("PATH", empty_bin.path().toUtf8());
    FillResults({"een.jpg"}, {0});
    Form().Settings().EmailUseOutLook = true;
    EmailWindowAnswer answer;
    auto window = AnswerEmailWindow(answer);
    const bool done = SendMailWithOk();
    qputenv("PATH", old_path);
    QVERIFY(done);
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Foutmelding"));
    QCOMPARE(Dialogs().LastCall().text, QStringLiteral("Kan Microsoft Outlook niet starten. Controleer de emailinstellingen."));
  }

  // xdg-email starts but fails, as it does on a desktop without a mail program: the
  // person is told, once xdg-email has ended.
  void MailClientFailsWithoutAMailProgram() {
    QTemporaryDir bin;
    const QString script = bin.path() + "/xdg-email";
    WriteText(script, "#!/bin/sh\necho 'xdg-email: no method available for opening mailto:' >&2\nexit 3\n");
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray old_path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + old_path);
    FillResults({"een.jpg"}, {0});
    Form().Settings().EmailUseOutLook = true;
    EmailWindowAnswer answer;
    auto window = AnswerEmailWindow(answer);
    const bool done = SendMailWithOk();
    qputenv("PATH", old_path);
    QVERIFY(done);
    QVERIFY(window->Done());
    QTRY_COMPARE_WITH_TIMEOUT(Dialogs().Calls().size(), 2, 30000);  // the question, then the error
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Foutmelding"));
    QCOMPARE(Dialogs().LastCall().text,
             QStringLiteral("Er is geen e-mailprogramma gevonden dat het bericht kan openen.\n\r"
                            "Stel een e-mailprogramma in, of kies \"Stuur emailbericht vanuit Brixel\" in de emailinstellingen."));
  }

  // A checked photo that has gone: the draft is not handed over; the report names the file.
  void MailClientMissingPhoto() {
    FillResults({"een.jpg", "weg.jpg"}, {0, 1});
    QVERIFY(QFile::remove(paths_[1]));
    Form().Settings().EmailUseOutLook = true;
    EmailWindowAnswer answer;
    auto window = AnswerEmailWindow(answer);
    Dialogs().AnswerMessage(MessageResult::Yes);
    Control<QPushButton>(Form(), "btnMailen")->click();
    QVERIFY(window->Done());
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("report"));
    QVERIFY(Dialogs().LastCall().text.contains(paths_[1]));
    QVERIFY(Control<QPushButton>(Form(), "btnMailen")->isEnabled());
  }

 private:
  // As SendMail, with OK scripted for the box that ends it.
  bool SendMailWithOk() {
    QSignalSpy finished(&Form(), &TFormMain::MailFinished);
    Dialogs().AnswerMessage(MessageResult::Yes);
    Dialogs().AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(Form(), "btnMailen")->click();
    return finished.count() == 1 || finished.wait(30000);
  }
};

BRIXEL_UI_TEST_MAIN(EmailTest)
#include "EmailTest.moc"
