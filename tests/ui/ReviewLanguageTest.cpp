// Step 3 and the photo editor in either language: what a screen reader says of their
// controls, the messages they show, the editor's save filter, and the editor's button band
// with the captions of each language.
#include <QAccessible>
#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "common/ui/BusyState.h"
#include "common/ui/PhotoRow.h"
#include "common/ui/QtText.h"
#include "common/ui/Translations.h"
#include "review/SavePicture.h"
#include "review/ui/ResultsPage.h"
#include "review/ui/TFormImage.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// The step-3 page and the editor, made after the language was installed, as the program
// makes its windows after it chose one.
struct ReviewWindows {
  ScriptedDialogs dialogs;
  BusyState busy;
  QWidget window;
  TFormImage editor{dialogs, &window};
  std::unique_ptr<ResultsPage> page;

  ReviewWindows() {
    page = std::make_unique<ResultsPage>(
        ResultsPageServices{
            .dialogs = dialogs,
            .photo_editor = editor,
            .target_folder_text = [] { return QStringLiteral("/doel"); },
            .last_export_folder = [] { return QStringLiteral("/doel/"); },
            .open_folder = [](const QString&) {},
            .busy = busy,
            .result_list_locked = [] { return false; },
            .kept_metadata = [] { return MetadataPolicy::NoLocation; },
            .reencode_quality = [](const QString&) { return 90; },
        },
        &window);
  }
};

// What a screen reader says a control is: a widget's accessible name (a label's own text),
// a menu entry's text.
QString SpokenName(QObject* control) {
  if (auto* action = qobject_cast<QAction*>(control)) return action->text();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// The controls of the editor's button band that get less room than they ask for (a
// caption of a button there asks for its own width and a margin, not the style's wider
// default) or lie over their neighbour, each as "objectName".
QStringList CrampedButtonBand(const QWidget& editor) {
  QList<QWidget*> band = editor.findChild<QWidget*>(QStringLiteral("panelButtons"))
                             ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  band.removeIf([](const QWidget* control) { return !control->isVisible(); });
  std::sort(band.begin(), band.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
  QStringList cramped;
  for (qsizetype i = 0; i < band.size(); ++i) {
    const QWidget* control = band[i];
    const int asked = control->minimumWidth() > 0 ? control->minimumWidth() : control->minimumSizeHint().width();
    const bool over_next = i + 1 < band.size() && control->geometry().right() >= band[i + 1]->x();
    if (control->width() < asked || over_next) cramped << control->objectName();
  }
  return cramped;
}

// The filter's entries without their patterns, and the patterns alone.
QString WordsOf(const QString& entry) { return entry.left(entry.indexOf(QLatin1String(" ("))); }
QString PatternOf(const QString& entry) { return entry.mid(entry.indexOf(QLatin1String(" ("))); }

}  // namespace

class ReviewLanguageTest : public QObject {
  Q_OBJECT

 private:
  QString started_in_;

 private slots:
  void initTestCase() { started_in_ = InstalledLanguage(); }
  void cleanup() { InstallLanguage(started_in_); }

  void ControlsSpeakTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("control");  // its object name, on the page or in the editor
    QTest::addColumn<QString>("spoken");
    const struct {
      const char* control;
      const char* dutch;
      const char* english;
    } rows[] = {
        {"lblTitleStap3", "Stap 3: Overzicht aangepaste foto's", "Step 3: Overview of converted photos"},
        {"ListView3", "Aangepaste foto's", "Converted photos"},
        {"Image322", "Voorbeeld van de aangepaste foto", "Preview of the converted photo"},
        {"SpeedButton8", "Afbeelding roteren", "Rotate image"},
        {"btnExtra", "Opties >", "Options >"},
        {"btnUploaden", "Foto's uploaden", "Upload photos"},
        {"Bestandsnaamwijzigen2", "Bestandsnaam wijzigen", "Rename file"},
        {"Selectiesverwijderen1", "Alle regels uitvinken", "Uncheck all rows"},
        {"FTPgegevensinstellen", "FTP gegevens instellen", "Set up FTP details"},
        {"lblDescription", "Eenvoudig al uw foto's verkleinen, bewerken en mailen...",
         "Easily resize, edit and e-mail all your photos..."},
        {"TrackBar2", "Helderheid", "Brightness"},
        {"Button4", "Zwart/wit", "Black and white"},
        {"lblJPGQuality", "JPG Kwaliteit", "JPEG quality"},
        {"chkStretch", "Autosize", "Actual size"},
        {"Button1", "Opslaan", "Save"},
    };
    for (const auto& row : rows) {
      QTest::addRow("nl %s", row.control) << "nl" << row.control << QString::fromUtf8(row.dutch);
      QTest::addRow("en %s", row.control) << "en" << row.control << QString::fromUtf8(row.english);
    }
  }
  void ControlsSpeakTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, control);
    QFETCH(QString, spoken);
    InstallLanguage(language);
    ReviewWindows windows;
    QObject* found = windows.window.findChild<QObject*>(control);
    QVERIFY2(found != nullptr, qPrintable(control));
    QCOMPARE(SpokenName(found), spoken);
  }

  // The rename's refusal of a taken name, and the copied folder link's note.
  void MessagesSpeakTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name_taken");
    QTest::addColumn<QString>("link_copied");
    QTest::newRow("nl") << "nl" << "Er bestaat al een bestand met de naam \"ander.jpg\". De naam is niet gewijzigd."
                        << "Link is gekopieerd! U kunt de link bijv. plakken bij de bestandsnaam bij het "
                           "selecteren van foto's op Facebook of Hyves.";
    QTest::newRow("en") << "en" << "A file named \"ander.jpg\" already exists. The name was not changed."
                        << "Link copied! You can paste it, for example, into the file name box when you pick "
                           "photos on Facebook or Hyves.";
  }
  void MessagesSpeakTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, name_taken);
    QFETCH(QString, link_copied);
    InstallLanguage(language);
    ReviewWindows windows;
    QTemporaryDir folder;
    for (const QString& name : {QStringLiteral("foto.jpg"), QStringLiteral("ander.jpg")}) {
      WriteText(folder.filePath(name), name.toUtf8());
      windows.page->AddResult(name, QStringLiteral("1,0 kB"), folder.path() + "/", QIcon());
    }
    windows.page->SelectFirstResult();

    windows.dialogs.AnswerInput(QStringLiteral("ander.jpg"));
    windows.dialogs.AnswerMessage(MessageResult::Ok);
    windows.page->findChild<QAction*>(QStringLiteral("Bestandsnaamwijzigen2"))->trigger();
    QCOMPARE(windows.dialogs.LastCall().text, name_taken);
    QCOMPARE(FileBytes(folder.filePath("foto.jpg")), QByteArray("foto.jpg"));

    windows.dialogs.AnswerMessage(MessageResult::Ok);
    windows.page->findChild<QAction*>(QStringLiteral("Maplinkkopieeren1"))->trigger();
    QCOMPARE(windows.dialogs.LastCall().text, link_copied);
    QVERIFY2(windows.dialogs.Unspent().isEmpty(), qPrintable(windows.dialogs.Unspent()));
  }

  // The save dialog's entries are worded in the language, while the pattern of each entry,
  // which decides what a chosen entry saves, stays the core's.
  void SaveFilterKeepsItsPatterns_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("nl") << "nl";
    QTest::newRow("en") << "en";
  }
  void SaveFilterKeepsItsPatterns() {
    QFETCH(QString, language);
    InstallLanguage(language);
    ReviewWindows windows;
    windows.dialogs.AnswerFile(std::nullopt);
    windows.editor.Button1Click();
    QCOMPARE(windows.dialogs.LastCall().kind, QStringLiteral("save"));

    const QStringList shown = windows.dialogs.LastCall().text.split(QStringLiteral(";;"));
    const QStringList core = FromUtf8(SavePictureFilter()).split(QStringLiteral(";;"));
    QCOMPARE(shown.size(), core.size());
    for (qsizetype i = 0; i < core.size(); ++i) {
      QCOMPARE(PatternOf(shown[i]), PatternOf(core[i]));
      QCOMPARE(SaveFormatOfFilterEntry(ToUtf8(shown[i])), SaveFormatOfFilterEntry(ToUtf8(core[i])));
      // An entry with words (not a bare format name) reads in the language.
      const bool worded = WordsOf(core[i]).contains(QLatin1Char(' '));
      if (worded) QCOMPARE(shown[i] == core[i], language == QLatin1String("nl"));
    }
  }

  // However narrow the editor is made, its button band shows every caption whole.
  void EditorButtonsWholeAtTheSmallestSize_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("nl") << "nl";
    QTest::newRow("en") << "en";
  }
  void EditorButtonsWholeAtTheSmallestSize() {
    QFETCH(QString, language);
    InstallLanguage(language);
    ReviewWindows windows;
    windows.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.editor));
    windows.editor.resize(windows.editor.minimumSize());
    QCOMPARE(windows.editor.size(), windows.editor.minimumSize());
    const QStringList cramped = CrampedButtonBand(windows.editor);
    QVERIFY2(cramped.isEmpty(), qPrintable(cramped.join(QStringLiteral(", "))));
    windows.editor.hide();
  }
};

BRIXEL_UI_TEST_MAIN(ReviewLanguageTest)
#include "ReviewLanguageTest.moc"
