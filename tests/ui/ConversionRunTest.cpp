// The conversion run as the user drives it: overwrite questions, stop and cancel, target
// folder modes and naming, the progress window and the result list it fills.
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <thread>

#include "common/ui/QtText.h"
#include "imaging/ImageDecoder.h"
#include "review/ReencodedResult.h"
#include "settings/IniFile.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "support/PhotoMetadata.h"
#include "support/UiTestMain.h"
#include "WizardTestSupport.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// Last log line, status text and box text of a run that ran to its end.
const QString kCompleted = QStringLiteral("Converteren is voltooid!");
// Last log line, status text and box text of a run the user cancelled or stopped.
const QString kCancelled = QStringLiteral("Converteren is geannuleerd!");

// The box after a run in which photos failed.
QString NotConvertedBox(const QString& summary) {
  // The summary is the count line that also ends the log, e.g. "1 van 3 foto's is niet
  // geconverteerd".
  return summary + QStringLiteral(".\n\rIn het logboek staat per foto waarom.");
}

// Step 2 set up for a run: target mode, naming and a small box.
//   mode: "map:<folder below root>", "same", "submap:<name>"
//   naming: "same", or "generate:<prefix>:<extension>"
void SetUpStep2(TFormMain& form, const QString& root, const QString& mode, const QString& naming) {
  // "map:out" puts "<root>/out" in the folder field; the folder need not exist yet.
  if (mode.startsWith(QLatin1String("map:"))) {
    Control<QRadioButton>(form, "RadioTargetMap")->click();
    Control<QLineEdit>(form, "editExportMap")->setText(root + QLatin1Char('/') + mode.mid(4));
  } else if (mode == QLatin1String("same")) {
    Control<QRadioButton>(form, "RadioTargetSame")->click();
  } else if (mode.startsWith(QLatin1String("submap:"))) {
    // In submap mode the same field holds the sub-folder name, e.g. "klein" from "submap:klein".
    Control<QRadioButton>(form, "RadioTargetSubmap")->click();
    Control<QLineEdit>(form, "editExportMap")->setText(mode.mid(7));
  }
  if (naming.startsWith(QLatin1String("generate:"))) {
    // "generate:klein_:.jpg" splits into "generate", "klein_" and ".jpg", so neither prefix nor
    // extension may contain a colon.
    const QStringList parts = naming.split(QLatin1Char(':'));
    Control<QRadioButton>(form, "RadioRenameGenerate")->click();
    Control<QLineEdit>(form, "editPrefix")->setText(parts.at(1));
    // Picks the extension item by its text; an extension the list lacks leaves no item selected.
    Control<QComboBox>(form, "cmbExtension")->setCurrentIndex(Control<QComboBox>(form, "cmbExtension")->findText(parts.at(2)));
    // Numbering starts at 1, so the first photo of a run gets e.g. "klein_1.jpg".
    Control<QSpinBox>(form, "editIncrement")->setValue(1);
  } else {
    // Any other naming, an empty QString included, keeps the source names.
    Control<QRadioButton>(form, "RadioRenameSame")->click();
  }
  // Width 32 with height 0 keeps the aspect ratio: a 400 x 300 photo becomes 32 x 24 and a 40 x 20
  // picture 32 x 16, as the tests below expect.
  Control<QLineEdit>(form, "editNormalBreedte")->setText(QStringLiteral("32"));
  Control<QLineEdit>(form, "editNormalHoogte")->setText(QStringLiteral("0"));
}

QStringList WithRoot(QStringList texts, const QString& root) {
  // Expected texts are written with "{root}" so the data does not depend on where the temporary
  // folder lies.
  for (QString& text : texts) text.replace(QLatin1String("{root}"), root);
  return texts;
}

// Compares line by line; an expected line ending in "*" only has to begin the actual one.
void CompareLines(const QStringList& actual, const QStringList& expected) {
  // Sizes first, so a missing or extra line fails before line contents are compared.
  QCOMPARE(actual.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    const QString& want = expected.at(i);
    // Error lines carry a reason after "(" that the tests do not fix; "*" lets them match only up
    // to there.
    if (want.endsWith(QLatin1Char('*'))) {
      QVERIFY2(actual.at(i).startsWith(want.chopped(1)), qPrintable(actual.at(i) + " <> " + want));
    } else {
      QCOMPARE(actual.at(i), want);
    }
  }
}

// Shown when "Stoppen" is pressed during a run; ThinkingDialogs recognises the question by this
// exact text.
const QString kStopQuestion = QStringLiteral("Weet u zeker dat u nu wilt stoppen met resizen?");

// A source photo that is a named pipe: the worker that converts it waits in the read
// until the test releases it, so the test knows which photo is in flight and that the
// photos after it are still waiting for a worker.
class HeldPhoto {
 public:
  // mkfifo fails, and Made() then returns false, if the path exists already, so the photo must not
  // have been written before.
  explicit HeldPhoto(const QString& path) : path_(path.toStdString()) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    // The bytes are a real 400 x 300 JPEG, so once released the held photo converts like the
    // others, to 32 x 24.
    QImage image(QSize(400, 300), QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer(&bytes_);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
  }
  HeldPhoto(const HeldPhoto&) = delete;
  HeldPhoto& operator=(const HeldPhoto&) = delete;
  // Release starts the writer if the test never did; a writer opening the pipe blocks until some
  // reader opens it.
  ~HeldPhoto() {
    Release();
    // Should no worker ever have opened the pipe (a failed test), open it here so the
    // writer can finish.
    const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (reader >= 0) ::close(reader);
  }

  bool Made() const { return made_; }

  // Whether a worker has opened the pipe to read the photo (it then waits for the data).
  // Finding out opens the write end without waiting; that end is kept for Release.
  bool ReaderWaiting() {
    // On a named pipe a non-blocking write-only open fails while no reader has it open, so success
    // means a worker is in the read; one success is enough, as the fd is kept.
    if (writer_fd_ < 0) writer_fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    return writer_fd_ >= 0;
  }

  // Writes the photo into the pipe, from a thread of its own (opening waits for the reader).
  void Release() {
    // Running at most once makes Release safe to call again from the destructor after a test
    // released the photo.
    if (writer_.joinable()) return;
    writer_ = std::thread([this] {
      // Uses the end ReaderWaiting opened; otherwise a blocking open waits for the worker to open
      // the pipe.
      const int fd = writer_fd_ >= 0 ? writer_fd_ : ::open(path_.c_str(), O_WRONLY);
      if (fd < 0) return;
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      const char* data = bytes_.constData();
      std::size_t left = static_cast<std::size_t>(bytes_.size());
      while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        // A write cut short by a signal is retried; any other failure, or writing nothing, ends
        // the loop.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data += n;
        left -= static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
  }

 private:
  // Path of the pipe, kept as bytes for the POSIX calls.
  std::string path_;
  // The JPEG written into the pipe on Release.
  QByteArray bytes_;
  bool made_ = false;
  // Write end kept by ReaderWaiting, -1 until a reader was found.
  int writer_fd_ = -1;
  // Joinable once Release ran; the destructor joins it.
  std::thread writer_;
};

// Scripted dialogs whose stop question lets events run before it is answered, as a real
// box would while the user thinks; it also notes every box shown while it is open.
class ThinkingDialogs : public ScriptedDialogs {
 public:
  // Run while the stop question is open and before its answer is taken, so answers queued inside
  // it are the ones used.
  std::function<void()> while_stop_question;
  // Every box asked from inside while_stop_question, i.e. while the stop question would still be
  // on screen.
  QStringList shown_during_stop_question;

  MessageResult ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons) override {
    // Tested before the flag is set, so the stop question itself is not recorded, only boxes
    // nested inside it.
    if (stop_question_open_) shown_during_stop_question.push_back(text);
    if (text == kStopQuestion && while_stop_question) {
      stop_question_open_ = true;
      while_stop_question();
      stop_question_open_ = false;
    }
    // The base gives the scripted answer only after the callback, so an answer queued there is not
    // missed.
    return ScriptedDialogs::ShowMessage(kind, text, buttons);
  }

 private:
  bool stop_question_open_ = false;
};

}  // namespace

class ConversionRunTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function and data row; without a valid root no case folder can be made.
  void init() { QVERIFY(root_.isValid()); }

  void Run_data();
  void Run();
  void StopDuringRunFinishesThePhotoInFlight();
  void StopAnsweredNoKeepsRunning();
  void StopQuestionHoldsBackNewPhotos();
  void TargetFolderThatCannotBeMadeGoesBackToStep2();
  void ProgressWindowLooksAndStaysOpen();
  void TransparentPngGetsTheBackgroundColour();
  void MetadataChoiceReachesTheOutputs_data();
  void MetadataChoiceReachesTheOutputs();
  void ProfileOutputFileRoundTrip();
  void SeveralProfilesInOneRun_data();
  void SeveralProfilesInOneRun();

 private:
  // A fresh folder per test function under one temporary root.
  QString FreshRoot() {
    // The counter grows with each call, so every test and every data row of Run gets its own
    // folder: case1, case2 and so on.
    const QString path = root_.path() + QStringLiteral("/case%1").arg(++case_number_);
    QDir().mkpath(path);
    return path;
  }

  QTemporaryDir root_;
  int case_number_ = 0;
};

void ConversionRunTest::Run_data() {
  // sources: paths below the case folder; "=text" selects a file that is no picture,
  // "=file" makes a plain file without selecting it, "-" removes the photo after it was
  // selected. existing: photos made in the targets beforehand. answers: every box after
  // the confirmation, in order.
  QTest::addColumn<QStringList>("sources");
  // Target photos made beforehand, so the run meets them and asks whether to overwrite.
  QTest::addColumn<QStringList>("existing");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("naming");
  // Stored as ints so the column needs no metatype for MessageResult; Run casts them back before
  // queuing.
  QTest::addColumn<QList<int>>("answers");  // MessageResult values
  QTest::addColumn<QStringList>("messages");  // boxes after the confirmation
  QTest::addColumn<QStringList>("log");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QStringList>("absent");     // files that must not exist afterwards
  QTest::addColumn<QStringList>("unchanged");  // files whose bytes the run must not touch
  QTest::addColumn<int>("progress");
  QTest::addColumn<QString>("exportmap");

  const int yes = static_cast<int>(MessageResult::Yes);
  const int no = static_cast<int>(MessageResult::No);
  const int cancel = static_cast<int>(MessageResult::Cancel);
  const int ok = static_cast<int>(MessageResult::Ok);
  const auto question = [](const QString& target) {
    // The question keeps "{root}" in it; Run puts in the case folder with WithRoot.
    return QStringLiteral("Foto bestaat al! ( {root}/%1 ) Wilt u alles overschrijven?").arg(target);
  };

  // No existing targets, so no box follows the confirmation and progress reaches 3.
  QTest::newRow("three photos into an empty folder")
      << QStringList{"a/1.jpg", "a/2.jpg", "a/3.jpg"} << QStringList{} << "map:out" << "same" << QList<int>{}
      << QStringList{}
      << QStringList{"Bezig met foto 1 van 3: {root}/a/1.jpg", "Bezig met foto 2 van 3: {root}/a/2.jpg",
                     "Bezig met foto 3 van 3: {root}/a/3.jpg", kCompleted}
      << QStringList{"out/1.jpg", "out/2.jpg", "out/3.jpg"} << QStringList{} << QStringList{} << 3 << "{root}/out/";

  // Both sources are named x.jpg: the first creates out/x.jpg, the second finds it and asks; Yes
  // writes it again, so both result rows name the same file.
  QTest::newRow("same name from two folders asks on the second")
      << QStringList{"a/x.jpg", "b/x.jpg"} << QStringList{} << "map:out" << "same" << QList<int>{yes}
      << QStringList{question("out/x.jpg")}
      << QStringList{"Bezig met foto 1 van 2: {root}/a/x.jpg", "Bezig met foto 2 van 2: {root}/b/x.jpg", kCompleted}
      << QStringList{"out/x.jpg", "out/x.jpg"} << QStringList{} << QStringList{} << 2 << "{root}/out/";

  // No skips photo 2 alone: no log line or row for it, out/2.jpg keeps its bytes, and progress
  // still reaches 4 because the skipped photo counts.
  QTest::newRow("No on photo 2 of 4 skips only that one")
      << QStringList{"a/1.jpg", "a/2.jpg", "a/3.jpg", "a/4.jpg"} << QStringList{"out/2.jpg"} << "map:out" << "same"
      << QList<int>{no} << QStringList{question("out/2.jpg")}
      << QStringList{"Bezig met foto 1 van 4: {root}/a/1.jpg", "Bezig met foto 3 van 4: {root}/a/3.jpg",
                     "Bezig met foto 4 van 4: {root}/a/4.jpg", kCompleted}
      << QStringList{"out/1.jpg", "out/3.jpg", "out/4.jpg"} << QStringList{} << QStringList{"out/2.jpg"} << 4
      << "{root}/out/";

  // One Yes covers the targets of photos 3 and 4 too, so only one question is asked.
  QTest::newRow("Yes once, then no more questions")
      << QStringList{"a/1.jpg", "a/2.jpg", "a/3.jpg", "a/4.jpg"} << QStringList{"out/2.jpg", "out/3.jpg", "out/4.jpg"}
      << "map:out" << "same" << QList<int>{yes} << QStringList{question("out/2.jpg")}
      << QStringList{"Bezig met foto 1 van 4: {root}/a/1.jpg", "Bezig met foto 2 van 4: {root}/a/2.jpg",
                     "Bezig met foto 3 van 4: {root}/a/3.jpg", "Bezig met foto 4 van 4: {root}/a/4.jpg", kCompleted}
      << QStringList{"out/1.jpg", "out/2.jpg", "out/3.jpg", "out/4.jpg"} << QStringList{} << QStringList{} << 4
      << "{root}/out/";

  // Cancel on photo 2 ends the run: out/1.jpg stays listed, out/3.jpg is never written, progress
  // stays at 1 and the cancel box takes the Ok.
  QTest::newRow("Cancel stops the run and keeps the rows made so far")
      << QStringList{"a/1.jpg", "a/2.jpg", "a/3.jpg"} << QStringList{"out/2.jpg"} << "map:out" << "same"
      << QList<int>{cancel, ok} << QStringList{question("out/2.jpg"), kCancelled}
      << QStringList{"Bezig met foto 1 van 3: {root}/a/1.jpg", kCancelled} << QStringList{"out/1.jpg"}
      << QStringList{"out/3.jpg"} << QStringList{"out/2.jpg"} << 1 << "{root}/out/";

  // "a/2.jpg-" is removed after it was selected: an error line in its place, the count line "1 van
  // 3" in the log, and a warning box.
  QTest::newRow("a source deleted before the run is an error line")
      << QStringList{"a/1.jpg", "a/2.jpg-", "a/3.jpg"} << QStringList{} << "map:out" << "same" << QList<int>{ok}
      << QStringList{NotConvertedBox("1 van 3 foto's is niet geconverteerd")}
      << QStringList{"Bezig met foto 1 van 3: {root}/a/1.jpg", "Fout opgetreden met foto: {root}/a/2.jpg (*",
                     "Bezig met foto 3 van 3: {root}/a/3.jpg", kCompleted, "1 van 3 foto's is niet geconverteerd"}
      << QStringList{"out/1.jpg", "out/3.jpg"} << QStringList{"out/2.jpg"} << QStringList{} << 3 << "{root}/out/";

  // A selected file that is no picture gives an error line and no output file; its source is
  // untouched, and the good photo keeps number 2.
  QTest::newRow("a damaged source is an error line, not an empty result")
      << QStringList{"a/kapot.jpg=text", "a/goed.jpg"} << QStringList{} << "map:out" << "same" << QList<int>{ok}
      << QStringList{NotConvertedBox("1 van 2 foto's is niet geconverteerd")}
      << QStringList{"Fout opgetreden met foto: {root}/a/kapot.jpg (*", "Bezig met foto 2 van 2: {root}/a/goed.jpg",
                     kCompleted, "1 van 2 foto's is niet geconverteerd"}
      << QStringList{"out/goed.jpg"} << QStringList{"out/kapot.jpg"} << QStringList{"a/kapot.jpg"} << 2
      << "{root}/out/";

  // Two failures give the plural summary with "zijn" instead of "is".
  QTest::newRow("two of three fail: counted in the log, the status and a box")
      << QStringList{"a/1.jpg", "a/kapot.jpg=text", "a/weg.jpg-"} << QStringList{} << "map:out" << "same"
      << QList<int>{ok} << QStringList{NotConvertedBox("2 van 3 foto's zijn niet geconverteerd")}
      << QStringList{"Bezig met foto 1 van 3: {root}/a/1.jpg", "Fout opgetreden met foto: {root}/a/kapot.jpg (*",
                     "Fout opgetreden met foto: {root}/a/weg.jpg (*", kCompleted,
                     "2 van 3 foto's zijn niet geconverteerd"}
      << QStringList{"out/1.jpg"} << QStringList{"out/kapot.jpg", "out/weg.jpg"} << QStringList{} << 3
      << "{root}/out/";

  // Each photo gets a "klein" folder of its own; the BMP is written as JPG, and the folder
  // remembered is the last photo's, b/klein/.
  QTest::newRow("sub-folder 'klein' beside each photo")
      << QStringList{"a/1.jpg", "b/2.bmp"} << QStringList{} << "submap:klein" << "same" << QList<int>{}
      << QStringList{}
      << QStringList{"Bezig met foto 1 van 2: {root}/a/1.jpg", "Bezig met foto 2 van 2: {root}/b/2.bmp", kCompleted}
      << QStringList{"a/klein/1.jpg", "b/klein/2.jpg"} << QStringList{} << QStringList{} << 2 << "{root}/b/klein/";

  // A plain file named "klein" blocks the sub-folder: first the error box, then an error line, no
  // rows, and the blocking file keeps its bytes.
  QTest::newRow("a sub-folder that cannot be made: box, then an error line")
      << QStringList{"a/1.jpg", "a/klein=file"} << QStringList{} << "submap:klein" << "same" << QList<int>{ok, ok}
      << QStringList{"Doelmap kan niet worden aangemaakt. Controleer of deze correct is ingevuld!",
                     NotConvertedBox("1 foto is niet geconverteerd")}
      << QStringList{"Fout opgetreden met foto: {root}/a/1.jpg (*", kCompleted, "1 foto is niet geconverteerd"} << QStringList{} << QStringList{}
      << QStringList{"a/klein"} << 1 << "{root}/a/klein/";

  // Numbering runs over the whole selection, not per folder: klein_1 beside a/strand.bmp and
  // klein_2 beside b/duin.jpg, with both sources left unchanged.
  QTest::newRow("same folder with new names: each photo beside its source")
      << QStringList{"a/strand.bmp", "b/duin.jpg"} << QStringList{} << "same" << "generate:klein_:.jpg" << QList<int>{}
      << QStringList{}
      << QStringList{"Bezig met foto 1 van 2: {root}/a/strand.bmp", "Bezig met foto 2 van 2: {root}/b/duin.jpg", kCompleted}
      << QStringList{"a/klein_1.jpg", "b/klein_2.jpg"} << QStringList{} << QStringList{"a/strand.bmp", "b/duin.jpg"} << 2
      << "{root}/b/";

  // ".JPEG" is chosen, yet the files get ".jpg"; absent checks that no ".JPEG" file was made
  // beside them.
  QTest::newRow("generated names with .JPEG are written as .jpg")
      << QStringList{"a/p.jpg", "a/q.bmp"} << QStringList{} << "map:out" << "generate:foto_:.JPEG" << QList<int>{}
      << QStringList{}
      << QStringList{"Bezig met foto 1 van 2: {root}/a/p.jpg", "Bezig met foto 2 van 2: {root}/a/q.bmp", kCompleted}
      << QStringList{"out/foto_1.jpg", "out/foto_2.jpg"} << QStringList{"out/foto_1.JPEG", "out/foto_2.JPEG"}
      << QStringList{} << 2 << "{root}/out/";
}

void ConversionRunTest::Run() {
  QFETCH(QStringList, sources);
  QFETCH(QStringList, existing);
  QFETCH(QString, mode);
  QFETCH(QString, naming);
  QFETCH(QList<int>, answers);
  QFETCH(QStringList, messages);
  QFETCH(QStringList, log);
  QFETCH(QStringList, rows);
  QFETCH(QStringList, absent);
  QFETCH(QStringList, unchanged);
  QFETCH(int, progress);
  QFETCH(QString, exportmap);

  const QString root = FreshRoot();
  QStringList selected;
  QStringList to_remove;
  // Taken by value so the markers can be chopped off the copy, e.g. "a/kapot.jpg=text" becomes
  // "a/kapot.jpg".
  for (QString source : sources) {
    const bool remove = source.endsWith(QLatin1Char('-'));
    const bool text = source.endsWith(QLatin1String("=text"));
    const bool plain_file = source.endsWith(QLatin1String("=file"));
    if (remove) source.chop(1);
    if (text || plain_file) source.chop(5);
    const QString path = root + QLatin1Char('/') + source;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (text || plain_file) {
      WriteText(path, "dit is geen foto");
    } else {
      WritePhoto(path);
    }
    if (remove) to_remove.push_back(path);
    // A "=file" entry only blocks a path, so it is never selected.
    if (!plain_file) selected.push_back(path);
  }
  for (const QString& target : existing) {
    const QString path = root + QLatin1Char('/') + target;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Small blue 10 x 10 targets, so an overwritten target is told from an old one by its 32-pixel
    // width.
    WritePhoto(path, QSize(10, 10), Qt::blue);
  }
  QMap<QString, QByteArray> before;
  // Bytes taken before the run, to prove afterwards the run did not write to these files.
  for (const QString& file : unchanged) before.insert(file, FileBytes(root + QLatin1Char('/') + file));

  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  SelectPhotos(form, selected);
  // Removed after selecting, so the selection still lists the photo and the run meets a missing
  // file.
  for (const QString& path : to_remove) QVERIFY(QFile::remove(path));
  GoToStep2(form);
  SetUpStep2(form, root, mode, naming);

  // The first answer belongs to the confirmation, which the message comparison skips with mid(1).
  opened->dialogs.AnswerMessage(MessageResult::Yes);  // the confirmation
  for (int answer : answers) opened->dialogs.AnswerMessage(static_cast<MessageResult>(answer));
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));

  // An answer left over means fewer boxes were asked than the row expects.
  QVERIFY2(opened->dialogs.Unspent().isEmpty(), qPrintable(opened->dialogs.Unspent()));
  QCOMPARE(MessageTexts(opened->dialogs).mid(1), WithRoot(messages, root));
  // Each kind of box is checked for its title and, where it has a choice, its buttons.
  for (const DialogCall& call : opened->dialogs.Calls()) {
    if (call.text.startsWith(QLatin1String("Foto bestaat al!"))) {
      QCOMPARE(call.title, QStringLiteral("Informatie"));
      QCOMPARE(call.buttons, QStringLiteral("YesNoCancel"));
    } else if (call.text == kCancelled) {
      QCOMPARE(call.title, QStringLiteral("Informatie"));
      QCOMPARE(call.buttons, QStringLiteral("Ok"));
    } else if (call.text.startsWith(QLatin1String("Doelmap kan niet"))) {
      QCOMPARE(call.title, QStringLiteral("Foutmelding"));
    } else if (call.text.contains(QLatin1String("niet geconverteerd"))) {
      QCOMPARE(call.title, QStringLiteral("Waarschuwing"));
      QCOMPARE(call.buttons, QStringLiteral("Ok"));
    }
  }
  CompareLines(LogLines(form), WithRoot(log, root));
  // The status line in the progress window repeats the log's last line.
  QCOMPARE(Control<QLabel>(*form.ProgressWindow(), "lblStatus")->text(), LogLines(form).last());
  QCOMPARE(Control<QProgressBar>(*form.ProgressWindow(), "ProgressBar1")->value(), progress);
  // After the run, stopped or not, the window's button says "OK".
  QCOMPARE(Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text(), QStringLiteral("OK"));

  QStringList expected_rows;
  for (const QString& row : rows) expected_rows.push_back(root + QLatin1Char('/') + row);
  QCOMPARE(RowPaths(Control<QTreeWidget>(form, "ListView3")), expected_rows);
  for (const QString& path : expected_rows) {
    const QImage written(path);
    // Every result decodes and is 32 wide, overwritten targets that were 10 wide included.
    QVERIFY2(!written.isNull(), qPrintable(path));
    QCOMPARE(written.width(), 32);
  }
  for (const QString& file : absent) QVERIFY2(!QFileInfo::exists(root + QLatin1Char('/') + file), qPrintable(file));
  for (const QString& file : unchanged) QCOMPARE(FileBytes(root + QLatin1Char('/') + file), before.value(file));
  // No partial or temporary files are left in the target folders.
  for (const QString& row : expected_rows) {
    for (const QFileInfo& entry : QDir(QFileInfo(row).absolutePath()).entryInfoList(QDir::Files | QDir::Hidden)) {
      QVERIFY2(entry.size() > 0, qPrintable(entry.filePath()));
      QVERIFY2(!entry.fileName().startsWith(QLatin1Char('.')), qPrintable(entry.filePath()));
    }
  }

  // Results are ticked only after a completed run; after a cancel they are listed unticked.
  const bool completed = !messages.contains(kCancelled);
  for (int i = 0; i < Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(); ++i) {
    QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItem(i)->checkState(kColumnName), completed ? Qt::Checked : Qt::Unchecked);
  }
  // After the run, "Opnieuw beginnen" replaces the next step, the button is usable again and
  // Notebook1 shows page 1.
  QCOMPARE(Control<QPushButton>(form, "btnNext")->text(), QStringLiteral("Opnieuw beginnen"));
  QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled());  // no longer busy
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 1);
  // The export folder remembered is that of the last photo handled, with a trailing slash.
  QCOMPARE(FromUtf8(form.Settings().Exportmap), WithRoot({exportmap}, root).first());
  // The success picture of step 3 only beside photos to review.
  const QImage success(QStringLiteral(":/art/strip-step3.png"));
  QVERIFY(!success.isNull());
  // Image323 shows the step-3 success picture only when there are results; otherwise it still
  // shows some picture.
  QCOMPARE(Control<PhotoPreview>(form, "Image323")->Picture() == success, !expected_rows.isEmpty());
  QVERIFY(!Control<PhotoPreview>(form, "Image323")->Picture().isNull());
  if (completed && !expected_rows.isEmpty()) {
    QCOMPARE(CurrentPhotoRowIndex(Control<QTreeWidget>(form, "ListView3")), 0);
    QVERIFY(Control<QPushButton>(form, "btnMapOpenen")->isEnabled());
    // The preview may load its picture later, so QTRY_COMPARE retries until it names the first
    // result.
    QTRY_COMPARE(Control<PhotoPreview>(form, "Image322")->PicturePath(), expected_rows.first());
  }
}

void ConversionRunTest::StopDuringRunFinishesThePhotoInFlight() {
  // "Dezelfde map" with photos 1-3 in a/ and 4-10 in b/: the stop comes while photo 3 is
  // being converted and photo 4 already waits for the worker.
  const QString root = FreshRoot();
  QDir().mkpath(root + QStringLiteral("/a"));
  QDir().mkpath(root + QStringLiteral("/b"));
  QStringList selected;
  // Photos 1 to 3 go in a and 4 to 10 in b, e.g. "/b/4.bmp".
  for (int i = 1; i <= 10; ++i) selected.push_back(root + QStringLiteral("/%1/%2.bmp").arg(i <= 3 ? 'a' : 'b').arg(i));
  for (int i = 1; i <= 10; ++i) {
    // Photo 3 is not written, since HeldPhoto makes a named pipe at that path.
    if (i != 3) WritePhoto(selected.at(i - 1), QSize(400, 300));
  }
  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  HeldPhoto photo3(selected.at(2));  // before the form goes: it lets a waiting worker go
  QVERIFY(photo3.Made());
  // With one worker, photo 4 can only wait while photo 3 is in flight.
  form.SetConversionWorkers(1);  // one photo at a time, so "in flight" is one photo
  SelectPhotos(form, selected);
  GoToStep2(form);
  SetUpStep2(form, root, QStringLiteral("same"), QStringLiteral("generate:k_:.jpg"));

  // Once photo 2 has been reported the walk hands out photo 4 behind photo 3, which waits
  // in its pipe; the stop is pressed after that, through the progress window's button.
  QList<int> reported;
  bool stop_pressed = false;
  // Indexes are 0-based: index 1 is photo 2.
  connect(&form, &TFormMain::PhotoReported, this, [&](int index) {
    reported.push_back(index);
    if (index != 1) return;
    // Queued, so the stop comes from the event loop after the report, as a user's press would.
    QMetaObject::invokeMethod(
        &form,
        [&] {
          // Photo 3 is in flight once the worker waits for its bytes; only then comes the stop.
          for (int i = 0; i < 3000 && !photo3.ReaderWaiting(); ++i) QThread::msleep(10);
          opened->dialogs.AnswerMessage(MessageResult::Yes);  // "Weet u zeker ...?"
          opened->dialogs.AnswerMessage(MessageResult::Ok);   // "Converteren is geannuleerd!"
          // Pressing the window's button while the run goes asks the stop question, which takes
          // the first answer queued above.
          Control<QPushButton>(*form.ProgressWindow(), "btnClose")->click();
          // The caption turns to "OK" once the stop is accepted, before photo 3 is done.
          stop_pressed = Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text() == QLatin1String("OK");
          // Releasing only after the stop lets the worker finish photo 3 with the stop already in
          // force.
          photo3.Release();
        },
        Qt::QueuedConnection);
  });
  opened->dialogs.AnswerMessage(MessageResult::Yes);  // the confirmation
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));

  QVERIFY(stop_pressed);
  QVERIFY2(opened->dialogs.Unspent().isEmpty(), qPrintable(opened->dialogs.Unspent()));
  QCOMPARE(MessageTexts(opened->dialogs).mid(1), (QStringList{kStopQuestion, kCancelled}));
  QCOMPARE(opened->dialogs.Calls().at(1).title, QStringLiteral("Waarschuwing"));
  QCOMPARE(opened->dialogs.Calls().at(2).title, QStringLiteral("Informatie"));
  CompareLines(LogLines(form), WithRoot({"Bezig met foto 1 van 10: {root}/a/1.bmp", "Bezig met foto 2 van 10: {root}/a/2.bmp",
                                         "Bezig met foto 3 van 10: {root}/a/3.bmp", kCancelled},
                                        root));
  // Photo 3 is still reported, photo 4 never.
  QCOMPARE(reported, (QList<int>{0, 1, 2}));
  QCOMPARE(Control<QLabel>(*form.ProgressWindow(), "lblStatus")->text(), kCancelled);
  // Three photos handled of ten, so the bar stands at 3.
  QCOMPARE(Control<QProgressBar>(*form.ProgressWindow(), "ProgressBar1")->value(), 3);
  QCOMPARE(Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text(), QStringLiteral("OK"));
  // The photo in flight is written whole; the one waiting behind it is never touched.
  const QImage third(root + QStringLiteral("/a/k_3.jpg"));
  // The 400 x 300 held photo at width 32 is 32 x 24.
  QCOMPARE(third.size(), QSize(32, 24));
  for (int i = 1; i <= 10; ++i) {
    const QString target = root + QStringLiteral("/%1/k_%2.jpg").arg(i <= 3 ? 'a' : 'b').arg(i);
    QVERIFY2(QFileInfo::exists(target) == (i <= 3), qPrintable(target));
  }
  // The 7 sources in b are all that folder holds, so nothing was written there.
  QCOMPARE(QDir(root + QStringLiteral("/b")).entryList(QDir::Files | QDir::Hidden).size(), 7);
  QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 3);
  QVERIFY(form.StopRequested());
  // The folder of the last photo handled, not of the one planned behind it.
  QCOMPARE(FromUtf8(form.Settings().Exportmap), root + QStringLiteral("/a/"));

  // "OK" now closes (hides) the window.
  Control<QPushButton>(*form.ProgressWindow(), "btnClose")->click();
  // After the run, the same button hides the window instead of stopping.
  QVERIFY(form.ProgressWindow()->isHidden());
}

void ConversionRunTest::StopAnsweredNoKeepsRunning() {
  const QString root = FreshRoot();
  QStringList selected;
  QDir().mkpath(root + QStringLiteral("/a"));
  for (int i = 1; i <= 3; ++i) {
    selected.push_back(root + QStringLiteral("/a/%1.jpg").arg(i));
    WritePhoto(selected.last());
  }
  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  form.SetConversionWorkers(1);
  SelectPhotos(form, selected);
  GoToStep2(form);
  SetUpStep2(form, root, QStringLiteral("map:out"), QStringLiteral("same"));
  // After photo 1, No is queued and Stoppen pressed; the run goes on and the caption stays
  // "Stoppen".
  connect(&form, &TFormMain::PhotoReported, this, [&form, &opened](int index) {
    if (index != 0) return;
    opened->dialogs.AnswerMessage(MessageResult::No);
    Control<QPushButton>(*form.ProgressWindow(), "btnClose")->click();
    QCOMPARE(Control<QPushButton>(*form.ProgressWindow(), "btnClose")->text(), QStringLiteral("Stoppen"));
  });
  opened->dialogs.AnswerMessage(MessageResult::Yes);
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));
  // No box beyond the queued answers was asked.
  QVERIFY(opened->dialogs.Unexpected().isEmpty());
  QCOMPARE(LogLines(form).last(), kCompleted);
  QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 3);
  QVERIFY(!form.StopRequested());
}

void ConversionRunTest::StopQuestionHoldsBackNewPhotos() {
  // Photo 3 waits in its pipe while the stop question is open; photo 4 was handed out
  // before it. Photo 5's target exists, so handing it out would ask the overwrite
  // question at once.
  const QString root = FreshRoot();
  QDir().mkpath(root + QStringLiteral("/a"));
  QDir().mkpath(root + QStringLiteral("/out"));
  QStringList selected;
  for (int i = 1; i <= 6; ++i) {
    selected.push_back(root + QStringLiteral("/a/%1.jpg").arg(i));
    if (i != 3) WritePhoto(selected.last());
  }
  // An existing target for photo 5, so handing out photo 5 would ask the overwrite question at
  // once.
  WritePhoto(root + QStringLiteral("/out/5.jpg"), QSize(10, 10), Qt::blue);

  // Built by hand rather than through OpenForm, so the form asks its boxes through
  // ThinkingDialogs.
  ThinkingDialogs dialogs;
  TFormMain form(dialogs, {QStringLiteral("brixel")});
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  HeldPhoto photo3(selected.at(2));
  QVERIFY(photo3.Made());
  form.SetConversionWorkers(1);
  SelectPhotos(form, selected);
  GoToStep2(form);
  SetUpStep2(form, root, QStringLiteral("map:out"), QStringLiteral("same"));

  QList<int> reported;
  connect(&form, &TFormMain::PhotoReported, this, [&](int index) {
    reported.push_back(index);
    // Queued, so Stoppen is pressed from the event loop after photo 2 is reported.
    if (index == 1) QMetaObject::invokeMethod(&form, [&] { Control<QPushButton>(*form.ProgressWindow(), "btnClose")->click(); }, Qt::QueuedConnection);
  });
  QList<int> reported_while_asking;
  dialogs.while_stop_question = [&] {
    // The user thinks: photo 3 finishes, and photo 4 behind it.
    photo3.Release();
    (void)QTest::qWaitFor([&] { return reported.contains(3); }, 30000);
    reported_while_asking = reported;
    // Queued here, while the question is open, and taken in this order: No for the stop, Yes for
    // the overwrite asked afterwards.
    dialogs.AnswerMessage(MessageResult::No);   // go on after all
    dialogs.AnswerMessage(MessageResult::Yes);  // overwrite out/5.jpg
  };
  dialogs.AnswerMessage(MessageResult::Yes);  // the confirmation
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));

  // During the question photos 3 and 4 finish, but photo 5 is not handed out.
  QCOMPARE(reported_while_asking, (QList<int>{0, 1, 2, 3}));
  // No box, the overwrite question included, was asked while the stop question was open.
  QVERIFY2(dialogs.shown_during_stop_question.isEmpty(), qPrintable(dialogs.shown_during_stop_question.join('\n')));
  QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent()));
  QCOMPARE(MessageTexts(dialogs).mid(1),
           (QStringList{kStopQuestion,
                        QStringLiteral("Foto bestaat al! ( %1/out/5.jpg ) Wilt u alles overschrijven?").arg(root)}));
  // Six photo lines and the completion line.
  QCOMPARE(LogLines(form).size(), 7);
  QCOMPARE(LogLines(form).last(), kCompleted);
  QCOMPARE(reported, (QList<int>{0, 1, 2, 3, 4, 5}));
  QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 6);
  // Overwritten after the Yes: 32 wide instead of 10.
  QCOMPARE(QImage(root + QStringLiteral("/out/5.jpg")).width(), 32);
  QVERIFY(!form.StopRequested());
}

void ConversionRunTest::TargetFolderThatCannotBeMadeGoesBackToStep2() {
  const QString root = FreshRoot();
  QDir().mkpath(root + QStringLiteral("/a"));
  WritePhoto(root + QStringLiteral("/a/1.jpg"));
  // A plain file named "blokkade", so the folder blokkade/fotos cannot be made.
  WriteText(root + QStringLiteral("/blokkade"));
  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  opened->form->activateWindow();
  // An active window is needed for focusWidget to be checked below.
  QVERIFY(QTest::qWaitForWindowActive(&form));
  SelectPhotos(form, {root + QStringLiteral("/a/1.jpg")});
  GoToStep2(form);
  SetUpStep2(form, root, QStringLiteral("map:blokkade/fotos"), QStringLiteral("same"));
  // Caption noted to check the button gets it back after the failed start.
  const QString caption = Control<QPushButton>(form, "btnNext")->text();

  opened->dialogs.AnswerMessage(MessageResult::Yes);
  // Ok for the error box about the target folder.
  opened->dialogs.AnswerMessage(MessageResult::Ok);
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));

  QVERIFY(opened->dialogs.Unexpected().isEmpty());
  QCOMPARE(opened->dialogs.LastCall().title, QStringLiteral("Foutmelding"));
  QCOMPARE(opened->dialogs.LastCall().text,
           QStringLiteral("Doelmap kan niet worden aangemaakt. Controleer of deze correct is ingevuld!"));
  // Back at step 2 on TabSheet2 with the folder field focused; no progress window was made and no
  // result listed.
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
  QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet2"));
  QCOMPARE(form.focusWidget(), static_cast<QWidget*>(Control<QLineEdit>(form, "editExportMap")));
  QCOMPARE(Control<QPushButton>(form, "btnNext")->text(), caption);
  QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled());
  QVERIFY(form.ProgressWindow() == nullptr);
  QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 0);
}

void ConversionRunTest::ProgressWindowLooksAndStaysOpen() {
  const QString root = FreshRoot();
  QDir().mkpath(root + QStringLiteral("/a"));
  WritePhoto(root + QStringLiteral("/a/1.jpg"));
  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  SelectPhotos(form, {root + QStringLiteral("/a/1.jpg")});
  GoToStep2(form);
  SetUpStep2(form, root, QStringLiteral("map:out"), QStringLiteral("same"));

  TFormProgress* first_window = nullptr;
  // Checks only the first report, while the run is still going.
  connect(&form, &TFormMain::PhotoReported, this, [&form, &first_window] {
    if (first_window != nullptr) return;
    first_window = form.ProgressWindow();
    // While the run goes on, the window offers to stop and is not modal.
    QCOMPARE(Control<QPushButton>(*first_window, "btnClose")->text(), QStringLiteral("Stoppen"));
    QVERIFY(!first_window->isModal());
    QVERIFY(!Control<QPushButton>(form, "btnNext")->isEnabled());
  });
  opened->dialogs.AnswerMessage(MessageResult::Yes);
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));
  QVERIFY(first_window != nullptr);
  QCOMPARE(first_window->windowTitle(), QStringLiteral("Voortgang"));
  // Fixed window size, tool window kept on top, without a close button.
  QCOMPARE(first_window->size(), QSize(589, 350));
  QVERIFY(first_window->windowFlags().testFlag(Qt::Tool));
  QVERIFY(first_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QVERIFY(!first_window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  QCOMPARE(first_window->parent(), &form);
  QCOMPARE(Control<QLabel>(*first_window, "lblTitle")->text(), QStringLiteral("Brixel 3.0"));
  QVERIFY(Control<QLabel>(*first_window, "lblTitle")->font().bold());
  QCOMPARE(Control<QLabel>(*first_window, "lblDescription")->text(), QStringLiteral("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
  QVERIFY(Control<QLabel>(*first_window, "lblStatus")->wordWrap());
  QVERIFY(Control<QPlainTextEdit>(*first_window, "memoLog")->isReadOnly());
  QCOMPARE(Control<QPlainTextEdit>(*first_window, "memoLog")->lineWrapMode(), QPlainTextEdit::WidgetWidth);  // a long error reason wraps, read whole
  QCOMPARE(Control<QPushButton>(*first_window, "btnClose")->cursor().shape(), Qt::PointingHandCursor);
  QVERIFY(first_window->isVisible());

  // A new run makes a new window; the old one stays open.
  opened->dialogs.AnswerMessage(MessageResult::Yes);  // restart
  Control<QPushButton>(form, "btnNext")->click();
  GoToStep2(form);
  opened->dialogs.AnswerMessage(MessageResult::Yes);  // confirmation
  // The second run finds out/1.jpg from the first and asks whether to overwrite.
  opened->dialogs.AnswerMessage(MessageResult::Yes);  // out/1.jpg exists now
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));
  QVERIFY(opened->dialogs.Unexpected().isEmpty());
  QVERIFY(form.ProgressWindow() != first_window);
  QVERIFY(first_window->isVisible());
  // Both progress windows are children of the form.
  QCOMPARE(form.findChildren<TFormProgress*>().size(), 2);
  // A window made fresh shows "Action:", so the run windows' status was replaced by the run.
  const TFormProgress fresh(opened->dialogs, form.StopRequested(), nullptr);
  QCOMPARE(Control<QLabel>(fresh, "lblStatus")->text(), QStringLiteral("Action:"));
}

// A screenshot-like PNG is taken by the selection like any photo; where it is transparent
// the output shows the profile's background colour.
void ConversionRunTest::TransparentPngGetsTheBackgroundColour() {
  const QString root = FreshRoot();
  QDir().mkpath(root + QStringLiteral("/in"));
  const QString source = root + QStringLiteral("/in/scherm.png");
  // Left half transparent, right half opaque red.
  QImage picture(40, 20, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);  // left half
  for (int y = 0; y < 20; ++y) {
    for (int x = 20; x < 40; ++x) picture.setPixel(x, y, qRgba(255, 0, 0, 255));
  }
  QVERIFY(picture.save(source, "PNG"));

  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  // Added through the selection directly, not through SelectPhotos, and listed like any photo.
  form.Selection().AddPaths({source});
  QCOMPARE(RowPaths(Control<QTreeWidget>(form, "ListView1")), QStringList{source});
  GoToStep2(form);
  SetUpStep2(form, root, QStringLiteral("map:uit"), QStringLiteral("same"));
  // Blue background, so the transparent half must come out blue.
  form.Options().SetEditColor(QStringLiteral("clBlue"));
  opened->dialogs.AnswerMessage(MessageResult::Yes);
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));
  QVERIFY(opened->dialogs.Unexpected().isEmpty());

  const QImage written(root + QStringLiteral("/uit/scherm.jpg"));
  // 40 x 20 at width 32 is 32 x 16.
  QCOMPARE(written.size(), QSize(32, 16));
  // (4, 8) lies in the left half, (28, 8) in the right one; the thresholds allow for JPEG error.
  const QColor transparent_part = written.pixelColor(4, 8);
  const QColor opaque_part = written.pixelColor(28, 8);
  QVERIFY2(transparent_part.blue() > 200 && transparent_part.red() < 60 && transparent_part.green() < 60,
           qPrintable(transparent_part.name()));
  QVERIFY2(opaque_part.red() > 200 && opaque_part.blue() < 60 && opaque_part.green() < 60, qPrintable(opaque_part.name()));
}

// The profile's file kind, size budget and "Niet vergroten" reach the run, the log says
// what the budget did, and confirming writes the three keys after the four others, so a
// new start shows them again.
void ConversionRunTest::ProfileOutputFileRoundTrip() {
  const QString root = FreshRoot();
  QDir().mkpath(root + QStringLiteral("/in"));
  const QString source = root + QStringLiteral("/in/foto.jpg");
  // Noise, so that no quality of a 600 x 400 WebP fits 4 kB and the budget has to act.
  QImage noise(600, 400, QImage::Format_RGB32);
  // A fixed seed gives the same noise every run; the value shifted right by 8 is the pixel's RGB.
  quint32 state = 12345;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      noise.setPixel(x, y, state >> 8);
    }
  }
  QVERIFY(noise.save(source, "JPG", 95));

  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  SelectPhotos(form, {source});
  GoToStep2(form);
  // An empty naming keeps the source name, so the result is foto with the new extension.
  SetUpStep2(form, root, QStringLiteral("map:uit"), QString());
  QCOMPARE(Control<QLabel>(form, "lblKwaliteit")->text(), QStringLiteral("JPG Kwaliteit"));
  Control<QLineEdit>(form, "editNormalBreedte")->setText(QStringLiteral("600"));
  // Item 1 of cmbBestandstype is WebP, as the restart check shows, and the quality label loses
  // "JPG".
  Control<QComboBox>(form, "cmbBestandstype")->setCurrentIndex(1);
  QCOMPARE(Control<QLabel>(form, "lblKwaliteit")->text(), QStringLiteral("Kwaliteit"));
  Control<QSpinBox>(form, "editMaxKB")->setValue(4);
  Control<QCheckBox>(form, "chkNietVergroten")->click();

  opened->dialogs.AnswerMessage(MessageResult::Yes);  // the confirmation
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));

  const QString written = root + QStringLiteral("/uit/foto.webp");
  QVERIFY(QFileInfo::exists(written));
  QVERIFY(!QFileInfo::exists(root + QStringLiteral("/uit/foto.jpg")));
  // Either the file fits 4 kB, or the log says with "past niet" that it could not.
  QVERIFY2(QFileInfo(written).size() <= 4 * 1024 || LogLines(form).join('\n').contains(QStringLiteral("past niet")),
           qPrintable(LogLines(form).join('\n')));
  // The log says what the budget did, in parentheses after the photo's line.
  QVERIFY2(LogLines(form).first().endsWith(QLatin1Char(')')), qPrintable(LogLines(form).first()));
  // Step 3 says it beside the result: the row's tooltip, in the log's words.
  const QTreeWidgetItem* row = Control<QTreeWidget>(form, "ListView3")->topLevelItem(0);
  QVERIFY(row != nullptr);
  // The text after the last " (" minus the closing ")", e.g. "(X)" gives "X".
  const QString budget = LogLines(form).first().section(QStringLiteral(" ("), -1).chopped(1);
  QCOMPARE(row->toolTip(0), QStringLiteral("Max. grootte: ") + budget);

  // The keys in the file, in order, after the profile's first four.
  QFile file(SettingsFile());
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  const qsizetype color = text.indexOf(QStringLiteral("Foto_achtergrondkleur="));
  const qsizetype format = text.indexOf(QStringLiteral("Foto_formaat=webp"));
  const qsizetype max_kb = text.indexOf(QStringLiteral("Foto_maxkB=4"));
  const qsizetype never = text.indexOf(QStringLiteral("Foto_nietvergroten=1"));
  // All four keys present and in this order: colour, format, size budget, never enlarge.
  QVERIFY2(color >= 0 && color < format && format < max_kb && max_kb < never, qPrintable(text));

  // Step 3 turns the WebP result by a new encode: still WebP, its sides swapped.
  auto* results = Control<QTreeWidget>(form, "ListView3");
  QCOMPARE(RowPaths(results), QStringList{written});
  const Raster before = DecodeImageFile(ToPath(written));
  results->setCurrentItem(results->topLevelItem(0));
  // Rotates the current result by 90 degrees.
  Control<QAction>(form, "Roteren90graden")->trigger();
  QVERIFY(opened->dialogs.Unexpected().isEmpty());
  const std::vector<std::uint8_t> turned_bytes = ReadFileBytes(ToPath(written));
  QVERIFY(ReencodedFormatOf(turned_bytes) == OutputFormat::Webp);
  const Raster turned = DecodeImage(turned_bytes);
  QCOMPARE(turned.width, before.height);
  QCOMPARE(turned.height, before.width);

  // The form is closed first, so the new one reads the file the run saved.
  opened.reset();
  auto again = OpenForm();
  QCOMPARE(Control<QComboBox>(*again->form, "cmbBestandstype")->currentText(), QStringLiteral("WebP"));
  QCOMPARE(Control<QSpinBox>(*again->form, "editMaxKB")->value(), 4);
  QVERIFY(Control<QCheckBox>(*again->form, "chkNietVergroten")->isChecked());
  QCOMPARE(Control<QLabel>(*again->form, "lblKwaliteit")->text(), QStringLiteral("Kwaliteit"));
  again.reset();
  // Later tests start without these keys.
  RemoveSettings();
}

void ConversionRunTest::SeveralProfilesInOneRun_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QStringList>("ticked");
  QTest::addColumn<QStringList>("outputs");  // below root, in profile order
  QTest::addColumn<QList<int>>("widths");
  const QStringList both = {"Klein", "Groot"};
  // Each profile writes into a sub-folder named after it; Groot's result is WebP because of its
  // Foto_formaat.
  QTest::newRow("Doelmap") << QStringLiteral("map:uit") << both << QStringList{"uit/Klein/foto.jpg", "uit/Groot/foto.webp"}
                           << QList<int>{24, 48};
  // In the source's own folder each profile adds its name as a suffix instead.
  QTest::newRow("Dezelfde map") << QStringLiteral("same") << both << QStringList{"in/foto_Klein.jpg", "in/foto_Groot.webp"}
                                << QList<int>{24, 48};
  QTest::newRow("Submap") << QStringLiteral("submap:klein") << both
                          << QStringList{"in/klein/foto_Klein.jpg", "in/klein/foto_Groot.webp"} << QList<int>{24, 48};
  // One ticked profile converts as that profile alone: no sub-folder, no suffix.
  QTest::newRow("only one, not the selected") << QStringLiteral("map:uit") << QStringList{"Groot"}
                                              << QStringList{"uit/foto.webp"} << QList<int>{48};
}

// "Meerdere afmetingen tegelijk": each ticked profile writes its own file of every photo,
// into its sub-folder or with its name as a suffix; step 3 lists them all, and the ticked
// set is saved and shown again at the next start.
void ConversionRunTest::SeveralProfilesInOneRun() {
  QFETCH(QString, mode);
  QFETCH(QStringList, ticked);
  QFETCH(QStringList, outputs);
  QFETCH(QList<int>, widths);
  const QString root = FreshRoot();
  QDir().mkpath(root + QStringLiteral("/in"));
  const QString source = root + QStringLiteral("/in/foto.jpg");
  WritePhoto(source, QSize(64, 48));
  // Emptied first, so the file holds exactly these three profiles.
  RemoveSettings();
  {
    QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
    IniFile ini(SettingsFile().toStdString());
    ini.WriteString("Middel", "Foto_breedte", "40");
    // Klein is stored 16 wide, but the 24 typed below is what its output gets.
    ini.WriteString("Klein", "Foto_breedte", "16");
    ini.WriteString("Groot", "Foto_breedte", "48");
    ini.WriteString("Groot", "Foto_formaat", "webp");
  }

  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  SelectPhotos(form, {source});
  GoToStep2(form);
  SetUpStep2(form, root, mode, QString());
  // The selected profile's fields count as typed: "Klein" is picked and made 24 wide.
  auto* profile = Control<QComboBox>(form, "cmbProfiel");
  profile->setCurrentIndex(profile->findText(QStringLiteral("Klein")));
  // setCurrentIndex is not a user's pick, so the change handler is called by hand to load Klein.
  form.Options().cmbProfielChange();
  Control<QLineEdit>(form, "editNormalBreedte")->setText(QStringLiteral("24"));
  auto* ticks = Control<QListWidget>(form, "lstAfmetingen");
  // The profile list shows only after chkMeerdereAfmetingen is ticked.
  QVERIFY(ticks->isHidden());
  Control<QCheckBox>(form, "chkMeerdereAfmetingen")->click();
  QVERIFY(!ticks->isHidden());
  for (const QString& name : ticked) {
    const QList<QListWidgetItem*> items = ticks->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    items.first()->setCheckState(Qt::Checked);
  }

  opened->dialogs.AnswerMessage(MessageResult::Yes);  // the confirmation
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));
  QVERIFY(opened->dialogs.Unexpected().isEmpty());

  for (const QString& output : outputs) {
    QVERIFY2(QFileInfo::exists(root + QLatin1Char('/') + output), qPrintable(output + "\n" + LogLines(form).join('\n')));
  }
  for (qsizetype i = 0; i < outputs.size(); ++i) {
    // Widths in profile order: 24 from the typed field, 48 from the file.
    QCOMPARE(DecodeImageFile(ToPath(root + QLatin1Char('/') + outputs.at(i))).width, widths.at(i));
  }
  QStringList rows;
  for (const QString& output : outputs) rows.push_back(root + QLatin1Char('/') + output);
  QCOMPARE(RowPaths(Control<QTreeWidget>(form, "ListView3")), rows);

  opened.reset();
  auto again = OpenForm();
  QVERIFY(Control<QCheckBox>(*again->form, "chkMeerdereAfmetingen")->isChecked());
  QStringList shown;
  auto* again_ticks = Control<QListWidget>(*again->form, "lstAfmetingen");
  for (int i = 0; i < again_ticks->count(); ++i) {
    if (again_ticks->item(i)->checkState() == Qt::Checked) shown.push_back(again_ticks->item(i)->text());
  }
  QCOMPARE(shown, ticked);
  again.reset();
  RemoveSettings();
}

BRIXEL_UI_TEST_MAIN(ConversionRunTest)
#include "ConversionRunTest.moc"

void ConversionRunTest::MetadataChoiceReachesTheOutputs_data() {
  // -1 leaves the combo at what a fresh start shows, index 1.
  QTest::addColumn<int>("choice");  // -1: the choice a fresh start shows
  QTest::addColumn<bool>("camera");
  QTest::addColumn<bool>("location");
  QTest::addColumn<bool>("fast");  // "Snel verkleinen" ticked
  QTest::newRow("default") << -1 << true << false << false;
  QTest::newRow("Geen, snel") << 0 << false << false << true;
  QTest::newRow("Zonder locatie") << 1 << true << false << false;
  QTest::newRow("Alles") << 2 << true << true << false;
}

// The "Metagegevens" choice decides what the converted photo keeps of the source's EXIF,
// and the choice is saved with the run.
void ConversionRunTest::MetadataChoiceReachesTheOutputs() {
  QFETCH(int, choice);
  QFETCH(bool, camera);
  QFETCH(bool, location);
  QFETCH(bool, fast);

  const QString root = FreshRoot();
  const QString source = root + QStringLiteral("/in/foto.jpg");
  QDir().mkpath(root + QStringLiteral("/in"));
  WritePhoto(source, QSize(64, 48));
  // The source gets a camera make and a GPS tag, one for each kind of data a choice may keep.
  const Bytes tagged = EditMetadata(FileBytes(source.toStdString()), [](PhotoMetadata& metadata) {
    metadata.exif["Exif.Image.Make"] = "Brixelcam";
    metadata.exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
  });
  {
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(tagged.data()), static_cast<qint64>(tagged.size()));
  }

  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  SelectPhotos(form, {source});
  GoToStep2(form);
  SetUpStep2(form, root, QStringLiteral("map:uit"), QString());
  auto* metadata = Control<QComboBox>(form, "cmbMetadata");
  QCOMPARE(metadata->currentText(), QStringLiteral("Zonder locatie"));
  // Index 0 keeps neither tag, 1 keeps the camera tag, 2 keeps both.
  if (choice >= 0) metadata->setCurrentIndex(choice);
  QVERIFY(!Control<QCheckBox>(form, "chkFastResize")->isChecked());
  if (fast) Control<QCheckBox>(form, "chkFastResize")->click();

  opened->dialogs.AnswerMessage(MessageResult::Yes);  // the confirmation
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));

  const PhotoMetadata output = ReadMetadata(FileBytes((root + QStringLiteral("/uit/foto.jpg")).toStdString()));
  QCOMPARE(output.exif.findKey(Exiv2::ExifKey("Exif.Image.Make")) != output.exif.end(), camera);
  QCOMPARE(output.exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitudeRef")) != output.exif.end(), location);

  QCOMPARE(QImage(root + QStringLiteral("/uit/foto.jpg")).width(), 32);

  // The run saved the choices: a new start shows them.
  opened.reset();
  auto again = OpenForm();
  // The run saved the choice: -1 shows index 1 again.
  QCOMPARE(Control<QComboBox>(*again->form, "cmbMetadata")->currentIndex(), choice >= 0 ? choice : 1);
  QCOMPARE(Control<QCheckBox>(*again->form, "chkFastResize")->isChecked(), fast);
  again.reset();
  RemoveSettings();
}
