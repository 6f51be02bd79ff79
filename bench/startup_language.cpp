// How long the desktop program takes to show its main window in English (the translation
// loaded) against Dutch (the program's own texts, no translation of its own but the plural
// forms), so the cost of a translation is known.
//
//   bench-startup-language [-n RUNS]
//
// Each start is a fresh process (the bench starts itself again with --one-start LANGUAGE), so
// every run pays for loading Qt, the fonts and the translation, as a person's start does; the
// languages alternate, so a change of load on the machine hits both alike. A start measures,
// from the top of main(): choosing and installing the language as the program does
// (InstallStartLanguage with --lang), and the main window made, shown and painted once.
// Printed: median, fastest and slowest of RUNS starts per language (default 21), in ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/QtDialogs.h"
#include "app/StartLanguage.h"
#include "app/TFormMain.h"
#include "common/ui/Translations.h"

namespace {

int OneStart(int argc, char** argv, const QElapsedTimer& since_main) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brixel"));
  QTextStream errors(stderr);
  const QStringList arguments{QStringLiteral("brixel"), QStringLiteral("--lang"), QString::fromLocal8Bit(argv[2])};
  const qint64 before_language = since_main.nsecsElapsed();
  const QStringList left = brixel::InstallStartLanguage(arguments, errors);
  const qint64 language = since_main.nsecsElapsed() - before_language;
  brixel::QtDialogs dialogs;
  brixel::TFormMain form(dialogs, left);
  form.show();
  form.repaint();  // painted once, with the texts of the language
  QApplication::processEvents();
  const qint64 shown = since_main.nsecsElapsed();
  std::printf("%s %.3f %.3f\n", qPrintable(brixel::InstalledLanguage()), language / 1e6, shown / 1e6);
  std::fflush(stdout);
  std::quick_exit(0);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer since_main;
  since_main.start();
  if (argc == 3 && std::string(argv[1]) == "--one-start") return OneStart(argc, argv, since_main);
  int runs = 21;
  if (argc == 3 && std::string(argv[1]) == "-n") runs = std::max(1, std::atoi(argv[2]));

  QCoreApplication app(argc, argv);
  QTemporaryDir home;  // a first start: no settings, an empty thumbnail cache
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));  // the keyring is not what is measured
  if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  struct Times {
    std::vector<double> language, shown;
  };
  std::map<QString, Times> times;
  for (int i = 0; i < 2 * runs; ++i) {
    const QString language = i % 2 == 0 ? QStringLiteral("en") : QStringLiteral("nl");
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one-start"), language});
    child.waitForFinished(120000);
    const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (fields.size() != 3 || fields[0] != language) {
      std::fprintf(stderr, "start %d (%s) said: %s\n", i, qPrintable(language), qPrintable(fields.join(' ')));
      return 1;
    }
    times[language].language.push_back(fields[1].toDouble());
    times[language].shown.push_back(fields[2].toDouble());
  }
  std::printf("%-8s %6s  %-28s %-28s\n", "language", "starts", "language installed (ms)", "window shown (ms)");
  std::printf("%-8s %6s  %-28s %-28s\n", "", "", "median  fastest  slowest", "median  fastest  slowest");
  for (const auto& [language, t] : times) {
    std::printf("%-8s %6zu  %6.2f  %7.2f  %7.2f     %6.1f  %7.1f  %7.1f\n", qPrintable(language), t.shown.size(),
                Median(t.language), *std::min_element(t.language.begin(), t.language.end()),
                *std::max_element(t.language.begin(), t.language.end()), Median(t.shown),
                *std::min_element(t.shown.begin(), t.shown.end()), *std::max_element(t.shown.begin(), t.shown.end()));
  }
  return 0;
}
