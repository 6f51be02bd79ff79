// Time from `brixel --convert FILES...` (what a file manager's "Verkleinen met Brixel" runs)
// until step 3 shows its results, against the same photos opened with Brixel ("Openen met")
// and taken through the wizard by its own buttons, pressed here without a person's delay:
// "Ga verder ", "Ga verder ", "Ja". Both start at the making of the main window and end when
// step 3 shows every result; the first line gives the time from the process's start to
// main(), which a real start adds to either.
//
//   bench-convert-command [-r RUNS] [-n PHOTOS] [FILE...]
//
// Without files it makes PHOTOS (default 10) JPEG photos of 4000 x 3000 pixels, as a
// 12-megapixel camera gives them. The step-2 settings are a first start's with a profile
// "Web" of 1024 x 0 at quality 85, written into a private home (HOME and the XDG folders
// point into a temporary folder). Prints each path's median over RUNS runs (default 3).
// Shows the window on $DISPLAY when set (an Xvfb will do), else offscreen.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/TFormMain.h"
#include "common/ui/Dialogs.h"
#include "review/ui/ResultsPage.h"
#include "selection/ui/SelectionPage.h"

using namespace brixel;

namespace {

// Answers "Ja" to the wizard's confirmation; any other box is printed, since it spoils the run.
class BenchDialogs : public Dialogs {
 public:
  MessageResult ShowMessage(MessageKind, const QString& text, MessageButtons buttons) override {
    if (!text.startsWith(QStringLiteral("Wilt u nu alle geselecteerde")))
      std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Yes;
  }
  std::optional<QString> InputBox(const QString&, const QString&, const QString& text) override {
    return text;
  }
  std::optional<QString> OpenPictureFile(const QString&, const QString&, const QString&) override {
    return {};
  }
  std::optional<QString> OpenFile(const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QString> SaveFile(const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QString> ChooseFolder(const QString&, const QString&, bool) override { return {}; }
  std::optional<QColor> ChooseColor(const QColor&) override { return {}; }
  AddFolderReply AskAddFolder() override { return {AddFolderAnswer::Ok, false}; }
  void ReportError(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

// Seconds from the process's start (the kernel's record of it) to now.
double SecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Field 22 (start time in clock ticks since boot) counts from the end of the command name.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  std::ifstream uptime("/proc/uptime");
  double up = 0;
  uptime >> up;
  return up - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void MakePhotos(const QString& folder, int count, QStringList& paths) {
  QRandomGenerator random(7);
  for (int i = 0; i < count; ++i) {
    // Gradients with noise: a JPEG of a camera's size and about its entropy.
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 180, 220));
    gradient.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int n = static_cast<int>(random.bounded(24)) - 12;
        const QRgb p = row[x];
        row[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                      std::clamp(qBlue(p) + n, 0, 255));
      }
    }
    const QString path = QStringLiteral("%1/foto-%2.jpg").arg(folder).arg(i + 1, 2, 10, QLatin1Char('0'));
    image.save(path, "JPEG", 92);
    paths.push_back(path);
  }
}

bool Step3WithResults(TFormMain& form, int count) {
  return form.findChild<QStackedWidget*>(QStringLiteral("Notebook1"))->currentIndex() == 1 &&
         !form.IsConverting() && form.Results().ResultRows().size() == count;
}

// Runs the event loop until `done` holds; the seconds it took from `clock`'s start.
template <typename Done>
double WaitUntil(const QElapsedTimer& clock, Done done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  return clock.nsecsElapsed() / 1e9;
}

double ByMenu(const QStringList& photos) {
  BenchDialogs dialogs;
  QElapsedTimer clock;
  clock.start();
  TFormMain form(dialogs, QStringList{"brixel", "--convert", "--"} + photos);
  form.show();
  return WaitUntil(clock, [&] { return Step3WithResults(form, static_cast<int>(photos.size())); });
}

double ByWizard(const QStringList& photos) {
  BenchDialogs dialogs;
  QElapsedTimer clock;
  clock.start();
  TFormMain form(dialogs, QStringList{"brixel"} + photos);
  form.show();
  auto* selection = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
  WaitUntil(clock, [&] {
    return selection->topLevelItemCount() == photos.size() && !form.Selection().IsListBusy();
  });
  auto* next = form.findChild<QPushButton*>(QStringLiteral("btnNext"));
  next->click();  // step 1 to step 2
  next->click();  // step 2's checks and the confirmation ("Ja")
  return WaitUntil(clock, [&] { return Step3WithResults(form, static_cast<int>(photos.size())); });
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const double to_main = SecondsSinceProcessStart();
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/brixel-bench-XXXXXX"));
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QElapsedTimer app_clock;
  app_clock.start();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brixel"));
  const double app_start = app_clock.nsecsElapsed() / 1e9;

  int runs = 3;
  int count = 10;
  QStringList photos;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("-r") && i + 1 < arguments.size()) {
      runs = arguments[++i].toInt();
    } else if (arguments[i] == QLatin1String("-n") && i + 1 < arguments.size()) {
      count = arguments[++i].toInt();
    } else {
      photos.push_back(QFileInfo(arguments[i]).absoluteFilePath());
    }
  }
  if (photos.isEmpty()) MakePhotos(home.path(), count, photos);

  const QString settings_folder = home.path() + "/.config/Brixel";
  QDir().mkpath(settings_folder);
  QFile settings(settings_folder + "/brixel.crp");
  settings.open(QIODevice::WriteOnly);
  settings.write("[Settings]\nLastProfile=Web\n[Web]\nFoto_breedte=1024\nFoto_hoogte=0\nFoto_kwaliteit=85\n");
  settings.close();
  const QString results =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Brixel Fotos";

  std::printf("platform %s, %lld photos, %d runs, %d cores\n", qPrintable(QGuiApplication::platformName()),
              static_cast<long long>(photos.size()), runs, QThread::idealThreadCount());
  std::printf("process start to main(): %.3f s; QApplication: %.3f s\n", to_main, app_start);
  std::vector<double> menu;
  std::vector<double> wizard;
  for (int run = 0; run < runs; ++run) {
    // A fresh target folder each time: the run's folder is named to the second.
    QDir(results).removeRecursively();
    menu.push_back(ByMenu(photos));
    QDir(results).removeRecursively();
    wizard.push_back(ByWizard(photos));
    std::printf("run %d: --convert %.3f s, wizard buttons %.3f s\n", run + 1, menu.back(), wizard.back());
  }
  std::printf("median: --convert %.3f s, wizard buttons without a person's delay %.3f s\n", Median(menu),
              Median(wizard));
  return 0;
}
