// Every window in the language the test runs in (Dutch, or BRIXEL_TEST_LANGUAGE; ctest runs
// this program in each language, at the normal font and at 144 dpi): no text cut off, none
// covered by another control or by its parent's edge, every window on the screen. And what a
// screen reader reads of a window is in that language too.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>

#include "app/QtDialogs.h"
#include "common/ui/TFormProgress.h"
#include "common/ui/Translations.h"
#include "delivery/CertificateError.h"
#include "delivery/ui/ServerTrust.h"
#include "delivery/ui/TFormInstellingen.h"
#include "review/ui/TFormImage.h"
#include "settings/AppSettings.h"
#include "support/LayoutChecks.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"
#include "tools/ui/TFormExport.h"
#include "WizardTestSupport.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// What is wrong with how `window` shows its texts; empty when nothing. Push buttons are
// measured by their text: the style's minimum button width is not a cut text.
QStringList LayoutProblems(const QWidget& window) {
  QStringList problems = CutTexts(window, ButtonRoom::Text) + HiddenTexts(window);
  if (!InsideAvailableScreen(window)) {
    const QRect frame = window.frameGeometry();
    problems << QStringLiteral("the window (%1 x %2 at %3, %4) is not inside the screen")
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(frame.x())
                    .arg(frame.y());
  }
  return problems;
}

QString Report(const QString& what, const QStringList& problems) {
  return what + QStringLiteral(" (") + InstalledLanguage() + QStringLiteral("):\n") + problems.join(QLatin1Char('\n'));
}

// Checks the modal box `open` shows, from a timer once it is up, and closes it.
QStringList ModalLayoutProblems(const std::function<void()>& open) {
  QStringList problems{QStringLiteral("no box came up")};
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      problems = LayoutProblems(*modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }
  });
  timer->start();
  open();
  return problems;
}

// Every text the program has an English translation for that differs from its Dutch source,
// accelerator marks left out: Dutch source -> English. Read from the translation files, so
// the check below needs no list of its own.
QHash<QString, QString> EnglishTexts() {
  QHash<QString, QString> texts;
  const QString folder = QStringLiteral(BRIXEL_TESTS_DIR "/../translations");
  QDirIterator files(folder, {QStringLiteral("*_en.ts")}, QDir::Files, QDirIterator::Subdirectories);
  const auto plain = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); };
  while (files.hasNext()) {
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      if (xml.name() == QLatin1String("source")) {
        source = xml.readElementText();
      } else if (xml.name() == QLatin1String("translation") && !xml.attributes().hasAttribute(QStringLiteral("type"))) {
        const QString translation = xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (!translation.isEmpty() && plain(translation) != plain(source)) texts.insert(plain(source), plain(translation));
      }
    }
  }
  return texts;
}

struct Heard {
  QString role;
  QString text;
};

// What a screen reader hears of `window`: the name and description of every node of its
// accessibility tree.
QList<Heard> ReadAloud(QWidget* window) {
  QList<Heard> heard;
  std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
    if (node == nullptr || depth > 40) return;
    if (node->state().invisible) return;
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
      const QString text = node->text(kind);
      if (!text.isEmpty()) heard.push_back({QString::number(node->role()), text});
    }
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1);
  };
  walk(QAccessible::queryAccessibleInterface(window), 0);
  return heard;
}

}  // namespace

class LanguageLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { RemoveSettings(); }

  // The main window's three steps; step 2 with each set of option panels (with all three it
  // may scroll: the texts in its scroll area are not counted as hidden).
  void MainWindowSteps_data() {
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("rename");
    QTest::newRow("no option panel") << false << false << false;
    QTest::newRow("logo and text") << true << true << false;
    QTest::newRow("rename") << false << false << true;
    QTest::newRow("all three") << true << true << true;
  }
  void MainWindowSteps() {
    QFETCH(bool, logo);
    QFETCH(bool, text);
    QFETCH(bool, rename);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("a");
    WritePhoto(dir.path() + "/a/1.jpg");
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    BrowseTo(form, dir.path() + "/a", {});
    SelectPhotos(form, {dir.path() + "/a/1.jpg"});
    QApplication::processEvents();
    QStringList problems = LayoutProblems(form);
    QVERIFY2(problems.isEmpty(), qPrintable(Report("step 1", problems)));

    GoToStep2(form);
    Control<QCheckBox>(form, "chkAddLogo")->setChecked(logo);
    Control<QCheckBox>(form, "chkAddText")->setChecked(text);
    if (rename) Control<QRadioButton>(form, "RadioRenameGenerate")->click();
    QApplication::processEvents();
    problems = LayoutProblems(form);
    QVERIFY2(problems.isEmpty(), qPrintable(Report("step 2", problems)));
  }

  // Step 3 after a real run, with its results, and the progress window that the run filled.
  void StepThreeWithResults() {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("a");
    for (const char* name : {"1.jpg", "2.jpg"}) WritePhoto(dir.path() + "/a/" + name);
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    SelectPhotos(form, {dir.path() + "/a/1.jpg", dir.path() + "/a/2.jpg"});
    GoToStep2(form);
    Control<QRadioButton>(form, "RadioTargetMap")->click();
    Control<QLineEdit>(form, "editExportMap")->setText(dir.path() + "/uit");
    Control<QLineEdit>(form, "editNormalBreedte")->setText(QStringLiteral("40"));
    Control<QLineEdit>(form, "editNormalHoogte")->setText(QStringLiteral("0"));
    Control<QCheckBox>(form, "chkAddLogo")->setChecked(false);
    Control<QCheckBox>(form, "chkAddText")->setChecked(false);
    opened->dialogs.AnswerMessage(MessageResult::Yes);
    Control<QPushButton>(form, "btnNext")->click();
    QVERIFY(WaitForRunEnd(form));
    QVERIFY2(opened->dialogs.Unexpected().isEmpty(), qPrintable(opened->dialogs.Unexpected().join('\n')));
    QTRY_COMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 2);
    QApplication::processEvents();
    QStringList problems = LayoutProblems(form);
    QVERIFY2(problems.isEmpty(), qPrintable(Report("step 3", problems)));

    QVERIFY(form.ProgressWindow() != nullptr);
    QVERIFY(!LogLines(form).isEmpty());
    form.ProgressWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.ProgressWindow()));
    problems = LayoutProblems(*form.ProgressWindow());
    QVERIFY2(problems.isEmpty(), qPrintable(Report("progress window", problems)));
  }

  // The settings window's pages, the e-mail settings with and without the SMTP panel.
  void SettingsPages_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("own_smtp");
    QTest::newRow("FTP") << int(TFormInstellingen::Page::Ftp) << false;
    QTest::newRow("e-mail settings, mail program") << int(TFormInstellingen::Page::EmailSettings) << false;
    QTest::newRow("e-mail settings, own SMTP") << int(TFormInstellingen::Page::EmailSettings) << true;
    QTest::newRow("one e-mail") << int(TFormInstellingen::Page::Email) << false;
    QTest::newRow("website") << int(TFormInstellingen::Page::Website) << false;
  }
  void SettingsPages() {
    QFETCH(int, page);
    QFETCH(bool, own_smtp);
    ScriptedDialogs dialogs;
    AppSettings settings;
    settings.EmailUseOutLook = !own_smtp;
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    form.ShowPage(static_cast<TFormInstellingen::Page>(page), QStringLiteral("Brixel"), QStringLiteral("Opslaan"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList problems = LayoutProblems(form);
    QVERIFY2(problems.isEmpty(), qPrintable(Report(QTest::currentDataTag(), problems)));
  }

  // The photo editor with a photo, and the list export window.
  void EditorAndExport() {
    QTemporaryDir dir;
    WritePhoto(dir.path() + "/foto.jpg", QSize(320, 240));
    auto opened = OpenForm();
    TFormImage& editor = *opened->form->PhotoEditor();
    editor.SetPhoto(dir.path() + "/foto.jpg", editor.KeptMetadata());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QApplication::processEvents();
    QStringList problems = LayoutProblems(editor);
    QVERIFY2(problems.isEmpty(), qPrintable(Report("editor", problems)));
    editor.hide();

    TFormExport exporter({{dir.path() + "/", QStringLiteral("foto.jpg")}}, nullptr);
    exporter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&exporter));
    problems = LayoutProblems(exporter);
    QVERIFY2(problems.isEmpty(), qPrintable(Report("export", problems)));
  }

  // The boxes as the desktop shows them: a warning and the question whether to trust a server.
  void MessageBoxes() {
    QtDialogs dialogs;
    QStringList problems = ModalLayoutProblems([&] {
      dialogs.Warning(QCoreApplication::translate("brixel::TFormInstellingen",
                                                  "Let op: zonder beveiliging gaat uw wachtwoord leesbaar over het netwerk."));
    });
    QVERIFY2(problems.isEmpty(), qPrintable(Report("warning", problems)));

    const CertificateError problem("certificate", "ftp.example.nl:21", CertificateFailure::SelfSigned,
                                   "self-signed certificate",
                                   "AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89",
                                   "sha256//q83vASNFZ4mrze8BI0VniavN7wEjRWeJq83vASNFZ4k=");
    problems = ModalLayoutProblems([&] {
      std::string pin;
      AskToTrustServer(dialogs, problem, pin);
    });
    QVERIFY2(problems.isEmpty(), qPrintable(Report("trust question", problems)));
  }

  // A screen reader reads the settings window in the language the windows speak: its caption,
  // labels, fields and buttons are named in that language; no name is a text of the other
  // language (a text the program translates, left in Dutch in English or the other way round).
  void ScreenReaderHearsTheWindowsLanguage() {
    ScriptedDialogs dialogs;
    AppSettings settings;
    TFormInstellingen form(dialogs, settings, {}, nullptr);
    const QString caption = QCoreApplication::translate("brixel::TFormMain", "FTP Gegevens");
    form.ShowPage(TFormInstellingen::Page::Ftp, caption, QCoreApplication::translate("brixel::TFormMain", "Opslaan"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<Heard> heard = ReadAloud(&form);
    QStringList texts;
    for (const Heard& h : heard) texts << h.text;
    // The window by its caption, the language choice by its label, in the installed language.
    QVERIFY2(texts.contains(caption), qPrintable(texts.join(" | ")));
    const QString language_label =
        QCoreApplication::translate("brixel::LanguageChoice", "Taal");
    QVERIFY2(texts.contains(language_label), qPrintable(texts.join(" | ")));
    if (InstalledLanguage() == QLatin1String("en")) QCOMPARE(language_label, QStringLiteral("Language"));
    else QCOMPARE(language_label, QStringLiteral("Taal"));

    const QHash<QString, QString> english = EnglishTexts();
    QVERIFY(!english.isEmpty());
    QStringList other_language;
    for (const Heard& h : heard) {
      if (InstalledLanguage() == QLatin1String("en") && english.contains(h.text)) {
        other_language << QStringLiteral("\"%1\" (role %2) is read in Dutch; English: \"%3\"").arg(h.text, h.role, english.value(h.text));
      }
      if (InstalledLanguage() == QLatin1String("nl") && !english.contains(h.text) && english.key(h.text).size() > 0) {
        other_language << QStringLiteral("\"%1\" (role %2) is read in English").arg(h.text, h.role);
      }
    }
    QVERIFY2(other_language.isEmpty(), qPrintable(other_language.join('\n')));
  }
};

BRIXEL_UI_TEST_MAIN(LanguageLayoutTest)
#include "LanguageLayoutTest.moc"
