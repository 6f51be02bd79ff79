// How long the window's event loop stalls while step 1 opens a folder of many photos,
// scrolls its thumbnails, adds photos to the selection and lets the preview follow the
// selection list row by row. A timer every 5 ms measures its own lateness; the table gives
// the longest and the 99th-percentile lateness of each scenario, the time until every
// visible thumbnail shows and how many thumbnails were loaded (made, or read from the
// thumbnail cache).
//
//   bench-window-stall [-n ADD] [-p ROWS] [-k CONVERT] [--no-scroll] [--no-upload] FOLDER
//
// ADD photos are added to the selection (default 200), the preview follows ROWS rows (100),
// then a new selection of CONVERT photos (50; 0 leaves it out) goes through a conversion run
// with the default options, and its results are uploaded with "Foto's uploaden" to an FTP
// server on 127.0.0.1 that the bench starts (tests/delivery/servers/ftp_server.py, plain
// FTP). --no-scroll leaves the scrolling out, --no-upload the upload.
//
// Runs the real main window (on $DISPLAY, else offscreen). Meant to be started by
// bench/window-stall.sh, which gives it a private home and thumbnail cache.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/TFormMain.h"
#include "common/ui/Dialogs.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/PhotoRow.h"
#include "selection/PhotoRules.h"
#include "selection/ui/FolderItemModel.h"
#include "selection/ui/SelectionPage.h"
#include "selection/ui/ShellItemList.h"
#include "selection/ui/ThumbnailLoader.h"
#include "settings/AppSettings.h"

namespace {

using namespace brixel;

// Answers every question with yes and prints what would have been shown.
class BenchDialogs : public Dialogs {
 public:
  MessageResult ShowMessage(MessageKind, const QString& text, MessageButtons buttons) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Yes;
  }
  std::optional<QString> InputBox(const QString&, const QString&, const QString& text) override { return text; }
  std::optional<QString> OpenPictureFile(const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QString> OpenFile(const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QString> SaveFile(const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QString> ChooseFolder(const QString&, const QString&, bool) override { return {}; }
  std::optional<QColor> ChooseColor(const QColor&) override { return {}; }
  AddFolderReply AskAddFolder() override { return {AddFolderAnswer::Ok, false}; }
  void ReportError(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

// A timer every 5 ms that records how late each tick came.
class StallMeter {
 public:
  StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      if (last_ >= 0) lateness_ms_.push_back(std::max(0.0, (now - last_) / 1e6 - kIntervalMs));
      last_ = now;
    });
    clock_.start();
  }
  void Start() {
    lateness_ms_.clear();
    last_ = -1;
    timer_.start();
  }
  void Stop() { timer_.stop(); }
  double Max() const { return lateness_ms_.empty() ? 0 : *std::max_element(lateness_ms_.begin(), lateness_ms_.end()); }
  double Percentile(double p) const {
    if (lateness_ms_.empty()) return 0;
    std::vector<double> sorted = lateness_ms_;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
  }

 private:
  static constexpr int kIntervalMs = 5;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = -1;
  std::vector<double> lateness_ms_;
};

// Lets the event loop run for `ms`.
void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Lets the event loop run until `done` holds (checked every 10 ms) or `timeout_ms` passed;
// the milliseconds it took, or -1 on a timeout.
double RunUntil(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  bool ok = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) {
      ok = true;
      loop.quit();
    }
  });
  poll.start(10);
  QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
  if (done()) return clock.nsecsElapsed() / 1e6;
  loop.exec();
  return ok ? clock.nsecsElapsed() / 1e6 : -1;
}

// The FTP server of the delivery tests with one account whose home is a temporary folder;
// ended with the bench.
class FtpServer {
 public:
  FtpServer() {
    // A password of the run's own: the server listens on 127.0.0.1 only, but for as long as
    // the bench runs.
    password_ = QString::number(QRandomGenerator::system()->generate64(), 36);
    QDir(dir_.path()).mkpath(QStringLiteral("root/fotos"));
    process_.setStandardErrorFile(dir_.path() + QStringLiteral("/ftp.err"));
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-u"), QStringLiteral(BRIXEL_SOURCE_DIR "/tests/delivery/servers/ftp_server.py"),
                    QStringLiteral("--root"), dir_.path() + QStringLiteral("/root"), QStringLiteral("--user"), User(),
                    QStringLiteral("--password"), password_, QStringLiteral("--log"), dir_.path() + QStringLiteral("/ftp.log")});
    // It prints "PORT <n>" once it listens.
    QByteArray line;
    QElapsedTimer clock;
    clock.start();
    while (!line.contains('\n') && clock.elapsed() < 20000 && process_.state() != QProcess::NotRunning) {
      if (process_.waitForReadyRead(1000)) line += process_.readAllStandardOutput();
    }
    if (line.startsWith("PORT ")) port_ = line.mid(5).trimmed().toInt();
    if (port_ <= 0) {
      QFile errors(dir_.path() + QStringLiteral("/ftp.err"));
      if (errors.open(QIODevice::ReadOnly)) std::fprintf(stderr, "%s", errors.readAll().constData());
    }
  }
  ~FtpServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(10000)) process_.kill();
    process_.waitForFinished(5000);
  }
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;

  bool IsRunning() const { return port_ > 0; }
  QString HostText() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
  static QString User() { return QStringLiteral("fotograaf"); }
  const QString& Password() const { return password_; }
  static QString StartFolder() { return QStringLiteral("fotos"); }
  QString UploadFolder() const { return dir_.path() + QStringLiteral("/root/fotos"); }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  QString password_;
  int port_ = 0;
};

struct Outcome {
  const char* scenario;
  double wall_ms;
  double visible_ms;  // until every visible thumbnail shows; -1 when not measured
  double stall_max;
  double stall_p99;
  int thumbnails_made;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brixel"));
  int add_count = 200;
  int preview_rows = 100;
  int convert_count = 50;
  bool scroll = true;
  bool upload = true;
  QString folder;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "-n" && i + 1 < args.size()) {
      add_count = args[++i].toInt();
    } else if (args[i] == "-p" && i + 1 < args.size()) {
      preview_rows = args[++i].toInt();
    } else if (args[i] == "-k" && i + 1 < args.size()) {
      convert_count = args[++i].toInt();
    } else if (args[i] == "--no-scroll") {
      scroll = false;
    } else if (args[i] == "--no-upload") {
      upload = false;
    } else {
      folder = args[i];
    }
  }
  if (folder.isEmpty()) {
    std::fprintf(stderr, "usage: bench-window-stall [-n ADD] [-p ROWS] [-k CONVERT] [--no-scroll] [--no-upload] FOLDER\n");
    return 2;
  }

  BenchDialogs dialogs;
  TFormMain form(dialogs, {QStringLiteral("brixel")});
  // The size of a window on a 1280 x 1024 screen, so the explorer shows a few screens'
  // worth of rows, not the first start's small window.
  form.resize(1260, 980);
  form.show();
  RunFor(500);  // settings loaded, first layout done
  auto* explorer = form.findChild<ShellItemList*>(QStringLiteral("VirtualEel1"));
  auto* selection = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
  auto* preview = form.findChild<PhotoPreview*>(QStringLiteral("Image321"));
  auto* add_button = form.findChild<QPushButton*>(QStringLiteral("btnAdd"));
  auto* remove_all_button = form.findChild<QPushButton*>(QStringLiteral("btnDeleteAll"));
  auto* next_button = form.findChild<QPushButton*>(QStringLiteral("btnNext"));
  auto* upload_button = form.findChild<QPushButton*>(QStringLiteral("btnUploaden"));
  auto* results = form.findChild<QTreeWidget*>(QStringLiteral("ListView3"));
  if (explorer == nullptr || selection == nullptr || preview == nullptr || add_button == nullptr ||
      remove_all_button == nullptr || next_button == nullptr || upload_button == nullptr || results == nullptr) {
    std::fprintf(stderr, "the window's controls not found\n");
    return 1;
  }
  FolderItemModel& model = explorer->Model();
  QListView* view = explorer->ThumbnailView();
  int made = 0;
  QObject::connect(&model.Loader(), &ThumbnailLoader::Ready, [&made] { ++made; });
  const auto visible_settled = [&] {
    if (model.rowCount() == 0) return false;
    const auto [first, last] = explorer->VisibleRows();
    for (int row = first; row <= last; ++row) {
      if (!model.IsThumbnailSettled(row)) return false;
    }
    return last >= first;
  };

  StallMeter meter;
  std::vector<Outcome> outcomes;
  QElapsedTimer clock;
  const auto finish = [&](const char* scenario, double visible_ms) {
    meter.Stop();
    outcomes.push_back({scenario, clock.nsecsElapsed() / 1e6, visible_ms, meter.Max(), meter.Percentile(0.99), made});
    made = 0;
  };
  constexpr int kTimeoutMs = 180000;

  // 1. Open the folder in the tree; the explorer list follows. The window starts on the
  // folder above it (a second run's settings would open the folder itself at start).
  form.Selection().ShowStartFolder(QFileInfo(folder).absolutePath());
  RunFor(500);
  meter.Start();
  clock.start();
  QTimer::singleShot(0, &form, [&] { form.Selection().ShowStartFolder(folder); });
  const QString opened = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const double open_ms = RunUntil([&] { return explorer->Folder() == opened && visible_settled(); }, kTimeoutMs);
  finish("open folder", open_ms);
  std::fprintf(stderr, "%d items in the folder, rows %d..%d visible\n", model.rowCount(), explorer->VisibleRows().first,
               explorer->VisibleRows().second);

  // 2. A page down every 100 ms to the end, then a page up every 100 ms back to the top;
  // each ends when every thumbnail in view shows ("visible ms": from the last page).
  if (scroll) {
    QScrollBar* bar = view->verticalScrollBar();
    const auto scroll_to_end = [&](const char* scenario, QAbstractSlider::SliderAction action, bool down) {
      meter.Start();
      clock.start();
      while (down ? bar->value() < bar->maximum() : bar->value() > bar->minimum()) {
        bar->triggerAction(action);
        RunFor(100);
      }
      QElapsedTimer settle;
      settle.start();
      const double settled = RunUntil(visible_settled, kTimeoutMs);
      finish(scenario, settled < 0 ? -1 : settle.nsecsElapsed() / 1e6);
    };
    scroll_to_end("scroll to the end", QAbstractSlider::SliderPageStepAdd, true);
    scroll_to_end("scroll back to the top", QAbstractSlider::SliderPageStepSub, false);
  }

  // 3. Add the first photos to the selection with "Toevoegen".
  const auto first_photos = [&](int count) {
    QStringList names;
    for (int row = 0; row < model.rowCount() && names.size() < count; ++row) {
      const QFileInfo& item = model.Item(row);
      if (item.isFile() && IsPhotoForAdding(item.fileName().toStdString())) names.push_back(item.fileName());
    }
    return names;
  };
  const QStringList names = first_photos(add_count);
  explorer->SelectNames(names);
  meter.Start();
  clock.start();
  QTimer::singleShot(0, add_button, &QPushButton::click);
  RunUntil([&] { return selection->topLevelItemCount() >= names.size() && !form.Selection().IsListBusy(); }, kTimeoutMs);
  RunFor(200);
  finish("add to selection", -1);

  if (selection->topLevelItemCount() == 0) {
    std::fprintf(stderr, "no photos were added\n");
    return 1;
  }

  // 4. Step down the selection list row by row; the preview follows after its delay.
  selection->setFocus();
  selection->setCurrentItem(selection->topLevelItem(0));
  RunFor(300);
  meter.Start();
  clock.start();
  for (int i = 0; i < preview_rows && i + 1 < selection->topLevelItemCount(); ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(selection, &press);
    QApplication::sendEvent(selection, &release);
    RunFor(150);
  }
  const QString last_path = PhotoRowPath(selection->currentItem());
  RunUntil([&] { return preview->PicturePath() == last_path; }, kTimeoutMs);
  finish("preview follows rows", -1);

  // 4b. The preview's latency for the largest photo of the selection (by pixels): from the
  // selection change until the picture has been painted, alternating with the first row.
  // It includes the window's preview delay (the "Photodelay" setting).
  int largest_row = 0;
  qint64 largest_pixels = 0;
  for (int row = 0; row < selection->topLevelItemCount(); ++row) {
    const QSize size = QImageReader(PhotoRowPath(selection->topLevelItem(row))).size();
    if (static_cast<qint64>(size.width()) * size.height() > largest_pixels) {
      largest_pixels = static_cast<qint64>(size.width()) * size.height();
      largest_row = row;
    }
  }
  const QString largest = PhotoRowPath(selection->topLevelItem(largest_row));
  std::vector<double> latencies;
  for (int round = 0; round < 5 && largest_row != 0; ++round) {
    selection->setCurrentItem(selection->topLevelItem(0));
    RunUntil([&] { return preview->PicturePath() == PhotoRowPath(selection->topLevelItem(0)); }, kTimeoutMs);
    RunFor(200);
    bool painted = false;
    QMetaObject::Connection shown = QObject::connect(preview, &PhotoPreview::Loaded, preview, [&](const QString& path) {
      if (path == largest) preview->repaint();  // painted now, before we look at the clock
      painted = path == largest;
    });
    QElapsedTimer latency;
    latency.start();
    selection->setCurrentItem(selection->topLevelItem(largest_row));
    if (RunUntil([&] { return painted; }, kTimeoutMs) >= 0) latencies.push_back(latency.nsecsElapsed() / 1e6);
    QObject::disconnect(shown);
  }
  std::sort(latencies.begin(), latencies.end());

  // 5. A conversion run of a new selection, with the default options and every question
  // answered yes, until the run has ended.
  if (convert_count > 0) {
    remove_all_button->click();
    explorer->SelectNames(first_photos(convert_count));
    add_button->click();
    RunUntil([&] { return !form.Selection().IsListBusy(); }, kTimeoutMs);
    next_button->click();  // to step 2
    RunFor(300);
    meter.Start();
    clock.start();
    bool finished = false;
    QObject::connect(&form, &TFormMain::ConversionFinished, [&finished] { finished = true; });
    QTimer::singleShot(0, next_button, &QPushButton::click);
    RunUntil([&] { return finished; }, kTimeoutMs * 2);
    finish("conversion run", -1);
  }

  // 6. The results of that run uploaded with "Foto's uploaden" (every question answered
  // yes), until the upload has ended.
  if (convert_count > 0 && upload) {
    FtpServer ftp;
    if (!ftp.IsRunning()) {
      std::fprintf(stderr, "the FTP server did not start (python3 and pyftpdlib needed): no upload\n");
    } else {
      form.Settings().Host = ftp.HostText().toStdString();
      form.Settings().Username = FtpServer::User().toStdString();
      form.Settings().Password = ftp.Password().toStdString();
      form.Settings().Startdir = FtpServer::StartFolder().toStdString();
      RunUntil([&] { return upload_button->isEnabled(); }, kTimeoutMs);
      RunFor(300);
      meter.Start();
      clock.start();
      bool uploaded = false;
      QObject::connect(&form, &TFormMain::UploadFinished, [&uploaded] { uploaded = true; });
      QTimer::singleShot(0, upload_button, &QPushButton::click);
      RunUntil([&] { return uploaded; }, kTimeoutMs);
      finish("upload", -1);
      const qsizetype arrived = QDir(ftp.UploadFolder()).entryList(QDir::Files).size();
      std::fprintf(stderr, "%lld of %d results on the FTP server\n", static_cast<long long>(arrived),
                   results->topLevelItemCount());
    }
  }

  if (!latencies.empty()) {
    std::printf("preview of the largest photo (%s, %lld MP): median %.0f ms, max %.0f ms over %zu changes, "
                "including the preview delay of %d ms\n",
                qPrintable(QFileInfo(largest).fileName()), static_cast<long long>(largest_pixels / 1000000),
                latencies[latencies.size() / 2], latencies.back(), latencies.size(), form.Settings().Photodelay);
  }
  std::printf("%-22s %10s %12s %11s %11s %8s\n", "scenario", "wall ms", "visible ms", "stall max", "stall p99",
              "loaded");
  for (const Outcome& o : outcomes) {
    std::printf("%-22s %10.0f %12s %11.1f %11.1f %8d\n", o.scenario, o.wall_ms,
                o.visible_ms < 0 ? "-" : qPrintable(QString::number(o.visible_ms, 'f', 0)), o.stall_max, o.stall_p99,
                o.thumbnails_made);
  }
  return 0;
}
