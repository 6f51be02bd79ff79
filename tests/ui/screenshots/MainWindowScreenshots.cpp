// Makes the screenshots of the main window's three steps for docs/ and the README, in one
// language: step1<suffix>.png, step2<suffix>.png, step3<suffix>.png in the given folder.
// Run by scripts/screenshots.sh. The photos are drawn here, in a private home, so the
// pictures show a tidy holiday folder and no one's files: the folder BRIXEL_SHOTS_HOME
// names (the script makes /home/anna in a mount namespace of its own), else a temporary one.
//
// Usage: brixel-screenshots LANGUAGE OUTPUT_FOLDER [SUFFIX]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <memory>

#include "WizardTestSupport.h"
#include "common/ui/Translations.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// A small landscape: sky, sun, a green hill; each photo its own colours.
void DrawPhoto(const QString& path, QColor sky, QColor sun, QColor land, int sun_x) {
  // Draws a fixed 640x480 scene: a vertical gradient from a lighter tint of the sky colour at the
  // top to the sky colour itself at the bottom, a sun disc of radius 55 centred at (sun_x, 170),
  // then a hill; saved as JPEG at quality 85.
  QImage image(640, 480, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 0, 480);
  gradient.setColorAt(0, sky.lighter(130));
  gradient.setColorAt(1, sky);
  painter.fillRect(image.rect(), gradient);
  // Antialiasing and the missing outline matter only for the two ellipses drawn after this; the
  // gradient already fills the whole image.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(sun);
  painter.drawEllipse(QPoint(sun_x, 170), 55, 55);
  painter.setBrush(land);
  // The rectangle starts at x=-200 and is 1040 wide, so it overhangs both 640-pixel edges by 200
  // and only its rounded top, from y=330 down, shows as a hill.
  painter.drawEllipse(QRect(-200, 330, 1040, 420));
  painter.end();
  image.save(path, "JPEG", 85);
}

// Polls up to 600 times with 50 ms waits that keep handling events, about 30 seconds at most; the
// last call to done() decides the result, so a condition that turns true during the final wait
// still counts.
bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 600 && !done(); ++i) QTest::qWait(50);
  return done();
}

// Pending events are handled first, then the long wait lets worker-thread results reach the window
// before grab() renders it; prints and returns whether the file was written.
bool Save(QWidget& window, const QString& path) {
  QApplication::processEvents();
  QTest::qWait(1500);  // thumbnails and previews arrive from worker threads
  const bool saved = window.grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  // Both the language and the output folder are required; exit code 2 marks bad usage.
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LANGUAGE OUTPUT_FOLDER [SUFFIX]\n", argv[0]);
    return 2;
  }
  // Set only when no home is given, and kept alive until main returns.
  std::unique_ptr<PrivateHome> private_home;
  QString home_path = qEnvironmentVariable("BRIXEL_SHOTS_HOME");
  if (home_path.isEmpty()) {
    private_home = std::make_unique<PrivateHome>();
    home_path = private_home->Path();
  } else {
    // A given home is wired up by hand: HOME and the XDG config, cache, data and runtime folders
    // all point into it, the runtime folder owner-only, all before QApplication exists so Qt reads
    // these paths.
    QDir(home_path).mkpath(QStringLiteral(".runtime"));
    QFile::setPermissions(home_path + QStringLiteral("/.runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home_path.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home_path + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home_path + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home_path + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (home_path + QStringLiteral("/.runtime")).toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");  // never the user's keyring
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brixel"));
  InstallLanguage(QString::fromLocal8Bit(argv[1]));
  const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  // Without a suffix the files are plain step1.png, step2.png and step3.png.
  const QString suffix = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

  // mkpath also creates any missing parent folders.
  const QString folder = home_path + QStringLiteral("/Afbeeldingen/Vakantie");
  QDir().mkpath(folder);
  const struct {
    const char* name;
    QColor sky, sun, land;
    int sun_x;
  } photos[] = {
      {"bergen.jpg", {150, 190, 220}, {235, 240, 245}, {40, 100, 70}, 320},
      {"bos.jpg", {120, 200, 120}, {40, 100, 60}, {30, 110, 50}, 240},
      {"duinen.jpg", {190, 170, 140}, {120, 100, 150}, {60, 110, 80}, 220},
      {"haven.jpg", {70, 130, 200}, {30, 60, 110}, {40, 100, 70}, 260},
      {"meer.jpg", {110, 190, 230}, {40, 120, 210}, {40, 110, 80}, 340},
      {"strand.jpg", {120, 170, 200}, {200, 160, 70}, {60, 110, 80}, 180},
      {"veld.jpg", {150, 210, 120}, {240, 200, 60}, {80, 160, 50}, 420},
      {"zonsondergang.jpg", {220, 140, 90}, {250, 220, 120}, {90, 60, 70}, 380},
  };
  for (const auto& photo : photos) DrawPhoto(folder + QLatin1Char('/') + QLatin1String(photo.name), photo.sky, photo.sun, photo.land, photo.sun_x);

  // Counts screenshots that could not be written; any failure makes the exit code 1.
  int failed = 0;
  {
    // Kept in a block so the form and dialogs go away before app and the private home.
    ScriptedDialogs dialogs;
    TFormMain form(dialogs, {QStringLiteral("brixel")});
    form.show();
    QTest::qWaitForWindowExposed(&form);
    BrowseTo(form, folder, {});
    auto* selection = Control<QTreeWidget>(form, "ListView1");
    Control<QPushButton>(form, "btnAddAll")->click();
    // The wait's result is ignored, so after about 30 seconds the screenshot is taken with
    // whatever rows arrived.
    WaitFor([&] { return selection->topLevelItemCount() == 8; });
    // Selecting the second row makes the screenshot show a highlighted row.
    selection->setCurrentItem(selection->topLevelItem(1));
    if (!Save(form, out + QStringLiteral("/step1") + suffix + QStringLiteral(".png"))) ++failed;

    GoToStep2(form);
    Control<QRadioButton>(form, "RadioTargetMap")->click();
    Control<QLineEdit>(form, "editExportMap")->setText(home_path + QStringLiteral("/Afbeeldingen/Vakantie klein"));
    if (!Save(form, out + QStringLiteral("/step2") + suffix + QStringLiteral(".png"))) ++failed;

    // Queues a Yes for a message box the following click may raise, so the run starts without a
    // person answering.
    dialogs.AnswerMessage(MessageResult::Yes);
    Control<QPushButton>(form, "btnNext")->click();
    // Its result is ignored; the screenshot instead waits for all eight result rows.
    WaitForRunEnd(form);
    auto* results = Control<QTreeWidget>(form, "ListView3");
    WaitFor([&] { return results->topLevelItemCount() == 8; });
    if (form.ProgressWindow() != nullptr) form.ProgressWindow()->hide();
    results->setCurrentItem(results->topLevelItem(1));
    if (!Save(form, out + QStringLiteral("/step3") + suffix + QStringLiteral(".png"))) ++failed;
    // Boxes the script did not expect are only reported on stderr and do not change the exit code.
    for (const QString& unexpected : dialogs.Unexpected()) std::fprintf(stderr, "unexpected box: %s\n", qPrintable(unexpected));
  }
  return failed == 0 ? 0 : 1;
}
