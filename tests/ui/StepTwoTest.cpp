// Step 2: size profiles, the width and height check, the colour text, the target folder,
// the naming example and the stacking of the option panels.
#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <array>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <sys/resource.h>

#include "conversion/ConversionOptions.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "settings/IniFile.h"
#include "support/LayoutChecks.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

// Each test opens the main form through OpenForm with scripted dialogs. cleanup fails the test
// when any queued dialog answer was left unused, so every AnswerX call must match exactly one
// dialog.
class StepTwoTest : public QObject {
  Q_OBJECT

 private:
  // Holds the opened form and its dialogs. Assigning a new OpenForm result destroys the previous
  // form; cleanup resets it after every test.
  std::unique_ptr<OpenedForm> opened_;

  // Dereferences opened_, so it is only valid after OpenForm has been assigned in the current
  // test.
  TFormMain& Form() { return *opened_->form; }
  // Step 2 as the wizard shows it, laid out.
  void ShowStepTwo() {
    auto* tabs = Control<QTabWidget>(Form(), "PageControl1");
    tabs->setTabVisible(1, true);
    tabs->setCurrentWidget(Control<QWidget>(Form(), "TabSheet2"));
    // Processing events lets the layout place the controls before a test reads positions or sizes.
    QApplication::processEvents();
  }
  ScriptedDialogs& Dialogs() { return opened_->dialogs; }
  // Item texts in list order, for comparing a whole combo box at once.
  static QStringList Entries(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i));
    return items;
  }
  // Writes three profile sections: Klein with a width only, Middel with 800x600, and Groot with a
  // width only. Keys left out make the form fall back to its defaults. The folder is created first
  // because the settings file may not exist yet.
  static void WriteProfiles() {
    QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
    IniFile ini(SettingsFile().toStdString());
    ini.WriteString("Klein", "Foto_breedte", "320");
    ini.WriteString("Middel", "Foto_breedte", "800");
    ini.WriteString("Middel", "Foto_hoogte", "600");
    ini.WriteString("Groot", "Foto_breedte", "1600");
  }

  // Picks `name` the way the user does: the drop-down list opened, the entry chosen.
  static void PickProfile(QComboBox* combo, const QString& name) {
    // findText returns -1 when no entry has this exact text. The QVERIFY2 then fails and returns
    // from this helper only, which is why callers check QTest::currentTestFailed afterwards.
    const int row = combo->findText(name, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(name));
    // The popup is opened and the entry chosen with Return in its view, as the user does, instead
    // of setting the index in code.
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    combo->view()->setCurrentIndex(combo->model()->index(row, combo->modelColumn()));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    // Waits until the popup has closed before the chosen text is compared.
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentText(), name);
  }

 private slots:
  void init() {
    // With no settings file, OpenForm starts with only the default profile "Standaard foto's".
    QFile::remove(SettingsFile());
  }
  void cleanup() {
    if (opened_) {
      // Only checked when a form was opened, since Dialogs() dereferences opened_.
      QVERIFY2(Dialogs().Unspent().isEmpty(), qPrintable(Dialogs().Unspent()));
    }
    opened_.reset();
  }

  void DeletingTheDefaultProfileLeavesAnEmptyList() {
    opened_ = OpenForm();
    // Deletes the only profile there is, the default one.
    Control<QToolButton>(Form(), "btnProfileDelete")->click();
    QCOMPARE(Control<QComboBox>(Form(), "cmbProfiel")->count(), 0);
    // With no entries the combo box has no current index (-1), and the options panel is hidden.
    QCOMPARE(Control<QComboBox>(Form(), "cmbProfiel")->currentIndex(), -1);
    QVERIFY(Control<QWidget>(Form(), "panelOptions")->isHidden());
    // Next start without a confirmed conversion: the default is back.
    opened_ = OpenForm();
    // The deletion was not kept in the settings file, so a new form again shows only the default
    // profile.
    QCOMPARE(Entries(Control<QComboBox>(Form(), "cmbProfiel")), QStringList{"Standaard foto's"});
    QVERIFY(!Control<QWidget>(Form(), "panelOptions")->isHidden());
  }

  void DeletingAProfileErasesItsSection() {
    WriteProfiles();
    opened_ = OpenForm();
    // The entries follow the order the sections were written in the file.
    QCOMPARE(Entries(Control<QComboBox>(Form(), "cmbProfiel")), (QStringList{"Klein", "Middel", "Groot"}));
    Control<QComboBox>(Form(), "cmbProfiel")->setCurrentIndex(1);
    // After the index is set in code, the change handler is called directly; the width then shows
    // Middel's 800.
    Form().Options().cmbProfielChange();
    QCOMPARE(Control<QLineEdit>(Form(), "editNormalBreedte")->text(), QStringLiteral("800"));
    Control<QToolButton>(Form(), "btnProfileDelete")->click();
    QCOMPARE(Entries(Control<QComboBox>(Form(), "cmbProfiel")), (QStringList{"Klein", "Groot"}));
    // After the delete, the first remaining entry (Klein) is selected, but the options stay hidden
    // until a profile is picked.
    QCOMPARE(Control<QComboBox>(Form(), "cmbProfiel")->currentIndex(), 0);
    QVERIFY(Control<QWidget>(Form(), "panelOptions")->isHidden());
    // The size controls keep the deleted profile's values until a profile is picked.
    QCOMPARE(Control<QLineEdit>(Form(), "editNormalBreedte")->text(), QStringLiteral("800"));
    QCOMPARE(Control<QLineEdit>(Form(), "editNormalHoogte")->text(), QStringLiteral("600"));
    IniFile ini(SettingsFile().toStdString());
    // Deleting a profile erases its section from the settings file at once, while the other
    // sections stay.
    QVERIFY(!ini.SectionExists("Middel"));
    QVERIFY(ini.SectionExists("Groot"));
  }

  // After a delete the options are hidden and hold the deleted profile's sizes; picking a
  // profile, also the one the delete selected, shows them again with its own four values.
  void PickingAfterADeleteReloadsTheProfile_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("background");
    // Klein only has a width, so height 0, quality 90 and the colour clWhite (shown with a #ffffff
    // background) are the defaults.
    QTest::newRow("the entry the delete selected, all defaults but the width")
        << "Klein" << "320" << "0" << 90 << "clWhite" << "#ffffff";
    // Groot gets a height, quality and colour below, so every value must come from the file.
    QTest::newRow("another entry") << "Groot" << "1600" << "1200" << 75 << "clBlack" << "#000000";
  }
  void PickingAfterADeleteReloadsTheProfile() {
    QFETCH(QString, picked);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(int, quality);
    QFETCH(QString, colour);
    QFETCH(QString, background);
    WriteProfiles();
    {
      IniFile ini(SettingsFile().toStdString());
      ini.WriteString("Middel", "Foto_kwaliteit", "60");
      ini.WriteString("Middel", "Foto_achtergrondkleur", "$00030201");
      ini.WriteString("Groot", "Foto_hoogte", "1200");
      ini.WriteString("Groot", "Foto_kwaliteit", "75");
      ini.WriteString("Groot", "Foto_achtergrondkleur", "clBlack");
    }
    opened_ = OpenForm();
    // Step 2 is made visible and current so the profile popup can open on screen.
    Form().ShowStep2Tab(true);
    Control<QTabWidget>(Form(), "PageControl1")->setCurrentWidget(Control<QWidget>(Form(), "TabSheet2"));
    PickProfile(Control<QComboBox>(Form(), "cmbProfiel"), "Middel");
    // Stops the test when PickProfile failed; QVERIFY inside the helper only returned from the
    // helper.
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Control<QSpinBox>(Form(), "editJPGKwaliteit")->value(), 60);
    // Picking Middel loaded its quality and colour from the file.
    QCOMPARE(Control<QLineEdit>(Form(), "editColor")->text(), QStringLiteral("$00030201"));
    Control<QToolButton>(Form(), "btnProfileDelete")->click();
    // The delete selected Klein, but Klein's values have not been loaded; the options stay hidden.
    QCOMPARE(Control<QComboBox>(Form(), "cmbProfiel")->currentText(), QStringLiteral("Klein"));
    QVERIFY(Control<QWidget>(Form(), "panelOptions")->isHidden());

    // Picking, even the entry already selected, must reload all the values.
    PickProfile(Control<QComboBox>(Form(), "cmbProfiel"), picked);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!Control<QWidget>(Form(), "panelOptions")->isHidden());
    QCOMPARE(Control<QLineEdit>(Form(), "editNormalBreedte")->text(), width);
    QCOMPARE(Control<QLineEdit>(Form(), "editNormalHoogte")->text(), height);
    QCOMPARE(Control<QSpinBox>(Form(), "editJPGKwaliteit")->value(), quality);
    QCOMPARE(Control<QLineEdit>(Form(), "editColor")->text(), colour);
    // The colour field's style sheet carries the colour as its background. On failure the whole
    // style sheet is printed.
    QVERIFY2(Control<QLineEdit>(Form(), "editColor")->styleSheet().contains(background), qPrintable(Control<QLineEdit>(Form(), "editColor")->styleSheet()));
    QCOMPARE(Entries(Control<QComboBox>(Form(), "cmbProfiel")), (QStringList{"Klein", "Groot"}));
  }

  // The file kind, budget and "Niet vergroten" follow the picked profile; a profile
  // without those keys shows the defaults, and the quality label follows the kind.
  void OutputFileValuesFollowTheProfile() {
    WriteProfiles();
    {
      IniFile ini(SettingsFile().toStdString());
      // Middel gets AVIF, a 200 kB budget and "Niet vergroten" on; Groot only gets WebP.
      ini.WriteString("Middel", "Foto_formaat", "avif");
      ini.WriteString("Middel", "Foto_maxkB", "200");
      ini.WriteString("Middel", "Foto_nietvergroten", "1");
      ini.WriteString("Groot", "Foto_formaat", "webp");
    }
    opened_ = OpenForm();
    auto* combo = Control<QComboBox>(Form(), "cmbProfiel");
    const auto expect = [this](const QString& kind, int max_kb, bool never, const QString& quality_label) {
      QCOMPARE(Control<QComboBox>(Form(), "cmbBestandstype")->currentText(), kind);
      QCOMPARE(Control<QSpinBox>(Form(), "editMaxKB")->value(), max_kb);
      QCOMPARE(Control<QCheckBox>(Form(), "chkNietVergroten")->isChecked(), never);
      QCOMPARE(Control<QLabel>(Form(), "lblKwaliteit")->text(), quality_label);
    };
    // The first profile in the file is the current one at start.
    QCOMPARE(combo->currentText(), QStringLiteral("Klein"));
    // Klein has none of the keys: JPEG, no budget (0), the check box off, and the label naming
    // JPG.
    expect("JPEG", 0, false, "JPG Kwaliteit");
    PickProfile(combo, QStringLiteral("Middel"));
    // For AVIF and WebP the quality label drops the "JPG".
    expect("AVIF", 200, true, "Kwaliteit");
    PickProfile(combo, QStringLiteral("Groot"));
    expect("WebP", 0, false, "Kwaliteit");
    // Back on Klein, the defaults return; nothing of Middel or Groot is kept.
    PickProfile(combo, QStringLiteral("Klein"));
    expect("JPEG", 0, false, "JPG Kwaliteit");
  }

  void FailedEraseKeepsTheEntry() {
    WriteProfiles();
    opened_ = OpenForm();
    // Every file write fails while the size limit is one byte (this works for root too).
    struct rlimit old_limit {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring
    // the signal makes the write fail with an error instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old_limit;
    tiny.rlim_cur = 1;
    // Lowers only the soft limit, to one byte, so the delete cannot write the settings file.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Control<QToolButton>(Form(), "btnProfileDelete")->click();
    // The limit and the signal handler are restored before any check. A failing QCOMPARE returns
    // at once and would otherwise leave them in place.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    // The failed write produces exactly one dialog, a report whose text starts with "Unable to
    // write to ".
    QCOMPARE(Dialogs().Calls().size(), 1);
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("report"));
    QVERIFY2(Dialogs().LastCall().text.startsWith("Unable to write to "), qPrintable(Dialogs().LastCall().text));
    // On a failed erase the list, the selection and the section in the file all stay as they were.
    QCOMPARE(Entries(Control<QComboBox>(Form(), "cmbProfiel")), (QStringList{"Klein", "Middel", "Groot"}));
    QCOMPARE(Control<QComboBox>(Form(), "cmbProfiel")->currentIndex(), 0);
    QVERIFY(IniFile(SettingsFile().toStdString()).SectionExists("Klein"));
  }

  void NewProfile() {
    WriteProfiles();
    opened_ = OpenForm();
    // The next input dialog answers "klein", which differs from "Klein" only in case.
    Dialogs().AnswerInput(QStringLiteral("klein"));
    Control<QToolButton>(Form(), "btnProfileNew")->click();
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("input"));
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Nieuwe naam afmeting"));
    QCOMPARE(Dialogs().LastCall().text, QStringLiteral("Vul een naam van de afmetingen in (vb: msn foto's)"));
    // The name dialog opens with an empty start text.
    QCOMPARE(Dialogs().LastCall().start, QString());
    // A second entry of the same name; the first of the two is selected; sizes are cleared.
    QCOMPARE(Entries(Control<QComboBox>(Form(), "cmbProfiel")), (QStringList{"Klein", "Middel", "Groot", "klein"}));
    QCOMPARE(Control<QComboBox>(Form(), "cmbProfiel")->currentIndex(), 0);
    // A new profile starts with empty width and height fields, with the options shown.
    QVERIFY(Control<QLineEdit>(Form(), "editNormalBreedte")->text().isEmpty());
    QVERIFY(Control<QLineEdit>(Form(), "editNormalHoogte")->text().isEmpty());
    QVERIFY(!Control<QWidget>(Form(), "panelOptions")->isHidden());

    Dialogs().AnswerInput(QStringLiteral("  msn foto's "));
    Control<QToolButton>(Form(), "btnProfileNew")->click();
    QCOMPARE(Control<QComboBox>(Form(), "cmbProfiel")->currentText(), QStringLiteral("  msn foto's "));

    // Cancelled, or blanks only: nothing happens.
    Dialogs().AnswerInput(std::nullopt);
    Control<QToolButton>(Form(), "btnProfileNew")->click();
    Dialogs().AnswerInput(QStringLiteral("   "));
    Control<QToolButton>(Form(), "btnProfileNew")->click();
    // The cancelled and blank-only answers added nothing: 3 from the file, "klein" and "  msn
    // foto's ".
    QCOMPARE(Control<QComboBox>(Form(), "cmbProfiel")->count(), 5);
    // Nothing reaches the file before a conversion is confirmed.
    QVERIFY(!IniFile(SettingsFile().toStdString()).SectionExists("  msn foto's "));
  }

  void SettingsIsNoProfileName_data() {
    const QString reserved = QStringLiteral(
        "De naam \"%1\" is gereserveerd voor de algemene instellingen.\n\rKies een andere naam voor de afmeting.");
    // A name that cannot be a section header of the settings file.
    const QString unusable = QStringLiteral(
        "De naam \"%1\" kan niet worden gebruikt: een naam mag geen \"]\" of regeleinde bevatten.\n\r"
        "Kies een andere naam voor de afmeting.");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // "Settings" is refused whatever its case and with blanks around it; a "]" or a line break
    // anywhere makes a name unusable.
    QTest::newRow("as is") << "Settings" << reserved;
    QTest::newRow("lower case") << "settings" << reserved;
    QTest::newRow("blanks around") << " SETTINGS " << reserved;
    QTest::newRow("a closing bracket") << "Foto's [groot]" << unusable;
    QTest::newRow("only a closing bracket") << "]" << unusable;
    QTest::newRow("a line break") << "groot\nklein" << unusable;
  }
  void SettingsIsNoProfileName() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    opened_ = OpenForm();
    Dialogs().AnswerInput(name);
    Dialogs().AnswerMessage(MessageResult::Ok);
    Control<QToolButton>(Form(), "btnProfileNew")->click();
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Waarschuwing"));
    // The message names the trimmed input; for " SETTINGS " it shows "SETTINGS".
    QCOMPARE(Dialogs().LastCall().text, message.arg(name.trimmed()));
    // After the warning no entry was added; only the default profile remains.
    QCOMPARE(Entries(Control<QComboBox>(Form(), "cmbProfiel")), QStringList{"Standaard foto's"});
    QVERIFY(Dialogs().Unexpected().isEmpty());
  }

  void WidthAndHeightMustBeWholeNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Only a plain whole number, optionally negative, is kept. "12a" and "12 " (trailing blank)
    // are cleared, and an empty field stays empty.
    QTest::newRow("letters after") << "12a" << "";
    QTest::newRow("negative") << "-5" << "-5";
    QTest::newRow("number") << "640" << "640";
    QTest::newRow("blank after") << "12 " << "";
    QTest::newRow("empty") << "" << "";
  }
  void WidthAndHeightMustBeWholeNumbers() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    opened_ = OpenForm();
    Form().ShowStep2Tab(true);
    Control<QTabWidget>(Form(), "PageControl1")->setCurrentWidget(Control<QWidget>(Form(), "TabSheet2"));
    // Width and height follow the same rule.
    for (QLineEdit* field : {Control<QLineEdit>(Form(), "editNormalBreedte"), Control<QLineEdit>(Form(), "editNormalHoogte")}) {
      field->setFocus();
      // Focus must be confirmed before the Tab, or leaving the field could not run its check.
      QTRY_VERIFY(field->hasFocus());
      field->setText(typed);
      QTest::keyClick(field, Qt::Key_Tab);  // leaving the field runs its check
      QTRY_VERIFY(!field->hasFocus());
      QCOMPARE(field->text(), kept);
    }
  }

  void ColourTextFromTheDialog() {
    opened_ = OpenForm();
    // The dialog will answer white.
    Dialogs().AnswerColor(QColor(255, 255, 255));
    Control<QToolButton>(Form(), "SpeedButton1")->click();
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("colour"));
    // The dialog opens on the profile's colour as #rrggbb.
    QCOMPARE(Dialogs().LastCall().start, QStringLiteral("#ffffff"));  // the profile's "clWhite"
    // White is written back as the name "clWhite" rather than as a number.
    QCOMPARE(Control<QLineEdit>(Form(), "editColor")->text(), QStringLiteral("clWhite"));

    Dialogs().AnswerColor(QColor(1, 2, 3));
    // Clicking the field itself opens the same colour dialog.
    Form().Options().editColorClick();
    QCOMPARE(Dialogs().LastCall().start, QStringLiteral("#ffffff"));  // the colour the field shows
    // The colour with red 1, green 2 and blue 3 is written as "$00" followed by blue, green and
    // red in hex: $00030201. The style sheet uses #010203.
    QCOMPARE(Control<QLineEdit>(Form(), "editColor")->text(), QStringLiteral("$00030201"));
    QVERIFY(Control<QLineEdit>(Form(), "editColor")->styleSheet().contains("#010203"));

    // A cancelled dialog leaves the field as it was.
    Dialogs().AnswerColor(std::nullopt);
    Control<QToolButton>(Form(), "SpeedButton1")->click();
    QCOMPARE(Dialogs().LastCall().start, QStringLiteral("#010203"));  // opens on the current colour
    QCOMPARE(Control<QLineEdit>(Form(), "editColor")->text(), QStringLiteral("$00030201"));
    // The colour last shown to the dialog is still remembered after the cancel.
    QCOMPARE(Form().Options().LastDialogColor(), QColor(1, 2, 3));
  }

  void TargetFolderRadios() {
    opened_ = OpenForm();
    const QString start_text = Control<QLineEdit>(Form(), "editExportMap")->text();
    // "Same folder": the field becomes read-only and keeps its text, and the folder button is
    // disabled.
    Control<QRadioButton>(Form(), "RadioTargetSame")->click();
    QVERIFY(Control<QLineEdit>(Form(), "editExportMap")->isReadOnly());
    QCOMPARE(Control<QLineEdit>(Form(), "editExportMap")->text(), start_text);
    QCOMPARE(Control<QLabel>(Form(), "lblDoelmap")->text(), QStringLiteral("Doelmap"));
    QVERIFY(!Control<QToolButton>(Form(), "btnSelectExportmap")->isEnabled());

    // "Submap": the field becomes editable and empty, and its label asks for a subfolder name.
    Control<QRadioButton>(Form(), "RadioTargetSubmap")->click();
    QVERIFY(!Control<QLineEdit>(Form(), "editExportMap")->isReadOnly());
    QVERIFY(Control<QLineEdit>(Form(), "editExportMap")->text().isEmpty());
    QCOMPARE(Control<QLabel>(Form(), "lblDoelmap")->text(), QStringLiteral("Naam submap"));
    QVERIFY(!Control<QToolButton>(Form(), "btnSelectExportmap")->isEnabled());

    Control<QLineEdit>(Form(), "editExportMap")->setText("klein");
    // Upload clears a name typed for the submap, and the label stays the subfolder one.
    Control<QRadioButton>(Form(), "RadioTargetUpload")->click();
    QVERIFY(Control<QLineEdit>(Form(), "editExportMap")->text().isEmpty());
    QCOMPARE(Control<QLabel>(Form(), "lblDoelmap")->text(), QStringLiteral("Naam submap"));

    Control<QRadioButton>(Form(), "RadioTargetMap")->click();
    QVERIFY(!Control<QLineEdit>(Form(), "editExportMap")->isReadOnly());
    // "Map" fills in a new default folder under the documents location, starting with "Brixel
    // Fotos/fotos_", and enables the folder button.
    QVERIFY(Control<QLineEdit>(Form(), "editExportMap")->text().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Brixel Fotos/fotos_"));
    QCOMPARE(Control<QLabel>(Form(), "lblDoelmap")->text(), QStringLiteral("Doelmap"));
    QVERIFY(Control<QToolButton>(Form(), "btnSelectExportmap")->isEnabled());
  }

  void ChoosingTheExportFolder() {
    QTemporaryDir dir;
    opened_ = OpenForm();
    // No Exportmap yet: the picker opens on the desktop.
    Dialogs().AnswerFolder(dir.path() + "/gekozen");
    Control<QToolButton>(Form(), "btnSelectExportmap")->click();
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("folder"));
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Selecteer doelmap"));
    // The text recorded for a folder dialog says whether new folders may be made.
    QCOMPARE(Dialogs().LastCall().text, QStringLiteral("new folders allowed"));
    QCOMPARE(Dialogs().LastCall().start, QString());
    // The chosen folder gets a trailing slash and is also stored in the settings' Exportmap.
    QCOMPARE(Control<QLineEdit>(Form(), "editExportMap")->text(), dir.path() + "/gekozen/");
    QCOMPARE(QString::fromStdString(Form().Settings().Exportmap), dir.path() + "/gekozen/");

    // An existing Exportmap: the picker opens there. Cancelling changes nothing.
    Form().Settings().Exportmap = dir.path().toStdString();
    Dialogs().AnswerFolder(std::nullopt);
    Control<QToolButton>(Form(), "btnSelectExportmap")->click();
    QCOMPARE(Dialogs().LastCall().start, dir.path());
    // Cancelling leaves the field at the earlier choice.
    QCOMPARE(Control<QLineEdit>(Form(), "editExportMap")->text(), dir.path() + "/gekozen/");

    // The bare root is no target folder.
    Dialogs().AnswerFolder(QStringLiteral("/"));
    Control<QToolButton>(Form(), "btnSelectExportmap")->click();
    // Choosing "/" is ignored and the field keeps the earlier folder.
    QCOMPARE(Control<QLineEdit>(Form(), "editExportMap")->text(), dir.path() + "/gekozen/");
  }

  void LogoBrowse() {
    opened_ = OpenForm();
    Control<QLineEdit>(Form(), "editLogo")->setText("/oud/logo.png");
    Dialogs().AnswerFile(std::nullopt);
    Control<QToolButton>(Form(), "SpeedButton2")->click();
    QCOMPARE(Dialogs().LastCall().kind, QStringLiteral("open-picture"));
    QCOMPARE(Dialogs().LastCall().title, QStringLiteral("Foto's selecteren"));
    const QString filter = Dialogs().LastCall().text;
    // The filter text is a label followed by the patterns in parentheses.
    QVERIFY2(filter.startsWith("Plaatjes *.PNG;*.JPG;*.JPEG;*.GIF;*.BMP;*.HEIC;*.HEIF;*.WEBP;*.AVIF ("), qPrintable(filter));
    // The patterns the dialog matches: every kind in both cases.
    const QStringList patterns = filter.section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(' '));
    // Each kind must be matched both in lower case and in upper case.
    for (const QString kind : {"png", "jpg", "jpeg", "gif", "bmp", "heic", "heif", "webp", "avif"}) {
      QVERIFY2(patterns.contains("*." + kind) && patterns.contains("*." + kind.toUpper()), qPrintable(kind));
    }
    QCOMPARE(Control<QLineEdit>(Form(), "editLogo")->text(), QStringLiteral("/oud/logo.png"));
    Dialogs().AnswerFile(QStringLiteral("/nieuw/logo.png"));
    Control<QToolButton>(Form(), "SpeedButton2")->click();
    QCOMPARE(Control<QLineEdit>(Form(), "editLogo")->text(), QStringLiteral("/nieuw/logo.png"));
    Control<QSlider>(Form(), "GaugeTransparancy")->setValue(17);
    // The transparency slider's value is mirrored as text in lblCounter.
    QCOMPARE(Control<QLabel>(Form(), "lblCounter")->text(), QStringLiteral("17"));
  }

  void FileNameExample() {
    opened_ = OpenForm();
    // Before any naming field changes, the example shows only its prefix word.
    QCOMPARE(Control<QLabel>(Form(), "lblFilenameExample")->text(), QStringLiteral("Voorbeeld: "));
    Control<QRadioButton>(Form(), "RadioRenameGenerate")->click();
    QVERIFY(!Control<QFrame>(Form(), "panelRename")->isHidden());
    QCOMPARE(Control<QLabel>(Form(), "lblFilenameExample")->text(), QStringLiteral("Voorbeeld: "));  // no field changed yet
    Control<QLineEdit>(Form(), "editPrefix")->setText("vak");
    Control<QSpinBox>(Form(), "editIncrement")->setValue(7);
    Control<QLineEdit>(Form(), "editAppendix")->setText("_nl");
    Control<QComboBox>(Form(), "cmbExtension")->setCurrentText(".jpeg");
    // The example is prefix, start number, appendix and extension: "vak" + 7 + "_nl" + ".jpeg".
    QCOMPARE(Control<QLabel>(Form(), "lblFilenameExample")->text(), QStringLiteral("Voorbeeld: vak7_nl.jpeg"));
    Control<QCheckBox>(Form(), "chkInclBestandsnaam")->click();
    // With the check box ticked, the literal word "bestandsnaam" goes between the prefix and the
    // number. The second click unticks it again.
    QCOMPARE(Control<QLabel>(Form(), "lblFilenameExample")->text(), QStringLiteral("Voorbeeld: vakbestandsnaam7_nl.jpeg"));
    Control<QCheckBox>(Form(), "chkInclBestandsnaam")->click();
    Control<QSpinBox>(Form(), "editIncrement")->setValue(-2);
    // A negative start number shows with its minus sign.
    QCOMPARE(Control<QLabel>(Form(), "lblFilenameExample")->text(), QStringLiteral("Voorbeeld: vak-2_nl.jpeg"));
    // Clearing the spin box's own text field makes both the example and IncrementValue count as 0.
    Control<QSpinBox>(Form(), "editIncrement")->findChild<QLineEdit*>()->clear();
    QCOMPARE(Control<QLabel>(Form(), "lblFilenameExample")->text(), QStringLiteral("Voorbeeld: vak0_nl.jpeg"));
    QCOMPARE(Form().Options().IncrementValue(), 0LL);
    Control<QRadioButton>(Form(), "RadioRenameUnique")->click();
    // "Unique" and "Same" both hide the rename panel.
    QVERIFY(Control<QFrame>(Form(), "panelRename")->isHidden());
    Control<QRadioButton>(Form(), "RadioRenameGenerate")->click();
    Control<QRadioButton>(Form(), "RadioRenameSame")->click();
    QVERIFY(Control<QFrame>(Form(), "panelRename")->isHidden());
  }

  // Whatever is typed into "Ophoging", the example and the run's start number agree, also
  // after the focus has left the field (a text that is no whole number counts as 0).
  void StartNumberExampleAndRunAgree_data() {
    QTest::addColumn<QList<int>>("keys");  // typed after selecting the field's text
    QTest::addColumn<QString>("text");     // in the field once the focus has left
    QTest::addColumn<long long>("number");
    // A cleared field and a lone minus are no whole number, so both count as 0 and show "0" once
    // the focus leaves.
    QTest::newRow("cleared") << QList<int>{Qt::Key_Backspace} << "0" << 0LL;
    QTest::newRow("lone minus") << QList<int>{Qt::Key_Minus} << "0" << 0LL;
    QTest::newRow("number") << QList<int>{Qt::Key_4, Qt::Key_2} << "42" << 42LL;
    QTest::newRow("negative") << QList<int>{Qt::Key_Minus, Qt::Key_3} << "-3" << -3LL;
  }
  void StartNumberExampleAndRunAgree() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(long long, number);
    opened_ = OpenForm();
    Form().activateWindow();
    // The window must be active, or setFocus would not give the spin box keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(Form().windowHandle()));
    Control<QTabWidget>(Form(), "PageControl1")->setTabVisible(1, true);
    Control<QTabWidget>(Form(), "PageControl1")->setCurrentIndex(1);
    Control<QRadioButton>(Form(), "RadioRenameGenerate")->click();
    auto* spin = Control<QSpinBox>(Form(), "editIncrement");
    auto* example = Control<QLabel>(Form(), "lblFilenameExample");
    Control<QLineEdit>(Form(), "editPrefix")->setText("vak");
    // Starts at 5 so the typed keys must replace a real value.
    spin->setValue(5);
    // Fills the options as the conversion run does and returns the start number it would use.
    const auto run_number = [this] {
      ConversionOptions options;
      Form().Options().FillTargetSizeAndNaming(options);
      return options.start_number;
    };

    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    // Ctrl+A selects the whole text, so the keys that follow replace it.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    for (int key : keys) QTest::keyClick(spin, static_cast<Qt::Key>(key));
    const QString shown = QStringLiteral("Voorbeeld: vak%1.jpg").arg(number);
    // The example and the run already agree while the text is half typed, such as a lone minus.
    QCOMPARE(example->text(), shown);
    QCOMPARE(run_number(), number);

    Control<QLineEdit>(Form(), "editAppendix")->setFocus();  // the focus leaves the field
    QTRY_VERIFY(!spin->hasFocus());
    // On leaving, the field's text is rewritten to the number it stands for.
    QCOMPARE(spin->text(), text);
    QCOMPARE(spin->value(), static_cast<int>(number));
    QCOMPARE(example->text(), shown);
    QCOMPARE(run_number(), number);
  }

  // The three option panels take three places one under the other, below the file names
  // group: shown panels the upper ones (watermark, text, then rename), hidden panels the
  // places below.
  void OptionPanelsStack_data() {
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("text");
    QTest::addColumn<int>("watermark_place");
    QTest::addColumn<int>("text_place");
    QTest::addColumn<int>("rename_place");
    // Places run from 0 at the top. In "text only" the text panel takes place 0 and rename place
    // 1, and the hidden watermark panel is put in place 2.
    QTest::newRow("both shown") << true << true << 0 << 1 << 2;
    QTest::newRow("text only") << false << true << 2 << 0 << 1;
    QTest::newRow("logo only") << true << false << 0 << 2 << 1;
    QTest::newRow("neither") << false << false << 1 << 2 << 0;
  }
  void OptionPanelsStack() {
    QFETCH(bool, logo);
    QFETCH(bool, text);
    QFETCH(int, watermark_place);
    QFETCH(int, text_place);
    QFETCH(int, rename_place);
    opened_ = OpenForm();
    ShowStepTwo();
    Control<QCheckBox>(Form(), "chkAddLogo")->setChecked(logo);
    Control<QCheckBox>(Form(), "chkAddText")->setChecked(text);
    // The rename panel only shows when generated names are chosen, so it is always shown here.
    Control<QRadioButton>(Form(), "RadioRenameGenerate")->click();
    QCOMPARE(Control<QFrame>(Form(), "panelWatermerk")->isHidden(), !logo);
    QCOMPARE(Control<QFrame>(Form(), "panelTekst")->isHidden(), !text);
    QApplication::processEvents();  // the layout places the panels
    // Indexed by place; at() would throw if a row named a place above 2.
    std::array<QFrame*, 3> places{};
    places.at(watermark_place) = Control<QFrame>(Form(), "panelWatermerk");
    places.at(text_place) = Control<QFrame>(Form(), "panelTekst");
    places.at(rename_place) = Control<QFrame>(Form(), "panelRename");
    // The shown panels fill the upper places, each one below the one before it.
    int bottom = Control<QGroupBox>(Form(), "groupFilenames")->geometry().bottom();
    for (QFrame* panel : places) {
      if (panel->isHidden()) continue;
      QVERIFY2(panel->y() > bottom, qPrintable(panel->objectName()));
      // At most 12 pixels between shown panels, so a hidden panel leaves no gap in between.
      QVERIFY2(panel->y() - bottom <= 12, qPrintable(panel->objectName()));  // no gap of a hidden panel
      bottom = panel->geometry().bottom();
      // All three panels sit in GroupBox12.
      QCOMPARE(panel->parentWidget(), static_cast<QWidget*>(Control<QGroupBox>(Form(), "GroupBox12")));
    }
  }

  void TickingTextMovesTheRenamePanelDown() {
    opened_ = OpenForm();
    ShowStepTwo();
    Control<QRadioButton>(Form(), "RadioRenameGenerate")->click();
    QApplication::processEvents();
    auto* rename = Control<QFrame>(Form(), "panelRename");
    // Without the text panel, rename takes the upper place.
    const int first_place = rename->y();
    Control<QCheckBox>(Form(), "chkAddText")->click();
    QApplication::processEvents();
    // Once ticked, the text panel takes rename's old place, and rename moves below it.
    QCOMPARE(Control<QFrame>(Form(), "panelTekst")->y(), first_place);
    QVERIFY(rename->y() > Control<QFrame>(Form(), "panelTekst")->geometry().bottom());
  }

  // At the size the window opens at, step 2 needs no scroll bar with no option panel or with
  // the logo and text panels shown (only all three panels together may make it scroll),
  // and its texts show whole in every case.
  void StepTwoFitsTheWindow_data() {
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<bool>("fits");
    QTest::newRow("no panel") << false << false << false << true;
    QTest::newRow("logo and text") << true << true << false << true;
    QTest::newRow("rename") << false << false << true << true;
    // With all three panels a scroll bar is allowed, so only the texts are checked in that row.
    QTest::newRow("all three") << true << true << true << false;
  }
  void StepTwoFitsTheWindow() {
    QFETCH(bool, logo);
    QFETCH(bool, text);
    QFETCH(bool, rename);
    QFETCH(bool, fits);
    opened_ = OpenForm();
    ShowStepTwo();
    Control<QCheckBox>(Form(), "chkAddLogo")->setChecked(logo);
    Control<QCheckBox>(Form(), "chkAddText")->setChecked(text);
    if (rename) Control<QRadioButton>(Form(), "RadioRenameGenerate")->click();
    QApplication::processEvents();
    // The scroll bar is checked only for rows marked as fitting; cut texts are checked in every
    // row.
    if (fits) QVERIFY(!ShowsScrollBar(*Control<QScrollArea>(Form(), "TabSheet2Scroll")));
    const QStringList cut = CutTexts(*Control<QGroupBox>(Form(), "GroupBox12"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
  }

  // "Extra opties" holds its four controls whole and apart, and neither the group beside it
  // nor the option panels below cover it.
  void ExtraOptionsFitTheirGroup() {
    opened_ = OpenForm();
    ShowStepTwo();
    // The logo panel is shown so its overlap with the group can be tested.
    Control<QCheckBox>(Form(), "chkAddLogo")->setChecked(true);
    auto* group = Control<QGroupBox>(Form(), "GroupBox2");
    const QList<QWidget*> controls = {Control<QCheckBox>(Form(), "chkAddLogo"), Control<QCheckBox>(Form(), "chkAddText"),
                                      Control<QLabel>(Form(), "lblMetadata"), Control<QComboBox>(Form(), "cmbMetadata"),
                                      Control<QCheckBox>(Form(), "chkFastResize")};
    // Each control must lie inside the group's contents and be at least as wide as its size hint.
    // The inner loop checks every pair once for overlap.
    for (qsizetype i = 0; i < controls.size(); ++i) {
      QWidget* control = controls.at(i);
      QCOMPARE(control->parentWidget(), static_cast<QWidget*>(group));
      QVERIFY2(group->contentsRect().contains(control->geometry()), qPrintable(control->objectName()));
      QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));  // text not cut
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        QVERIFY2(!control->geometry().intersects(controls.at(j)->geometry()),
                 qPrintable(control->objectName() + " / " + controls.at(j)->objectName()));
      }
    }
    for (const char* neighbour : {"groupFilenames", "panelWatermerk"}) {
      // The group may touch neither the file names group beside it nor the watermark panel below.
      QVERIFY2(!group->geometry().intersects(Form().findChild<QWidget*>(neighbour)->geometry()), neighbour);
    }
    // The file names group beside it still shows its choices whole.
    auto* names = Control<QGroupBox>(Form(), "groupFilenames");
    for (const char* radio : {"RadioRenameSame", "RadioRenameGenerate", "RadioRenameUnique"}) {
      // Each radio's right edge must stay within the file names group's contents.
      QVERIFY2(Control<QRadioButton>(Form(), radio)->geometry().right() <= names->contentsRect().right(), radio);
    }
    QVERIFY(Control<QGroupBox>(Form(), "GroupBox12")->contentsRect().contains(names->geometry()));
    // The label's buddy is the metadata combo box, so the label's shortcut reaches it.
    QCOMPARE(Control<QLabel>(Form(), "lblMetadata")->buddy(), static_cast<QWidget*>(Control<QComboBox>(Form(), "cmbMetadata")));
    QCOMPARE(Entries(Control<QComboBox>(Form(), "cmbMetadata")), QStringList({"Geen", "Zonder locatie", "Alles"}));
  }
};

BRIXEL_UI_TEST_MAIN(StepTwoTest)
#include "StepTwoTest.moc"
