// The wizard button: the step machine, every check of step 2 in its order with its box and
// focus, the confirmation, what is saved before the run, the no-copy mode and the restart.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "common/ui/QtText.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "settings/IniFile.h"
#include "settings/SizeProfiles.h"
#include "support/UiTestMain.h"
#include "WizardTestSupport.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// One row of the step-2 check table.
struct CheckCase {
  // Doubles as the QTest row tag; its leading number names the step-2 check the row trips. Rows
  // such as "3 before 4" trip two checks and expect the first one's box.
  const char* name;
  // Runs on a form that OpenInStep2 left passing every check; root is the case folder, used for
  // paths that must or must not exist.
  std::function<void(TFormMain&, const QString& root)> set_up;
  // Queued before the click and spent by the first message box the form shows.
  MessageResult answer;  // the answer to the box
  QString title;         // the box's title
  // Compared with DialogCall::buttons.
  QString buttons;       // "Ok" or "YesNo"
  QString text;          // "{root}" stands for the case folder
  const char* focus;     // object name of the focused control afterwards, or nullptr
  QString follow_up;     // the kind of dialog a Yes leads to ("folder", "input"), or empty
};

// The three box titles the checks use: a warning, an error and the confirmation question.
const QString kWarning = QStringLiteral("Waarschuwing");
const QString kError = QStringLiteral("Foutmelding");
const QString kConfirm = QStringLiteral("Akkoord");

// The refusal when the same folder is combined with the same file names; three rows expect it,
// each with focus on RadioRenameSame.
const QString kOwnTarget = QStringLiteral(
    "Met \"Dezelfde map\" en \"Dezelfde bestandsnamen\" zou elke foto het origineel overschrijven.\n\r"
    "Kies \"Nieuwe bestandsnamen\" of \"Unieke bestandsnamen\", of een andere plek voor de foto's.");

// Builds the confirmation text exactly as the form words it, with "\n\r" between lines.
// Confirmation("{root}/uit", 1) gives the question, "Doelmap: {root}/uit" and "Aantal foto's: 1";
// Step2Checks later replaces {root} with the case folder.
QString Confirmation(const QString& folder_text, int count) {
  return QStringLiteral("Wilt u nu alle geselecteerde foto's aanpassen?\n\rDoelmap: ") + folder_text +
         QStringLiteral("\n\rAantal foto's: ") + QString::number(count);
}

// The table is a function-local static, built on the first call. Step2Checks_data and Step2Checks
// therefore index the very same vector.
const std::vector<CheckCase>& CheckCases() {
  static const std::vector<CheckCase> cases = {
      {"2 Doelmap empty, No", [](TFormMain& f, const QString&) { Control<QLineEdit>(f, "editExportMap")->clear(); }, MessageResult::No,
       kConfirm, "YesNo", "U heeft geen doelmap geselecteerd. Wilt u nu een doelmap selecteren?", nullptr, {}},
      {"2 Doelmap only /, Yes opens the folder choice",
       [](TFormMain& f, const QString&) { Control<QLineEdit>(f, "editExportMap")->setText("/"); }, MessageResult::Yes, kConfirm, "YesNo",
       "U heeft geen doelmap geselecteerd. Wilt u nu een doelmap selecteren?", nullptr, "folder"},
      {"2 Doelmap only a backslash", [](TFormMain& f, const QString&) { Control<QLineEdit>(f, "editExportMap")->setText("\\"); },
       MessageResult::No, kConfirm, "YesNo", "U heeft geen doelmap geselecteerd. Wilt u nu een doelmap selecteren?",
       nullptr, {}},
      {"2 Doelmap a single blank counts as a folder",
       [](TFormMain& f, const QString&) { Control<QLineEdit>(f, "editExportMap")->setText(" "); }, MessageResult::No, kConfirm, "YesNo",
       Confirmation(" ", 1), nullptr, {}},
      {"3 Submap without a name",
       [](TFormMain& f, const QString&) {
         // With the sub-folder target, a folder text of only "/" counts as no sub-folder name.
         // That gives the error box and puts focus on the folder field.
         Control<QRadioButton>(f, "RadioTargetSubmap")->click();
         Control<QLineEdit>(f, "editExportMap")->setText("/");
       },
       MessageResult::Ok, kError, "Ok", "U heeft geen naam submap ingevuld!", "editExportMap", {}},
      {"3 Dezelfde map needs no folder text and is named as such",
       [](TFormMain& f, const QString&) {
         // The same-folder target with unique names passes even with the folder text cleared. The
         // confirmation then names the target in words rather than quoting a path.
         Control<QRadioButton>(f, "RadioTargetSame")->click();
         Control<QRadioButton>(f, "RadioRenameUnique")->click();
         Control<QLineEdit>(f, "editExportMap")->clear();
       },
       MessageResult::No, kConfirm, "YesNo", Confirmation("naast elke foto, in dezelfde map", 1), nullptr, {}},
      {"3 the sub-folder is named beside each photo",
       [](TFormMain& f, const QString&) {
         // A sub-folder named "klein" passes, and the confirmation describes it as a sub-folder
         // beside each photo.
         Control<QRadioButton>(f, "RadioTargetSubmap")->click();
         Control<QLineEdit>(f, "editExportMap")->setText("klein");
       },
       MessageResult::No, kConfirm, "YesNo", Confirmation("in de submap \"klein\" naast elke foto", 1), nullptr, {}},
      // Every photo would be written over itself: refused before the run.
      {"3 Dezelfde map with Dezelfde bestandsnamen",
       [](TFormMain& f, const QString&) {
         // Same folder plus same names would overwrite every original, so the run is refused with
         // kOwnTarget.
         Control<QRadioButton>(f, "RadioTargetSame")->click();
         Control<QRadioButton>(f, "RadioRenameSame")->click();
       },
       MessageResult::Ok, kWarning, "Ok", kOwnTarget, "RadioRenameSame", {}},
      {"3 Dezelfde map with no naming choice counts as Dezelfde bestandsnamen",
       [](TFormMain& f, const QString&) {
         Control<QRadioButton>(f, "RadioTargetSame")->click();
         auto* same_names = Control<QRadioButton>(f, "RadioRenameSame");
         // An auto-exclusive radio button that is checked cannot be unchecked with
         // setChecked(false). Exclusivity is switched off for the change and back on, which leaves
         // no naming button checked.
         same_names->setAutoExclusive(false);
         same_names->setChecked(false);
         same_names->setAutoExclusive(true);
       },
       MessageResult::Ok, kWarning, "Ok", kOwnTarget, "RadioRenameSame", {}},
      {"3 before 4: the naming combination before a missing profile",
       [](TFormMain& f, const QString&) {
         // Check 3 and check 4 would both fail here; the expected box is check 3's, which proves
         // the order.
         Control<QRadioButton>(f, "RadioTargetSame")->click();
         Control<QRadioButton>(f, "RadioRenameSame")->click();
         Control<QComboBox>(f, "cmbProfiel")->clear();
       },
       MessageResult::Ok, kWarning, "Ok", kOwnTarget, "RadioRenameSame", {}},
      {"4 no profiles, Yes makes one", [](TFormMain& f, const QString&) { Control<QComboBox>(f, "cmbProfiel")->clear(); },
       MessageResult::Yes, kConfirm, "YesNo",
       "U kunt niet verkleinen omdat er geen afmetingen aanwezig zijn. Wilt u nu een afmeting aanmaken?", nullptr,
       "input"},
      {"5 no profile selected", [](TFormMain& f, const QString&) { Control<QComboBox>(f, "cmbProfiel")->setCurrentIndex(-1); },
       MessageResult::Ok, kWarning, "Ok", "U heeft geen soort afmeting geselecteerd!", "cmbProfiel", {}},
      {"6 width blank", [](TFormMain& f, const QString&) { Control<QLineEdit>(f, "editNormalBreedte")->setText("  "); }, MessageResult::Ok,
       kWarning, "Ok", "U heeft geen breedte ingevuld! Vul een 0 in als deze variabel moet blijven.",
       "editNormalBreedte", {}},
      {"7 height empty", [](TFormMain& f, const QString&) { Control<QLineEdit>(f, "editNormalHoogte")->clear(); }, MessageResult::Ok,
       kWarning, "Ok", "U heeft geen hoogte ingevuld! Vul een 0 in als deze variabel moet blijven.",
       "editNormalHoogte", {}},
      {"8 width 0 and height 0",
       [](TFormMain& f, const QString&) {
         // Neither size is above 0, so check 8 refuses and focuses the width field.
         Control<QLineEdit>(f, "editNormalBreedte")->setText("0");
         Control<QLineEdit>(f, "editNormalHoogte")->setText("0");
       },
       MessageResult::Ok, kWarning, "Ok", "Breedte of hoogte moet minimaal groter zijn dan 0.", "editNormalBreedte",
       {}},
      {"8 a width that is no number counts as 0",
       [](TFormMain& f, const QString&) {
         // "abc" gets the same refusal as a width of 0.
         Control<QLineEdit>(f, "editNormalBreedte")->setText("abc");
         Control<QLineEdit>(f, "editNormalHoogte")->setText("0");
       },
       MessageResult::Ok, kWarning, "Ok", "Breedte of hoogte moet minimaal groter zijn dan 0.", "editNormalBreedte",
       {}},
      {"8 width 0, height 480 passes",
       [](TFormMain& f, const QString&) {
         // Height 480 alone is enough, so the checks pass and the confirmation is asked.
         Control<QLineEdit>(f, "editNormalBreedte")->setText("0");
         Control<QLineEdit>(f, "editNormalHoogte")->setText("480");
       },
       MessageResult::No, kConfirm, "YesNo", Confirmation("{root}/uit", 1), nullptr, {}},
      {"8 the height is not read when the width is set",
       [](TFormMain& f, const QString&) {
         // With width 650 the unreadable height causes no refusal and the confirmation follows.
         Control<QLineEdit>(f, "editNormalBreedte")->setText("650");
         Control<QLineEdit>(f, "editNormalHoogte")->setText("abc");
       },
       MessageResult::No, kConfirm, "YesNo", Confirmation("{root}/uit", 1), nullptr, {}},
      {"9 logo ticked without a path",
       [](TFormMain& f, const QString&) {
         // A single blank counts as no logo path, so check 9 refuses.
         Control<QCheckBox>(f, "chkAddLogo")->setChecked(true);
         Control<QLineEdit>(f, "editLogo")->setText(" ");
       },
       MessageResult::Ok, kWarning, "Ok",
       "U heeft geen watermerk/logo geselecteerd.\n\rLet op: Watermerk/logo invoegen staat aangevinkt!", "editLogo",
       {}},
      {"10 logo ticked, file missing",
       [](TFormMain& f, const QString& root) {
         // The named file is never created in the case folder, so check 10 reports it missing.
         Control<QCheckBox>(f, "chkAddLogo")->setChecked(true);
         Control<QLineEdit>(f, "editLogo")->setText(root + "/geen-logo.png");
       },
       MessageResult::Ok, kWarning, "Ok",
       "Watermerk/logo kan niet worden gevonden.\n\rSelecteer een bestaand watermerk/logo!", "editLogo", {}},
      {"10 the logo path is taken untrimmed",
       [](TFormMain& f, const QString& root) {
         // root/a/1.jpg does exist, since OpenInStep2 wrote it. The trailing blank alone makes it
         // not found, which shows the text is used as typed.
         Control<QCheckBox>(f, "chkAddLogo")->setChecked(true);
         Control<QLineEdit>(f, "editLogo")->setText(root + "/a/1.jpg ");
       },
       MessageResult::Ok, kWarning, "Ok",
       "Watermerk/logo kan niet worden gevonden.\n\rSelecteer een bestaand watermerk/logo!", "editLogo", {}},
      {"10 an unticked logo is not looked at",
       [](TFormMain& f, const QString& root) {
         // The missing logo file is ignored because the box is unticked, and the run reaches the
         // confirmation.
         Control<QCheckBox>(f, "chkAddLogo")->setChecked(false);
         Control<QLineEdit>(f, "editLogo")->setText(root + "/geen-logo.png");
       },
       MessageResult::No, kConfirm, "YesNo", Confirmation("{root}/uit", 1), nullptr, {}},
      {"11 text ticked and empty",
       [](TFormMain& f, const QString&) {
         // Text made only of blanks counts as empty for check 11.
         Control<QCheckBox>(f, "chkAddText")->setChecked(true);
         Control<QLineEdit>(f, "editFontText")->setText("   ");
       },
       MessageResult::Ok, kWarning, "Ok", "U heeft geen tekst ingevuld.\n\rLet op: Tekst invoegen staat aangevinkt!",
       "editFontText", {}},
      // Two neighbouring checks failing at once: the earlier one speaks.
      {"5 before 6: no profile selected and no width",
       [](TFormMain& f, const QString&) {
         // Checks 5 and 6 both fail here; the expected box is check 5's, with focus on the profile
         // combo.
         Control<QComboBox>(f, "cmbProfiel")->setCurrentIndex(-1);
         Control<QLineEdit>(f, "editNormalBreedte")->clear();
       },
       MessageResult::Ok, kWarning, "Ok", "U heeft geen soort afmeting geselecteerd!", "cmbProfiel", {}},
      {"7 before 8: width 0 and no height",
       [](TFormMain& f, const QString&) {
         // Width 0 and a blank height trip checks 7 and 8; check 7's height message is expected.
         Control<QLineEdit>(f, "editNormalBreedte")->setText("0");
         Control<QLineEdit>(f, "editNormalHoogte")->setText(" ");
       },
       MessageResult::Ok, kWarning, "Ok", "U heeft geen hoogte ingevuld! Vul een 0 in als deze variabel moet blijven.",
       "editNormalHoogte", {}},
      {"10 before 11: logo missing and no text",
       [](TFormMain& f, const QString& root) {
         // Checks 10 and 11 both fail; the missing-logo box comes first.
         Control<QCheckBox>(f, "chkAddLogo")->setChecked(true);
         Control<QLineEdit>(f, "editLogo")->setText(root + "/geen-logo.png");
         Control<QCheckBox>(f, "chkAddText")->setChecked(true);
         Control<QLineEdit>(f, "editFontText")->clear();
       },
       MessageResult::Ok, kWarning, "Ok",
       "Watermerk/logo kan niet worden gevonden.\n\rSelecteer een bestaand watermerk/logo!", "editLogo", {}},
      {"12 everything set: the confirmation, No changes nothing", [](TFormMain&, const QString&) {},
       MessageResult::No, kConfirm, "YesNo", Confirmation("{root}/uit", 1), nullptr, {}},
  };
  // The reference stays valid for the whole program because it points at the static.
  return cases;
}

}  // namespace

class WizardTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function. root_ is a member, so FreshRoot numbers sub-folders inside it
  // to keep the cases apart.
  void init() { QVERIFY(root_.isValid()); }

  void Step1NeedsAPhoto();
  void Step2Checks_data();
  void Step2Checks();
  void EveryTickedProfileIsChecked_data();
  void EveryTickedProfileIsChecked();
  void ConfirmationCountsThePhotos();
  void YesSavesProfileAndOptionsThenRuns();
  void FailedSettingsWriteStopsBeforeTheRun();
  void NoCopyModeShowsTheSelectionAsResults();
  void RestartKeepsTheSelection();
  void ClickOnStep3WithoutRestartCaptionDoesNothing();

 private:
  // The counter is increased before use, so the first call gives root_/case1 and creates case1/a
  // for the photos.
  QString FreshRoot() {
    const QString path = root_.path() + QStringLiteral("/case%1").arg(++case_number_);
    QDir().mkpath(path + QStringLiteral("/a"));
    return path;
  }
  // A shown main window in step 2 with one photo selected, "Doelmap" {root}/uit and a
  // valid size; active, so focus changes can be seen.
  std::unique_ptr<OpenedForm> OpenInStep2(const QString& root, int photos = 1) {
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    // Activation matters only for the focus checks, so a window that never becomes active just
    // logs a warning.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) qWarning("main window not active");
    QStringList paths;
    for (int i = 1; i <= photos; ++i) {
      // Photos are named 1.jpg to N.jpg under root/a; with the default photos = 1 that is a single
      // 1.jpg.
      paths.push_back(root + QStringLiteral("/a/%1.jpg").arg(i));
      WritePhoto(paths.last());
    }
    SelectPhotos(form, paths);
    GoToStep2(form);
    // The folder target is clicked before the folder text is set. Clicking a target can replace
    // that text, as the default-folder and upload cases show.
    Control<QRadioButton>(form, "RadioTargetMap")->click();
    Control<QLineEdit>(form, "editExportMap")->setText(root + QStringLiteral("/uit"));
    // Width 40 with height 0 passes checks 6 to 8, because one nonzero size is enough.
    Control<QLineEdit>(form, "editNormalBreedte")->setText(QStringLiteral("40"));
    Control<QLineEdit>(form, "editNormalHoogte")->setText(QStringLiteral("0"));
    // Both overlays are unticked so checks 9 to 11 pass unless a case ticks them.
    Control<QCheckBox>(form, "chkAddLogo")->setChecked(false);
    Control<QCheckBox>(form, "chkAddText")->setChecked(false);
    // Focus starts on the wizard button, so a check that moves focus shows up as a different
    // focusWidget.
    Control<QPushButton>(form, "btnNext")->setFocus();
    return opened;
  }

  QTemporaryDir root_;
  // Counts FreshRoot calls across the test functions so that no two cases share a folder.
  int case_number_ = 0;
};

void WizardTest::Step1NeedsAPhoto() {
  const QString root = FreshRoot();
  auto opened = OpenForm();
  TFormMain& form = *opened->form;
  // The step-1 caption ends with a blank; after a restart it has none, and
  // RestartKeepsTheSelection shows both captions mean "go on".
  QCOMPARE(Control<QPushButton>(form, "btnNext")->text(), QStringLiteral("Ga verder "));
  QVERIFY(!form.IsStep2TabShown());

  // The answer is queued before the click that shows the box.
  opened->dialogs.AnswerMessage(MessageResult::Ok);
  Control<QPushButton>(form, "btnNext")->click();
  QCOMPARE(opened->dialogs.Calls().size(), 1);
  QCOMPARE(opened->dialogs.LastCall().title, kConfirm);
  QCOMPARE(opened->dialogs.LastCall().buttons, QStringLiteral("Ok"));
  QCOMPARE(opened->dialogs.LastCall().text, QStringLiteral("Om verder te gaan moet u minimaal 1 foto toevoegen!"));
  // The refused click stays on the step-1 tab and does not reveal the step-2 tab.
  QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet1"));
  QVERIFY(!form.IsStep2TabShown());

  WritePhoto(root + QStringLiteral("/a/1.jpg"));
  SelectPhotos(form, {root + QStringLiteral("/a/1.jpg")});
  Control<QPushButton>(form, "btnNext")->click();
  // The count is still 1: with a photo selected the same click moves on without any box.
  QCOMPARE(opened->dialogs.Calls().size(), 1);
  QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet2"));
  QVERIFY(form.IsStep2TabShown());
  // Inside the step-2 tab, Notebook1 page 0 is step 2 and page 1 is step 3.
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
}

void WizardTest::Step2Checks_data() {
  QTest::addColumn<int>("index");
  // Each row carries only the table index and takes the case name as its tag; the test looks the
  // case up by that index.
  for (std::size_t i = 0; i < CheckCases().size(); ++i) QTest::newRow(CheckCases()[i].name) << static_cast<int>(i);
}

void WizardTest::Step2Checks() {
  QFETCH(int, index);
  const CheckCase& c = CheckCases()[static_cast<std::size_t>(index)];
  const QString root = FreshRoot();
  auto opened = OpenInStep2(root);
  TFormMain& form = *opened->form;
  c.set_up(form, root);
  // Saved so the end of the test can show the click left the caption unchanged.
  const QString caption = Control<QPushButton>(form, "btnNext")->text();

  opened->dialogs.AnswerMessage(c.answer);
  // A Yes opens a follow-up dialog; nullopt answers it as cancelled, so nothing further happens.
  if (c.follow_up == QLatin1String("folder")) opened->dialogs.AnswerFolder(std::nullopt);
  if (c.follow_up == QLatin1String("input")) opened->dialogs.AnswerInput(std::nullopt);
  Control<QPushButton>(form, "btnNext")->click();

  // Every queued answer must have been used, which also proves a follow-up dialog was really
  // opened.
  QVERIFY2(opened->dialogs.Unspent().isEmpty(), qPrintable(opened->dialogs.Unspent()));
  // The first recorded call is the check's own box, even when a follow-up comes after it.
  const DialogCall& box = opened->dialogs.Calls().first();
  QCOMPARE(box.kind, QStringLiteral("message"));
  QCOMPARE(box.title, c.title);
  QCOMPARE(box.buttons, c.buttons);
  // QString(c.text) copies the text before replace, so the shared table keeps its {root}
  // placeholder for later rows.
  QCOMPARE(box.text, QString(c.text).replace(QLatin1String("{root}"), root));
  if (c.follow_up.isEmpty()) {
    QCOMPARE(opened->dialogs.Calls().size(), 1);
  } else {
    // Exactly two calls: the box, then the follow-up of the expected kind.
    QCOMPARE(opened->dialogs.Calls().size(), 2);
    QCOMPARE(opened->dialogs.LastCall().kind, c.follow_up);
    if (c.follow_up == QLatin1String("folder")) QCOMPARE(opened->dialogs.LastCall().title, QStringLiteral("Selecteer doelmap"));
  }
  // Focus is checked only for rows that name a control; nullptr rows make no claim about focus.
  if (c.focus != nullptr) {
    QVERIFY(form.focusWidget() != nullptr);
    QCOMPARE(form.focusWidget()->objectName(), QString::fromLatin1(c.focus));
  }
  // Every failed check or No leaves the wizard in step 2, writes nothing, converts nothing.
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
  QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet2"));
  QCOMPARE(Control<QPushButton>(form, "btnNext")->text(), caption);
  // No progress window means no run was started.
  QVERIFY(form.ProgressWindow() == nullptr);
  // The target folder does not exist, so nothing was written.
  QVERIFY(!QFileInfo::exists(root + QStringLiteral("/uit")));
}

// A ticked profile other than the shown one is converted as saved: a box the shown profile
// would be refused for is refused for it too, with the same message naming the profile.
void WizardTest::EveryTickedProfileIsChecked_data() {
  QTest::addColumn<QString>("width");
  QTest::addColumn<QString>("height");
  // The message starts with the profile's name in quotes, then gives the same text the shown
  // profile would get.
  QTest::addColumn<QString>("message");  // empty: the checks pass and the confirmation is asked
  QTest::newRow("no width") << "" << "0"
                            << "Afmeting \"Klein\": U heeft geen breedte ingevuld! Vul een 0 in als deze variabel moet blijven.";
  QTest::newRow("no height") << "100" << " "
                             << "Afmeting \"Klein\": U heeft geen hoogte ingevuld! Vul een 0 in als deze variabel moet blijven.";
  QTest::newRow("width and height 0") << "0" << "0" << "Afmeting \"Klein\": Breedte of hoogte moet minimaal groter zijn dan 0.";
  // Width 0 with height 320 passes, so the confirmation is asked and answered No.
  QTest::newRow("a height alone") << "0" << "320" << "";
}

void WizardTest::EveryTickedProfileIsChecked() {
  QFETCH(QString, width);
  QFETCH(QString, height);
  QFETCH(QString, message);
  const QString root = FreshRoot();
  // The settings are removed and their folder made again before the two profile sections are
  // written.
  RemoveSettings();
  QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
  {
    IniFile ini(SettingsFile().toStdString());
    ini.WriteString("Groot", "Foto_breedte", "40");
    ini.WriteString("Groot", "Foto_hoogte", "0");
    ini.WriteString("Klein", "Foto_breedte", ToUtf8(width));
    ini.WriteString("Klein", "Foto_hoogte", ToUtf8(height));
  }
  auto opened = OpenInStep2(root);
  TFormMain& form = *opened->form;
  // "Groot" is the shown profile and is valid, so any refusal must come from the ticked "Klein".
  QCOMPARE(Control<QComboBox>(form, "cmbProfiel")->currentText(), QStringLiteral("Groot"));
  // Switches on several sizes; then every listed profile is ticked, "Klein" included.
  Control<QCheckBox>(form, "chkMeerdereAfmetingen")->click();
  auto* ticks = Control<QListWidget>(form, "lstAfmetingen");
  for (int i = 0; i < ticks->count(); ++i) ticks->item(i)->setCheckState(Qt::Checked);

  // No answers the confirmation when the checks should pass; Ok answers the warning otherwise.
  opened->dialogs.AnswerMessage(message.isEmpty() ? MessageResult::No : MessageResult::Ok);
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY2(opened->dialogs.Unspent().isEmpty(), qPrintable(opened->dialogs.Unspent()));
  QCOMPARE(opened->dialogs.Calls().size(), 1);
  if (message.isEmpty()) {
    QCOMPARE(opened->dialogs.LastCall().title, kConfirm);
  } else {
    QCOMPARE(opened->dialogs.LastCall().title, kWarning);
    QCOMPARE(opened->dialogs.LastCall().text, message);
    // A refused ticked profile puts focus on the profile combo.
    QCOMPARE(form.focusWidget()->objectName(), QStringLiteral("cmbProfiel"));
  }
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
}

void WizardTest::ConfirmationCountsThePhotos() {
  const QString root = FreshRoot();
  auto opened = OpenInStep2(root, 12);
  TFormMain& form = *opened->form;
  // Clicking the folder target again restores the default target folder; its text is read back so
  // the confirmation can be matched exactly.
  Control<QRadioButton>(form, "RadioTargetMap")->click();  // the default target folder
  const QString folder_text = Control<QLineEdit>(form, "editExportMap")->text();
  QVERIFY(folder_text.contains(QStringLiteral("Brixel Fotos/fotos_")));
  opened->dialogs.AnswerMessage(MessageResult::No);
  Control<QPushButton>(form, "btnNext")->click();
  QCOMPARE(opened->dialogs.LastCall().text,
           QStringLiteral("Wilt u nu alle geselecteerde foto's aanpassen?\n\rDoelmap: ") + folder_text +
               QStringLiteral("\n\rAantal foto's: 12"));
}

void WizardTest::YesSavesProfileAndOptionsThenRuns() {
  const QString root = FreshRoot();
  // An 8 by 8 logo file is written so the logo check passes with the box ticked.
  WritePhoto(root + QStringLiteral("/logo.png"), QSize(8, 8));
  auto opened = OpenInStep2(root);
  TFormMain& form = *opened->form;
  // A new profile name is added and selected, so the run must save it as its own section.
  Control<QComboBox>(form, "cmbProfiel")->addItem(QStringLiteral("Klein formaat"));
  Control<QComboBox>(form, "cmbProfiel")->setCurrentIndex(Control<QComboBox>(form, "cmbProfiel")->count() - 1);
  Control<QLineEdit>(form, "editNormalBreedte")->setText(QStringLiteral("40"));
  Control<QLineEdit>(form, "editNormalHoogte")->setText(QStringLiteral("30"));
  Control<QSpinBox>(form, "editJPGKwaliteit")->setValue(77);
  // The background colour is set through the options object, not a control.
  form.Options().SetEditColor(QStringLiteral("clBlack"));
  Control<QCheckBox>(form, "chkAddLogo")->setChecked(true);
  Control<QLineEdit>(form, "editLogo")->setText(root + QStringLiteral("/logo.png"));
  Control<QSlider>(form, "GaugeTransparancy")->setValue(128);
  Control<QCheckBox>(form, "chkAddText")->setChecked(true);
  Control<QLineEdit>(form, "editFontText")->setText(QStringLiteral("Zomer"));
  Control<QSpinBox>(form, "editFontsize")->setValue(9);
  // Naming fields of "Nieuwe bestandsnamen", remembered although this run keeps the names.
  Control<QLineEdit>(form, "editPrefix")->setText(QStringLiteral("vak"));
  Control<QComboBox>(form, "cmbExtension")->setCurrentText(QStringLiteral(".jpeg"));

  // Yes to the confirmation starts the run after the settings have been saved.
  opened->dialogs.AnswerMessage(MessageResult::Yes);
  Control<QPushButton>(form, "btnNext")->click();
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 1);
  // Either condition is accepted because the run may already have finished when this line runs.
  QVERIFY(form.IsConverting() || form.ProgressWindow() != nullptr);
  QVERIFY(WaitForRunEnd(form));
  // No dialog appeared that the script did not expect during the whole run.
  QVERIFY2(opened->dialogs.Unexpected().isEmpty(), qPrintable(opened->dialogs.Unexpected().join('\n')));

  // The profile section, written as typed.
  const IniFile ini(SettingsFilePath(ToPath(form.SettingsFolder())));
  const SizeProfile profile = ReadProfile(ini, "Klein formaat");
  QCOMPARE(profile.width, std::string("40"));
  QCOMPARE(profile.height, std::string("30"));
  QCOMPARE(profile.quality, 77);
  QCOMPARE(profile.background_color, std::string("clBlack"));
  // The overlay options, taken over and saved.
  const AppSettings saved = LoadSettings(ini);
  QVERIFY(saved.Addlogo);
  QVERIFY(saved.Addtext);
  QCOMPARE(FromUtf8(saved.Logo), root + QStringLiteral("/logo.png"));
  QCOMPARE(saved.Transparancy, 128);
  QCOMPARE(saved.Fontsize, 9);
  QCOMPARE(saved.FontText, std::string("Zomer"));
  QCOMPARE(form.Settings().Transparancy, 128);
  // The target and naming choices, taken over and saved with them.
  QCOMPARE(saved.TargetMode, 0);
  QCOMPARE(saved.NamingMode, 0);
  // The prefix and extension are saved even though this run keeps the original names.
  QCOMPARE(saved.NamePrefix, std::string("vak"));
  QCOMPARE(saved.NameExtension, std::string(".jpeg"));
  // And the run used them: the photo was converted with the overlay into the box.
  QCOMPARE(LogLines(form).last(), QStringLiteral("Converteren is voltooid!"));
  const QImage written(root + QStringLiteral("/uit/1.jpg"));
  // The output keeps the photo's name and has exactly the profile's 40 by 30.
  QCOMPARE(written.size(), QSize(40, 30));
}

void WizardTest::FailedSettingsWriteStopsBeforeTheRun() {
  const QString root = FreshRoot();
  auto opened = OpenInStep2(root);
  TFormMain& form = *opened->form;
  // The settings folder becomes a file: nothing can be written into it.
  const QString folder = form.SettingsFolder();
  const QString kept = root + QStringLiteral("/kept-settings");
  // The real settings folder is moved aside and a plain file takes its path, so the settings file
  // inside it cannot be written.
  QVERIFY(QDir().rename(QDir::cleanPath(folder), kept));
  WriteText(QDir::cleanPath(folder));
  // The path the failure report must name: the settings folder with a trailing slash, then the
  // file name.
  const QString settings_file = WithTrailingSlash(folder) + QStringLiteral("brixel.crp");

  opened->dialogs.AnswerMessage(MessageResult::Yes);
  Control<QPushButton>(form, "btnNext")->click();

  // The write failure is shown as a report after the Yes, and nothing runs.
  QCOMPARE(opened->dialogs.LastCall().kind, QStringLiteral("report"));
  QCOMPARE(opened->dialogs.LastCall().text, QStringLiteral("Unable to write to ") + settings_file);
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
  QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet2"));
  // The caption is still the step-2 one, with its trailing blank.
  QCOMPARE(Control<QPushButton>(form, "btnNext")->text(), QStringLiteral("Ga verder "));
  QVERIFY(!form.IsConverting());
  QVERIFY(form.ProgressWindow() == nullptr);
  QVERIFY(!QFileInfo::exists(root + QStringLiteral("/uit")));

  // Puts the real settings folder back for the tests that follow.
  QVERIFY(QFile::remove(QDir::cleanPath(folder)));
  QVERIFY(QDir().rename(kept, QDir::cleanPath(folder)));
}

void WizardTest::NoCopyModeShowsTheSelectionAsResults() {
  const QString root = FreshRoot();
  auto opened = OpenInStep2(root, 3);
  TFormMain& form = *opened->form;
  // The upload target copies nothing; the profile and sizes are cleared to show the checks are
  // skipped in this mode.
  Control<QRadioButton>(form, "RadioTargetUpload")->click();  // also empties the folder text
  Control<QComboBox>(form, "cmbProfiel")->clear();
  Control<QLineEdit>(form, "editNormalBreedte")->clear();
  Control<QLineEdit>(form, "editNormalHoogte")->clear();

  Control<QPushButton>(form, "btnNext")->click();
  // No box at all: neither a check nor the confirmation.
  QVERIFY(opened->dialogs.Calls().isEmpty());
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 1);
  QCOMPARE(Control<QPushButton>(form, "btnNext")->text(), QStringLiteral("Opnieuw beginnen"));
  // The result list shows the same paths and sizes as the selection. Its file-name column matches
  // the selection's name column.
  QCOMPARE(RowPaths(Control<QTreeWidget>(form, "ListView3")), RowPaths(Control<QTreeWidget>(form, "ListView1")));
  QCOMPARE(ColumnTexts(Control<QTreeWidget>(form, "ListView3"), kColumnSize), ColumnTexts(Control<QTreeWidget>(form, "ListView1"), kColumnSize));
  QCOMPARE(ColumnTexts(Control<QTreeWidget>(form, "ListView3"), kColumnFileName), ColumnTexts(Control<QTreeWidget>(form, "ListView1"), kColumnName));
  QVERIFY(Control<QPushButton>(form, "btnNext")->isEnabled());
  QVERIFY(Control<QPushButton>(form, "btnMapOpenen")->isEnabled());
  // The two tool buttons stay disabled, while the restart and open-folder buttons are enabled.
  QVERIFY(!Control<QToolButton>(form, "SpeedButton8")->isEnabled());
  QVERIFY(!Control<QToolButton>(form, "SpeedButton9")->isEnabled());
  QVERIFY(form.ProgressWindow() == nullptr);
  QVERIFY(!QFileInfo::exists(root + QStringLiteral("/uit")));
}

void WizardTest::RestartKeepsTheSelection() {
  const QString root = FreshRoot();
  auto opened = OpenInStep2(root, 2);
  TFormMain& form = *opened->form;
  opened->dialogs.AnswerMessage(MessageResult::Yes);
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(WaitForRunEnd(form));
  QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 2);
  QVERIFY(Control<QPushButton>(form, "btnMapOpenen")->isEnabled());

  const QString question = QStringLiteral("Wilt u opnieuw beginnen?\n\rUw geselecteerde foto's blijven geselecteerd.");
  // Clear drops the calls recorded during the run, so LastCall belongs to the restart question.
  opened->dialogs.Clear();
  opened->dialogs.AnswerMessage(MessageResult::No);
  Control<QPushButton>(form, "btnNext")->click();
  QCOMPARE(opened->dialogs.LastCall().text, question);
  QCOMPARE(opened->dialogs.LastCall().title, kConfirm);
  QCOMPARE(opened->dialogs.LastCall().buttons, QStringLiteral("YesNo"));
  // No keeps step 3, its two results and the restart caption.
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 1);
  QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 2);
  QCOMPARE(Control<QPushButton>(form, "btnNext")->text(), QStringLiteral("Opnieuw beginnen"));

  opened->dialogs.AnswerMessage(MessageResult::Yes);
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(opened->dialogs.Unexpected().isEmpty());
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 0);
  QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet1"));
  // The restart goes back to step 1 but keeps the step-2 tab available.
  QVERIFY(form.IsStep2TabShown());
  // The results are emptied while the two selected photos remain.
  QCOMPARE(Control<QTreeWidget>(form, "ListView3")->topLevelItemCount(), 0);
  QCOMPARE(Control<QTreeWidget>(form, "ListView1")->topLevelItemCount(), 2);
  // The caption after a restart has no trailing blank, unlike the one at start-up.
  QCOMPARE(Control<QPushButton>(form, "btnNext")->text(), QStringLiteral("Ga verder"));
  // The size typed before the run survives the restart.
  QCOMPARE(Control<QLineEdit>(form, "editNormalBreedte")->text(), QStringLiteral("40"));
  for (QWidget* locked : {static_cast<QWidget*>(Control<QPushButton>(form, "btnMapOpenen")), static_cast<QWidget*>(Control<QPushButton>(form, "btnExtra")),
                          static_cast<QWidget*>(Control<QPushButton>(form, "btnMailen")), static_cast<QWidget*>(Control<QPushButton>(form, "btnUploaden")),
                          static_cast<QWidget*>(Control<QToolButton>(form, "SpeedButton8")), static_cast<QWidget*>(Control<QToolButton>(form, "SpeedButton9"))}) {
    // The object name in the failure message says which control was left enabled.
    QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
  }

  // "Ga verder" without the blank still means "go on".
  Control<QPushButton>(form, "btnNext")->click();
  // The caption without the blank still moves on to the step-2 tab.
  QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet2"));
}

void WizardTest::ClickOnStep3WithoutRestartCaptionDoesNothing() {
  const QString root = FreshRoot();
  auto opened = OpenInStep2(root);
  TFormMain& form = *opened->form;
  // Notebook1 is forced to step 3 while the button still shows the step-2 caption. A click then
  // neither asks anything nor moves.
  Control<QStackedWidget>(form, "Notebook1")->setCurrentIndex(1);
  Control<QPushButton>(form, "btnNext")->click();
  QVERIFY(opened->dialogs.Calls().isEmpty());
  QCOMPARE(Control<QStackedWidget>(form, "Notebook1")->currentIndex(), 1);
  QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget(), Control<QWidget>(form, "TabSheet2"));
}

// Supplies the test program's main function for this class.
BRIXEL_UI_TEST_MAIN(WizardTest)
#include "WizardTest.moc"
