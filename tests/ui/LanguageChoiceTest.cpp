// Which language the windows speak: the rule as a table, the same rule at a real start (a
// child process with the desktop's language in its environment), `brixel --lang`, and the
// choice in the settings window.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "app/StartLanguage.h"
#include "common/ui/ChooseLanguage.h"
#include "common/ui/Translations.h"
#include "delivery/ui/TFormInstellingen.h"
#include "settings/AppSettings.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// The switch that makes this program a start of the desktop program as far as its language
// goes: it chooses and installs the language exactly as main() does, then prints it.
const char kProbeSwitch[] = "--probe-start-language";

// Child-side entry, reached from main when argv[1] is the probe switch. Prints "language=" and
// "arguments=" lines, which Value picks out of the output.
int ProbeStartLanguage(int argc, char** argv) {
  QApplication app(argc, argv);
  // The name places the settings in the Brixel folder into which RunWithDesktop writes the stored
  // language.
  QApplication::setApplicationName(QStringLiteral("Brixel"));
  QStringList arguments = QApplication::arguments();
  // main only comes here when the switch is argv[1], so removing index 1 leaves the arguments a
  // desktop start would see, with the program first.
  arguments.removeAt(1);  // the probe switch
  QTextStream errors(stderr);
  // Complaints about the language go to stderr; the list it returns still starts with the program.
  const QStringList left = InstallStartLanguage(arguments, errors);
  QTextStream out(stdout);
  // mid(1) drops the program, so with "--lang nl" the line reads "arguments=" with nothing after
  // it.
  out << "language=" << InstalledLanguage() << "\narguments=" << left.mid(1).join(QLatin1Char(' ')) << Qt::endl;
  return 0;
}

// The child's stdout and stderr as text; both stay empty when it does not start.
struct ChildRun {
  QString out;
  QString err;
};

// Runs `program` with only the locale variables of `environment` ("LANG=de_DE.UTF-8 ..."),
// a home of its own holding `stored_language` as the Language setting (none when null).
ChildRun RunWithDesktop(const QString& program, const QStringList& arguments, const QString& environment,
                        const QString& stored_language, bool stop_after_stderr = false) {
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Cleared first so only the row's variables decide the locale; BRIXEL_TEST_LANGUAGE is the
  // override that main reads for the test itself.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "BRIXEL_TEST_LANGUAGE"}) env.remove(QLatin1String(name));
  for (const QString& pair : environment.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // Split at the first '=': section 1 takes the rest, so "LANG=de_DE.UTF-8" sets LANG to
    // "de_DE.UTF-8".
    env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
  }
  // Home and XDG folders all point into the temporary home, so settings, cache and data written by
  // the child stay there.
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
  QDir(home.path()).mkpath(QStringLiteral("runtime"));
  // The runtime folder is owner-only, which is what the XDG base directory rules require of it.
  QFile::setPermissions(home.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
  // The offscreen platform lets the child open windows without a display.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));  // never the user's keyring
  // A null setting writes no file; an empty one writes "Language=" with no value, as the "empty
  // setting" row needs.
  if (!stored_language.isNull()) {
    QDir(home.path()).mkpath(QStringLiteral(".config/Brixel"));
    QFile file(home.path() + QStringLiteral("/.config/Brixel/brixel.crp"));
    if (file.open(QIODevice::WriteOnly)) file.write(("[Settings]\nLanguage=" + stored_language + "\n").toUtf8());
  }
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(program, arguments);
  ChildRun run;
  if (!child.waitForStarted()) return run;
  if (stop_after_stderr) {
    // The desktop program goes on to show its window: read what it said about the language
    // before that, then end it.
    child.setReadChannel(QProcess::StandardError);
    // Collects stderr until it contains "--lang", or until a minute passes without new output.
    while (!run.err.contains(QLatin1String("--lang")) && child.waitForReadyRead(60000)) {
      run.err += QString::fromUtf8(child.readAllStandardError());
    }
    // Killed once read, since the desktop program would otherwise keep running.
    child.kill();
    child.waitForFinished();
  } else {
    // Output is read only after the child ends, within two minutes.
    child.waitForFinished(120000);
    run.out = QString::fromUtf8(child.readAllStandardOutput());
    run.err = QString::fromUtf8(child.readAllStandardError());
  }
  return run;
}

QString Value(const QString& out, const QString& key) {
  for (const QString& line : out.split(QLatin1Char('\n'))) {
    if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
  }
  return QStringLiteral("<none>");
}

}  // namespace

class LanguageChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  // The rule itself. The desktop's languages are given as QLocale::system().uiLanguages()
  // lists them for LANGUAGE / LC_ALL / LANG ("C" for the C and POSIX locales).
  void ChooseLanguageRule_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("command_line");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("expected");
    const QStringList dutch{"nl-NL", "nl-Latn-NL", "nl"};
    const QStringList english{"en-US", "en-Latn-US", "en"};
    // A row is the setting, the --lang value, the desktop's languages in order, and the language
    // expected.
    QTest::newRow("Dutch desktop") << "" << "" << dutch << "nl";
    QTest::newRow("Belgian Dutch desktop") << "" << "" << QStringList{"nl-BE", "nl-Latn-BE"} << "nl";
    QTest::newRow("British desktop") << "" << "" << QStringList{"en-GB", "en-Latn-GB"} << "en";
    QTest::newRow("C locale") << "" << "" << QStringList{"C"} << "nl";
    QTest::newRow("no languages at all") << "" << "" << QStringList{} << "nl";
    // A desktop in a language the program lacks gets English.
    QTest::newRow("German desktop gets English") << "" << "" << QStringList{"de-DE", "de-Latn-DE", "de"} << "en";
    // The desktop's list is searched in order, and the first language the program has wins.
    QTest::newRow("German, then Dutch") << "" << "" << QStringList{"de", "de-DE", "nl", "nl-NL"} << "nl";
    QTest::newRow("French, then English") << "" << "" << QStringList{"fr", "fr-FR", "en", "en-US"} << "en";
    // A C entry after the unknown language gives Dutch, unlike the German row.
    QTest::newRow("French, then C") << "" << "" << QStringList{"fr-FR", "C"} << "nl";
    QTest::newRow("setting beats the desktop") << "en" << "" << dutch << "en";
    QTest::newRow("setting Dutch on English desktop") << "nl" << "" << english << "nl";
    QTest::newRow("setting English in C locale") << "en" << "" << QStringList{"C"} << "en";
    // A setting the program does not know is passed over, not reported.
    QTest::newRow("unknown setting follows desktop") << "xx" << "" << dutch << "nl";
    QTest::newRow("--lang beats the setting") << "nl" << "en" << dutch << "en";
    QTest::newRow("--lang Dutch beats English") << "en" << "nl" << english << "nl";
    // Region, codeset and case are dropped: "EN_us.UTF-8" counts as "en".
    QTest::newRow("--lang with region and case") << "" << "EN_us.UTF-8" << dutch << "en";
    QTest::newRow("unknown --lang: setting") << "en" << "xx" << dutch << "en";
    // An unknown --lang falls to the setting, which is empty here, then to the desktop, where C
    // gives Dutch.
    QTest::newRow("unknown --lang: desktop") << "" << "de" << QStringList{"C"} << "nl";
  }
  void ChooseLanguageRule() {
    QFETCH(QString, setting);
    QFETCH(QString, command_line);
    QFETCH(QStringList, desktop);
    QFETCH(QString, expected);
    // The program's languages are given as {"nl", "en"}.
    QCOMPARE(ChooseLanguage(setting, command_line, desktop, {"nl", "en"}), expected);
  }

  // A new language is chosen by the same rule as soon as the program has it.
  void ANewLanguageIsChosenOnceThereIsATranslation() {
    QCOMPARE(ChooseLanguage("", "", {"de-DE", "de"}, {"nl", "en", "de"}), QStringLiteral("de"));
    // With only Dutch available, the German desktop gets Dutch.
    QCOMPARE(ChooseLanguage("", "", {"de-DE", "de"}, {"nl"}), QStringLiteral("nl"));
  }

  // TakeLanguageArgument removes --lang in both its spellings and returns the rest, the value and
  // whether the option appeared.
  void LanguageOptionLeavesTheOtherArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("given");
    QTest::newRow("none") << QStringList{"brixel", "a.jpg"} << QStringList{"brixel", "a.jpg"} << "" << false;
    QTest::newRow("two words") << QStringList{"brixel", "--lang", "en", "a.jpg"} << QStringList{"brixel", "a.jpg"} << "en" << true;
    QTest::newRow("one word") << QStringList{"brixel", "a.jpg", "--lang=nl"} << QStringList{"brixel", "a.jpg"} << "nl" << true;
    // A trailing --lang counts as given, with an empty value.
    QTest::newRow("no value") << QStringList{"brixel", "--lang"} << QStringList{"brixel"} << "" << true;
    QTest::newRow("anything but an option is the value") << QStringList{"brixel", "--lang", "/custom=meridox"}
                                                         << QStringList{"brixel"} << "/custom=meridox" << true;
    // A word that starts like an option is not taken as the value: it stays among the arguments.
    QTest::newRow("followed by an option") << QStringList{"brixel", "--lang", "-x"} << QStringList{"brixel", "-x"} << "" << true;
    // After "--" no word is an option, so "--lang en" stays, and given is false.
    QTest::newRow("a file named --lang after --") << QStringList{"brixel", "--convert", "--", "--lang", "en"}
                                                   << QStringList{"brixel", "--convert", "--", "--lang", "en"} << "" << false;
  }
  void LanguageOptionLeavesTheOtherArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, left);
    QFETCH(QString, value);
    QFETCH(bool, given);
    const LanguageArgument taken = TakeLanguageArgument(arguments);
    QCOMPARE(taken.arguments, left);
    QCOMPARE(taken.value, value);
    QCOMPARE(taken.given, given);
  }

  // A real start: QLocale reads the desktop's language from the environment when the program
  // starts, so each row is a start of its own.
  void StartInTheDesktopsLanguage_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("setting");  // null: no settings file
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LANG=C") << "LANG=C" << QString() << QStringList{} << "nl";
    QTest::newRow("LANG=C.UTF-8") << "LANG=C.UTF-8" << QString() << QStringList{} << "nl";
    QTest::newRow("nothing set") << "" << QString() << QStringList{} << "nl";
    QTest::newRow("LANG=nl_NL") << "LANG=nl_NL.UTF-8" << QString() << QStringList{} << "nl";
    QTest::newRow("LANG=nl_BE") << "LANG=nl_BE.UTF-8" << QString() << QStringList{} << "nl";
    QTest::newRow("LANG=en_GB") << "LANG=en_GB.UTF-8" << QString() << QStringList{} << "en";
    QTest::newRow("LANG=de_DE") << "LANG=de_DE.UTF-8" << QString() << QStringList{} << "en";
    // LANGUAGE lists the choices in order and outranks LANG, so Dutch is found after German.
    QTest::newRow("LANGUAGE=de:nl") << "LANGUAGE=de:nl LANG=de_DE.UTF-8" << QString() << QStringList{} << "nl";
    QTest::newRow("LANGUAGE=fr:en") << "LANGUAGE=fr:en LANG=fr_FR.UTF-8" << QString() << QStringList{} << "en";
    QTest::newRow("LC_ALL beats LANG") << "LC_ALL=en_US.UTF-8 LANG=nl_NL.UTF-8" << QString() << QStringList{} << "en";
    QTest::newRow("empty setting") << "LANG=en_US.UTF-8" << "" << QStringList{} << "en";
    QTest::newRow("setting nl") << "LANG=en_US.UTF-8" << "nl" << QStringList{} << "nl";
    QTest::newRow("setting en") << "LANG=nl_NL.UTF-8" << "en" << QStringList{} << "en";
    QTest::newRow("setting en, C locale") << "LANG=C" << "en" << QStringList{} << "en";
    QTest::newRow("--lang beats setting") << "LANG=nl_NL.UTF-8" << "en" << QStringList{"--lang", "nl"} << "nl";
    QTest::newRow("--lang=en") << "LANG=C" << QString() << QStringList{"--lang=en"} << "en";
    // An unknown --lang falls back to the stored setting, not to the English desktop.
    QTest::newRow("unknown --lang") << "LANG=en_US.UTF-8" << "nl" << QStringList{"--lang", "xx"} << "nl";
  }
  void StartInTheDesktopsLanguage() {
    QFETCH(QString, environment);
    QFETCH(QString, setting);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    // The test program starts itself with the probe switch first, so main sends the child to
    // ProbeStartLanguage.
    const ChildRun run = RunWithDesktop(QCoreApplication::applicationFilePath(),
                                        QStringList{QString::fromLatin1(kProbeSwitch)} + arguments, environment, setting);
    QCOMPARE(Value(run.out, "language"), expected);
    QCOMPARE(Value(run.out, "arguments"), QString());  // the option is not taken for a photo
  }

  // `brixel --lang xx`: the desktop program names the value it does not know, and starts.
  void DesktopProgramNamesAnUnknownLanguage() {
    // The real desktop program keeps running, so only its stderr is read before it is killed;
    // LANG=C keeps the desktop out of the way.
    const ChildRun run = RunWithDesktop(QStringLiteral(BRIXEL_DESKTOP_EXE), {"--lang", "klingon"}, "LANG=C", QString(), true);
    QVERIFY2(run.err.contains(QLatin1String("unknown language \"klingon\"")), qPrintable(run.err));
    // The complaint names each language the program has as "code (name)".
    QVERIFY2(run.err.contains(QLatin1String("en (English)")), qPrintable(run.err));
  }

  // The settings window offers each language in itself and the desktop's; the choice is
  // stored with the page and the window says when it takes effect.
  void SettingsWindowStoresTheChoice_data() {
    // The page travels as an int and is cast back to TFormInstellingen::Page when the window is
    // shown.
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("offered");
    QTest::newRow("FTP") << int(TFormInstellingen::Page::Ftp) << true;
    QTest::newRow("e-mail settings") << int(TFormInstellingen::Page::EmailSettings) << true;
    // Only the FTP and e-mail settings pages offer the language.
    QTest::newRow("one e-mail") << int(TFormInstellingen::Page::Email) << false;
    QTest::newRow("website") << int(TFormInstellingen::Page::Website) << false;
  }
  void SettingsWindowStoresTheChoice() {
    QFETCH(int, page);
    QFETCH(bool, offered);
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.Language = "nl";
    int saves = 0;
    TFormInstellingen form(dialogs, settings, [&saves] { ++saves; }, nullptr);
    form.ShowPage(static_cast<TFormInstellingen::Page>(page), "Instellingen", "Opslaan");
    // Shown so that isVisible reports the combo box's real state.
    form.show();
    auto* choice = Control<QComboBox>(form, "cmbTaal");
    QCOMPARE(choice->isVisible(), offered);
    if (!offered) return;
    QStringList entries;
    for (int i = 0; i < choice->count(); ++i) entries << choice->itemText(i);
    // First the desktop's language, worded in the installed translation; then each language named
    // in itself.
    QCOMPARE(entries, (QStringList{QCoreApplication::translate("brixel::LanguageChoice", "Taal van het systeem"),
                                   "Nederlands", "English"}));
    // The stored "nl" selects Nederlands.
    QCOMPARE(choice->currentText(), QStringLiteral("Nederlands"));
    QVERIFY(Control<QLabel>(form, "lblTaalVolgendeStart")->isVisible());
    QVERIFY(!Control<QLabel>(form, "lblTaalVolgendeStart")->text().isEmpty());
    choice->setCurrentIndex(choice->findText(QStringLiteral("English")));
    // Saving stores the code, "en", not the name shown.
    Control<QPushButton>(form, "btnOpslaan")->click();
    QCOMPARE(settings.Language, std::string("en"));

    // A second window on the same settings must show what the first one saved.
    TFormInstellingen again(dialogs, settings, {}, nullptr);
    again.ShowPage(static_cast<TFormInstellingen::Page>(page), "Instellingen", "Opslaan");
    again.show();
    QCOMPARE(Control<QComboBox>(again, "cmbTaal")->currentText(), QStringLiteral("English"));
    // Entry 0 is the desktop's language; saving it stores an empty string.
    Control<QComboBox>(again, "cmbTaal")->setCurrentIndex(0);
    Control<QPushButton>(again, "btnOpslaan")->click();
    QCOMPARE(settings.Language, std::string());  // follow the desktop
  }

  // A stored language the program does not have shows as the desktop's, which is what a
  // start uses for it.
  void UnknownStoredLanguageShowsAsTheDesktops() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.Language = "de";
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(TFormInstellingen::Page::Ftp, "FTP Gegevens", "Opslaan");
    form.show();
    // "de" is not among the program's languages here, so the window shows entry 0, the desktop's.
    QCOMPARE(Control<QComboBox>(form, "cmbTaal")->currentIndex(), 0);
  }

  // Languages named as their readers know them.
  void LanguagesAreNamedInThemselves() {
    QCOMPARE(LanguageNameInItself("nl"), QStringLiteral("Nederlands"));
    QCOMPARE(LanguageNameInItself("en"), QStringLiteral("English"));
    QCOMPARE(LanguageNameInItself("de"), QStringLiteral("Deutsch"));
  }
};

int main(int argc, char** argv) {
  // The probe check comes first, so a child run skips the test setup below and starts as the
  // desktop program would.
  if (argc > 1 && qstrcmp(argv[1], kProbeSwitch) == 0) return ProbeStartLanguage(argc, argv);
  brixel::test::PrivateHome home;
  // Test mode makes QStandardPaths return test locations rather than the user's own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brixel"));
  // The test's windows speak BRIXEL_TEST_LANGUAGE when it is set, otherwise the source language.
  brixel::InstallLanguage(qEnvironmentVariableIsEmpty("BRIXEL_TEST_LANGUAGE")
                              ? QString::fromUtf16(brixel::kSourceLanguage)
                              : qEnvironmentVariable("BRIXEL_TEST_LANGUAGE"));
  LanguageChoiceTest tc;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&tc, argc, argv);
}

#include "LanguageChoiceTest.moc"
