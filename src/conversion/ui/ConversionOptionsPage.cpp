// Step 2 of the wizard: the target folder and mode, the size profile and its values, the
// naming rule and the logo and text options with their stacking panels. The page keeps its
// controls to itself; the wizard checks and reads them through the functions below.
#include "conversion/ui/ConversionOptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <climits>

#include "common/Color.h"
#include "common/ui/BrowseForFolder.h"
#include "common/ui/ControlBuilders.h"
#include "common/ui/Dialogs.h"
#include "common/ui/QtText.h"
#include "conversion/ConversionOptions.h"
#include "conversion/OutputNaming.h"
#include "conversion/ui/StartNumberSpinBox.h"
#include "imaging/metadata/MetadataPolicy.h"
#include "settings/AppSettings.h"
#include "settings/IniFile.h"
#include "settings/SizeProfiles.h"

namespace brixel {

namespace {

// Tops of the three stacking option panels, from the top of the step-2 group box.
constexpr std::array<int, 3> kOptionPanelTops = {188, 293, 398};

QString ColorTextOf(const QColor& color) {
  return FromUtf8(FormatColorText(RgbToColorValue(static_cast<std::uint8_t>(color.red()),
                                                  static_cast<std::uint8_t>(color.green()),
                                                  static_cast<std::uint8_t>(color.blue()))));
}

}  // namespace

ConversionOptionsPage::ConversionOptionsPage(ConversionOptionsPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("TabSheet2"));
  setAccessibleName(QStringLiteral("Stap 2: Formaat instellen"));
  BuildControls();
  WireControls();
}

ConversionOptionsPage::~ConversionOptionsPage() = default;

void ConversionOptionsPage::Bind(QAbstractButton* button, void (ConversionOptionsPage::*handler)()) {
  connect(button, &QAbstractButton::clicked, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
}

// ---- Layout -----------------------------------------------------------------------------------

void ConversionOptionsPage::BuildControls() {
  QWidget* page = this;
  auto* page_layout = new QVBoxLayout(page);
  page_layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = Named(new QScrollArea(page), "TabSheet2Scroll", QStringLiteral("Stap 2: Formaat instellen"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  page_layout->addWidget(scroll);
  auto* holder = new QWidget;
  auto* holder_layout = new QVBoxLayout(holder);
  holder_layout->setContentsMargins(8, 6, 8, 8);

  options_group_ = Named(new QGroupBox(QStringLiteral("Formaat en opties"), holder), "GroupBox12",
                     QStringLiteral("Formaat en opties"));
  // Only the caption is bold; a bold widget font would spread to every control inside.
  options_group_->setStyleSheet(QStringLiteral("QGroupBox#GroupBox12 { font-weight: bold; }"));
  options_group_->setMinimumSize(712, 504);
  holder_layout->addWidget(options_group_, 1);
  scroll->setWidget(holder);
  // The controls sit at fixed places, measured from the group box's top left corner.
  QWidget* body = options_group_;

  // Left column: target folder, size profile and its values, target mode.
  const int left = 16;
  target_folder_label_ = NamedLabel(new QLabel(QStringLiteral("Doelmap"), body), "lblDoelmap");
  target_folder_label_->setGeometry(left, 28, 300, 18);
  target_folder_edit_ = Named(new QLineEdit(body), "editExportMap", QStringLiteral("Doelmap"));
  target_folder_edit_->setToolTip(QStringLiteral("Selecteer hier een map waar de foto's naar toe gekopieerd moeten worden."));
  target_folder_edit_->setGeometry(left, 46, 256, 26);
  target_folder_label_->setBuddy(target_folder_edit_);
  choose_target_folder_button_ = MakeIconButton(body, "btnSelectExportmap", QStringLiteral("Doelmap kiezen"), QStringLiteral(":/icons/folder.png"));
  choose_target_folder_button_->setGeometry(left + 260, 46, 30, 26);

  profile_label_ = NamedLabel(new QLabel(QStringLiteral("Soort afmeting"), body), "lblSoortAfmeting");
  profile_label_->setGeometry(left, 84, 300, 18);
  profile_combo_ = Named(new QComboBox(body), "cmbProfiel", QStringLiteral("Soort afmeting"));
  profile_combo_->setToolTip(QStringLiteral("Selecteer hier de soort afmeting."));
  profile_combo_->setEditable(false);
  profile_combo_->setGeometry(left, 102, 222, 26);
  profile_label_->setBuddy(profile_combo_);
  new_profile_button_ = MakeIconButton(body, "btnProfileNew", QStringLiteral("Nieuw afmeting aanmaken"), QStringLiteral(":/icons/profile-new.png"));
  new_profile_button_->setGeometry(left + 226, 102, 30, 26);
  delete_profile_button_ = MakeIconButton(body, "btnProfileDelete", QStringLiteral("Geselecteerde afmeting verwijderen"), QStringLiteral(":/icons/profile-delete.png"));
  delete_profile_button_->setGeometry(left + 260, 102, 30, 26);

  size_panel_ = Named(new QWidget(body), "panelOptions", QStringLiteral("Afmetingen"));
  size_panel_->setGeometry(left, 136, 290, 116);
  size_frame_ = Named(new QFrame(size_panel_), "panelNormal", QStringLiteral("Afmetingen"));
  static_cast<QFrame*>(size_frame_)->setFrameShape(QFrame::StyledPanel);
  size_frame_->setGeometry(0, 0, 290, 116);
  auto* lbl_breedte = MakeLabel(size_frame_, "lblBreedte", QStringLiteral("Breedte px"), 10, 8, 84);
  width_edit_ = Named(new QLineEdit(size_frame_), "editNormalBreedte", QStringLiteral("Breedte px"));
  width_edit_->setToolTip(QStringLiteral("Vul een 0 in voor een variabele breedte"));
  width_edit_->setGeometry(10, 26, 80, 26);
  lbl_breedte->setBuddy(width_edit_);
  auto* lbl_hoogte = MakeLabel(size_frame_, "lblHoogte", QStringLiteral("Hoogte px"), 100, 8, 84);
  height_edit_ = Named(new QLineEdit(size_frame_), "editNormalHoogte", QStringLiteral("Hoogte px"));
  height_edit_->setToolTip(QStringLiteral("Vul een 0 in voor een variabele hoogte"));
  height_edit_->setGeometry(100, 26, 80, 26);
  lbl_hoogte->setBuddy(height_edit_);
  auto* lbl_kwaliteit = MakeLabel(size_frame_, "lblKwaliteit", QStringLiteral("JPG Kwaliteit"), 190, 8, 96);
  quality_spin_ = Named(new QSpinBox(size_frame_), "editJPGKwaliteit", QStringLiteral("JPG Kwaliteit"));
  quality_spin_->setRange(0, 100);
  quality_spin_->setValue(90);
  quality_spin_->setGeometry(190, 26, 88, 26);
  lbl_kwaliteit->setBuddy(quality_spin_);
  auto* lbl_kleur = MakeLabel(size_frame_, "lblKleur", QStringLiteral("Achtergrondkleur"), 10, 60, 200);
  background_color_edit_ = Named(new QLineEdit(size_frame_), "editColor", QStringLiteral("Achtergrondkleur"));
  background_color_edit_->setReadOnly(true);
  background_color_edit_->setCursor(Qt::PointingHandCursor);
  background_color_edit_->setGeometry(10, 78, 170, 26);
  lbl_kleur->setBuddy(background_color_edit_);
  choose_color_button_ = Named(new QToolButton(size_frame_), "SpeedButton1", QStringLiteral("Achtergrondkleur kiezen"));
  choose_color_button_->setText(QStringLiteral("..."));
  choose_color_button_->setToolTip(QStringLiteral("Achtergrondkleur kiezen"));
  choose_color_button_->setGeometry(184, 78, 30, 26);

  target_group_ = Named(new QGroupBox(QStringLiteral("Foto's kopieeren naar"), body), "GroupBox1", QStringLiteral("Foto's kopieeren naar"));
  target_group_->setGeometry(left, 266, 290, 134);
  target_folder_radio_ = MakeRadio(target_group_, "RadioTargetMap", QStringLiteral("Doelmap"), 12, 26);
  same_folder_radio_ = MakeRadio(target_group_, "RadioTargetSame", QStringLiteral("Dezelfde map"), 12, 52);
  sub_folder_radio_ = MakeRadio(target_group_, "RadioTargetSubmap", QStringLiteral("In submap binnen dezelfde map"), 12, 78);
  no_copy_radio_ = MakeRadio(target_group_, "RadioTargetUpload", QStringLiteral("Niet kopieeren maar ga verder"), 12, 104);
  target_folder_radio_->setChecked(true);

  // Right column: options and naming, with the three stacking option panels below.
  const int right = 322;
  extras_group_ = Named(new QGroupBox(QStringLiteral("Extra opties"), body), "GroupBox2", QStringLiteral("Extra opties"));
  // Four rows in the group's own width, so the file names group keeps its place beside it:
  // the metadata choice under its label, the fast-resize text over two lines.
  const int extras_width = 194;
  const int extras_inner = extras_width - 14;
  extras_group_->setGeometry(right, 20, extras_width, 160);
  add_logo_check_ = Named(new QCheckBox(QStringLiteral("Watermerk/logo invoegen"), extras_group_), "chkAddLogo",
                     QStringLiteral("Watermerk/logo invoegen"));
  add_logo_check_->setGeometry(10, 22, extras_inner, 22);
  add_text_check_ = Named(new QCheckBox(QStringLiteral("Tekst invoegen"), extras_group_), "chkAddText", QStringLiteral("Tekst invoegen"));
  add_text_check_->setGeometry(10, 46, extras_inner, 22);
  auto* lbl_metadata = MakeLabel(extras_group_, "lblMetadata", QStringLiteral("Metagegevens"), 10, 72, extras_inner);
  metadata_combo_ = Named(new QComboBox(extras_group_), "cmbMetadata", QStringLiteral("Metagegevens"));
  // The entry's index is the "Metadata" setting's value.
  metadata_combo_->addItems({QStringLiteral("Geen"), QStringLiteral("Zonder locatie"), QStringLiteral("Alles")});
  metadata_combo_->setCurrentIndex(1);
  metadata_combo_->setGeometry(10, 90, extras_inner, 26);
  lbl_metadata->setBuddy(metadata_combo_);
  // The check box shows its text on two lines; a screen reader hears it as one.
  fast_resize_check_ = Named(new QCheckBox(QStringLiteral("Snel verkleinen\n(iets minder scherp)"), extras_group_), "chkFastResize",
                        QStringLiteral("Snel verkleinen (iets minder scherp)"));
  fast_resize_check_->setGeometry(10, 120, extras_inner, 34);

  file_names_group_ = Named(new QGroupBox(QStringLiteral("Bestandsnamen"), body), "groupFilenames", QStringLiteral("Bestandsnamen"));
  file_names_group_->setGeometry(right + extras_width + 4, 20, 390 - extras_width - 4, 110);
  same_names_radio_ = MakeRadio(file_names_group_, "RadioRenameSame", QStringLiteral("Dezelfde bestandsnamen"), 10, 24);
  new_names_radio_ = MakeRadio(file_names_group_, "RadioRenameGenerate", QStringLiteral("Nieuwe bestandsnamen"), 10, 50);
  unique_names_radio_ = MakeRadio(file_names_group_, "RadioRenameUnique", QStringLiteral("Unieke bestandsnamen"), 10, 76);
  same_names_radio_->setChecked(true);

  const int panel_width = 390;
  const int panel_height = 98;
  logo_panel_ = MakeOptionPanel(body, "panelWatermerk", QStringLiteral("Watermerk/logo"), right, kOptionPanelTops[0], panel_width, panel_height);
  auto* lbl_logo = MakeLabel(logo_panel_, "lblLogo", QStringLiteral("Watermerk/logo"), 8, 4, 200);
  logo_path_edit_ = Named(new QLineEdit(logo_panel_), "editLogo", QStringLiteral("Watermerk/logo"));
  logo_path_edit_->setGeometry(8, 22, 336, 26);
  lbl_logo->setBuddy(logo_path_edit_);
  choose_logo_button_ = MakeIconButton(logo_panel_, "SpeedButton2", QStringLiteral("Watermerk/logo kiezen"), QStringLiteral(":/icons/folder.png"));
  choose_logo_button_->setGeometry(348, 22, 32, 26);
  auto* lbl_transparancy = MakeLabel(logo_panel_, "lblDoorzichtigheid", QStringLiteral("Doorzichtigheid"), 8, 54, 100);
  transparency_slider_ = Named(new QSlider(Qt::Horizontal, logo_panel_), "GaugeTransparancy", QStringLiteral("Doorzichtigheid"));
  transparency_slider_->setRange(0, 255);
  transparency_slider_->setValue(255);
  transparency_slider_->setGeometry(120, 54, 210, 20);
  lbl_transparancy->setBuddy(transparency_slider_);
  transparency_value_label_ = MakeLabel(logo_panel_, "lblCounter", QStringLiteral("255"), 340, 54, 40);
  auto* note = MakeLabel(logo_panel_, "lblPngNote", QStringLiteral("Let op: transparant logo moet een png bestand zijn!"), 8, 76, 372);
  QFont note_font = note->font();
  note_font.setItalic(true);
  note->setFont(note_font);

  text_panel_ = MakeOptionPanel(body, "panelTekst", QStringLiteral("Tekst"), right, kOptionPanelTops[1], panel_width, panel_height);
  auto* lbl_text = MakeLabel(text_panel_, "lblTekst", QStringLiteral("Tekst"), 8, 4, 200);
  overlay_text_edit_ = Named(new QLineEdit(text_panel_), "editFontText", QStringLiteral("Tekst"));
  overlay_text_edit_->setGeometry(8, 22, 372, 26);
  lbl_text->setBuddy(overlay_text_edit_);
  auto* lbl_size = MakeLabel(text_panel_, "lblLettergrootte", QStringLiteral("Lettergrootte"), 8, 60, 110);
  font_size_spin_ = Named(new QSpinBox(text_panel_), "editFontsize", QStringLiteral("Lettergrootte"));
  font_size_spin_->setRange(0, 100);
  font_size_spin_->setValue(11);
  font_size_spin_->setGeometry(120, 56, 80, 26);
  lbl_size->setBuddy(font_size_spin_);

  new_names_panel_ = MakeOptionPanel(body, "panelRename", QStringLiteral("Nieuwe bestandsnamen"), right, kOptionPanelTops[2], panel_width, panel_height);
  auto* lbl_prefix = MakeLabel(new_names_panel_, "lblVoorvoegsel", QStringLiteral("Voorvoegsel"), 8, 4, 104);
  prefix_edit_ = Named(new QLineEdit(new_names_panel_), "editPrefix", QStringLiteral("Voorvoegsel"));
  prefix_edit_->setGeometry(8, 22, 104, 26);
  lbl_prefix->setBuddy(prefix_edit_);
  auto* lbl_increment = MakeLabel(new_names_panel_, "lblOphoging", QStringLiteral("Ophoging"), 118, 4, 84);
  start_number_spin_ = Named(new StartNumberSpinBox(new_names_panel_), "editIncrement", QStringLiteral("Ophoging"));
  start_number_spin_->setRange(INT_MIN, INT_MAX);  // a spin field without bounds
  start_number_spin_->setValue(1);
  start_number_spin_->setGeometry(118, 22, 84, 26);
  lbl_increment->setBuddy(start_number_spin_);
  auto* lbl_appendix = MakeLabel(new_names_panel_, "lblAanvulling", QStringLiteral("Aanvulling"), 208, 4, 84);
  appendix_edit_ = Named(new QLineEdit(new_names_panel_), "editAppendix", QStringLiteral("Aanvulling"));
  appendix_edit_->setGeometry(208, 22, 84, 26);
  lbl_appendix->setBuddy(appendix_edit_);
  auto* lbl_extension = MakeLabel(new_names_panel_, "lblExtensie", QStringLiteral("Extensie"), 298, 4, 82);
  extension_combo_ = Named(new QComboBox(new_names_panel_), "cmbExtension", QStringLiteral("Extensie"));
  extension_combo_->addItems({QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".JPG"), QStringLiteral(".JPEG")});
  extension_combo_->setCurrentIndex(0);
  extension_combo_->setGeometry(298, 22, 82, 26);
  lbl_extension->setBuddy(extension_combo_);
  include_file_name_check_ = Named(new QCheckBox(QStringLiteral("Incl. bestandsnaam"), new_names_panel_), "chkInclBestandsnaam",
                              QStringLiteral("Incl. bestandsnaam"));
  include_file_name_check_->setGeometry(8, 52, 200, 22);
  name_example_label_ = MakeLabel(new_names_panel_, "lblFilenameExample", QStringLiteral("Voorbeeld: "), 8, 76, 372);

  logo_panel_->hide();
  text_panel_->hide();
  new_names_panel_->hide();
}

// ---- Wiring and handlers ---------------------------------------------------------------------

void ConversionOptionsPage::WireControls() {
  connect(profile_combo_, qOverload<int>(&QComboBox::activated), this, [this] { Run([this] { cmbProfielChange(); }); });
  Bind(new_profile_button_, &ConversionOptionsPage::btnProfileNewClick);
  Bind(delete_profile_button_, &ConversionOptionsPage::btnProfileDeleteClick);
  Bind(choose_color_button_, &ConversionOptionsPage::SpeedButton1Click);
  width_edit_->installEventFilter(this);
  height_edit_->installEventFilter(this);
  background_color_edit_->installEventFilter(this);

  Bind(target_folder_radio_, &ConversionOptionsPage::RadioTargetMapClick);
  Bind(same_folder_radio_, &ConversionOptionsPage::RadioTargetSameClick);
  Bind(sub_folder_radio_, &ConversionOptionsPage::RadioTargetSubmapClick);
  Bind(no_copy_radio_, &ConversionOptionsPage::RadioTargetSubmapClick);
  Bind(choose_target_folder_button_, &ConversionOptionsPage::btnSelectExportmapClick);

  Bind(same_names_radio_, &ConversionOptionsPage::RadioRenameSameClick);
  Bind(new_names_radio_, &ConversionOptionsPage::RadioRenameGenerateClick);
  Bind(unique_names_radio_, &ConversionOptionsPage::RadioRenameUniqueClick);
  const auto example = [this] { Run([this] { UpdateFileNameExample(); }); };
  connect(prefix_edit_, &QLineEdit::textChanged, this, example);
  // The spin field reports value changes (also from program code); its editor reports the
  // texts that are no number yet (cleared, a lone "-"), on which the spin field stays silent.
  connect(start_number_spin_, &QSpinBox::textChanged, this, example);
  connect(start_number_spin_->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, example);
  connect(appendix_edit_, &QLineEdit::textChanged, this, example);
  connect(extension_combo_, &QComboBox::currentIndexChanged, this, example);
  connect(include_file_name_check_, &QCheckBox::clicked, this, example);

  // Ticking the boxes from program code (at start) runs these too, as the panels must follow.
  connect(add_logo_check_, &QCheckBox::toggled, this, [this] { Run([this] { chkAddLogoClick(); }); });
  connect(add_text_check_, &QCheckBox::toggled, this, [this] { Run([this] { chkAddTextClick(); }); });
  connect(transparency_slider_, &QSlider::valueChanged, this, [this] { GaugeTransparancyChange(); });
  Bind(choose_logo_button_, &ConversionOptionsPage::SpeedButton2Click);
  SetEditColor(QStringLiteral("clWhite"));
}

bool ConversionOptionsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == width_edit_ && event->type() == QEvent::FocusOut) {
    Run([this] { editNormalBreedteExit(); });
  } else if (watched == height_edit_ && event->type() == QEvent::FocusOut) {
    Run([this] { editNormalHoogteExit(); });
  } else if (watched == background_color_edit_ && event->type() == QEvent::MouseButtonRelease) {
    Run([this] { editColorClick(); });
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Size profiles --------------------------------------------------------------------------

void ConversionOptionsPage::FillProfileList() {
  // The list comes from the file (never the reserved "Settings" section).
  const IniFile reader(SettingsFilePath(ToPath(services_.settings_folder())));
  profile_combo_->clear();
  for (const std::string& name : ListProfileNames(reader)) profile_combo_->addItem(FromUtf8(name));
  if (profile_combo_->count() == 0) {
    profile_combo_->addItem(FromUtf8(kDefaultProfileName));
    width_edit_->setText(QStringLiteral("650"));
    height_edit_->setText(QStringLiteral("0"));
  }
  profile_combo_->setCurrentIndex(0);
  const SizeProfile profile = ReadProfile(reader, ToUtf8(profile_combo_->currentText()));
  width_edit_->setText(FromUtf8(profile.width));
  height_edit_->setText(FromUtf8(profile.height));
  quality_spin_->setValue(profile.quality);
  SetEditColor(FromUtf8(profile.background_color));
}

void ConversionOptionsPage::cmbProfielChange() {
  if (profile_combo_->currentIndex() < 0) {
    size_panel_->hide();
    width_edit_->clear();
    height_edit_->clear();
    return;
  }
  size_panel_->show();
  const SizeProfile profile = ReadProfile(services_.settings_file(), ToUtf8(profile_combo_->currentText()));
  width_edit_->setText(FromUtf8(profile.width));
  height_edit_->setText(FromUtf8(profile.height));
  quality_spin_->setValue(profile.quality);
  SetEditColor(FromUtf8(profile.background_color));
}

void ConversionOptionsPage::btnProfileNewClick() {
  const std::optional<QString> answer = services_.dialogs.InputBox(
      QStringLiteral("Nieuwe naam afmeting"), QStringLiteral("Vul een naam van de afmetingen in (vb: msn foto's)"), QString());
  if (!answer || answer->trimmed().isEmpty()) return;
  // The general settings live in the section "Settings": a profile of that name would
  // write its keys among them, and deleting it would erase them.
  if (IsReservedProfileName(ToUtf8(*answer))) {
    services_.dialogs.Warning(QStringLiteral("De naam \"%1\" is gereserveerd voor de algemene instellingen.\n\r"
                                    "Kies een andere naam voor de afmeting.")
                         .arg(answer->trimmed()));
    return;
  }
  // The name becomes a section header "[name]" of the settings file: a "]" would end the
  // header early and a line break would split it, so such a name could never be saved.
  if (!IsValidSectionName(ToUtf8(*answer))) {
    services_.dialogs.Warning(QStringLiteral("De naam \"%1\" kan niet worden gebruikt: een naam mag geen \"]\" of regeleinde "
                                    "bevatten.\n\rKies een andere naam voor de afmeting.")
                         .arg(answer->trimmed()));
    return;
  }
  profile_combo_->addItem(*answer);
  for (int i = 0; i < profile_combo_->count(); ++i) {
    if (profile_combo_->itemText(i).compare(*answer, Qt::CaseInsensitive) == 0) {
      profile_combo_->setCurrentIndex(i);
      break;
    }
  }
  size_panel_->show();
  width_edit_->clear();
  height_edit_->clear();
}

void ConversionOptionsPage::btnProfileDeleteClick() {
  const int index = profile_combo_->currentIndex();
  if (index < 0) return;
  // A failed erase throws the settings file's error: the entry then stays in the list.
  EraseProfile(services_.settings_file(), ToUtf8(profile_combo_->itemText(index)));
  profile_combo_->removeItem(index);
  profile_combo_->setCurrentIndex(profile_combo_->count() > 0 ? 0 : -1);
  size_panel_->hide();
}

void ConversionOptionsPage::editNormalBreedteExit() {
  // Whole numbers (negative ones too) stay; anything else empties the field.
  const std::string text = ToUtf8(width_edit_->text());
  if (NormalizeNumberText(text) != text) width_edit_->clear();
}

void ConversionOptionsPage::editNormalHoogteExit() {
  const std::string text = ToUtf8(height_edit_->text());
  if (NormalizeNumberText(text) != text) height_edit_->clear();
}

void ConversionOptionsPage::SpeedButton1Click() {
  const std::optional<QColor> chosen = services_.dialogs.ChooseColor(last_dialog_color_);
  if (!chosen || !chosen->isValid()) return;
  last_dialog_color_ = *chosen;
  SetEditColor(ColorTextOf(*chosen));
}

void ConversionOptionsPage::editColorClick() { SpeedButton1Click(); }

void ConversionOptionsPage::SetEditColor(const QString& color_text) {
  background_color_edit_->setText(color_text);
  const std::optional<ColorValue> value = ParseColorText(ToUtf8(color_text));
  // A text that names no colour (only from a hand-edited file) shows on white.
  const QColor background = value ? QColor::fromRgb(ColorValueToArgb(*value)) : QColor(Qt::white);
  const QColor text = qGray(background.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
  background_color_edit_->setStyleSheet(QStringLiteral("QLineEdit#editColor { background-color: %1; color: %2; }")
                               .arg(background.name(), text.name()));
}

// ---- Target folder --------------------------------------------------------------------------

void ConversionOptionsPage::RadioTargetMapClick() {
  target_folder_edit_->setText(services_.default_export_folder());
  target_folder_edit_->setCursorPosition(0);
  target_folder_edit_->setReadOnly(false);
  target_folder_edit_->setStyleSheet(QStringLiteral("QLineEdit#editExportMap { background-color: white; }"));
  target_folder_label_->setText(QStringLiteral("Doelmap"));
  choose_target_folder_button_->setEnabled(true);
}

void ConversionOptionsPage::RadioTargetSameClick() {
  target_folder_edit_->setReadOnly(true);
  target_folder_edit_->setStyleSheet(QStringLiteral("QLineEdit#editExportMap { background-color: %1; }")
                                   .arg(palette().color(QPalette::Button).name()));
  target_folder_label_->setText(QStringLiteral("Doelmap"));
  choose_target_folder_button_->setEnabled(false);
}

void ConversionOptionsPage::RadioTargetSubmapClick() {
  target_folder_edit_->clear();
  target_folder_edit_->setReadOnly(false);
  target_folder_edit_->setStyleSheet(QStringLiteral("QLineEdit#editExportMap { background-color: white; }"));
  target_folder_label_->setText(QStringLiteral("Naam submap"));
  choose_target_folder_button_->setEnabled(false);
}

void ConversionOptionsPage::btnSelectExportmapClick() {
  QString path = FromUtf8(services_.settings.Exportmap);
  if (!BrowseForFolder(services_.dialogs, QStringLiteral("Selecteer doelmap"), QString(), path, true, false, false)) return;
  const QString trimmed = path.trimmed();
  if (trimmed.isEmpty() || trimmed == QLatin1String("/")) return;
  const QString folder = WithTrailingSlash(path);
  target_folder_edit_->setText(folder);
  target_folder_edit_->setCursorPosition(0);
  services_.settings.Exportmap = ToUtf8(folder);
}

// ---- Naming ---------------------------------------------------------------------------------

void ConversionOptionsPage::RadioRenameSameClick() { new_names_panel_->hide(); }

void ConversionOptionsPage::RadioRenameGenerateClick() {
  new_names_panel_->show();
  ArrangeOptionPanels();
}

void ConversionOptionsPage::RadioRenameUniqueClick() { new_names_panel_->hide(); }

long long ConversionOptionsPage::IncrementValue() const {
  bool ok = false;
  const long long value = start_number_spin_->cleanText().trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

void ConversionOptionsPage::UpdateFileNameExample() {
  GeneratedNameRule rule;
  rule.prefix = ToUtf8(prefix_edit_->text());
  rule.include_file_name = include_file_name_check_->isChecked();
  rule.appendix = ToUtf8(appendix_edit_->text());
  rule.extension = ToUtf8(extension_combo_->currentText());
  name_example_label_->setText(FromUtf8(FileNameExampleText(rule, std::to_string(IncrementValue()))));
}

// ---- Logo and text options -------------------------------------------------------------------

void ConversionOptionsPage::chkAddLogoClick() {
  logo_panel_->setVisible(add_logo_check_->isChecked());
  ArrangeOptionPanels();
}

void ConversionOptionsPage::chkAddTextClick() {
  text_panel_->setVisible(add_text_check_->isChecked());
  ArrangeOptionPanels();
}

void ConversionOptionsPage::GaugeTransparancyChange() { transparency_value_label_->setText(QString::number(transparency_slider_->value())); }

void ConversionOptionsPage::SpeedButton2Click() {
  const QString start = QFileInfo(logo_path_edit_->text()).absolutePath();
  const std::optional<QString> file = services_.dialogs.OpenPictureFile(
      QStringLiteral("Foto's selecteren"),
      QStringLiteral("Plaatjes *.PNG;*.JPG;*.JPEG;*.GIF;*.BMP;*.HEIC;*.HEIF;*.WEBP;*.AVIF "
                     "(*.PNG *.JPG *.JPEG *.GIF *.BMP *.HEIC *.HEIF *.WEBP *.AVIF "
                     "*.png *.jpg *.jpeg *.gif *.bmp *.heic *.heif *.webp *.avif)"),
      logo_path_edit_->text().isEmpty() ? QString() : start);
  if (file) logo_path_edit_->setText(*file);
}

void ConversionOptionsPage::ArrangeOptionPanels() {
  // Shown panels take the upper places in the order watermark, text; the rename panel
  // follows them; hidden panels keep the places below.
  const bool watermark = !logo_panel_->isHidden();
  const bool text = !text_panel_->isHidden();
  std::array<QWidget*, 3> order{};
  if (watermark && text) {
    order = {logo_panel_, text_panel_, new_names_panel_};
  } else if (!watermark && text) {
    order = {text_panel_, new_names_panel_, logo_panel_};
  } else if (watermark && !text) {
    order = {logo_panel_, new_names_panel_, text_panel_};
  } else {
    order = {new_names_panel_, logo_panel_, text_panel_};
  }
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->move(order[i]->x(), kOptionPanelTops[i]);
}

// ---- What the wizard and the conversion run read and set -------------------------------------

void ConversionOptionsPage::ShowStart(const AppSettings& settings) {
  FillProfileList();
  size_frame_->show();
  size_panel_->show();
  target_folder_edit_->setText(services_.default_export_folder());
  target_folder_edit_->setCursorPosition(0);  // the start of a long path is the telling part
  add_logo_check_->setChecked(settings.Addlogo);
  add_text_check_->setChecked(settings.Addtext);
  logo_path_edit_->setText(FromUtf8(settings.Logo));
  transparency_slider_->setValue(settings.Transparancy);
  GaugeTransparancyChange();
  font_size_spin_->setValue(settings.Fontsize);
  overlay_text_edit_->setText(FromUtf8(settings.FontText));
  // The entry of the policy the run and the editor apply: a number they do not know means
  // "Zonder locatie", never "Alles".
  metadata_combo_->setCurrentIndex(static_cast<int>(MetadataPolicyFromSetting(settings.Metadata)));
  fast_resize_check_->setChecked(settings.FastResize);
  new_names_panel_->hide();
}

TargetChoice ConversionOptionsPage::Target() const {
  if (no_copy_radio_->isChecked()) return TargetChoice::NoCopy;
  if (target_folder_radio_->isChecked()) return TargetChoice::Folder;
  if (same_folder_radio_->isChecked()) return TargetChoice::SameFolder;
  if (sub_folder_radio_->isChecked()) return TargetChoice::SubFolder;
  return TargetChoice::None;
}

QString ConversionOptionsPage::TargetFolderText() const { return target_folder_edit_->text(); }

void ConversionOptionsPage::SetTargetFolderText(const QString& text) { target_folder_edit_->setText(text); }

int ConversionOptionsPage::ProfileCount() const { return profile_combo_->count(); }

bool ConversionOptionsPage::IsProfileSelected() const { return profile_combo_->currentIndex() >= 0; }

QString ConversionOptionsPage::WidthText() const { return width_edit_->text(); }

QString ConversionOptionsPage::HeightText() const { return height_edit_->text(); }

bool ConversionOptionsPage::AddsLogo() const { return add_logo_check_->isChecked(); }

QString ConversionOptionsPage::LogoPath() const { return logo_path_edit_->text(); }

bool ConversionOptionsPage::AddsText() const { return add_text_check_->isChecked(); }

QString ConversionOptionsPage::OverlayText() const { return overlay_text_edit_->text(); }

bool ConversionOptionsPage::KeepsFileNames() const {
  return !new_names_radio_->isChecked() && !unique_names_radio_->isChecked();
}

void ConversionOptionsPage::FocusField(OptionField field) {
  QWidget* control = nullptr;
  switch (field) {
    case OptionField::TargetFolder: control = target_folder_edit_; break;
    // The naming choice as it stands, so the arrow keys move on to the other choices.
    case OptionField::Naming:
      control = new_names_radio_->isChecked()      ? new_names_radio_
                : unique_names_radio_->isChecked() ? unique_names_radio_
                                                   : same_names_radio_;
      break;
    case OptionField::Profile: control = profile_combo_; break;
    case OptionField::Width: control = width_edit_; break;
    case OptionField::Height: control = height_edit_; break;
    case OptionField::Logo: control = logo_path_edit_; break;
    case OptionField::Text: control = overlay_text_edit_; break;
  }
  control->setFocus();
}

void ConversionOptionsPage::ChooseTargetFolder() { btnSelectExportmapClick(); }

void ConversionOptionsPage::AddProfile() { btnProfileNewClick(); }

QString ConversionOptionsPage::ProfileName() const { return profile_combo_->currentText(); }

SizeProfile ConversionOptionsPage::ProfileValues() const {
  SizeProfile profile;
  profile.width = ToUtf8(width_edit_->text());
  profile.height = ToUtf8(height_edit_->text());
  profile.quality = quality_spin_->value();
  profile.background_color = ToUtf8(background_color_edit_->text());
  return profile;
}

void ConversionOptionsPage::StoreOverlaySettings(AppSettings& settings) const {
  settings.Addlogo = add_logo_check_->isChecked();
  settings.Addtext = add_text_check_->isChecked();
  settings.Logo = ToUtf8(logo_path_edit_->text());
  settings.Transparancy = transparency_slider_->value();
  settings.Fontsize = font_size_spin_->value();
  settings.FontText = ToUtf8(overlay_text_edit_->text());
  settings.Metadata = metadata_combo_->currentIndex();
  settings.FastResize = fast_resize_check_->isChecked();
}

void ConversionOptionsPage::FillTargetSizeAndNaming(ConversionOptions& options) const {
  if (same_folder_radio_->isChecked()) {
    options.target_mode = TargetMode::Same;
  } else if (sub_folder_radio_->isChecked()) {
    options.target_mode = TargetMode::Submap;
    options.sub_folder_name = ToUtf8(target_folder_edit_->text());
  } else {
    options.target_mode = TargetMode::Map;
    options.export_folder = ToUtf8(target_folder_edit_->text());
  }
  options.width_text = ToUtf8(width_edit_->text());
  options.height_text = ToUtf8(height_edit_->text());
  options.quality = quality_spin_->value();
  options.color_text = ToUtf8(background_color_edit_->text());
  if (new_names_radio_->isChecked()) {
    options.naming_mode = NamingMode::Generate;
  } else if (unique_names_radio_->isChecked()) {
    options.naming_mode = NamingMode::Unique;
  } else if (same_names_radio_->isChecked()) {
    options.naming_mode = NamingMode::Same;
  } else {
    options.naming_mode = NamingMode::None;
  }
  options.name_rule.prefix = ToUtf8(prefix_edit_->text());
  options.name_rule.include_file_name = include_file_name_check_->isChecked();
  options.name_rule.appendix = ToUtf8(appendix_edit_->text());
  options.name_rule.extension = ToUtf8(extension_combo_->currentText());
  options.start_number = IncrementValue();
}

}  // namespace brixel
