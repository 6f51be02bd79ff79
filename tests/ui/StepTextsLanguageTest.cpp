// The texts of step 1, step 2 and the conversion run in both languages: counted texts take
// the form their number asks for in Dutch and in English, the pages and the add-folder
// question built after a switch to English show and name every control in English, and the
// size profiles keep the names they are stored under whatever the language shows.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

#include "common/ui/BusyState.h"
#include "common/ui/QtText.h"
#include "common/ui/TFormProgress.h"
#include "common/ui/Translations.h"
#include "conversion/ConversionOptions.h"
#include "conversion/ConversionRun.h"
#include "conversion/ui/ConversionJob.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "selection/ui/SelectionPage.h"
#include "selection/ui/TFormMessage2.h"
#include "settings/AppSettings.h"
#include "settings/IniFile.h"
#include "settings/SizeProfiles.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// Step 1 in a window of its own, with services that do nothing.
struct SelectionUnderTest {
  ScriptedDialogs dialogs;
  AppSettings settings;
  BusyState busy;
  QWidget window;
  std::unique_ptr<SelectionPage> page;

  SelectionUnderTest() {
    page = std::make_unique<SelectionPage>(
        SelectionPageServices{
            .dialogs = dialogs,
            .settings = settings,
            .hide_step2 = [] {},
            .open_folder = [](const QString&) {},
            .busy = busy,
            .result_list_locked = [] { return false; },
            .turn_photo = [](const QString&, PhotoPreview*) {},
            .edit_photo = [](const QString&, PhotoPreview*) {},
        },
        &window);
    (new QVBoxLayout(&window))->addWidget(page.get());
  }
};

// Step 2 in a window of its own, on a settings file in a temporary folder.
struct OptionsUnderTest {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  AppSettings settings;
  IniFile ini{(dir.path() + QStringLiteral("/brixel.crp")).toStdString()};
  QWidget window;
  std::unique_ptr<ConversionOptionsPage> page;

  OptionsUnderTest() {
    page = std::make_unique<ConversionOptionsPage>(
        ConversionOptionsPageServices{
            .dialogs = dialogs,
            .settings = settings,
            .settings_file = [this]() -> IniFile& { return ini; },
            .settings_folder = [this] { return dir.path() + QStringLiteral("/"); },
            .default_export_folder = [] { return QStringLiteral("/doel/"); },
        },
        &window);
    (new QVBoxLayout(&window))->addWidget(page.get());
  }
};

// The conversion run converting photos of sources/ into out/; a name in `broken` is a
// text file, which fails.
struct RunUnderTest {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  AppSettings settings;
  std::atomic<bool> stop_requested{false};
  BusyState busy;
  QWidget window;
  TFormProgress* progress = nullptr;
  std::unique_ptr<ConversionJob> job;

  RunUnderTest() {
    job = std::make_unique<ConversionJob>(
        ConversionJobServices{
            .dialogs = dialogs,
            .settings = settings,
            .stop_requested = stop_requested,
            .busy = busy,
            .progress_opened = [this](TFormProgress* opened) { progress = opened; },
            .clear_results = [] {},
            .add_result = [](const PhotoFile&) {},
            .show_results = [] {},
        },
        &window);
  }
  QString Source(const QString& name) const { return dir.path() + QStringLiteral("/sources/") + name; }

  bool Run(const QStringList& names, const QStringList& broken) {
    QDir().mkpath(dir.path() + QStringLiteral("/sources"));
    QDir().mkpath(dir.path() + QStringLiteral("/out"));
    std::vector<SourcePhoto> sources;
    for (const QString& name : names) {
      if (broken.contains(name)) {
        WriteText(Source(name), "geen foto");
      } else {
        WritePhoto(Source(name), QSize(40, 30));
      }
      sources.push_back({ToUtf8(dir.path() + QStringLiteral("/sources/")), ToUtf8(name)});
    }
    ConversionOptions options;
    options.target_mode = TargetMode::Map;
    options.export_folder = ToUtf8(dir.path() + QStringLiteral("/out/"));
    options.width_text = "16";
    options.height_text = std::string(1, '0');
    QSignalSpy finished(job.get(), &ConversionJob::Finished);
    job->SetWorkers(1);
    job->Start(std::move(options), std::move(sources));
    return finished.count() == 1 || finished.wait(60000);
  }
  QStringList LogLines() const {
    return Control<QPlainTextEdit>(*progress, "memoLog")->toPlainText().split(QLatin1Char('\n'));
  }
};

// Every text a person reads or hears on `root` and its children, by control: captions,
// group titles, menu entries, hints, accessible names, list entries and column headers.
QMap<QString, QString> TextsOf(QWidget* root) {
  QMap<QString, QString> texts;
  const auto add = [&texts](const QObject* object, const QString& what, const QString& text) {
    if (!text.isEmpty()) texts.insert(object->objectName() + QLatin1Char('/') + what, text);
  };
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    if (widget->objectName().isEmpty()) continue;
    add(widget, QStringLiteral("accessible"), widget->accessibleName());
    add(widget, QStringLiteral("tip"), widget->toolTip());
    add(widget, QStringLiteral("title"), widget->windowTitle());
    if (auto* label = qobject_cast<QLabel*>(widget)) add(widget, QStringLiteral("text"), label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(widget, QStringLiteral("text"), button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) add(widget, QStringLiteral("text"), group->title());
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < combo->count(); ++i) add(widget, QStringLiteral("entry %1").arg(i), combo->itemText(i));
    }
    // Column headers of the pages' own lists; the selection list's columns are those of
    // every photo list of the program, built elsewhere.
    if (auto* view = qobject_cast<QTreeView*>(widget);
        view != nullptr && view->model() != nullptr && view->objectName() != QLatin1String("ListView1")) {
      for (int c = 0; c < view->model()->columnCount(); ++c) {
        add(widget, QStringLiteral("column %1").arg(c), view->model()->headerData(c, Qt::Horizontal).toString());
      }
    }
  }
  for (const QAction* action : root->findChildren<QAction*>()) {
    if (!action->objectName().isEmpty()) add(action, QStringLiteral("text"), action->text());
  }
  return texts;
}

// Texts that are the same in every language: names of file types, numbers, symbols.
const QStringList kSameInEveryLanguage{"OK", "255", "...", "JPEG", "WebP", "AVIF", ".jpg", ".jpeg", ".JPG", ".JPEG",
                                       "Status", "Type"};

// Builds the windows in Dutch and again in English: every text they show or name differs,
// but for the texts that are the same in every language.
template <typename Build>
void CheckEveryTextTranslated(Build build) {
  InstallLanguage(QStringLiteral("nl"));
  const QMap<QString, QString> dutch = build();
  InstallLanguage(QStringLiteral("en"));
  const QMap<QString, QString> english = build();
  QCOMPARE(english.keys(), dutch.keys());
  for (auto it = dutch.cbegin(); it != dutch.cend(); ++it) {
    if (kSameInEveryLanguage.contains(it.value())) continue;
    QVERIFY2(english.value(it.key()) != it.value(), qPrintable(it.key() + QStringLiteral(": ") + it.value()));
  }
}

QString AccessibleName(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

}  // namespace

class StepTextsLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { started_in_ = InstalledLanguage(); }
  // Each test leaves the language the program started in.
  void cleanup() { InstallLanguage(started_in_); }

  // Files of step 1 that are no photos: one message whose words follow how many were left out.
  void NotAddedMessage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");
    const QStringList twelve{"01.txt", "02.txt", "03.txt", "04.txt", "05.txt", "06.txt",
                             "07.txt", "08.txt", "09.txt", "10.txt", "11.txt", "12.txt"};
    const QString ten_names = twelve.mid(0, 10).join(QStringLiteral("\n\r"));
    QTest::newRow("nl, 1 of 3") << "nl" << QStringList{"a.jpg", "b.jpg", "notes.txt"}
                                << "1 van de 3 bestanden is niet toegevoegd, omdat het geen foto is die dit programma kan lezen:\n\rnotes.txt"
                                << "Aantal foto's geselecteerd: 2";
    QTest::newRow("nl, 2 of 3") << "nl" << QStringList{"a.jpg", "notes.txt", "scan.tif"}
                                << "2 van de 3 bestanden zijn niet toegevoegd, omdat het geen foto's zijn die dit programma kan "
                                   "lezen:\n\rnotes.txt\n\rscan.tif"
                                << "Aantal foto's geselecteerd: 1";
    QTest::newRow("en, 1 of 3") << "en" << QStringList{"a.jpg", "b.jpg", "notes.txt"}
                                << "1 of the 3 files was not added because it is not a photo this program can read:\n\rnotes.txt"
                                << "Photos selected: 2";
    QTest::newRow("en, 2 of 3") << "en" << QStringList{"a.jpg", "notes.txt", "scan.tif"}
                                << "2 of the 3 files were not added because they are not photos this program can "
                                   "read:\n\rnotes.txt\n\rscan.tif"
                                << "Photos selected: 1";
    QTest::newRow("en, the only file") << "en" << QStringList{"notes.txt"}
                                       << "This file was not added because it is not a photo this program can read:\n\rnotes.txt"
                                       << "Photos selected: 0";
    QTest::newRow("en, more than the box names")
        << "en" << twelve
        << "12 of the 12 files were not added because they are not photos this program can read:\n\r" + ten_names +
               "\n\r... and 2 more"
        << "Photos selected: 0";
  }
  void NotAddedMessage() {
    QFETCH(QString, language);
    QFETCH(QStringList, files);
    QFETCH(QString, message);
    QFETCH(QString, status);
    InstallLanguage(language);
    QTemporaryDir dir;
    QStringList paths;
    for (const QString& file : files) {
      WriteText(dir.path() + "/" + file);
      paths.push_back(dir.path() + "/" + file);
    }
    SelectionUnderTest t;
    t.dialogs.AnswerMessage(MessageResult::Ok);
    t.page->AddPaths(paths);
    QCOMPARE(t.dialogs.LastCall().text, message);
    QCOMPARE(t.page->StatusText(), status);
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // Photos of a run that failed: the log's lines and the box after the run, in the words of
  // the language and the form of the number.
  void NotConvertedMessage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("photos");
    QTest::addColumn<QStringList>("broken");
    QTest::addColumn<QString>("first_line");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("box");
    QTest::newRow("nl, 1 of 3") << "nl" << QStringList{"a.jpg", "b.jpg", "c.jpg"} << QStringList{"b.jpg"}
                                << "Bezig met foto 1 van 3: {a.jpg}" << "1 van 3 foto's is niet geconverteerd"
                                << "1 van 3 foto's is niet geconverteerd.\n\rIn het logboek staat per foto waarom.";
    QTest::newRow("nl, 2 of 3") << "nl" << QStringList{"a.jpg", "b.jpg", "c.jpg"} << QStringList{"b.jpg", "c.jpg"}
                                << "Bezig met foto 1 van 3: {a.jpg}" << "2 van 3 foto's zijn niet geconverteerd"
                                << "2 van 3 foto's zijn niet geconverteerd.\n\rIn het logboek staat per foto waarom.";
    QTest::newRow("en, 1 of 3") << "en" << QStringList{"a.jpg", "b.jpg", "c.jpg"} << QStringList{"b.jpg"}
                                << "Converting photo 1 of 3: {a.jpg}" << "1 of 3 photos was not converted"
                                << "1 of 3 photos was not converted.\n\rThe log says why for each photo.";
    QTest::newRow("en, 2 of 3") << "en" << QStringList{"a.jpg", "b.jpg", "c.jpg"} << QStringList{"b.jpg", "c.jpg"}
                                << "Converting photo 1 of 3: {a.jpg}" << "2 of 3 photos were not converted"
                                << "2 of 3 photos were not converted.\n\rThe log says why for each photo.";
    QTest::newRow("en, the only photo") << "en" << QStringList{"a.jpg"} << QStringList{"a.jpg"}
                                        << "Error with photo: {a.jpg} (*" << "1 photo was not converted"
                                        << "1 photo was not converted.\n\rThe log says why for each photo.";
  }
  void NotConvertedMessage() {
    QFETCH(QString, language);
    QFETCH(QStringList, photos);
    QFETCH(QStringList, broken);
    QFETCH(QString, first_line);
    QFETCH(QString, summary);
    QFETCH(QString, box);
    InstallLanguage(language);
    RunUnderTest t;
    t.dialogs.AnswerMessage(MessageResult::Ok);
    QVERIFY(t.Run(photos, broken));
    const QStringList lines = t.LogLines();
    QString first = first_line;
    first.replace(QStringLiteral("{a.jpg}"), t.Source(QStringLiteral("a.jpg")));
    if (first.endsWith(QLatin1Char('*'))) {
      QVERIFY2(lines.first().startsWith(first.chopped(1)), qPrintable(lines.first()));
    } else {
      QCOMPARE(lines.first(), first);
    }
    QCOMPARE(lines.last(), summary);
    QCOMPARE(t.dialogs.LastCall().text, box);
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // Step 1, step 2 and the add-folder question, built after the switch, show and name every
  // control in English.
  void PagesBuiltAfterTheSwitchAreEnglish() {
    CheckEveryTextTranslated([] {
      SelectionUnderTest t;
      return TextsOf(&t.window);
    });
    CheckEveryTextTranslated([] {
      OptionsUnderTest t;
      t.page->ShowStart(t.settings);
      return TextsOf(&t.window);
    });
    CheckEveryTextTranslated([] {
      TFormMessage2 question;
      return TextsOf(&question);
    });
  }

  // What a screen reader says on step 2 in English.
  void ScreenReaderHearsStepTwoInEnglish() {
    InstallLanguage(QStringLiteral("en"));
    OptionsUnderTest t;
    t.page->ShowStart(t.settings);
    QCOMPARE(AccessibleName(t.page.get()), QStringLiteral("Step 2: Set size"));
    QCOMPARE(AccessibleName(Control<QWidget>(t.window, "editExportMap")), QStringLiteral("Target folder"));
    QCOMPARE(AccessibleName(Control<QWidget>(t.window, "editNormalBreedte")), QStringLiteral("Width px"));
    QCOMPARE(AccessibleName(Control<QWidget>(t.window, "chkAddLogo")), QStringLiteral("Add watermark/logo"));
    QCOMPARE(AccessibleName(Control<QWidget>(t.window, "chkFastResize")), QStringLiteral("Fast resize (slightly less sharp)"));
    QCOMPARE(Control<QGroupBox>(t.window, "GroupBox1")->title(), QStringLiteral("Copy photos to"));
  }

  // The profile a settings file without profiles gets shows in English but is saved, ticked,
  // read and erased under its own name, so profiles stay the same across languages.
  void TheDefaultProfileKeepsItsStoredName() {
    InstallLanguage(QStringLiteral("en"));
    OptionsUnderTest t;
    t.page->ShowStart(t.settings);
    auto* profiles = Control<QComboBox>(t.window, "cmbProfiel");
    QCOMPARE(profiles->currentText(), QStringLiteral("Standard photos"));
    QCOMPARE(t.page->ProfileName(), QStringLiteral("Standaard foto's"));
    Control<QAbstractButton>(t.window, "chkMeerdereAfmetingen")->setChecked(true);
    QListWidgetItem* ticked = Control<QListWidget>(t.window, "lstAfmetingen")->item(0);
    QCOMPARE(ticked->text(), QStringLiteral("Standard photos"));
    ticked->setCheckState(Qt::Checked);
    QCOMPARE(t.page->TickedProfileNames(), std::vector<std::string>{std::string(kDefaultProfileName)});

    // Saved in Dutch, shown again in English: the one profile, read by its stored name.
    SizeProfile saved;
    saved.width = "720";
    saved.height = std::string(1, '0');  // (assigning "0" trips a false GCC 12 warning)
    WriteProfile(t.ini, std::string(kDefaultProfileName), saved);
    WriteProfile(t.ini, "Klein", saved);
    t.page->FillProfileList();
    QCOMPARE(profiles->itemText(0), QStringLiteral("Standard photos"));
    QCOMPARE(profiles->count(), 2);
    QCOMPARE(Control<QLineEdit>(t.window, "editNormalBreedte")->text(), QStringLiteral("720"));
    Control<QAbstractButton>(t.window, "btnProfileDelete")->click();
    QCOMPARE(ListProfileNames(t.ini), std::vector<std::string>{"Klein"});
  }

 private:
  QString started_in_;
};

BRIXEL_UI_TEST_MAIN(StepTextsLanguageTest)
#include "StepTextsLanguageTest.moc"
