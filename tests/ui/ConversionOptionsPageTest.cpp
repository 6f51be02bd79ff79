// The step-2 page on its own, without the main window: the values the wizard saves and the
// conversion run reads (overlay settings, target, size profile, naming) are the ones its
// controls show, and its folder and profile choices go through the dialog service.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "conversion/ConversionOptions.h"
#include "conversion/OutputNaming.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "settings/AppSettings.h"
#include "settings/IniFile.h"
#include "settings/SizeProfiles.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

// Declaring these enums as metatypes lets the data functions use them as QTest columns and the
// tests read them back with QFETCH; without it addColumn<TargetChoice> and the others would not
// compile.
Q_DECLARE_METATYPE(brixel::TargetChoice)
Q_DECLARE_METATYPE(brixel::TargetMode)
Q_DECLARE_METATYPE(brixel::NamingMode)

namespace {

// Returned by the page's default_export_folder service; with default settings ShowStart proposes
// exactly this text, trailing slash included, and the "as proposed" target row expects it
// unchanged as the run's export folder.
const QString kDefaultFolder = QStringLiteral("/doel/standaard/");

// The page in a window of its own, on a settings file in a temporary folder.
struct PageUnderTest {
  // Members are built in declaration order, so dir exists before ini's initializer reads
  // dir.path(). The folder and the settings file in it are removed with the struct, so each test
  // starts on an empty file.
  QTemporaryDir dir;
  // The page asks for every folder, colour and name through this object; a test queues its answer
  // before the call that opens the dialog.
  ScriptedDialogs dialogs;
  // Tests that want the default controls pass this untouched AppSettings to ShowStart.
  AppSettings settings;
  // The settings_file service hands out this one object, so profiles written here before ShowStart
  // are the ones the page lists, and the test can read back what reached the file.
  IniFile ini{(dir.path() + QStringLiteral("/brixel.crp")).toStdString()};
  // Parent of the page; its object name is not used, as controls are looked up by their own names
  // below it.
  QWidget window;
  // Declared after window, so it is destroyed first and leaves its parent before the window would
  // delete its children; in the other order the window would delete the page and the unique_ptr
  // would delete it again.
  std::unique_ptr<ConversionOptionsPage> page;

  PageUnderTest() {
    window.setWindowTitle(QStringLiteral("Stap 2"));
    // The services lambdas capture this, so they always return this struct's ini and folder;
    // settings_folder ends in "/" like the default export folder.
    page = std::make_unique<ConversionOptionsPage>(
        ConversionOptionsPageServices{
            .dialogs = dialogs,
            .settings = settings,
            .settings_file = [this]() -> IniFile& { return ini; },
            .settings_folder = [this] { return dir.path() + QStringLiteral("/"); },
            .default_export_folder = [] { return kDefaultFolder; },
        },
        &window);
    window.resize(760, 560);
    // Shown so the tests work on a visible page, as the user does; isHidden checks then reflect
    // only what the page itself hides.
    window.show();
  }

  template <typename T>
  T* Get(const char* name) {
    // Finds the child control of that type with that object name anywhere under the window.
    return Control<T>(window, name);
  }
  // Replaces a field's text by typing, as the user does (a read-only field takes nothing).
  void Type(const char* field, const QString& text) {
    auto* edit = Get<QLineEdit>(field);
    // Selecting all first makes the typed keys replace the old text; without it the keys would be
    // added to what the field already holds.
    edit->selectAll();
    // Key clicks go through the field's own input handling, so a read-only field keeps its text,
    // which the "Dezelfde map" target row depends on.
    QTest::keyClicks(edit, text);
  }
  ConversionOptions RunOptions() const {
    // A default ConversionOptions, so every field the checks read comes from the page's fill and
    // not from a previous run.
    ConversionOptions options;
    page->FillTargetSizeAndNaming(options);
    return options;
  }
};

}  // namespace

class ConversionOptionsPageTest : public QObject {
  Q_OBJECT

 private slots:
  // The overlay settings shown at start are the ones stored again after a confirmed run.
  // Values a hand-edited file may hold outside the controls' ranges come back as the
  // controls show them.
  void OverlaySettingsRoundTrip_data() {
    // The first eight columns are what a settings file may hold; the last three are what the
    // controls show and what is stored back after clamping.
    QTest::addColumn<bool>("add_logo");
    QTest::addColumn<bool>("add_text");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<int>("transparency");
    QTest::addColumn<int>("font_size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("metadata");
    QTest::addColumn<bool>("fast_resize");
    QTest::addColumn<int>("shown_transparency");
    QTest::addColumn<int>("shown_font_size");
    QTest::addColumn<int>("shown_metadata");
    // Defaults lie inside every range, so loaded and shown values agree.
    QTest::newRow("defaults") << false << false << "" << 255 << 22 << "" << 1 << false << 255 << 22 << 1;
    // Checks that a path with an apostrophe and blanks and a text with a non-ASCII symbol pass
    // through the controls unchanged.
    QTest::newRow("everything on") << true << true << "/logo's/mijn logo.png" << 128 << 9 << "Zomer ☀ 2024" << 2 << true
                                   << 128 << 9 << 2;
    // Zero is inside every range: slider, spin box and metadata index all show 0.
    QTest::newRow("lowest values") << false << true << "" << 0 << 0 << "tekst" << 0 << false << 0 << 0 << 0;
    // 300 shows as 255 and 150 as 100, the tops of the slider and the spin box; metadata 7 has no
    // item and shows index 1, not the last item.
    QTest::newRow("above the ranges") << true << false << "/l.png" << 300 << 150 << "x" << 7 << true << 255 << 100 << 1;
    // -5 and -1 are raised to 0, the bottoms of slider and spin box, but metadata -1 also shows
    // index 1, so an index outside the list in either direction falls back to item 1.
    QTest::newRow("below the ranges") << false << false << "" << -5 << -1 << "" << -1 << false << 0 << 0 << 1;
  }
  void OverlaySettingsRoundTrip() {
    QFETCH(bool, add_logo);
    QFETCH(bool, add_text);
    QFETCH(QString, logo);
    QFETCH(int, transparency);
    QFETCH(int, font_size);
    QFETCH(QString, text);
    QFETCH(int, metadata);
    QFETCH(bool, fast_resize);
    QFETCH(int, shown_transparency);
    QFETCH(int, shown_font_size);
    QFETCH(int, shown_metadata);
    AppSettings loaded;
    loaded.Addlogo = add_logo;
    loaded.Addtext = add_text;
    loaded.Logo = logo.toStdString();
    loaded.Transparancy = transparency;
    loaded.Fontsize = font_size;
    loaded.FontText = text.toStdString();
    loaded.Metadata = metadata;
    loaded.FastResize = fast_resize;

    PageUnderTest t;
    // ShowStart puts the loaded values into the controls; the clamping happens there, not in the
    // stored settings.
    t.page->ShowStart(loaded);
    QCOMPARE(t.Get<QCheckBox>("chkAddLogo")->isChecked(), add_logo);
    // Each overlay panel is hidden exactly when its box is unticked, already right after ShowStart
    // and not only after a click.
    QCOMPARE(t.Get<QFrame>("panelWatermerk")->isHidden(), !add_logo);
    QCOMPARE(t.Get<QCheckBox>("chkAddText")->isChecked(), add_text);
    QCOMPARE(t.Get<QFrame>("panelTekst")->isHidden(), !add_text);
    QCOMPARE(t.Get<QLineEdit>("editLogo")->text(), logo);
    QCOMPARE(t.Get<QSlider>("GaugeTransparancy")->value(), shown_transparency);
    // The counter label repeats the slider value as text, e.g. "255" for the default.
    QCOMPARE(t.Get<QLabel>("lblCounter")->text(), QString::number(shown_transparency));
    QCOMPARE(t.Get<QSpinBox>("editFontsize")->value(), shown_font_size);
    QCOMPARE(t.Get<QLineEdit>("editFontText")->text(), text);
    QCOMPARE(t.Get<QComboBox>("cmbMetadata")->currentIndex(), shown_metadata);
    QCOMPARE(t.Get<QCheckBox>("chkFastResize")->isChecked(), fast_resize);
    // What the wizard's checks read.
    QCOMPARE(t.page->AddsLogo(), add_logo);
    QCOMPARE(t.page->LogoPath(), logo);
    QCOMPARE(t.page->AddsText(), add_text);
    QCOMPARE(t.page->OverlayText(), text);

    AppSettings stored;
    // A field that is not the page's is set to a marker value; StoreOverlaySettings must change
    // only the overlay fields and leave it as it was.
    stored.Host = "ftp.example.nl";  // not the page's: left alone
    t.page->StoreOverlaySettings(stored);
    QCOMPARE(stored.Addlogo, add_logo);
    QCOMPARE(stored.Addtext, add_text);
    QCOMPARE(QString::fromStdString(stored.Logo), logo);
    // The stored values are the shown ones, so a hand-edited 300 is saved back as 255 after a
    // confirmed run.
    QCOMPARE(stored.Transparancy, shown_transparency);
    QCOMPARE(stored.Fontsize, shown_font_size);
    QCOMPARE(QString::fromStdString(stored.FontText), text);
    QCOMPARE(stored.Metadata, shown_metadata);
    QCOMPARE(stored.FastResize, fast_resize);
    QCOMPARE(stored.Host, std::string("ftp.example.nl"));
  }

  // Where the run writes: the chosen target and the folder text as the run takes it.
  void TargetReachesTheRun_data() {
    // Object name of the radio button the row clicks.
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("typed");  // empty: nothing typed
    QTest::addColumn<TargetChoice>("target");
    QTest::addColumn<TargetMode>("mode");
    QTest::addColumn<QString>("export_folder");
    QTest::addColumn<QString>("sub_folder");
    QTest::addColumn<QString>("label");
    // Nothing is typed, so the run takes the proposed default folder as its export folder and no
    // sub-folder name.
    QTest::newRow("Doelmap as proposed")
        << "RadioTargetMap" << "" << TargetChoice::Folder << TargetMode::Map << kDefaultFolder << "" << "Doelmap";
    // Typed text replaces the proposal and becomes the export folder as typed, trailing slash and
    // apostrophe kept.
    QTest::newRow("Doelmap typed") << "RadioTargetMap" << "/foto's/uit/" << TargetChoice::Folder << TargetMode::Map
                                   << "/foto's/uit/" << "" << "Doelmap";
    // With "Dezelfde map" the field takes no keys, so "ergens" reaches neither field of the run,
    // and the label keeps its folder caption.
    QTest::newRow("Dezelfde map, the field takes nothing")
        << "RadioTargetSame" << "ergens" << TargetChoice::SameFolder << TargetMode::Same << "" << "" << "Doelmap";
    // With "In submap" the typed text becomes the sub-folder name, the export folder stays empty
    // and the label asks for the sub-folder name.
    QTest::newRow("In submap") << "RadioTargetSubmap" << "verkleind" << TargetChoice::SubFolder << TargetMode::Submap << ""
                               << "verkleind" << "Naam submap";
  }
  void TargetReachesTheRun() {
    QFETCH(QString, radio);
    QFETCH(QString, typed);
    QFETCH(TargetChoice, target);
    QFETCH(TargetMode, mode);
    QFETCH(QString, export_folder);
    QFETCH(QString, sub_folder);
    QFETCH(QString, label);
    PageUnderTest t;
    t.page->ShowStart(t.settings);
    // Before any click the field holds the default folder the page proposed.
    QCOMPARE(t.page->TargetFolderText(), kDefaultFolder);
    // The row's own radio may be the one already checked; starting from "In submap" makes the
    // following click a real change for the other rows.
    t.Get<QRadioButton>("RadioTargetSubmap")->click();  // from another choice, so the click changes something
    t.Get<QRadioButton>(qPrintable(radio))->click();
    // An empty cell means the field keeps whatever the radio left in it.
    if (!typed.isEmpty()) t.Type("editExportMap", typed);

    QCOMPARE(t.page->Target(), target);
    QCOMPARE(t.Get<QLabel>("lblDoelmap")->text(), label);
    // RunOptions fills from the page as the wizard does before a run, so this is what the run will
    // read.
    const ConversionOptions options = t.RunOptions();
    QCOMPARE(options.target_mode, mode);
    QCOMPARE(QString::fromStdString(options.export_folder), export_folder);
    QCOMPARE(QString::fromStdString(options.sub_folder_name), sub_folder);
    // One of the two is always empty in these rows, so the field text equals the part the run
    // takes, e.g. "" + "verkleind"; "Dezelfde map" is skipped as the run takes no folder from the
    // field there.
    if (mode != TargetMode::Same) QCOMPARE(t.page->TargetFolderText(), export_folder + sub_folder);
  }

  // The naming the run uses is the one chosen, with the fields as typed; the example
  // shows the name the run gives a photo called "bestandsnaam.jpg".
  void NamingReachesTheRunAsTheExampleShows_data() {
    // Object name of the naming radio the row clicks.
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("include_file_name");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("appendix");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<NamingMode>("mode");
    QTest::addColumn<QString>("example");
    // The fields are filled even for "Dezelfde bestandsnamen", and the example still shows the
    // generated name "vak1.jpg", so the example follows the fields whatever mode is chosen.
    QTest::newRow("Dezelfde bestandsnamen") << "RadioRenameSame" << "vak" << false << 1 << "" << ".jpg" << NamingMode::Same
                                            << "Voorbeeld: vak1.jpg";
    QTest::newRow("Unieke bestandsnamen") << "RadioRenameUnique" << "vak" << false << 1 << "" << ".jpg"
                                          << NamingMode::Unique << "Voorbeeld: vak1.jpg";
    // Worked example: prefix "vak", then the source's name without ".jpg", then start 12, then
    // "_nl", then ".JPEG" gives "vakbestandsnaam12_nl.JPEG"; the chosen extension keeps its case.
    QTest::newRow("Nieuwe bestandsnamen, every field") << "RadioRenameGenerate" << "vak" << true << 12 << "_nl" << ".JPEG"
                                                       << NamingMode::Generate << "Voorbeeld: vakbestandsnaam12_nl.JPEG";
    // With an empty prefix and appendix only the number is left, and a negative start keeps its
    // sign: "-3.jpeg".
    QTest::newRow("Nieuwe bestandsnamen, negative start alone") << "RadioRenameGenerate" << "" << false << -3 << ""
                                                                << ".jpeg" << NamingMode::Generate << "Voorbeeld: -3.jpeg";
    // Blanks at the ends of prefix and appendix and non-ASCII letters are kept as typed, with
    // nothing trimmed.
    QTest::newRow("Nieuwe bestandsnamen, blanks and accents kept")
        << "RadioRenameGenerate" << "zomer é " << false << 0 << " ★" << ".JPG" << NamingMode::Generate
        << "Voorbeeld: zomer é 0 ★.JPG";
  }
  void NamingReachesTheRunAsTheExampleShows() {
    QFETCH(QString, radio);
    QFETCH(QString, prefix);
    QFETCH(bool, include_file_name);
    QFETCH(int, start);
    QFETCH(QString, appendix);
    QFETCH(QString, extension);
    QFETCH(NamingMode, mode);
    QFETCH(QString, example);
    PageUnderTest t;
    t.page->ShowStart(t.settings);
    t.Get<QRadioButton>(qPrintable(radio))->click();
    // The rename panel is shown only for "Nieuwe bestandsnamen"; for the two other modes it is
    // hidden even though its fields are filled below.
    QCOMPARE(t.Get<QFrame>("panelRename")->isHidden(), mode != NamingMode::Generate);
    // Filled with setText rather than typed, so the page must follow changes made in code as well;
    // the example label is checked only afterwards.
    t.Get<QLineEdit>("editPrefix")->setText(prefix);
    // A click ticks the box because default settings start it unticked; rows with false leave it
    // so.
    if (include_file_name) t.Get<QCheckBox>("chkInclBestandsnaam")->click();
    t.Get<QSpinBox>("editIncrement")->setValue(start);
    t.Get<QLineEdit>("editAppendix")->setText(appendix);
    auto* extensions = t.Get<QComboBox>("cmbExtension");
    // findText returns -1 for an extension the list lacks, which clears the selection; the check
    // after it catches that.
    extensions->setCurrentIndex(extensions->findText(extension));
    QCOMPARE(extensions->currentText(), extension);

    const ConversionOptions options = t.RunOptions();
    QCOMPARE(options.naming_mode, mode);
    QCOMPARE(QString::fromStdString(options.name_rule.prefix), prefix);
    QCOMPARE(options.name_rule.include_file_name, include_file_name);
    QCOMPARE(QString::fromStdString(options.name_rule.appendix), appendix);
    QCOMPARE(QString::fromStdString(options.name_rule.extension), extension);
    // The run's start number is a long long; the cast keeps both sides of QCOMPARE the same type.
    QCOMPARE(options.start_number, static_cast<long long>(start));
    const QString shown = t.Get<QLabel>("lblFilenameExample")->text();
    QCOMPARE(shown, example);
    // Ties the label to MakeGeneratedName on the same options, so the example and the name the run
    // gives cannot disagree.
    QCOMPARE(shown, QStringLiteral("Voorbeeld: ") +
                        QString::fromStdString(MakeGeneratedName(options.name_rule, "bestandsnaam.jpg", options.start_number)));
  }

  // The profile name and values saved with a run, and the box the run uses, are what the
  // size controls show: as loaded from the settings file, picked, typed or added.
  void ProfileValuesAreWhatTheControlsShow() {
    PageUnderTest t;
    // Written to the file before ShowStart, so the page lists profiles from the file, in the order
    // they were written.
    WriteProfile(t.ini, "Klein", SizeProfile{"320", "0", 80, "clBlack"});
    WriteProfile(t.ini, "Groot", SizeProfile{"1600", "1200", 75, "$00030201"});
    t.page->ShowStart(t.settings);
    // ShowStart selects the first listed profile and shows its values.
    QCOMPARE(t.page->ProfileCount(), 2);
    QVERIFY(t.page->IsProfileSelected());
    QCOMPARE(t.page->ProfileName(), QStringLiteral("Klein"));
    SizeProfile values = t.page->ProfileValues();
    QCOMPARE(values.width, std::string("320"));
    QCOMPARE(values.height, std::string("0"));
    QCOMPARE(values.quality, 80);
    QCOMPARE(values.background_color, std::string("clBlack"));

    auto* profiles = t.Get<QComboBox>("cmbProfiel");
    profiles->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt reports only for a user's pick;
    // emitting it by hand makes the page load the picked profile as it would for the user.
    emit profiles->activated(1);  // as the user's pick reports it
    QCOMPARE(t.page->ProfileName(), QStringLiteral("Groot"));
    values = t.page->ProfileValues();
    QCOMPARE(values.width, std::string("1600"));
    QCOMPARE(values.height, std::string("1200"));
    QCOMPARE(values.quality, 75);
    QCOMPARE(values.background_color, std::string("$00030201"));

    // Typing the width, setting the quality and picking a colour change the profile values the
    // page reports, without writing to the file.
    t.Type("editNormalBreedte", "640");
    t.Get<QSpinBox>("editJPGKwaliteit")->setValue(55);
    // Queued before the click, since SpeedButton1 opens the colour dialog through the service;
    // white then comes back under the name "clWhite".
    t.dialogs.AnswerColor(QColor(255, 255, 255));
    t.Get<QToolButton>("SpeedButton1")->click();
    values = t.page->ProfileValues();
    QCOMPARE(values.width, std::string("640"));
    // Height was not edited, so it is still the 1200 loaded from "Groot".
    QCOMPARE(values.height, std::string("1200"));
    QCOMPARE(values.quality, 55);
    QCOMPARE(values.background_color, std::string("clWhite"));
    QCOMPARE(t.page->WidthText(), QStringLiteral("640"));
    // The run takes the edited values: width 640, height 1200, quality 55 and colour "clWhite".
    const ConversionOptions options = t.RunOptions();
    QCOMPARE(options.width_text, std::string("640"));
    QCOMPARE(options.height_text, std::string("1200"));
    QCOMPARE(options.quality, 55);
    QCOMPARE(options.color_text, std::string("clWhite"));

    // AddProfile asks for the name through the input dialog; the new profile becomes the selected
    // one with empty width and height.
    t.dialogs.AnswerInput(QStringLiteral("Vierkant"));
    t.page->AddProfile();
    QCOMPARE(t.page->ProfileCount(), 3);
    QCOMPARE(t.page->ProfileName(), QStringLiteral("Vierkant"));
    QVERIFY(t.page->WidthText().isEmpty());
    QVERIFY(t.page->HeightText().isEmpty());
    // Nothing reaches the file before the wizard saves a confirmed run.
    QCOMPARE(ListProfileNames(t.ini), (std::vector<std::string>{"Klein", "Groot"}));
    QCOMPARE(ReadProfile(t.ini, "Groot").width, std::string("1600"));
    // An answer left over means the page opened fewer dialogs than the test expected.
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }

  // The wizard's "choose a target folder now" opens the folder picker through the dialog
  // service where the last run wrote; the folder picked is the run's and the next start's.
  void ChosenTargetFolderIsTheRunsAndRemembered() {
    QTemporaryDir photos;
    PageUnderTest t;
    t.page->ShowStart(t.settings);
    // Set after ShowStart, yet the picker starts there, so ChooseTargetFolder reads the settings
    // when called.
    t.settings.Exportmap = photos.path().toStdString();
    // Answered without a trailing slash; the page adds one, as the next checks show.
    t.dialogs.AnswerFolder(photos.path() + "/uit");
    t.page->ChooseTargetFolder();
    QCOMPARE(t.dialogs.LastCall().kind, QStringLiteral("folder"));
    QCOMPARE(t.dialogs.LastCall().title, QStringLiteral("Selecteer doelmap"));
    QCOMPARE(t.dialogs.LastCall().start, photos.path());
    const QString chosen = photos.path() + "/uit/";
    QCOMPARE(t.page->TargetFolderText(), chosen);
    QCOMPARE(QString::fromStdString(t.settings.Exportmap), chosen);
    QCOMPARE(QString::fromStdString(t.RunOptions().export_folder), chosen);

    // No folder stands for a cancelled picker: the field, the settings and the run keep the folder
    // chosen before.
    t.dialogs.AnswerFolder(std::nullopt);
    t.page->ChooseTargetFolder();
    QCOMPARE(t.page->TargetFolderText(), chosen);
    QCOMPARE(QString::fromStdString(t.settings.Exportmap), chosen);
    QVERIFY2(t.dialogs.Unspent().isEmpty(), qPrintable(t.dialogs.Unspent()));
  }
};

BRIXEL_UI_TEST_MAIN(ConversionOptionsPageTest)
#include "ConversionOptionsPageTest.moc"
