// The FTP upload of the result list against real FTP and HTTP servers.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "common/ui/TFormProgress.h"
#include "delivery/ui/TFormInstellingen.h"
#include "delivery/ui/TFormWebbrowser.h"
#include "delivery/ui/UploadJob.h"
#include "review/ui/ResultsPage.h"
#include "common/ui/PhotoRow.h"
#include "support/DeliveryDialogAction.h"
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

QStringList LogLines(const TFormProgress* progress) {
  return Control<QPlainTextEdit>(*progress, "memoLog")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList Texts(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const DialogCall& call : dialogs.Calls()) texts.push_back(call.title + QLatin1Char('|') + call.text);
  return texts;
}

bool AnyStartsWith(const QStringList& lines, const QString& prefix) {
  return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(prefix); });
}

QString Encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace

class UploadTest : public QObject {
  Q_OBJECT

 private:
  // The main window with a result list of `names` (photos written in a temporary folder),
  // the rows in `checked` ticked, and the FTP settings pointing at `ftp`.
  struct Session {
    std::unique_ptr<OpenedForm> opened;
    QTemporaryDir photos;
    QStringList paths;
    TFormMain& Form() { return *opened->form; }
    ScriptedDialogs& Dialogs() { return opened->dialogs; }
  };

  // The session lives until cleanup(), which checks that every box was scripted.
  Session* MakeSession(const FtpTestServer& ftp, const QStringList& names, const QList<int>& checked,
                       const QStringList& arguments = {QStringLiteral("brixel")}) {
    // Resetting session_ first destroys any earlier form and its temporary folder before a new
    // form is opened, so only one main window exists at a time.
    session_ = std::make_unique<Session>();
    Session* session = session_.get();
    session->opened = OpenForm(arguments);
    TFormMain& form = session->Form();
    // Each photo gets its own width (40 + i) and colour, so every file has different bytes; a
    // photo stored under another row's name then fails the byte comparisons. For example, row 2 is
    // 42×30 with colour (40, 100, 150).
    for (int i = 0; i < names.size(); ++i) {
      const QString path = session->photos.path() + QLatin1Char('/') + names[i];
      WritePhoto(path, QSize(40 + i, 30), QColor(20 * i, 100, 150));
      session->paths.push_back(path);
      // The row's folder is the session's temporary folder, which is where the upload reads each
      // photo from; the parallel paths list keeps the same index as names.
      QTreeWidgetItem* row = AddPhotoRow(Control<QTreeWidget>(form, "ListView3"), names[i], QStringLiteral("1,0 kB"), session->photos.path(), {});
      // Only the ticked rows get Qt::Checked. The tests show that at least one tick is needed to
      // start, but that unticked rows are uploaded as well.
      row->setCheckState(kColumnName, checked.contains(i) ? Qt::Checked : Qt::Unchecked);
    }
    // The account points at the test server. The start folder "fotos" is created under the server
    // root just below, so the change of directory succeeds unless a test sets another folder.
    form.Settings().Host = ftp.HostText().toStdString();
    form.Settings().Username = ftp.user.toStdString();
    form.Settings().Password = ftp.password.toStdString();
    form.Settings().Startdir = "fotos";
    QDir(ftp.Root()).mkpath(QStringLiteral("fotos"));
    form.Busy().LockReviewButtons(false);  // as after a conversion run
    return session;
  }

  // The session lives on the test object, not on the stack, so cleanup() can inspect its dialogs.
  // ClosingTheWindowBreaksOffTheUpload can also destroy it from a queued call while an upload
  // runs.
  std::unique_ptr<Session> session_;

  // Clicks "Foto's uploaden " with Yes to the question (and OK to the final message) and
  // waits for the end.
  static bool RunUpload(TFormMain& form, ScriptedDialogs& dialogs, bool answer_upload_question = true,
                        bool final_message = true) {
    // The spy exists before the click so that a finish during the click is counted. Checking
    // count() first matters because wait() only sees emissions that come after it starts and would
    // otherwise time out after 30 s.
    QSignalSpy finished(&form, &TFormMain::UploadFinished);
    // Answers are consumed in the order the boxes appear. Tests whose boxes differ pass false and
    // queue their own answers at the moment they are needed.
    if (answer_upload_question) dialogs.AnswerMessage(MessageResult::Yes);
    if (final_message) dialogs.AnswerMessage(MessageResult::Ok);
    Control<QPushButton>(form, "btnUploaden")->click();
    return finished.count() == 1 || finished.wait(30000);
  }

  // With an empty name this yields the start folder itself with a trailing slash, which
  // ScriptTemplateFailures uses to build a path.
  static QString Fotos(const FtpTestServer& ftp, const QString& name) { return ftp.Root() + "/fotos/" + name; }

 private slots:
  // The unexpected boxes and unused answers are read before the reset, because both live in the
  // session's dialogs. The reset comes before the checks, since a failing QVERIFY returns at once
  // and would otherwise keep the form alive into the next test.
  void cleanup() {
    if (session_) {
      const QStringList unexpected = session_->Dialogs().Unexpected();
      const int unused = session_->Dialogs().UnusedAnswers();
      session_.reset();
      QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join("; ")));
      QCOMPARE(unused, 0);
    }
  }

  // Each test starts from default settings, and every test here is skipped when the FTP test
  // server cannot run.
  void init() {
    RemoveSettings();
    if (auto missing = MissingDeliveryServer(QStringLiteral("pyftpdlib"))) QSKIP(qPrintable(*missing));
  }

  // Every row goes up, checked or not, into the start folder; the status lines and the
  // progress bar follow; the password shows nowhere.
  void UploadsEveryRow() {
    FtpTestServer ftp;
    QVERIFY(ftp.server->IsRunning());
    const QStringList names{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"};
    // Only row 1 is ticked, yet all five files must reach the server.
    Session* session = MakeSession(ftp, names, {1});
    TFormMain& form = session->Form();
    // A remote file of the same name is replaced.
    QFile old(Fotos(ftp, "a.jpg"));
    // The replaced file must end up byte-equal to the local photo, so an upload that appended to
    // the old file or kept its tail would fail the comparison below.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("oude inhoud die langer is dan de nieuwe foto zou kunnen zijn...........");
    old.close();

    QVERIFY(RunUpload(form, session->Dialogs()));
    for (int i = 0; i < names.size(); ++i) QCOMPARE(FileBytes(Fotos(ftp, names[i])), FileBytes(session->paths[i]));
    QCOMPARE(Texts(session->Dialogs()), (QStringList{"Informatie|" + kUploadQuestion, "Informatie|" + kCompleted}));
    // The upload question is a Yes/No box; the scripted Yes answers it.
    QCOMPARE(session->Dialogs().Calls().first().buttons, QStringLiteral("YesNo"));

    TFormProgress* progress = form.ProgressWindow();
    QVERIFY(progress != nullptr && progress->isVisible());
    // The log is compared exactly: connect, change folder, one line per photo in list order with
    // its full local path, then disconnect. No script lines appear because no script address is
    // set here.
    QStringList expected{"Connect to host: " + ftp.HostText(), "Host change dir: fotos"};
    for (const QString& path : session->paths) expected.push_back("Upload image: " + path);
    expected.push_back("Disconnect host " + ftp.HostText());
    QCOMPARE(LogLines(progress), expected);
    // The bar's maximum is the number of rows, 5, and it stands at 5 once the last file is done.
    QCOMPARE(Control<QProgressBar>(*progress, "ProgressBar1")->maximum(), 5);
    QCOMPARE(Control<QProgressBar>(*progress, "ProgressBar1")->value(), 5);
    QCOMPARE(Control<QLabel>(*progress, "lblStatus")->text(), QString());
    // During the transfer this button reads "Stoppen". After the end it reads OK, and the form's
    // upload button gets its normal caption back.
    QCOMPARE(Control<QPushButton>(*progress, "btnClose")->text(), QStringLiteral("OK"));
    QCOMPARE(Control<QPushButton>(form, "btnUploaden")->text(), QStringLiteral("Uploaden"));
    QVERIFY(!form.IsUploading());
    QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled() && Control<QPushButton>(form, "btnUploaden")->isEnabled() && Control<QPushButton>(form, "btnMailen")->isEnabled());

    const QStringList commands = ftp.Commands();
    // All five STOR commands go over a single control connection, followed by QUIT.
    QCOMPARE(commands.count(QStringLiteral("CONNECT")), 1);  // one control connection
    QCOMPARE(std::count_if(commands.begin(), commands.end(), [](const QString& c) { return c.startsWith("STOR "); }), 5);
    QVERIFY(commands.contains(QStringLiteral("QUIT")));
    // The password must appear neither in the log nor in any box text.
    QVERIFY(!Control<QPlainTextEdit>(*progress, "memoLog")->toPlainText().contains(ftp.password));
    for (const QString& text : Texts(session->Dialogs())) QVERIFY(!text.contains(ftp.password));
  }

  void BlankStartFolderSendsNoCwd() {
    FtpTestServer ftp;
    Session* session = MakeSession(ftp, {"a.jpg", "b.jpg"}, {0});
    // A start folder of only spaces counts as none: the files land in the server root and no CWD
    // is sent. The log line still carries the raw value, so it ends in three spaces.
    session->Form().Settings().Startdir = "  ";
    QVERIFY(RunUpload(session->Form(), session->Dialogs()));
    QCOMPARE(FileBytes(ftp.Root() + "/a.jpg"), FileBytes(session->paths[0]));
    QCOMPARE(FileBytes(ftp.Root() + "/b.jpg"), FileBytes(session->paths[1]));
    QVERIFY(!AnyStartsWith(ftp.Commands(), QStringLiteral("CWD")));
    QVERIFY(LogLines(session->Form().ProgressWindow()).contains(QStringLiteral("Host change dir:   ")));
  }

  // "Stoppen" pressed while the third of five photos is being stored: that one still arrives
  // whole, the fourth and fifth are not sent, no script address is requested.
  void StopDuringTheThirdPhoto() {
    FtpTestServer ftp;
    HttpTestServer http;
    QVERIFY(http.server->IsRunning());
    const QStringList names{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"};
    Session* session = MakeSession(ftp, names, {0, 1, 2, 3, 4});
    TFormMain& form = session->Form();
    // The third file is large, so its transfer lasts while the test presses the button.
    QByteArray large(32 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7) ^ (i >> 12));
    WriteText(session->paths[2], large);
    // Both script addresses are set so the test can show that a stop skips the per-photo and the
    // finish requests alike.
    form.Settings().ScriptLine = http.Url("/foto.php?naam=%s").toStdString();
    form.Settings().Script = http.Url("/klaar.php").toStdString();
    bool pressed = false, third_reported = false, third_reported_before_press = false;
    QTimer poll;
    // The timer starts only once b.jpg's log line is shown. It then fires every millisecond until
    // the server has recorded "STOR c.jpg", so the press lands while the third file is in flight.
    poll.setInterval(1);
    connect(&poll, &QTimer::timeout, this, [&] {
      if (!ftp.Commands().contains(QStringLiteral("STOR c.jpg"))) return;
      // The timer is stopped before the clicks, because they open boxes with their own event loops
      // in which the timer could fire again.
      poll.stop();
      // A file's "Upload image" line appears once that file is stored, so seeing c.jpg's line
      // before the press would mean the press came too late.
      third_reported_before_press = third_reported;
      QVERIFY(Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text() == QStringLiteral("Stoppen"));
      // The Yes must be queued before the click, because the click opens the stop confirmation at
      // once. The OK is queued after it, as the final box only comes once the current file has
      // ended.
      session->Dialogs().AnswerMessage(MessageResult::Yes);
      Control<QPushButton>(*form.ProgressWindow(), "btnClose")->click();
      session->Dialogs().AnswerMessage(MessageResult::Ok);  // the final message
      pressed = true;
    });
    connect(&form, &TFormMain::UploadLineShown, this, [&](const QString& line) {
      if (line == "Upload image: " + session->paths[1]) poll.start();  // the third STOR comes next
      if (line == "Upload image: " + session->paths[2]) third_reported = true;
    });
    // The upload question is answered by RunUpload, and the final OK by the poll handler.
    QVERIFY(RunUpload(form, session->Dialogs(), true, false));
    QVERIFY(pressed);
    QVERIFY2(!third_reported_before_press, "the stop came after the third file had been stored");
    QVERIFY(third_reported);
    // The first three files, the third included, arrive whole: a stop does not cut off the file
    // being stored.
    for (int i = 0; i < 3; ++i) QVERIFY(FileBytes(Fotos(ftp, names[i])) == FileBytes(session->paths[i]));
    QVERIFY(!QFile::exists(Fotos(ftp, "d.jpg")));
    QVERIFY(!QFile::exists(Fotos(ftp, "e.jpg")));
    QVERIFY(ftp.Commands().contains(QStringLiteral("QUIT")));
    // No HTTP request at all, so neither the per-photo addresses nor the finish address were
    // requested after the stop.
    QCOMPARE(http.Paths(), QStringList());
    QCOMPARE(Texts(session->Dialogs()),
             (QStringList{"Informatie|" + kUploadQuestion,
                          QStringLiteral("Waarschuwing|Weet u zeker dat u nu wilt stoppen met resizen?"),
                          "Informatie|" + kStopped}));
    QCOMPARE(Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text(), QStringLiteral("OK"));
    // The stop flag stays set after the upload has ended.
    QVERIFY(form.StopRequested());
  }

  // A modal question or window has its own event loop; the upload waits beneath it: no new
  // file, no script address and no final box until it has closed. Yes to the stop question
  // stops before the next file; No (or a plain window) carries on after it.
  void ModalWindowHoldsTheUpload_data() {
    // "Yes" and "No" answer the progress window's stop question, "button Yes" answers the question
    // asked by the upload button, and "window" opens a plain dialog that is not a message box.
    QTest::addColumn<QString>("modal");
    QTest::newRow("stop question, Yes") << "Yes";
    QTest::newRow("stop question, No") << "No";
    QTest::newRow("upload button's question, Yes") << "button Yes";
    QTest::newRow("other window") << "window";
  }
  void ModalWindowHoldsTheUpload() {
    QFETCH(QString, modal);
    FtpTestServer ftp;
    HttpTestServer http;
    const QStringList names{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"};
    // Only the first row is ticked; all five files are still expected when the box lets the upload
    // go on.
    Session* session = MakeSession(ftp, names, {0});
    TFormMain& form = session->Form();
    ScriptedDialogs& dialogs = session->Dialogs();
    form.Settings().ScriptLine = http.Url("/foto.php?naam=%s").toStdString();
    // Counts the STOR commands the server has recorded so far, which is the number of files
    // started.
    const auto stored = [&ftp] {
      const QStringList commands = ftp.Commands();
      return static_cast<int>(
          std::count_if(commands.begin(), commands.end(), [](const QString& c) { return c.startsWith("STOR "); }));
    };
    // Long enough for every file, the addresses and the end beneath a box that let them through.
    const auto everything_sent = [&] { return stored() == names.size() && http.Paths().size() == names.size(); };
    // True for "Yes" and "button Yes"; in those rows the stop must take effect.
    const bool stops = modal.endsWith(QLatin1String("Yes"));
    // The -1 values stay only if the poll handler never ran, which the stored_at_open > 0 check
    // catches.
    int stored_at_open = -1, stored_at_close = -1;
    qsizetype calls_at_close = -1;
    QTimer poll;
    poll.setInterval(1);
    connect(&poll, &QTimer::timeout, this, [&] {
      // The box is opened only after the first STOR, so it opens while the upload is under way.
      if (stored() == 0) return;  // the first file is on its way
      poll.stop();
      stored_at_open = stored();
      if (modal == QLatin1String("window")) {
        // exec() runs a nested event loop. The check timer closes the dialog as soon as everything
        // has been sent, which can only happen if the upload ran on beneath it; otherwise the
        // single shot closes it after 3 s.
        QDialog window(&form);
        window.setWindowTitle(QStringLiteral("Venster"));
        QTimer check;
        connect(&check, &QTimer::timeout, &window, [&] {
          if (everything_sent()) window.accept();
        });
        check.start(10);
        QTimer::singleShot(3000, &window, &QDialog::accept);
        window.exec();
      } else {
        // The answer is scripted with the same predicate and 3000 ms limit as the plain window, so
        // a box that let the upload through would see all files and addresses go by before it
        // closes.
        dialogs.AnswerMessageAfter(stops ? MessageResult::Yes : MessageResult::No, everything_sent, 3000);
        if (modal.startsWith(QLatin1String("button"))) {
          // Called directly while the upload runs, the slot acts as the stop command and asks its
          // own question, not the progress window's.
          form.btnUploadenClick();
        } else {
          Control<QPushButton>(*form.ProgressWindow(), "btnClose")->click();
        }
      }
      // Snapshots are taken after the box has closed, to compare with what had happened while it
      // was open.
      stored_at_close = stored();
      calls_at_close = dialogs.Calls().size();
      // Queued only now, this OK cannot be consumed by some box that appears while the modal one
      // is still open.
      dialogs.AnswerMessage(MessageResult::Ok);  // the final message, once the box has closed
    });
    poll.start();
    QVERIFY(RunUpload(form, dialogs, true, false));
    QVERIFY(stored_at_open > 0);
    // Only the file on its way when the box opened could still complete beneath it.
    QVERIFY2(stored_at_close <= stored_at_open + 1, qPrintable(QStringLiteral("%1 files stored at the question, %2 "
                                                                              "when it closed").arg(stored_at_open).arg(stored_at_close)));
    // No message box may have been shown while another was still open.
    QVERIFY2(dialogs.AskedOverOpenBox().isEmpty(), qPrintable(dialogs.AskedOverOpenBox().join("; ")));
    const QString question = modal.startsWith(QLatin1String("button"))
                                 ? QStringLiteral("Waarschuwing|Wilt u het uploaden nu stoppen?")
                                 : QStringLiteral("Waarschuwing|Weet u zeker dat u nu wilt stoppen met resizen?");
    // A plain QDialog is not recorded as a message box, so in the window row only the upload
    // question precedes the close.
    const QStringList before_close = modal == QLatin1String("window") ? QStringList{"Informatie|" + kUploadQuestion}
                                                                      : QStringList{"Informatie|" + kUploadQuestion, question};
    QCOMPARE(calls_at_close, before_close.size());
    QCOMPARE(Texts(dialogs), before_close + QStringList{"Informatie|" + (stops ? kStopped : kCompleted)});
    // After a stop nothing more is stored than when the box closed. e.jpg, the fifth file, is
    // therefore absent, and no address is requested.
    if (stops) {
      QCOMPARE(stored(), stored_at_close);
      QVERIFY(!QFile::exists(Fotos(ftp, "e.jpg")));
      QCOMPARE(http.Paths(), QStringList());
      QVERIFY(ftp.Commands().contains(QStringLiteral("QUIT")));
    } else {
      // When the upload goes on, all five files arrive and one address is requested per photo.
      for (int i = 0; i < names.size(); ++i) QCOMPARE(FileBytes(Fotos(ftp, names[i])), FileBytes(session->paths[i]));
      QCOMPARE(http.Paths().size(), names.size());
    }
    QCOMPARE(Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text(), QStringLiteral("OK"));
    QVERIFY(!form.IsUploading());
  }

  // The per-photo address carries the file name encoded; the finish address opens as
  // stored in the browser window, which shows the page.
  void ScriptAddresses() {
    FtpTestServer ftp;
    HttpTestServer http;
    Session* session = MakeSession(ftp, {"mijn foto & zo.jpg", "b.jpg"}, {0});
    TFormMain& form = session->Form();
    // %s takes the percent-encoded file name and %% becomes a literal %. So "mijn foto & zo.jpg"
    // gives naam=mijn%20foto%20%26%20zo.jpg&x=%.
    form.Settings().ScriptLine = http.Url("/foto.php?naam=%s&x=%%").toStdString();
    form.Settings().Script = http.Url("/klaar.php?map=fotos&n=%s").toStdString();  // not a template here
    QString browser_title, page;
    // The handler returns false while the page is still loading and true once it has read the
    // caption and text and clicked close; Done() then reports that it got that far.
    DeliveryDialogAction close_browser(QStringLiteral("FormWebbrowser"), [&](QDialog* dialog) {
      auto* browser = static_cast<TFormWebbrowser*>(dialog);
      if (browser->IsLoading()) return false;
      browser_title = browser->windowTitle();
      page = Control<QTextBrowser>(*browser, "WebBrowser1")->toPlainText();
      Control<QPushButton>(*browser, "Button1")->click();
      return true;
    });
    QVERIFY(RunUpload(form, session->Dialogs()));
    QVERIFY(close_browser.Done());
    QCOMPARE(http.Paths(), (QStringList{"/foto.php?naam=mijn%20foto%20%26%20zo.jpg&x=%", "/foto.php?naam=b.jpg&x=%",
                                        "/klaar.php?map=fotos&n=%s"}));
    QCOMPARE(browser_title, QStringLiteral("Webbrowser"));
    // The HTTP test server answers with "Pagina " followed by the requested path, so the text
    // proves the browser loaded the finish address unchanged.
    QCOMPARE(page, QStringLiteral("Pagina /klaar.php?map=fotos&n=%s"));
    const QStringList log = LogLines(form.ProgressWindow());
    // The last three log lines give each per-photo address as a full URL in list order, then the
    // line saying all photos are in the database.
    QCOMPARE(log.mid(log.size() - 3),
             (QStringList{"Foto in database plaatsen: " + http.Url("/foto.php?naam=mijn%20foto%20%26%20zo.jpg&x=%"),
                          "Foto in database plaatsen: " + http.Url("/foto.php?naam=b.jpg&x=%"),
                          QStringLiteral("Alle foto's zijn opgeslagen in de database")}));
    QCOMPARE(FileBytes(Fotos(ftp, "mijn foto & zo.jpg")), FileBytes(session->paths[0]));
    QCOMPARE(session->Dialogs().LastCall().text, kCompleted);
  }

  // Custom mode: the website window first; a new group gets its own folder, named after
  // the title; the finish address carries folder, description, title, date and the group flag.
  void CustomMode_data() {
    QTest::addColumn<bool>("existing_group");
    QTest::newRow("new group") << false;
    QTest::newRow("existing group") << true;
  }
  void CustomMode() {
    QFETCH(bool, existing_group);
    FtpTestServer ftp;
    HttpTestServer http;
    // The /custom= argument turns on customer mode, whose name the form keeps in upper case.
    Session* session = MakeSession(ftp, {"a.jpg", "b.jpg"}, {0}, {QStringLiteral("brixel"), QStringLiteral("/custom=meridox")});
    TFormMain& form = session->Form();
    QCOMPARE(form.CustomerMode(), QStringLiteral("MERIDOX"));
    // The five %s are filled in order with group folder, description, title, date and the
    // existing-group flag.
    form.Settings().Script = http.Url("/groep.php?map=%s&omschrijving=%s&tekst=%s&datum=%s&bestaand=%s").toStdString();
    QString website_caption;
    DeliveryDialogAction website(QStringLiteral("FormInstellingen"), [&](QDialog* dialog) {
      auto* window = static_cast<TFormInstellingen*>(dialog);
      website_caption = window->windowTitle();
      // A settings window on any other page is simply accepted as handled, without being filled
      // in.
      if (!window->IsPageShown(TFormInstellingen::Page::Website)) return true;
      Control<QLineEdit>(*window, "editTitel")->setText(QStringLiteral("Zomer & Zon"));
      Control<QPlainTextEdit>(*window, "memoOmschrijving")->setPlainText(QStringLiteral("Strand, zee"));
      // A tick means "add to the existing group". In that case no folder is made and the files go
      // straight into the start folder.
      Control<QCheckBox>(*window, "chkAddGroup")->setChecked(existing_group);
      Control<QPushButton>(*window, "btnOpslaan")->click();
      return true;
    });
    DeliveryDialogAction close_browser(QStringLiteral("FormWebbrowser"), [](QDialog* dialog) {
      auto* browser = static_cast<TFormWebbrowser*>(dialog);
      if (browser->IsLoading()) return false;
      Control<QPushButton>(*browser, "Button1")->click();
      return true;
    });
    QVERIFY(RunUpload(form, session->Dialogs()));
    QVERIFY(website.Done());
    QCOMPARE(website_caption, QStringLiteral("Vul de website gegevens in..."));
    QCOMPARE(form.Upload().WebsiteTitle(), QStringLiteral("Zomer & Zon"));
    QCOMPARE(form.Upload().WebsiteDescription(), QStringLiteral("Strand, zee"));
    QCOMPARE(form.Upload().AddToGroup(), existing_group);
    // The folder is derived from the title: "Zomer & Zon" becomes "Zomer_Zon", the " & "
    // collapsing into a single underscore, while GroupText keeps the title as typed.
    QCOMPARE(form.Upload().GroupFolder(), QStringLiteral("Zomer_Zon"));
    QCOMPARE(form.Upload().GroupText(), QStringLiteral("Zomer & Zon"));
    QCOMPARE(form.Upload().GroupDate(), QDate::currentDate());

    // MKD is sent only for a new group; the photos then go into that new folder under the start
    // folder.
    const bool made = ftp.Commands().contains(QStringLiteral("MKD Zomer_Zon"));
    QCOMPARE(made, !existing_group);
    const QString folder = existing_group ? ftp.Root() + "/fotos/" : ftp.Root() + "/fotos/Zomer_Zon/";
    QCOMPARE(FileBytes(folder + "a.jpg"), FileBytes(session->paths[0]));
    QCOMPARE(FileBytes(folder + "b.jpg"), FileBytes(session->paths[1]));

    // The date is expected in the system locale's short format, percent-encoded like the other
    // values. The flag is "1" for an existing group and "0" for a new one.
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    QCOMPARE(http.Paths(), QStringList{"/groep.php?map=Zomer_Zon&omschrijving=Strand%2C%20zee&tekst=Zomer%20%26%20Zon&datum=" +
                                       Encoded(date) + "&bestaand=" + (existing_group ? "1" : "0")});
    QCOMPARE(session->Dialogs().LastCall().text, kCompleted);
  }

  void CustomModeWebsiteCancelled() {
    FtpTestServer ftp;
    // A leading dash and upper-case spelling also switch customer mode on, so the website window
    // appears first.
    Session* session = MakeSession(ftp, {"a.jpg"}, {0}, {QStringLiteral("brixel"), QStringLiteral("-CUSTOM=Meridox")});
    TFormMain& form = session->Form();
    DeliveryDialogAction cancel(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      // Closing the website window cancels the upload before any progress window or server
      // contact.
      Control<QPushButton>(*dialog, "btnClose")->click();
      return true;
    });
    session->Dialogs().AnswerMessage(MessageResult::Yes);
    Control<QPushButton>(form, "btnUploaden")->click();
    QVERIFY(cancel.Done());
    QVERIFY(form.ProgressWindow() == nullptr);
    QVERIFY(form.findChildren<TFormProgress*>().isEmpty());
    QVERIFY(!form.IsUploading());
    // Pending events are processed so that a connection queued for later would still show up in
    // the server's commands.
    QTest::qWait(0);
    QCOMPARE(ftp.Commands(), QStringList());
    // Only the upload question was shown; the cancel produces no box of its own.
    QCOMPARE(session->Dialogs().Calls().size(), 1);
  }

  // FTPS with a self-signed certificate: the trust question during the upload; "Ja" pins
  // the key in the settings file and the files go up encrypted in passive mode. A server
  // with another key is refused with a report naming it, without a question.
  void FtpsUploadAsksToTrustTheServerOnce() {
    if (auto missing = MissingDeliveryServer(QStringLiteral("OpenSSL"))) QSKIP(qPrintable(*missing));
    // The server runs with explicit TLS, so the client must send AUTH TLS and protect the data
    // channel, as checked below.
    FtpTestServer ftp(QStringLiteral("Geheim-7391"), QStringLiteral("explicit"));
    QVERIFY(ftp.server->IsRunning());
    Session* session = MakeSession(ftp, {"a.jpg", "b.jpg"}, {0});
    TFormMain& form = session->Form();
    // With security value 1 the upload speaks FTPS; the server's self-signed certificate leads to
    // the trust question between the upload question and the final box.
    form.Settings().FTPSecurity = 1;
    ScriptedDialogs& dialogs = session->Dialogs();
    QSignalSpy finished(&form, &TFormMain::UploadFinished);
    dialogs.AnswerMessage(MessageResult::Yes);  // the upload question
    dialogs.AnswerMessage(MessageResult::Yes);  // trust the server
    dialogs.AnswerMessage(MessageResult::Ok);   // completed
    Control<QPushButton>(form, "btnUploaden")->click();
    QVERIFY(finished.count() == 1 || finished.wait(30000));
    const QStringList texts = Texts(dialogs);
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts[1].startsWith("Waarschuwing|Het certificaat van server " + ftp.HostText()), qPrintable(texts[1]));
    QCOMPARE(texts[2], "Informatie|" + kCompleted);
    for (int i = 0; i < 2; ++i) QCOMPARE(FileBytes(Fotos(ftp, QStringList{"a.jpg", "b.jpg"}[i])), FileBytes(session->paths[i]));
    const QStringList commands = ftp.Commands();
    QVERIFY(commands.contains(QStringLiteral("AUTH TLS")));
    QVERIFY(commands.contains(QStringLiteral("PROT P")));
    // EPSV and the absence of any PORT command show that the encrypted transfers ran in passive
    // mode.
    QVERIFY(commands.contains(QStringLiteral("EPSV")));
    QVERIFY(!std::any_of(commands.begin(), commands.end(), [](const QString& c) { return c.startsWith("PORT"); }));
    // The pin is held in memory and also written to the settings file; reading it back with the
    // form's scramble key gives the same value.
    QCOMPARE(QString::fromStdString(form.Settings().FTPCertificate), ftp.Pin());
    const AppSettings written = LoadSettings(std::filesystem::path(SettingsFile().toStdString()), form.ScrambleKey());
    QCOMPARE(QString::fromStdString(written.FTPCertificate), ftp.Pin());

    // Another server under the pinned key's account: its key differs.
    FtpTestServer other(QStringLiteral("Geheim-7391"), QStringLiteral("explicit"));
    QDir(other.Root()).mkpath(QStringLiteral("fotos"));
    form.Settings().Host = other.HostText().toStdString();
    dialogs.Clear();
    // The second answer is the OK for the error box. Only two boxes appear, so no trust question
    // is asked for the changed key.
    QVERIFY(RunUpload(form, dialogs, true, true));  // true: OK for the error box
    QCOMPARE(dialogs.Calls().size(), 2);
    const DialogCall report = dialogs.LastCall();
    QCOMPARE(report.kind, QStringLiteral("message"));
    QCOMPARE(report.title, QStringLiteral("Foutmelding"));
    QVERIFY2(report.text.startsWith("De publieke sleutel van FTP-server " + other.HostText() + " is veranderd"),
             qPrintable(report.text));
    // The refusal is also the last line of the upload's log.
    QCOMPARE(LogLines(form.ProgressWindow()).last(), report.text);
    // The report must not carry the stored pin from its ninth character on.
    QVERIFY(!report.text.contains(ftp.Pin().mid(8)));
    QVERIFY(!QFile::exists(Fotos(other, "a.jpg")));
    // The other server never receives a login, so the refusal comes before the password is sent.
    QVERIFY(!other.Commands().contains(QStringLiteral("PASS ****")));
    QVERIFY(!form.IsUploading());
  }

  // SFTP with a key file and no password: the host key question shows the fingerprint
  // ssh-keygen prints; "Nee" sends nothing, "Ja" pins the key in FTPHostKey and the upload
  // runs as over FTP (start folder, log lines); a pinned key asks nothing; a changed one is
  // refused with a report naming the server.
  void SftpUploadAsksToTrustTheHostKey() {
    if (auto missing = MissingSftpServer()) QSKIP(qPrintable(*missing));
    SftpTestServer sftp;
    QVERIFY(sftp.IsRunning());
    FtpTestServer unused;  // the session wants an FTP server; its settings are replaced below
    Session* session = MakeSession(unused, {"a.jpg", "b c.jpg"}, {0});
    TFormMain& form = session->Form();
    form.Settings().Host = sftp.HostText().toStdString();
    form.Settings().Username = sftp.User().toStdString();
    form.Settings().Password.clear();  // a key without passphrase needs none
    // Security value 3 with a key file selects SFTP. The cleared password works because the test
    // key has no passphrase.
    form.Settings().FTPSecurity = 3;
    form.Settings().FTPKeyFile = sftp.KeyFile().toStdString();
    sftp.MakeFolder(QStringLiteral("fotos"));
    ScriptedDialogs& dialogs = session->Dialogs();

    // "Nee": the connection question follows, nothing is stored anywhere.
    dialogs.AnswerMessage(MessageResult::Yes);  // the upload question
    dialogs.AnswerMessage(MessageResult::No);   // do not trust
    dialogs.AnswerMessage(MessageResult::No);   // do not check the account now
    // All three answers are queued above, so RunUpload adds none.
    QVERIFY(RunUpload(form, dialogs, false, false));
    QStringList texts = Texts(dialogs);
    QCOMPARE(texts.size(), 3);
    // The host key question carries the server, the known_hosts file it was looked up in, the
    // SHA-256 fingerprint with the key type, and the trust question, separated by "\n\r".
    QCOMPARE(texts[1], "Waarschuwing|De sleutel van SSH-server " + sftp.HostText() +
                           " is onbekend: hij staat niet in ~/.ssh/known_hosts.\n\rSHA-256-vingerafdruk van de sleutel "
                           "van de server:\n\r" + sftp.HostKeyFingerprint() +
                           " (ED25519)\n\rWilt u deze server voortaan vertrouwen?");
    QCOMPARE(texts[2], QStringLiteral("Foutmelding|Kan geen verbinding maken met de host. Wilt u nu de FTP gegevens controleren?"));
    // Refusing trust pins nothing and stores no file; the connection failure box follows instead.
    QVERIFY(form.Settings().FTPHostKey.empty());
    QVERIFY(!QFile::exists(sftp.Home() + "/fotos/a.jpg"));

    // "Ja": pinned in the settings file, the files go up.
    dialogs.Clear();
    dialogs.AnswerMessage(MessageResult::Yes);
    dialogs.AnswerMessage(MessageResult::Yes);
    dialogs.AnswerMessage(MessageResult::Ok);
    QVERIFY(RunUpload(form, dialogs, false, false));
    // value(2) yields an empty string when fewer than three boxes were shown, so a missing final
    // box fails the comparison rather than crashing.
    QCOMPARE(Texts(dialogs).value(2), "Informatie|" + kCompleted);
    QCOMPARE(QString::fromStdString(form.Settings().FTPHostKey), sftp.HostKey());
    const AppSettings written = LoadSettings(std::filesystem::path(SettingsFile().toStdString()), form.ScrambleKey());
    QCOMPARE(QString::fromStdString(written.FTPHostKey), sftp.HostKey());
    QCOMPARE(FileBytes(sftp.Home() + "/fotos/a.jpg"), FileBytes(session->paths[0]));
    QCOMPARE(FileBytes(sftp.Home() + "/fotos/b c.jpg"), FileBytes(session->paths[1]));
    const QStringList log = LogLines(form.ProgressWindow());
    QCOMPARE(log.value(0), "Connect to host: " + sftp.HostText());
    QCOMPARE(log.value(1), QStringLiteral("Host change dir: fotos"));
    QCOMPARE(log.value(2), "Upload image: " + session->paths[0]);
    // With two photos the log holds connect, change folder, two upload lines and then disconnect,
    // which is why the disconnect is the fifth line.
    QCOMPARE(log.value(4), "Disconnect host " + sftp.HostText());
    QVERIFY(!QFile::exists(QDir::homePath() + "/.ssh/known_hosts"));  // only read, never written

    // Pinned: no question.
    dialogs.Clear();
    // With the key pinned only the upload question and the final box appear; the defaults of
    // RunUpload answer both.
    QVERIFY(RunUpload(form, dialogs));
    QCOMPARE(Texts(dialogs).size(), 2);

    // A changed key: refused, naming the server, without a question.
    SftpTestServer::MakeKey(sftp.dir.path() + "/other_key", QStringLiteral("ed25519"));
    // The first two space-separated fields of the new public key, its type and data, are pinned,
    // so the server's real key no longer matches.
    form.Settings().FTPHostKey = ReadLines(sftp.dir.path() + "/other_key.pub").value(0).section(QLatin1Char(' '), 0, 1).toStdString();
    // The earlier copy is removed so that its absence afterwards proves nothing was stored under
    // the changed key.
    QFile::remove(sftp.Home() + "/fotos/a.jpg");
    dialogs.Clear();
    QVERIFY(RunUpload(form, dialogs, true, true));  // true: OK for the error box
    QCOMPARE(dialogs.Calls().size(), 2);
    const DialogCall refused = dialogs.LastCall();
    QCOMPARE(refused.kind, QStringLiteral("message"));
    QCOMPARE(refused.title, QStringLiteral("Foutmelding"));
    QVERIFY2(refused.text.startsWith("De sleutel van SFTP-server " + sftp.HostText() + " is veranderd"),
             qPrintable(refused.text));
    QCOMPARE(LogLines(form.ProgressWindow()).last(), refused.text);
    QVERIFY(!QFile::exists(sftp.Home() + "/fotos/a.jpg"));
    QVERIFY(!form.IsUploading());
  }

  // A wrong password: the question, and Yes opens the FTP page; no final message.
  void WrongPasswordAsksToCheckTheAccount() {
    FtpTestServer ftp;
    Session* session = MakeSession(ftp, {"a.jpg"}, {0});
    TFormMain& form = session->Form();
    const std::string wrong = "Fout-wachtwoord-8841";
    form.Settings().Password = wrong;
    session->Dialogs().AnswerMessage(MessageResult::Yes);  // the upload question
    // Yes to the connection failure question opens the settings window on its FTP page.
    session->Dialogs().AnswerMessage(MessageResult::Yes);  // check the FTP data now
    QString caption;
    bool ftp_page = false;
    DeliveryDialogAction ftp_window(QStringLiteral("FormInstellingen"), [&](QDialog* dialog) {
      auto* window = static_cast<TFormInstellingen*>(dialog);
      caption = window->windowTitle();
      // The page must be the FTP one and show the wrong password as stored, so the user can
      // correct it.
      ftp_page = window->IsPageShown(TFormInstellingen::Page::Ftp) && Control<QLineEdit>(*window, "editPassword")->text() == QString::fromStdString(wrong);
      Control<QPushButton>(*window, "btnClose")->click();
      return true;
    });
    // Both answers are queued above; no final box follows a failed login.
    QVERIFY(RunUpload(form, session->Dialogs(), false, false));
    QVERIFY(ftp_window.Done());
    QCOMPARE(caption, QStringLiteral("FTP Gegevens"));
    QVERIFY(ftp_page);
    QCOMPARE(session->Dialogs().Calls().size(), 2);
    const DialogCall& question = session->Dialogs().LastCall();
    QCOMPARE(question.title, QStringLiteral("Foutmelding"));
    QCOMPARE(question.buttons, QStringLiteral("YesNo"));
    QCOMPARE(question.text, QStringLiteral("Kan geen verbinding maken met de host. Wilt u nu de FTP gegevens controleren?"));
    QCOMPARE(Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text(), QStringLiteral("OK"));
    // A failed login leaves the log empty, without even the connect line.
    QCOMPARE(LogLines(form.ProgressWindow()), QStringList());
    QVERIFY(!QFile::exists(Fotos(ftp, "a.jpg")));
    QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled());
    QVERIFY(!form.IsUploading());
  }

  // After a successful login a refused folder or an unreadable photo ends the upload: the
  // general error report, the connection closed, no script address, no final message.
  void FailuresAfterTheLogin_data() {
    QTest::addColumn<QString>("start_folder");
    QTest::addColumn<int>("missing_row");
    QTest::addColumn<QString>("report_part");
    QTest::addColumn<int>("stored");
    // A folder the server does not have fails before any STOR, and the report names the folder. A
    // photo removed locally fails after a.jpg is stored, and the report names b.jpg.
    QTest::newRow("unknown start folder") << "bestaat/niet" << -1 << "bestaat/niet" << 0;
    QTest::newRow("photo gone") << "fotos" << 1 << "b.jpg" << 1;
  }
  void FailuresAfterTheLogin() {
    QFETCH(QString, start_folder);
    QFETCH(int, missing_row);
    QFETCH(QString, report_part);
    QFETCH(int, stored);
    FtpTestServer ftp;
    HttpTestServer http;
    Session* session = MakeSession(ftp, {"a.jpg", "b.jpg", "c.jpg"}, {0});
    TFormMain& form = session->Form();
    form.Settings().Startdir = start_folder.toStdString();
    form.Settings().ScriptLine = http.Url("/foto.php?naam=%s").toStdString();
    form.Settings().Script = http.Url("/klaar.php").toStdString();
    // The photo is removed after its row exists, so the upload finds the row but not its file.
    if (missing_row >= 0) QVERIFY(QFile::remove(session->paths[missing_row]));
    // The second answer is the OK for the error box.
    QVERIFY(RunUpload(form, session->Dialogs(), true, true));  // true: OK for the error box
    const DialogCall& report = session->Dialogs().LastCall();
    QCOMPARE(report.kind, QStringLiteral("message"));
    QCOMPARE(report.title, QStringLiteral("Foutmelding"));
    QVERIFY2(report.text.contains(report_part), qPrintable(report.text));
    // The reason also stays in the upload's log, after the files that did go up.
    QCOMPARE(LogLines(form.ProgressWindow()).last(), report.text);
    QVERIFY(!report.text.contains(ftp.password));
    QCOMPARE(session->Dialogs().Calls().size(), 2);
    // The connection is closed with QUIT even after the failure.
    QVERIFY(ftp.Commands().contains(QStringLiteral("QUIT")));
    const QStringList commands = ftp.Commands();
    QCOMPARE(std::count_if(commands.begin(), commands.end(), [](const QString& c) { return c.startsWith("STOR "); }),
             qsizetype(stored));
    // The upload stops at the failure, so c.jpg is never sent and no address is requested.
    QVERIFY(!QFile::exists(Fotos(ftp, "c.jpg")));
    QCOMPARE(http.Paths(), QStringList());
    QCOMPARE(Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text(), QStringLiteral("OK"));
    QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled());
  }

  // A script address template that cannot be filled ends its step with the general report;
  // no address is requested, no browser opens, no final message, and the buttons come back.
  void ScriptTemplateFailures_data() {
    QTest::addColumn<QString>("script_line");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("custom");
    // %d asks for a number, which a file name cannot fill. The custom finish address asks for six
    // values where five are given. Both must be reported as invalid.
    QTest::newRow("per-photo address asks for a number") << "/foto.php?id=%d" << "/klaar.php" << false;
    QTest::newRow("custom finish address asks for six values")
        << "" << "/groep.php?a=%s&b=%s&c=%s&d=%s&e=%s&f=%s" << true;
  }
  void ScriptTemplateFailures() {
    QFETCH(QString, script_line);
    QFETCH(QString, script);
    QFETCH(bool, custom);
    FtpTestServer ftp;
    HttpTestServer http;
    const QStringList arguments = custom ? QStringList{"brixel", "/custom=meridox"} : QStringList{"brixel"};
    Session* session = MakeSession(ftp, {"a.jpg", "b.jpg"}, {0}, arguments);
    TFormMain& form = session->Form();
    // An empty per-photo template means no per-photo address is requested.
    form.Settings().ScriptLine = script_line.isEmpty() ? std::string() : http.Url(script_line).toStdString();
    form.Settings().Script = http.Url(script).toStdString();
    // The website window appears only in customer mode, so Done() must match the custom column.
    DeliveryDialogAction website(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
      auto* window = static_cast<TFormInstellingen*>(dialog);
      Control<QLineEdit>(*window, "editTitel")->setText(QStringLiteral("Zomer"));
      Control<QPushButton>(*window, "btnOpslaan")->click();
      return true;
    });
    DeliveryDialogAction browser(QStringLiteral("FormWebbrowser"), [](QDialog* dialog) {
      Control<QPushButton>(*dialog, "Button1")->click();
      return true;
    });
    QVERIFY(RunUpload(form, session->Dialogs(), true, true));  // true: OK for the error box
    QCOMPARE(website.Done(), custom);
    // The browser never opens, because the failing step comes before it.
    QVERIFY(!browser.Done());
    QCOMPARE(session->Dialogs().Calls().size(), 2);  // the upload question and the error box
    const DialogCall& report = session->Dialogs().LastCall();
    QCOMPARE(report.kind, QStringLiteral("message"));
    QCOMPARE(report.title, QStringLiteral("Foutmelding"));
    QCOMPARE(LogLines(form.ProgressWindow()).last(), report.text);
    QVERIFY2(report.text.startsWith(QStringLiteral("Het scriptadres '")) && report.text.contains("' is ongeldig: "),
             qPrintable(report.text));
    QCOMPARE(http.Paths(), QStringList());
    // In customer mode a new group folder named after the title "Zomer" holds the files.
    const QString folder = custom ? Fotos(ftp, "Zomer/") : Fotos(ftp, QString());
    QCOMPARE(FileBytes(folder + "b.jpg"), FileBytes(session->paths[1]));  // the files went up first
    QCOMPARE(Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text(), QStringLiteral("OK"));
    QCOMPARE(Control<QPushButton>(form, "btnUploaden")->text(), QStringLiteral("Uploaden"));
    QVERIFY(!form.IsUploading());
    // After the failure the buttons come back exactly as after a successful upload.
    QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled() && Control<QPushButton>(form, "btnUploaden")->isEnabled() && Control<QPushButton>(form, "btnMailen")->isEnabled());
  }

  // The questions before any server contact.
  void NothingToUpload_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("account");
    QTest::addColumn<QStringList>("messages");
    // Each row gives the number of rows, whether row 0 is ticked, whether the account is complete,
    // and the only boxes expected. None of them may reach the server.
    QTest::newRow("empty list") << 0 << false << true
                                << QStringList{QStringLiteral("Informatie|Er zijn geen foto's aanwezig!")};
    QTest::newRow("none checked") << 2 << false << true
                                  << QStringList{QStringLiteral(
                                         "Informatie|Om te kunnen uploaden moet u minimaal 1 foto aanvinken.")};
    QTest::newRow("no account") << 2 << true << false
                                << QStringList{QStringLiteral("Akkoord|FTP gegevens zijn niet ingevuld. Wilt u nu de FTP "
                                                              "gegevens instellen?")};
    QTest::newRow("No to the question") << 2 << true << true << QStringList{"Informatie|" + kUploadQuestion};
  }
  void NothingToUpload() {
    QFETCH(int, rows);
    QFETCH(bool, checked);
    QFETCH(bool, account);
    QFETCH(QStringList, messages);
    FtpTestServer ftp;
    QStringList names;
    for (int i = 0; i < rows; ++i) names.push_back(QStringLiteral("p%1.jpg").arg(i));
    Session* session = MakeSession(ftp, names, checked ? QList<int>{0} : QList<int>{});
    TFormMain& form = session->Form();
    // A password of only spaces counts as a missing account.
    if (!account) form.Settings().Password = "   ";
    // With photos present and one ticked, No answers the upload question; in the other three rows
    // Ok answers the single box.
    session->Dialogs().AnswerMessage(rows > 0 && checked ? MessageResult::No : MessageResult::Ok);
    Control<QPushButton>(form, "btnUploaden")->click();
    QCOMPARE(Texts(session->Dialogs()), messages);
    // No progress window is created when the upload stops before any server contact.
    QVERIFY(form.ProgressWindow() == nullptr);
    QVERIFY(!form.IsUploading());
    // Processing pending events lets any connection queued for later reach the server before its
    // commands are read.
    QTest::qWait(0);
    QCOMPARE(ftp.Commands(), QStringList());
  }

  void MissingAccountYesOpensTheFtpPage() {
    FtpTestServer ftp;
    Session* session = MakeSession(ftp, {"a.jpg"}, {0});
    TFormMain& form = session->Form();
    // An empty host also counts as a missing account, so Yes opens the settings window on the FTP
    // page.
    form.Settings().Host = "";
    bool ftp_page = false;
    DeliveryDialogAction ftp_window(QStringLiteral("FormInstellingen"), [&](QDialog* dialog) {
      auto* window = static_cast<TFormInstellingen*>(dialog);
      ftp_page = window->IsPageShown(TFormInstellingen::Page::Ftp) && window->windowTitle() == QStringLiteral("FTP Gegevens");
      Control<QPushButton>(*window, "btnClose")->click();
      return true;
    });
    session->Dialogs().AnswerMessage(MessageResult::Yes);
    Control<QPushButton>(form, "btnUploaden")->click();
    QVERIFY(ftp_window.Done());
    QVERIFY(ftp_page);
    // Only the account question was shown, and no progress window was created.
    QCOMPARE(session->Dialogs().Calls().size(), 1);
    QVERIFY(form.ProgressWindow() == nullptr);
  }

  // A window that goes away during the transfer breaks it off and closes the connection.
  void ClosingTheWindowBreaksOffTheUpload() {
    FtpTestServer ftp;
    Session* session = MakeSession(ftp, {"a.jpg", "b.jpg", "c.jpg"}, {0});
    TFormMain& form = session->Form();
    bool closed = false;
    connect(&form, &TFormMain::UploadLineShown, this, [&](const QString& line) {
      // Only the first upload line acts; later lines are ignored once closed is set.
      if (!line.startsWith(QLatin1String("Upload image: ")) || closed) return;
      closed = true;
      // Leave the handler first: the window is destroyed from the event loop, as on quit.
      QMetaObject::invokeMethod(this, [this] { session_.reset(); }, Qt::QueuedConnection);
    });
    session->Dialogs().AnswerMessage(MessageResult::Yes);
    Control<QPushButton>(form, "btnUploaden")->click();
    // Waits up to 30 s for the queued reset, which destroys the form while its upload is under
    // way.
    QTRY_VERIFY_WITH_TIMEOUT(!session_, 30000);
    QVERIFY(closed);
    // The worker waits for the window after every file, so it can not have gone past the
    // second one.
    QVERIFY(!QFile::exists(Fotos(ftp, "c.jpg")));
  }

  // While the upload walks the result list, the commands that would change it or its photos
  // do nothing; the upload button asks to stop, and after a stop it starts no second upload.
  void ResultListLockedWhileUploading() {
    FtpTestServer ftp;
    const QStringList names{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
    Session* session = MakeSession(ftp, names, {0});
    TFormMain& form = session->Form();
    ScriptedDialogs& dialogs = session->Dialogs();
    bool locked_seen = false, busy_kept = false, second_upload_refused = false;
    bool photo_commands_off = false, photo_untouched = false;
    // The handler acts twice: on a.jpg's line it tries every command that could change the list or
    // a photo, and on b.jpg's line it stops the upload.
    connect(&form, &TFormMain::UploadLineShown, this, [&](const QString& line) {
      if (line == "Upload image: " + session->paths[0]) {
        // While uploading, the list reports itself locked and the next button is disabled.
        locked_seen = form.ResultListLocked() && !Control<QPushButton>(form, "btnNext")->isEnabled();
        // "Opnieuw beginnen" would empty the list: it waits, without a question.
        Control<QPushButton>(form, "btnNext")->setText(QStringLiteral("Opnieuw beginnen"));
        form.btnNextClick();
        // With the first row current, the rename command must also leave the list as it is; the
        // first row is still "a.jpg" at the end.
        Control<QTreeWidget>(form, "ListView3")->setCurrentItem(Control<QTreeWidget>(form, "ListView3")->topLevelItem(0));
        form.Results().Bestandsnaamwijzigen2Click();
        // Rotation and the editor would rewrite a photo being sent: unavailable in both
        // steps, and every way to start them does nothing.
        photo_commands_off = true;
        for (QAction* entry : {Control<QAction>(form, "Roteren90graden"), Control<QAction>(form, "Afbeeldingbewerken1"), Control<QAction>(form, "Afbeeldingroteren1"),
                               Control<QAction>(form, "Afbeeldingbewerken2")}) {
          photo_commands_off = photo_commands_off && !entry->isEnabled();
        }
        for (QToolButton* button : {Control<QToolButton>(form, "SpeedButton8"), Control<QToolButton>(form, "SpeedButton9"), Control<QToolButton>(form, "SpeedButton3"), Control<QToolButton>(form, "SpeedButton4")}) {
          photo_commands_off = photo_commands_off && !button->isEnabled();
        }
        const QByteArray photo = FileBytes(session->paths[0]);
        // Should the image editor open, it is rejected at once; Done() staying false proves that
        // none of the routes below opened it.
        DeliveryDialogAction editor_opened(QStringLiteral("FormImage"), [](QDialog* dialog) {
          dialog->reject();
          return true;
        });
        Control<QToolButton>(form, "SpeedButton8")->click();
        Control<QToolButton>(form, "SpeedButton9")->click();
        Control<QAction>(form, "Roteren90graden")->trigger();
        Control<QAction>(form, "Afbeeldingbewerken1")->trigger();
        form.Results().ListView3DblClick();
        form.Results().Roteren90gradenClick();
        form.Results().Afbeeldingbewerken1Click();
        // The photo must be byte-equal after every rotate and edit route has been tried.
        photo_untouched = FileBytes(session->paths[0]) == photo && !editor_opened.Done();
        // A delivery window opened meanwhile leaves the window busy.
        DeliveryDialogAction cancel(QStringLiteral("FormInstellingen"), [](QDialog* dialog) {
          Control<QPushButton>(*dialog, "btnClose")->click();
          return true;
        });
        Control<QAction>(form, "Emailinstellingen1")->trigger();
        // After the settings window closes, the form's next and upload buttons stay disabled
        // because the upload still holds them.
        busy_kept = cancel.Done() && !Control<QPushButton>(form, "btnNext")->isEnabled() && !Control<QPushButton>(form, "btnUploaden")->isEnabled();
        // The upload button, captioned "Stoppen": No goes on.
        dialogs.AnswerMessage(MessageResult::No);
        form.btnUploadenClick();
      } else if (line == "Upload image: " + session->paths[1]) {
        // Yes to the second stop question ends the upload after the file in progress.
        dialogs.AnswerMessage(MessageResult::Yes);
        form.btnUploadenClick();
        // The current file still completes: no second upload meanwhile.
        QVERIFY(Control<QPushButton>(form, "btnUploaden")->text() == QStringLiteral("Uploaden"));
        const int progress_windows = form.findChildren<TFormProgress*>().size();
        // A second click while the last file completes must create no new progress window and show
        // no box; the expected dialog list has no second upload question.
        form.btnUploadenClick();
        second_upload_refused = form.findChildren<TFormProgress*>().size() == progress_windows;
        // The final box comes only after the current file has ended, so its OK is queued here.
        dialogs.AnswerMessage(MessageResult::Ok);  // the final message
      }
    });
    QVERIFY(RunUpload(form, dialogs, true, false));
    QVERIFY(locked_seen);
    QVERIFY(busy_kept);
    QVERIFY(second_upload_refused);
    QVERIFY(photo_commands_off);
    QVERIFY(photo_untouched);
    // Available again once the upload has ended.
    for (QAction* entry : {Control<QAction>(form, "Roteren90graden"), Control<QAction>(form, "Afbeeldingbewerken1"), Control<QAction>(form, "Afbeeldingroteren1"),
                           Control<QAction>(form, "Afbeeldingbewerken2")}) {
      QVERIFY(entry->isEnabled());
    }
    for (QToolButton* button : {Control<QToolButton>(form, "SpeedButton8"), Control<QToolButton>(form, "SpeedButton9"), Control<QToolButton>(form, "SpeedButton3"), Control<QToolButton>(form, "SpeedButton4")}) {
      QVERIFY(button->isEnabled());
    }
    // Restart and rename did nothing during the upload: all four rows remain, in the same order.
    QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 4);
    QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItem(0)->text(kColumnName), QStringLiteral("a.jpg"));
    // b.jpg was stored before the stop, and c.jpg was never started.
    QVERIFY(QFile::exists(Fotos(ftp, "b.jpg")));
    QVERIFY(!QFile::exists(Fotos(ftp, "c.jpg")));
    const QString stop_question = QStringLiteral("Waarschuwing|Wilt u het uploaden nu stoppen?");
    QCOMPARE(Texts(dialogs), (QStringList{"Informatie|" + kUploadQuestion, stop_question, stop_question,
                                          "Informatie|" + kStopped}));
    // Once the upload has ended the list is unlocked and the next button is enabled again.
    QVERIFY(!form.ResultListLocked());
    QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled());
  }
};

// The macro supplies the test program's entry point for UploadTest. The moc include is needed
// because this .cpp file declares a Q_OBJECT class.
BRIXEL_UI_TEST_MAIN(UploadTest)
#include "UploadTest.moc"
