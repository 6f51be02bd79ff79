// The main window, the progress window and the list export window in either language: what a
// screen reader reads of them after the language is switched, and that the buttons whose
// caption says what they do (the wizard's restart, the progress window's stop) keep working
// in English.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>

#include "WizardTestSupport.h"
#include "common/ui/TFormProgress.h"
#include "common/ui/Translations.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"
#include "tools/ui/TFormExport.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// Every name in the accessibility tree below `object`, as a screen reader walks it.
void CollectNames(QAccessibleInterface* iface, QStringList& names) {
  if (iface == nullptr) return;
  const QString name = iface->text(QAccessible::Name);
  if (!name.isEmpty()) names.push_back(name);
  for (int i = 0; i < iface->childCount(); ++i) CollectNames(iface->child(i), names);
}

QStringList ReadAloud(QObject* window) {
  QStringList names;
  CollectNames(QAccessible::queryAccessibleInterface(window), names);
  return names;
}

const QStringList kProgressDutch{"Voortgang", "Stoppen", "Logboek", "Kop",
                                 "Eenvoudig al uw foto's verkleinen, bewerken en mailen..."};
const QStringList kProgressEnglish{"Progress", "Stop", "Log", "Header", "Easily resize, edit and e-mail all your photos..."};
const QStringList kExportDutch{"Exporteren", "Soort", "Regel", "Lijst", "Alles kopieeren", "Sluiten", "FOTOS",
                               "Hieronder kun je eenvoudig een lijst realiseren van alle foto's om bijv. op je website te plaatsen."};
const QStringList kExportEnglish{"Export", "Type", "Line", "List", "Copy all", "Close", "PHOTOS",
                                 "Below you can easily make a list of all photos, for example to put on your website."};
// The step-1 tab's title is read as the tab's name; the page below it carries the same title.
const QStringList kMainDutch{"Ga verder", "Knoppenbalk", "Eenvoudig al uw foto's verkleinen, bewerken en mailen..."};
const QStringList kMainEnglish{"Continue", "Button bar", "Easily resize, edit and e-mail all your photos..."};

}  // namespace

class WindowLanguageTest : public QObject {
  Q_OBJECT

 private:
  QString test_language_;

 private slots:
  void init() { test_language_ = InstalledLanguage(); }
  // The other tests of this program run in the language they were started in.
  void cleanup() { InstallLanguage(test_language_); }

  void WindowsReadInTheInstalledLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("not_read");
    QTest::newRow("progress nl") << "nl" << "progress" << kProgressDutch << kProgressEnglish;
    QTest::newRow("progress en") << "en" << "progress" << kProgressEnglish << kProgressDutch;
    QTest::newRow("export nl") << "nl" << "export" << kExportDutch << kExportEnglish;
    QTest::newRow("export en") << "en" << "export" << kExportEnglish << kExportDutch;
    QTest::newRow("main nl") << "nl" << "main" << kMainDutch + QStringList{"Stap 1: Foto's selecteren"}
                             << kMainEnglish + QStringList{"Step 1: Select photos"};
    QTest::newRow("main en") << "en" << "main" << kMainEnglish + QStringList{"Step 1: Select photos"} << kMainDutch;
  }
  void WindowsReadInTheInstalledLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, window);
    QFETCH(QStringList, read);
    QFETCH(QStringList, not_read);
    InstallLanguage(language);
    // Made after the switch: a window takes its texts when it is built.
    ScriptedDialogs dialogs;
    std::atomic<bool> stop{false};
    std::unique_ptr<OpenedForm> opened;
    std::unique_ptr<QWidget> shown;
    if (window == "progress") {
      shown = std::make_unique<TFormProgress>(dialogs, stop, nullptr);
    } else if (window == "export") {
      shown = std::make_unique<TFormExport>(QList<ExportRow>{}, nullptr);
    } else {
      opened = OpenForm();
    }
    QWidget* top = shown ? shown.get() : opened->form.get();
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));

    const QStringList names = ReadAloud(top);
    for (const QString& text : read) QVERIFY2(names.contains(text), qPrintable(text + " not read: " + names.join(" | ")));
    for (const QString& text : not_read) QVERIFY2(!names.contains(text), qPrintable(text + " read"));
  }

  // The jobs hand the stop caption over in Dutch or already translated; either way the
  // button shows it in the window's language, and the window knows the operation runs.
  void StopButtonKeepsItsMeaning_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("running");
    const QString dutch_question = QStringLiteral("Weet u zeker dat u nu wilt stoppen met resizen?");
    const QString english_question = QStringLiteral("Are you sure you want to stop resizing now?");
    QTest::newRow("nl stop") << "nl" << "Stoppen" << "Stoppen" << dutch_question << true;
    QTest::newRow("nl done") << "nl" << "OK" << "OK" << QString() << false;
    QTest::newRow("en stop given in Dutch") << "en" << "Stoppen" << "Stop" << english_question << true;
    QTest::newRow("en stop given translated") << "en" << "Stop" << "Stop" << english_question << true;
    QTest::newRow("en done") << "en" << "OK" << "OK" << QString() << false;
  }
  void StopButtonKeepsItsMeaning() {
    QFETCH(QString, language);
    QFETCH(QString, given);
    QFETCH(QString, shown);
    QFETCH(QString, question);
    QFETCH(bool, running);
    InstallLanguage(language);
    ScriptedDialogs dialogs;
    std::atomic<bool> stop{false};
    TFormProgress progress(dialogs, stop, nullptr);
    progress.SetButtonCaption(given);
    auto* button = Control<QPushButton>(progress, "btnClose");
    QCOMPARE(button->text(), shown);

    progress.show();
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    // Escape closes the window only once the operation has ended.
    progress.reject();
    QCOMPARE(progress.isVisible(), running);
    if (!running) return;

    dialogs.AnswerMessage(MessageResult::Yes);
    button->click();
    QCOMPARE(dialogs.LastCall().text, question);
    QVERIFY(stop);
    QCOMPARE(button->text(), QStringLiteral("OK"));
    button->click();
    QVERIFY(!progress.isVisible());
  }

  // Step 3's wizard button restarts in either language.
  void RestartInTheInstalledLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("restart");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("go_on");
    QTest::newRow("nl") << "nl" << "Opnieuw beginnen"
                        << "Wilt u opnieuw beginnen?\n\rUw geselecteerde foto's blijven geselecteerd."
                        << "Akkoord" << "Ga verder";
    QTest::newRow("en") << "en" << "Start over" << "Do you want to start over?\n\rYour selected photos stay selected."
                        << "Confirm" << "Continue";
  }
  void RestartInTheInstalledLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, restart);
    QFETCH(QString, question);
    QFETCH(QString, title);
    QFETCH(QString, go_on);
    InstallLanguage(language);
    QTemporaryDir root;
    const QString photo = root.path() + QStringLiteral("/1.jpg");
    WritePhoto(photo);
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    SelectPhotos(form, {photo});
    GoToStep2(form);
    // Without copies the selection itself becomes step 3's list: no run, no question.
    Control<QRadioButton>(form, "RadioTargetUpload")->click();
    auto* next = Control<QPushButton>(form, "btnNext");
    next->click();
    QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 1);
    QCOMPARE(next->text(), restart);

    opened->dialogs.AnswerMessage(MessageResult::Yes);
    next->click();
    QCOMPARE(opened->dialogs.LastCall().text, question);
    QCOMPARE(opened->dialogs.LastCall().title, title);
    QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
    QCOMPARE(next->text(), go_on);
    QVERIFY(opened->dialogs.Unexpected().isEmpty());
  }
};

BRIXEL_UI_TEST_MAIN(WindowLanguageTest)
#include "WindowLanguageTest.moc"
