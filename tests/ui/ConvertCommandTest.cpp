// `brixel --convert [--profile NAME] FILES...`, the command behind the file managers'
// "Verkleinen met Brixel": how the arguments are read, and the whole way from the command
// line through step 1's add and step 2's checks to step 3 with the results, or to step 2
// with the wizard's own message when a stored setting cannot run.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "WizardTestSupport.h"
#include "app/ConvertCommand.h"
#include "common/ui/Translations.h"
#include "review/ui/ResultsPage.h"
#include "settings/AppSettings.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

const QString kUsage = QStringLiteral("\n\rGebruik: brixel --convert [--profile NAAM] [--] BESTANDEN...");

// Two profiles of different widths, so every result tells which one made it. The fixture
// photos are 16 x 16: "Groot" enlarges them, "Klein" shrinks them.
constexpr int kGrootWidth = 40;
constexpr int kKleinWidth = 12;

void WriteSettings(const QString& settings_lines) {
  QDir().mkpath(SettingsFolder());
  QFile file(SettingsFile());
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QStringLiteral("[Settings]\n%1\n[Groot]\nFoto_breedte=%2\nFoto_hoogte=0\n[Klein]\nFoto_breedte=%"
                            "3\nFoto_hoogte=0\n")
                 .arg(settings_lines)
                 .arg(kGrootWidth)
                 .arg(kKleinWidth)
                 .toUtf8());
}

QString Fixture(const char* name) {
  return QStringLiteral(BRIXEL_TESTS_DIR "/fixtures/decode/") + QLatin1String(name);
}

// The widths of the result files, in list order.
QList<int> ResultWidths(TFormMain& form) {
  QList<int> widths;
  for (const ResultRow& row : form.Results().ResultRows()) widths.push_back(QImage(row.path).width());
  return widths;
}

bool OnStep3(TFormMain& form) { return Control<QStackedWidget>(form, "Notebook1")->currentIndex() == 1; }

bool OnStep2(TFormMain& form) {
  return Control<QStackedWidget>(form, "Notebook1")->currentIndex() == 0 &&
         Control<QTabWidget>(form, "PageControl1")->currentWidget() == Control<QWidget>(form, "TabSheet2");
}

}  // namespace

class ConvertCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    RemoveSettings();
    // The default target folder is named to the minute: each test starts without it, so no
    // run finds the results of the one before.
    QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Brixel Fotos")
        .removeRecursively();
  }

  // ---- Reading the arguments ---------------------------------------------------------------

  void ArgumentsAreRead_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("profile");  // "<none>": no --profile
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("error");  // without the usage line; empty: none
    const QString none = QStringLiteral("<none>");
    QTest::newRow("no conversion: nothing read")
        << QStringList{"brixel", "a.jpg", "--verbose"} << false << none << QStringList{} << QString();
    QTest::newRow("files after --convert") << QStringList{"brixel", "--convert", "a.jpg", "/f/b c.png"}
                                           << true << none << QStringList{"a.jpg", "/f/b c.png"} << QString();
    QTest::newRow("--profile NAME") << QStringList{"brixel", "--convert", "--profile", "Web groot", "a.jpg"}
                                    << true << "Web groot" << QStringList{"a.jpg"} << QString();
    QTest::newRow("--profile=NAME") << QStringList{"brixel", "--convert", "--profile=Klein", "a.jpg"} << true
                                    << "Klein" << QStringList{"a.jpg"} << QString();
    QTest::newRow("a profile name that looks like an option")
        << QStringList{"brixel", "--convert", "--profile", "-5", "a.jpg"} << true << "-5"
        << QStringList{"a.jpg"} << QString();
    QTest::newRow("after -- everything is a file")
        << QStringList{"brixel", "--convert", "--profile", "Klein",         "--",
                       "-x.jpg", "--convert", "--",        "it's $HOME.jpg"}
        << true << "Klein" << QStringList{"-x.jpg", "--convert", "--", "it's $HOME.jpg"} << QString();
    QTest::newRow("the options the program knows elsewhere pass")
        << QStringList{"brixel",    "-custom=meridox", "--lang",          "en",
                       "--convert", "--lang=nl",       "/custom=MERIDOX", "a.jpg"}
        << true << none << QStringList{"a.jpg"} << QString();
    QTest::newRow("unknown option") << QStringList{"brixel", "--convert", "--verbose", "a.jpg"} << false
                                    << none << QStringList{} << "De optie \"--verbose\" is onbekend.";
    QTest::newRow("no files") << QStringList{"brixel", "--convert", "--profile", "Klein"} << false << none
                              << QStringList{}
                              << "Na \"--convert\" ontbreken de foto's die verkleind moeten worden.";
    QTest::newRow("no files after --")
        << QStringList{"brixel", "--convert", "--"} << false << none << QStringList{}
        << "Na \"--convert\" ontbreken de foto's die verkleind moeten worden.";
    QTest::newRow("--profile without a name")
        << QStringList{"brixel", "a.jpg", "--convert", "--profile"} << false << none << QStringList{}
        << "Na \"--profile\" ontbreekt de naam van een afmeting.";
    QTest::newRow("--profile= without a name")
        << QStringList{"brixel", "--convert", "--profile=", "a.jpg"} << false << none << QStringList{}
        << "Na \"--profile\" ontbreekt de naam van een afmeting.";
    QTest::newRow("--profile without --convert")
        << QStringList{"brixel", "--profile", "Klein", "a.jpg"} << false << none << QStringList{}
        << "\"--profile\" werkt alleen samen met \"--convert\".";
    QTest::newRow("--convert after -- is a file name")
        << QStringList{"brixel", "--", "--convert"} << false << none << QStringList{} << QString();
  }
  void ArgumentsAreRead() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, requested);
    QFETCH(QString, profile);
    QFETCH(QStringList, files);
    QFETCH(QString, error);
    const ConvertCommand command = ParseConvertCommand(arguments);
    QCOMPARE(command.requested, requested);
    QCOMPARE(command.profile.value_or(QStringLiteral("<none>")), profile);
    QCOMPARE(command.files, files);
    QCOMPARE(command.error, error.isEmpty() ? QString() : error + kUsage);
  }

  // Qt takes its own options out of the command line, after "--" too: the files after "--"
  // come from the command line as the process received it.
  void FilesAfterTheEndOfOptionsStayAsGiven_data() {
    QTest::addColumn<QStringList>("qt_arguments");
    QTest::addColumn<QStringList>("process_arguments");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("files Qt would take as its options")
        << QStringList{"brixel", "--convert", "--", "a.jpg"}
        << QStringList{"brixel", "-platform", "xcb", "--convert", "--", "-reverse", "-style", "a.jpg"}
        << QStringList{"brixel", "--convert", "--", "-reverse", "-style", "a.jpg"};
    QTest::newRow("without -- Qt's arguments stand")
        << QStringList{"brixel", "--convert", "a.jpg"}
        << QStringList{"brixel", "-reverse", "--convert", "a.jpg"}
        << QStringList{"brixel", "--convert", "a.jpg"};
  }
  void FilesAfterTheEndOfOptionsStayAsGiven() {
    QFETCH(QStringList, qt_arguments);
    QFETCH(QStringList, process_arguments);
    QFETCH(QStringList, expected);
    QCOMPARE(ArgumentsWithFilesIntact(qt_arguments, process_arguments), expected);
  }

  // The refusals are the program's own texts: they follow the language of the windows.
  void RefusalsFollowTheLanguage() {
    const QString before = InstalledLanguage();
    InstallLanguage(QStringLiteral("en"));
    const ConvertCommand command = ParseConvertCommand({"brixel", "--convert", "--snel", "a.jpg"});
    InstallLanguage(before);
    QCOMPARE(command.error,
             QStringLiteral(
                 "Unknown option \"--snel\".\n\rUsage: brixel --convert [--profile NAME] [--] FILES..."));
  }

  // ---- From the command line to step 3 ------------------------------------------------------

  // The photos are converted with the stored step-2 settings and the profile the command
  // names, or without one the profile (or profiles) of the last run, and step 3 shows the
  // results; nothing is asked on the way.
  void ConvertsAndShowsStep3_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QList<int>>("widths");     // per photo, in order
    QTest::addColumn<QString>("last_profile");  // stored afterwards
    QTest::newRow("the last used profile")
        << "LastProfile=Klein" << QStringList{} << QList<int>{kKleinWidth} << "Klein";
    QTest::newRow("the first profile when none was used yet")
        << "" << QStringList{} << QList<int>{kGrootWidth} << "Groot";
    QTest::newRow("--profile NAME") << "LastProfile=Klein" << QStringList{"--profile", "Groot"}
                                    << QList<int>{kGrootWidth} << "Groot";
    QTest::newRow("--profile=NAME in another case")
        << "LastProfile=Groot" << QStringList{"--profile=klein"} << QList<int>{kKleinWidth} << "Klein";
    QTest::newRow("several ticked profiles")
        << "TickedProfiles=Groot|Klein\nLastProfile=Klein" << QStringList{}
        << QList<int>{kGrootWidth, kKleinWidth} << "Klein";
    QTest::newRow("--profile takes one of several ticked")
        << "TickedProfiles=Groot|Klein\nLastProfile=Groot" << QStringList{"--profile", "Klein"}
        << QList<int>{kKleinWidth} << "Klein";
  }
  void ConvertsAndShowsStep3() {
    QFETCH(QString, settings);
    QFETCH(QStringList, options);
    QFETCH(QList<int>, widths);
    QFETCH(QString, last_profile);
    WriteSettings(settings);
    const QStringList photos{Fixture("progressive.jpg"), Fixture("palette-trns.png"),
                             Fixture("interlaced.gif")};

    OpenedForm opened;
    opened.form =
        std::make_unique<TFormMain>(opened.dialogs, QStringList{"brixel", "--convert"} + options + photos);
    QSignalSpy finished(opened.form.get(), &TFormMain::ConversionFinished);
    opened.form->show();
    QVERIFY(finished.wait(120000));
    TFormMain& form = *opened.form;

    QVERIFY(OnStep3(form));
    QVERIFY(form.ProgressWindow() != nullptr);
    QList<int> expected;
    for (qsizetype i = 0; i < photos.size(); ++i) expected += widths;
    QCOMPARE(ResultWidths(form), expected);
    for (const ResultRow& row : form.Results().ResultRows()) {
      QVERIFY2(row.path.startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                   "/Brixel Fotos/"),
               qPrintable(row.path));
    }
    // The run saved its settings as a confirmed run in the wizard does.
    QCOMPARE(QString::fromStdString(LoadSettings(SettingsFile().toStdString()).LastProfile), last_profile);
    QVERIFY2(opened.dialogs.Unspent().isEmpty(), qPrintable(opened.dialogs.Unspent()));
  }

  // A remembered "In submap" comes back with its name: the results land in that sub-folder
  // beside each photo.
  void ConvertsIntoTheRememberedSubFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(Fixture("progressive.jpg"), dir.filePath("duin.jpg")));
    WriteSettings("LastProfile=Klein\nTargetMode=2\nSubFolderName=klein");

    OpenedForm opened;
    opened.form = std::make_unique<TFormMain>(opened.dialogs,
                                              QStringList{"brixel", "--convert", "--", dir.filePath("duin.jpg")});
    QSignalSpy finished(opened.form.get(), &TFormMain::ConversionFinished);
    opened.form->show();
    QVERIFY(finished.wait(120000));

    QVERIFY(OnStep3(*opened.form));
    QCOMPARE(ResultWidths(*opened.form), QList<int>{kKleinWidth});
    QVERIFY(QFileInfo::exists(dir.filePath("klein/duin.jpg")));
    QVERIFY2(opened.dialogs.Unspent().isEmpty(), qPrintable(opened.dialogs.Unspent()));
  }

  // A file manager hands over any file name as it is: blanks, quotes, a dollar sign and a
  // leading dash reach the selection and the run unchanged, and a file that is not there is
  // named while the others are converted.
  void FileNamesArriveIntact() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList names{"vakantie foto.jpg", "Jan's \"beste\" $HOME.png", "-rood.gif"};
    const QStringList sources{Fixture("progressive.jpg"), Fixture("palette-trns.png"),
                              Fixture("interlaced.gif")};
    for (qsizetype i = 0; i < names.size(); ++i) QVERIFY(QFile::copy(sources[i], dir.filePath(names[i])));
    WriteSettings("LastProfile=Klein");
    // A relative name starting with "-" as a shell in that folder would pass it.
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));

    OpenedForm opened;
    opened.dialogs.AnswerMessage(MessageResult::Ok);  // the missing file
    opened.form = std::make_unique<TFormMain>(
        opened.dialogs, QStringList{"brixel", "--convert", "--", dir.filePath(names[0]),
                                    dir.filePath(names[1]), "-rood.gif", dir.filePath("weg.jpg")});
    QSignalSpy finished(opened.form.get(), &TFormMain::ConversionFinished);
    opened.form->show();
    const bool ended = finished.wait(120000);
    QDir::setCurrent(current);
    QVERIFY(ended);

    QCOMPARE(RowPaths(Control<QTreeWidget>(*opened.form, "ListView1")),
             (QStringList{dir.filePath(names[0]), dir.filePath(names[1]), dir.filePath(names[2])}));
    QCOMPARE(ResultWidths(*opened.form), (QList<int>{kKleinWidth, kKleinWidth, kKleinWidth}));
    QCOMPARE(MessageTexts(opened.dialogs),
             QStringList{"Niet gevonden, dus niet toegevoegd:\n\r" + dir.filePath("weg.jpg")});
    QCOMPARE(opened.dialogs.Calls().first().title, QStringLiteral("Waarschuwing"));
    QVERIFY2(opened.dialogs.Unspent().isEmpty(), qPrintable(opened.dialogs.Unspent()));
  }

  // ---- Stored settings that cannot run -------------------------------------------------------

  // The wizard's own message, then step 2 with the photos selected and the settings shown;
  // nothing is converted.
  void StopsAtStep2WithTheWizardsMessage_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("block_target");  // the target folder cannot be made
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString no_profile = QStringLiteral("U heeft geen soort afmeting geselecteerd!");
    QTest::newRow("an unknown profile") << "LastProfile=Klein" << QStringList{"--profile", "Bestaat niet"}
                                        << false << "Waarschuwing" << no_profile;
    QTest::newRow("the last used profile was deleted")
        << "LastProfile=Weg" << QStringList{} << false << "Waarschuwing" << no_profile;
    QTest::newRow("the target folder cannot be made")
        << "LastProfile=Klein" << QStringList{} << true << "Foutmelding"
        << "Doelmap kan niet worden aangemaakt. Controleer of deze correct is ingevuld!";
    QTest::newRow("a stored logo that is gone")
        << "LastProfile=Klein\nAddlogo=1\nLogo=/bestaat/niet/logo.png" << QStringList{} << false
        << "Waarschuwing"
        << "Watermerk/logo kan niet worden gevonden.\n\rSelecteer een bestaand watermerk/logo!";
  }
  void StopsAtStep2WithTheWizardsMessage() {
    QFETCH(QString, settings);
    QFETCH(QStringList, options);
    QFETCH(bool, block_target);
    QFETCH(QString, title);
    QFETCH(QString, text);
    WriteSettings(settings);
    // A file where the target folder's parent should be: no folder can be made below it.
    const QString blocker =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Brixel Fotos";
    QDir(blocker).removeRecursively();
    QFile::remove(blocker);
    if (block_target) {
      QDir().mkpath(QFileInfo(blocker).path());
      WriteText(blocker);
    }
    const QStringList photos{Fixture("progressive.jpg"), Fixture("palette-trns.png")};

    OpenedForm opened;
    opened.dialogs.AnswerMessage(MessageResult::Ok);
    opened.form =
        std::make_unique<TFormMain>(opened.dialogs, QStringList{"brixel", "--convert"} + options + photos);
    opened.form->show();
    QTRY_VERIFY_WITH_TIMEOUT(!opened.dialogs.Calls().isEmpty(), 30000);
    QTRY_VERIFY(!opened.form->IsConverting());
    QFile::remove(blocker);
    TFormMain& form = *opened.form;

    QCOMPARE(opened.dialogs.Calls().size(), 1);
    QCOMPARE(opened.dialogs.LastCall().title, title);
    QCOMPARE(opened.dialogs.LastCall().text, text);
    QVERIFY(OnStep2(form));
    QCOMPARE(RowPaths(Control<QTreeWidget>(form, "ListView1")), photos);
    QCOMPARE(form.Results().ResultRows().size(), 0);
    QVERIFY2(opened.dialogs.Unspent().isEmpty(), qPrintable(opened.dialogs.Unspent()));
  }

  // A command line that cannot be used is named in an error box; the window opens on step
  // 1 and converts nothing.
  void AnUnusableCommandLineIsNamed() {
    OpenedForm opened;
    opened.dialogs.AnswerMessage(MessageResult::Ok);
    opened.form = std::make_unique<TFormMain>(
        opened.dialogs, QStringList{"brixel", "--convert", "--snel", Fixture("progressive.jpg")});
    opened.form->show();
    QTRY_VERIFY(!opened.dialogs.Calls().isEmpty());
    QCOMPARE(opened.dialogs.LastCall().title, QStringLiteral("Foutmelding"));
    QCOMPARE(opened.dialogs.LastCall().text, "De optie \"--snel\" is onbekend." + kUsage);
    QCOMPARE(Control<QTabWidget>(*opened.form, "PageControl1")->currentWidget(),
             Control<QWidget>(*opened.form, "TabSheet1"));
    QCOMPARE(Control<QTreeWidget>(*opened.form, "ListView1")->topLevelItemCount(), 0);
    QVERIFY2(opened.dialogs.Unspent().isEmpty(), qPrintable(opened.dialogs.Unspent()));
  }
};

BRIXEL_UI_TEST_MAIN(ConvertCommandTest)
#include "ConvertCommandTest.moc"
