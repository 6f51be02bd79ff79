// Step 2 of the wizard: the target folder and mode, the size profile and its values, the
// naming rule and the logo and text options with their stacking panels. The page keeps its
// controls to itself; the wizard checks and reads them through the functions below.
#include "conversion/ui/ConversionOptionsPage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/Color.h"
#include "common/ui/BrowseForFolder.h"
#include "common/ui/ControlBuilders.h"
#include "common/ui/Dialogs.h"
#include "common/ui/QtText.h"
#include "conversion/ConversionOptions.h"
#include "conversion/OutputNaming.h"
#include "conversion/ui/ResultEstimate.h"
#include "conversion/ui/StartNumberSpinBox.h"
#include "imaging/metadata/MetadataPolicy.h"
#include "settings/AppSettings.h"
#include "settings/IniFile.h"
#include "settings/SizeProfiles.h"

namespace brixel {

namespace {

// The texts of the output file's controls, translated where shown.
const char* const kQualityLabelJpeg = QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage", "JPG Kwaliteit");
// The quality label for WebP and AVIF, and for any format index that Format() maps to neither JPEG
// nor these.
const char* const kQualityLabelOther = QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage", "Kwaliteit");
const char* const kFormatLabel = QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage", "Bestandstype");
// A value of 0 in this field stands for no limit. ShowProfile clamps a negative stored max_kb to
// 0, so the field never shows less than 0.
const char* const kMaxKbLabel = QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage", "Max. grootte (kB)");
const char* const kMaxKbTip = QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage", "0 = geen limiet");
const char* const kNeverEnlargeLabel = QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage", "Niet vergroten");
// This text is the check box's caption and also the accessible name of the tick list that the box
// shows and hides.
const char* const kSeveralProfilesLabel = QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage", "Meerdere afmetingen tegelijk");
const char* const kSeveralProfilesTip =
    QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage",
                      "Elke foto wordt in elke aangevinkte afmeting gemaakt, elk in een eigen submap of met de naam als achtervoegsel");
const char* const kNeverEnlargeTip =
    QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage", "Een foto die al in het kader past, houdt zijn eigen afmetingen");

// The profile a settings file without profiles gets. Its name is stored as the profile's
// section in its own words whatever the language; the list shows it translated.
constexpr char kDefaultProfileText[] = QT_TRANSLATE_NOOP("brixel::ConversionOptionsPage", "Standaard foto's");
// The text marked for translation must equal the stored default name, or the build fails.
// ProfileDisplayName compares stored names with this untranslated text and then looks up its
// translation, so the two can never drift apart.
static_assert(std::string_view(kDefaultProfileText) == kDefaultProfileName);

// What the profile lists show for a profile stored as `stored_name`.
QString ProfileDisplayName(const QString& stored_name) {
  // Any stored name other than the untranslated default text shows as it is. A profile stored
  // exactly under that text is shown translated.
  if (stored_name != QLatin1String(kDefaultProfileText)) return stored_name;
  return QCoreApplication::translate("brixel::ConversionOptionsPage", kDefaultProfileText);
}

// Each channel is narrowed to a byte and passed through FormatColorText, so the field holds the
// same text form that profiles store. The colour's alpha is not carried over.
QString ColorTextOf(const QColor& color) {
  return FromUtf8(FormatColorText(RgbToColorValue(static_cast<std::uint8_t>(color.red()),
                                                  static_cast<std::uint8_t>(color.green()),
                                                  static_cast<std::uint8_t>(color.blue()))));
}

}  // namespace

// BuildControls has to run before WireControls, since the wiring connects to the controls and
// already sets the colour field through SetEditColor.
ConversionOptionsPage::ConversionOptionsPage(ConversionOptionsPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  // The object name is also the selector that none of the page's style sheets use. Each style
  // sheet names its own control instead.
  setObjectName(QStringLiteral("TabSheet2"));
  setAccessibleName(tr("Stap 2: Formaat instellen"));
  BuildControls();
  WireControls();
}

ConversionOptionsPage::~ConversionOptionsPage() = default;

// Every button bound this way sends its clicks through Run with a lambda that calls the member
// function pointer. The handlers are therefore written as plain members without arguments.
void ConversionOptionsPage::Bind(QAbstractButton* button, void (ConversionOptionsPage::*handler)()) {
  connect(button, &QAbstractButton::clicked, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
}

// ---- Layout -----------------------------------------------------------------------------------

void ConversionOptionsPage::BuildControls() {
  // The page's own layout holds only the scroll area, with no margins, so the scroll area fills
  // the page.
  QWidget* page = this;
  auto* page_layout = new QVBoxLayout(page);
  page_layout->setContentsMargins(0, 0, 0, 0);
  // The page scrolls only when the window is too small for it; at the default size its
  // controls fit.
  auto* scroll = Named(new QScrollArea(page), "TabSheet2Scroll", tr("Stap 2: Formaat instellen"));
  scroll->setFrameShape(QFrame::NoFrame);
  // With a resizable widget the holder follows the viewport's size. Scroll bars appear only once
  // the holder's minimum size no longer fits.
  scroll->setWidgetResizable(true);
  page_layout->addWidget(scroll);
  auto* holder = new QWidget;
  auto* holder_layout = new QVBoxLayout(holder);
  holder_layout->setContentsMargins(6, 4, 6, 6);

  options_group_ = Named(new QGroupBox(tr("Formaat en opties"), holder), "GroupBox12",
                     tr("Formaat en opties"));
  // Only the caption is bold; a bold widget font would spread to every control inside.
  options_group_->setStyleSheet(QStringLiteral("QGroupBox#GroupBox12 { font-weight: bold; }"));
  // A stretch of 1 lets the group box take the holder's spare height.
  holder_layout->addWidget(options_group_, 1);
  scroll->setWidget(holder);
  // Every control sits in a layout, so its room follows its text in the window's font. All
  // keep the group box as their parent (the panels and groups are its direct children).
  QWidget* body = options_group_;
  // The two columns get equal stretch, so each takes half of the group box's width.
  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(10, 8, 10, 8);
  columns->setSpacing(14);
  auto* left_column = new QVBoxLayout;
  auto* right_column = new QVBoxLayout;
  left_column->setSpacing(8);
  right_column->setSpacing(8);
  columns->addLayout(left_column, 1);
  columns->addLayout(right_column, 1);

  // A label over its field, the label naming the field for a screen reader.
  const auto label_over = [](QGridLayout* grid, int row, int column, QLabel* label, QWidget* field, int span = 1) {
    label->setBuddy(field);
    grid->addWidget(label, row, column, 1, span);
    grid->addWidget(field, row + 1, column, 1, span);
  };

  // Left column: target folder, size profile and its values, target mode.
  auto* top_fields = new QGridLayout;
  top_fields->setHorizontalSpacing(4);
  top_fields->setVerticalSpacing(2);
  // Only column 1 stretches. The folder edit and the profile combo take the spare width, and the
  // buttons in columns 2 and 3 keep their own size.
  top_fields->setColumnStretch(1, 1);
  target_folder_label_ = NamedLabel(new QLabel(tr("Doelmap"), body), "lblDoelmap");
  target_folder_edit_ = Named(new QLineEdit(body), "editExportMap", tr("Doelmap"));
  target_folder_edit_->setToolTip(tr("Selecteer hier een map waar de foto's naar toe gekopieerd moeten worden."));
  // The folder and the profile: each label before its field, so the result estimate
  // below the options has room.
  target_folder_label_->setBuddy(target_folder_edit_);
  top_fields->addWidget(target_folder_label_, 0, 0);
  // The folder edit spans columns 1–2 so its browse button lines up in column 3 with the delete
  // button of the profile row below.
  top_fields->addWidget(target_folder_edit_, 0, 1, 1, 2);
  choose_target_folder_button_ = MakeIconButton(body, "btnSelectExportmap", tr("Doelmap kiezen"), QStringLiteral(":/icons/folder.png"));
  top_fields->addWidget(choose_target_folder_button_, 0, 3);
  profile_label_ = NamedLabel(new QLabel(tr("Soort afmeting"), body), "lblSoortAfmeting");
  profile_combo_ = Named(new QComboBox(body), "cmbProfiel", tr("Soort afmeting"));
  profile_combo_->setToolTip(tr("Selecteer hier de soort afmeting."));
  profile_combo_->setEditable(false);
  profile_combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  profile_combo_->setMinimumContentsLength(12);
  profile_label_->setBuddy(profile_combo_);
  top_fields->addWidget(profile_label_, 1, 0);
  top_fields->addWidget(profile_combo_, 1, 1);
  new_profile_button_ = MakeIconButton(body, "btnProfileNew", tr("Nieuw afmeting aanmaken"), QStringLiteral(":/icons/profile-new.png"));
  delete_profile_button_ = MakeIconButton(body, "btnProfileDelete", tr("Geselecteerde afmeting verwijderen"), QStringLiteral(":/icons/profile-delete.png"));
  top_fields->addWidget(new_profile_button_, 1, 2);
  top_fields->addWidget(delete_profile_button_, 1, 3);
  several_profiles_check_ = Named(new QCheckBox(tr(kSeveralProfilesLabel), body), "chkMeerdereAfmetingen", tr(kSeveralProfilesLabel));
  several_profiles_check_->setToolTip(tr(kSeveralProfilesTip));
  top_fields->addWidget(several_profiles_check_, 2, 0, 1, 4);
  ticked_profiles_list_ = Named(new QListWidget(body), "lstAfmetingen", tr(kSeveralProfilesLabel));
  // The list is at most five text lines high. It stays hidden until the several-profiles box is
  // ticked, through the toggled connection in WireControls.
  ticked_profiles_list_->setMaximumHeight(ticked_profiles_list_->fontMetrics().height() * 5);
  ticked_profiles_list_->hide();
  top_fields->addWidget(ticked_profiles_list_, 3, 0, 1, 4);
  left_column->addLayout(top_fields);

  // The profile's values in a grid of two columns, labels over fields; more values of a
  // profile go in further rows.
  size_panel_ = Named(new QWidget(body), "panelOptions", tr("Afmetingen"));
  auto* size_panel_layout = new QVBoxLayout(size_panel_);
  size_panel_layout->setContentsMargins(0, 0, 0, 0);
  size_frame_ = Named(new QFrame(size_panel_), "panelNormal", tr("Afmetingen"));
  static_cast<QFrame*>(size_frame_)->setFrameShape(QFrame::StyledPanel);
  size_panel_layout->addWidget(size_frame_);
  size_grid_ = new QGridLayout(size_frame_);
  size_grid_->setContentsMargins(8, 6, 8, 8);
  size_grid_->setHorizontalSpacing(10);
  size_grid_->setVerticalSpacing(2);
  size_grid_->setColumnStretch(0, 1);
  size_grid_->setColumnStretch(1, 1);
  width_edit_ = Named(new QLineEdit(size_frame_), "editNormalBreedte", tr("Breedte px"));
  width_edit_->setToolTip(tr("Vul een 0 in voor een variabele breedte"));
  label_over(size_grid_, 0, 0, NamedLabel(new QLabel(tr("Breedte px"), size_frame_), "lblBreedte"), width_edit_);
  height_edit_ = Named(new QLineEdit(size_frame_), "editNormalHoogte", tr("Hoogte px"));
  height_edit_->setToolTip(tr("Vul een 0 in voor een variabele hoogte"));
  label_over(size_grid_, 0, 1, NamedLabel(new QLabel(tr("Hoogte px"), size_frame_), "lblHoogte"), height_edit_);
  for (QLineEdit* edit : {width_edit_, height_edit_}) {
    // The minimum width fits five digits in the field's font, plus 16 px for the frame and
    // margins.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
  }
  // Row 2 is only a 6 px gap between the width/height pair and the quality/colour pair.
  size_grid_->setRowMinimumHeight(2, 6);
  quality_spin_ = Named(new QSpinBox(size_frame_), "editJPGKwaliteit", tr(kQualityLabelJpeg));
  // Quality runs from 0 to 100. The 90 holds only until ShowProfile sets the loaded profile's
  // value.
  quality_spin_->setRange(0, 100);
  quality_spin_->setValue(90);
  quality_label_ = NamedLabel(new QLabel(tr(kQualityLabelJpeg), size_frame_), "lblKwaliteit");
  label_over(size_grid_, 3, 0, quality_label_, quality_spin_);
  background_color_edit_ = Named(new QLineEdit(size_frame_), "editColor", tr("Achtergrondkleur"));
  // The field is read-only, and a click on it opens the colour dialog: eventFilter catches its
  // mouse release and calls editColorClick.
  background_color_edit_->setReadOnly(true);
  background_color_edit_->setCursor(Qt::PointingHandCursor);
  // The width fits the sample colour text plus 12 px for the frame.
  background_color_edit_->setMinimumWidth(background_color_edit_->fontMetrics().horizontalAdvance(QStringLiteral("$00FFFFFF")) + 12);
  choose_color_button_ = Named(new QToolButton(size_frame_), "SpeedButton1", tr("Achtergrondkleur kiezen"));
  choose_color_button_->setText(QStringLiteral("..."));
  choose_color_button_->setToolTip(tr("Achtergrondkleur kiezen"));
  auto* color_field = new QHBoxLayout;
  color_field->setSpacing(4);
  color_field->addWidget(background_color_edit_, 1);
  color_field->addWidget(choose_color_button_);
  auto* lbl_kleur = NamedLabel(new QLabel(tr("Achtergrondkleur"), size_frame_), "lblKleur");
  lbl_kleur->setBuddy(background_color_edit_);
  // The colour's field is a layout (edit plus button), so label_over cannot place it. The label
  // and the layout go into rows 3 and 4 by hand.
  size_grid_->addWidget(lbl_kleur, 3, 1);
  size_grid_->addLayout(color_field, 4, 1);
  // The output file: its kind, a size budget and whether small photos keep their size.
  size_grid_->setRowMinimumHeight(5, 6);
  format_combo_ = Named(new QComboBox(size_frame_), "cmbBestandstype", tr(kFormatLabel));
  // The entry's index is the OutputFormat's number.
  format_combo_->addItems({QStringLiteral("JPEG"), QStringLiteral("WebP"), QStringLiteral("AVIF")});
  label_over(size_grid_, 6, 0, NamedLabel(new QLabel(tr(kFormatLabel), size_frame_), "lblBestandstype"), format_combo_);
  max_kb_spin_ = Named(new QSpinBox(size_frame_), "editMaxKB", tr(kMaxKbLabel));
  // Up to 1,000,000 kB; 0 is the no-limit value named in the tool tip.
  max_kb_spin_->setRange(0, 1000000);
  max_kb_spin_->setToolTip(tr(kMaxKbTip));
  label_over(size_grid_, 6, 1, NamedLabel(new QLabel(tr(kMaxKbLabel), size_frame_), "lblMaxKB"), max_kb_spin_);
  never_enlarge_check_ = Named(new QCheckBox(tr(kNeverEnlargeLabel), size_frame_), "chkNietVergroten", tr(kNeverEnlargeLabel));
  never_enlarge_check_->setToolTip(tr(kNeverEnlargeTip));
  // The check box sits alone in row 8 and spans both columns of the size grid.
  size_grid_->addWidget(never_enlarge_check_, 8, 0, 1, 2);
  left_column->addWidget(size_panel_);

  target_group_ = Named(new QGroupBox(tr("Foto's kopieeren naar"), body), "GroupBox1", tr("Foto's kopieeren naar"));
  auto* target_layout = new QGridLayout(target_group_);
  // All four radio buttons share target_group_ as their parent. Qt's auto-exclusive radio buttons
  // therefore make them one choice.
  target_folder_radio_ = MakeRadio(target_group_, "RadioTargetMap", tr("Doelmap"), 0, 0);
  same_folder_radio_ = MakeRadio(target_group_, "RadioTargetSame", tr("Dezelfde map"), 0, 0);
  sub_folder_radio_ = MakeRadio(target_group_, "RadioTargetSubmap", tr("In submap binnen dezelfde map"), 0, 0);
  no_copy_radio_ = MakeRadio(target_group_, "RadioTargetUpload", tr("Niet kopieeren maar ga verder"), 0, 0);
  // The two short choices side by side, the long ones each on a row of their own.
  target_layout->addWidget(target_folder_radio_, 0, 0);
  target_layout->addWidget(same_folder_radio_, 0, 1);
  target_layout->addWidget(sub_folder_radio_, 1, 0, 1, 2);
  target_layout->addWidget(no_copy_radio_, 2, 0, 1, 2);
  // The target folder choice is ticked from the start. ShowTargetAndNaming leaves it that way for
  // a stored TargetMode of 0.
  target_folder_radio_->setChecked(true);
  left_column->addWidget(target_group_);
  // What the options make of a photo, under them.
  result_estimate_ = new ResultEstimate(body);
  left_column->addWidget(result_estimate_);
  left_column->addStretch(1);

  // Right column: options and naming, with the three stacking option panels below.
  extras_group_ = Named(new QGroupBox(tr("Extra opties"), body), "GroupBox2", tr("Extra opties"));
  auto* extras_layout = new QVBoxLayout(extras_group_);
  extras_layout->setSpacing(4);
  add_logo_check_ = Named(new QCheckBox(tr("Watermerk/logo invoegen"), extras_group_), "chkAddLogo",
                     tr("Watermerk/logo invoegen"));
  add_text_check_ = Named(new QCheckBox(tr("Tekst invoegen"), extras_group_), "chkAddText", tr("Tekst invoegen"));
  auto* lbl_metadata = NamedLabel(new QLabel(tr("Metagegevens"), extras_group_), "lblMetadata");
  metadata_combo_ = Named(new QComboBox(extras_group_), "cmbMetadata", tr("Metagegevens"));
  // The entry's index is the "Metadata" setting's value.
  metadata_combo_->addItems({tr("Geen"), tr("Zonder locatie"), tr("Alles")});
  // Index 1 is the first-start choice; ShowStart replaces it with the stored policy.
  metadata_combo_->setCurrentIndex(1);
  lbl_metadata->setBuddy(metadata_combo_);
  // The check box shows its text on two lines; a screen reader hears it as one.
  fast_resize_check_ = Named(new QCheckBox(tr("Snel verkleinen\n(iets minder scherp)"), extras_group_), "chkFastResize",
                        tr("Snel verkleinen (iets minder scherp)"));
  auto* metadata_row = new QHBoxLayout;
  metadata_row->addWidget(lbl_metadata);
  metadata_row->addWidget(metadata_combo_, 1);
  extras_layout->addWidget(add_logo_check_);
  extras_layout->addWidget(add_text_check_);
  extras_layout->addLayout(metadata_row);
  extras_layout->addWidget(fast_resize_check_);
  right_column->addWidget(extras_group_);

  file_names_group_ = Named(new QGroupBox(tr("Bestandsnamen"), body), "groupFilenames", tr("Bestandsnamen"));
  auto* names_layout = new QVBoxLayout(file_names_group_);
  names_layout->setSpacing(4);
  same_names_radio_ = MakeRadio(file_names_group_, "RadioRenameSame", tr("Dezelfde bestandsnamen"), 0, 0);
  new_names_radio_ = MakeRadio(file_names_group_, "RadioRenameGenerate", tr("Nieuwe bestandsnamen"), 0, 0);
  unique_names_radio_ = MakeRadio(file_names_group_, "RadioRenameUnique", tr("Unieke bestandsnamen"), 0, 0);
  // The three naming radios share file_names_group_ as their parent, so they are mutually
  // exclusive.
  for (QRadioButton* radio : {same_names_radio_, new_names_radio_, unique_names_radio_}) names_layout->addWidget(radio);
  same_names_radio_->setChecked(true);
  right_column->addWidget(file_names_group_);

  // A panel: a framed grid, labels over their fields.
  const auto option_panel = [body](const char* name, const QString& accessible_name) {
    auto* panel = Named(new QFrame(body), name, accessible_name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return std::pair{panel, grid};
  };

  QGridLayout* grid = nullptr;
  std::tie(logo_panel_, grid) = option_panel("panelWatermerk", tr("Watermerk/logo"));
  // The option panels put each label before its field: the right column is tall enough.
  logo_path_edit_ = Named(new QLineEdit(logo_panel_), "editLogo", tr("Watermerk/logo"));
  auto* lbl_logo = NamedLabel(new QLabel(tr("Watermerk/logo"), logo_panel_), "lblLogo");
  lbl_logo->setBuddy(logo_path_edit_);
  grid->addWidget(lbl_logo, 1, 0);
  grid->addWidget(logo_path_edit_, 1, 1, 1, 2);
  choose_logo_button_ = MakeIconButton(logo_panel_, "SpeedButton2", tr("Watermerk/logo kiezen"), QStringLiteral(":/icons/folder.png"));
  grid->addWidget(choose_logo_button_, 1, 3);
  auto* lbl_transparancy = NamedLabel(new QLabel(tr("Doorzichtigheid"), logo_panel_), "lblDoorzichtigheid");
  transparency_slider_ = Named(new QSlider(Qt::Horizontal, logo_panel_), "GaugeTransparancy", tr("Doorzichtigheid"));
  // The slider runs from 0 to 255. RequestEstimate passes its value as the overlay's master_alpha,
  // and StoreOverlaySettings saves it as Transparancy.
  transparency_slider_->setRange(0, 255);
  transparency_slider_->setValue(255);
  lbl_transparancy->setBuddy(transparency_slider_);
  transparency_value_label_ = NamedLabel(new QLabel(QStringLiteral("255"), logo_panel_), "lblCounter");
  // The value label is as wide as "255", so the slider does not shift as the number drops to two
  // or one digits.
  transparency_value_label_->setMinimumWidth(transparency_value_label_->fontMetrics().horizontalAdvance(QStringLiteral("255")));
  grid->addWidget(lbl_transparancy, 2, 0);
  grid->addWidget(transparency_slider_, 2, 1);
  grid->addWidget(transparency_value_label_, 2, 2, 1, 2);
  grid->setColumnStretch(1, 1);
  auto* note = NamedLabel(new QLabel(tr("Let op: transparant logo moet een png bestand zijn!"), logo_panel_), "lblPngNote");
  note->setWordWrap(true);  // two lines where the column is narrow
  QFont note_font = note->font();
  note_font.setItalic(true);
  note->setFont(note_font);
  grid->addWidget(note, 3, 0, 1, 4);

  std::tie(text_panel_, grid) = option_panel("panelTekst", tr("Tekst"));
  overlay_text_edit_ = Named(new QLineEdit(text_panel_), "editFontText", tr("Tekst"));
  auto* lbl_text = NamedLabel(new QLabel(tr("Tekst"), text_panel_), "lblTekst");
  lbl_text->setBuddy(overlay_text_edit_);
  grid->addWidget(lbl_text, 1, 0);
  grid->addWidget(overlay_text_edit_, 1, 1, 1, 2);
  auto* lbl_size = NamedLabel(new QLabel(tr("Lettergrootte"), text_panel_), "lblLettergrootte");
  font_size_spin_ = Named(new QSpinBox(text_panel_), "editFontsize", tr("Lettergrootte"));
  // Font size runs from 0 to 100. The 11 holds until ShowStart sets the stored Fontsize.
  font_size_spin_->setRange(0, 100);
  font_size_spin_->setValue(11);
  lbl_size->setBuddy(font_size_spin_);
  grid->addWidget(lbl_size, 3, 0);
  grid->addWidget(font_size_spin_, 3, 1);
  grid->setColumnStretch(2, 1);

  std::tie(new_names_panel_, grid) = option_panel("panelRename", tr("Nieuwe bestandsnamen"));
  prefix_edit_ = Named(new QLineEdit(new_names_panel_), "editPrefix", tr("Voorvoegsel"));
  label_over(grid, 0, 0, NamedLabel(new QLabel(tr("Voorvoegsel"), new_names_panel_), "lblVoorvoegsel"), prefix_edit_);
  start_number_spin_ = Named(new StartNumberSpinBox(new_names_panel_), "editIncrement", tr("Ophoging"));
  start_number_spin_->setRange(INT_MIN, INT_MAX);  // a spin field without bounds
  // With the spin field unbounded, any int can be a start number. IncrementValue reads its text
  // rather than value().
  start_number_spin_->setValue(1);
  label_over(grid, 0, 1, NamedLabel(new QLabel(tr("Ophoging"), new_names_panel_), "lblOphoging"), start_number_spin_);
  appendix_edit_ = Named(new QLineEdit(new_names_panel_), "editAppendix", tr("Aanvulling"));
  label_over(grid, 2, 0, NamedLabel(new QLabel(tr("Aanvulling"), new_names_panel_), "lblAanvulling"), appendix_edit_);
  extension_combo_ = Named(new QComboBox(new_names_panel_), "cmbExtension", tr("Extensie"));
  // Only these four spellings are offered. ShowTargetAndNaming falls back to the first when the
  // stored extension is none of them.
  extension_combo_->addItems({QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".JPG"), QStringLiteral(".JPEG")});
  extension_combo_->setCurrentIndex(0);
  label_over(grid, 2, 1, NamedLabel(new QLabel(tr("Extensie"), new_names_panel_), "lblExtensie"), extension_combo_);
  include_file_name_check_ = Named(new QCheckBox(tr("Incl. bestandsnaam"), new_names_panel_), "chkInclBestandsnaam",
                              tr("Incl. bestandsnaam"));
  grid->addWidget(include_file_name_check_, 4, 0, 1, 2);
  // The example starts as the bare caption. UpdateFileNameExample fills it in once a naming value
  // changes or remembered values differ from the first start's.
  name_example_label_ = NamedLabel(new QLabel(tr("Voorbeeld: %1").arg(QString()), new_names_panel_), "lblFilenameExample");
  grid->addWidget(name_example_label_, 5, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  // The panels are added as logo, text, rename. ArrangeOptionPanels moves them around inside this
  // layout as panels are shown.
  option_panels_ = new QVBoxLayout;
  option_panels_->setSpacing(6);
  for (QWidget* panel : {static_cast<QWidget*>(logo_panel_), static_cast<QWidget*>(text_panel_), static_cast<QWidget*>(new_names_panel_)}) {
    option_panels_->addWidget(panel);
  }
  right_column->addLayout(option_panels_);
  right_column->addStretch(1);

  // All three panels start hidden. The logo and text check boxes and the naming radio show them.
  logo_panel_->hide();
  text_panel_->hide();
  new_names_panel_->hide();
}

// ---- Wiring and handlers ---------------------------------------------------------------------

void ConversionOptionsPage::WireControls() {
  // activated fires only on the user's choice, so setCurrentIndex from program code
  // (FillProfileList, btnProfileDeleteClick) does not reload a profile from the file.
  connect(profile_combo_, qOverload<int>(&QComboBox::activated), this, [this] { Run([this] { cmbProfielChange(); }); });
  Bind(new_profile_button_, &ConversionOptionsPage::btnProfileNewClick);
  Bind(delete_profile_button_, &ConversionOptionsPage::btnProfileDeleteClick);
  Bind(choose_color_button_, &ConversionOptionsPage::SpeedButton1Click);
  // The list's visibility follows the box directly, without going through Run. Unticking the box
  // keeps the ticks for later.
  connect(several_profiles_check_, &QCheckBox::toggled, this, [this](bool on) { ticked_profiles_list_->setVisible(on); });
  // The label follows the format for both user and program changes, including ShowProfile setting
  // a profile's format.
  connect(format_combo_, &QComboBox::currentIndexChanged, this, [this] { ShowQualityLabel(); });
  // Focus-out on the width and height edits normalises their text. A mouse release on the colour
  // edit opens the colour dialog.
  width_edit_->installEventFilter(this);
  height_edit_->installEventFilter(this);
  background_color_edit_->installEventFilter(this);

  Bind(target_folder_radio_, &ConversionOptionsPage::RadioTargetMapClick);
  Bind(same_folder_radio_, &ConversionOptionsPage::RadioTargetSameClick);
  Bind(sub_folder_radio_, &ConversionOptionsPage::RadioTargetSubmapClick);
  // The no-copy choice shares the submap handler, so it also empties the folder field, labels it
  // "Naam submap" and disables the browse button.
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
  // The spin box's internal line edit is found as its child, because that editor alone reports
  // texts such as a lone "-".
  connect(start_number_spin_->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, example);
  connect(appendix_edit_, &QLineEdit::textChanged, this, example);
  connect(extension_combo_, &QComboBox::currentIndexChanged, this, example);
  // clicked fires only for the user. ShowTargetAndNaming sets this box from code and therefore
  // updates the example itself.
  connect(include_file_name_check_, &QCheckBox::clicked, this, example);

  // Ticking the boxes from program code (at start) runs these too, as the panels must follow.
  connect(add_logo_check_, &QCheckBox::toggled, this, [this] { Run([this] { chkAddLogoClick(); }); });
  connect(add_text_check_, &QCheckBox::toggled, this, [this] { Run([this] { chkAddTextClick(); }); });
  connect(transparency_slider_, &QSlider::valueChanged, this, [this] { GaugeTransparancyChange(); });
  Bind(choose_logo_button_, &ConversionOptionsPage::SpeedButton2Click);
  // Sets the colour field through SetEditColor, so its background and text colour are styled
  // before any profile loads.
  SetEditColor(QStringLiteral("clWhite"));

  // Every option the written file depends on asks for a new estimate.
  const auto estimate = [this] { RequestEstimate(); };
  for (QLineEdit* edit : {width_edit_, height_edit_, background_color_edit_, logo_path_edit_, overlay_text_edit_}) {
    connect(edit, &QLineEdit::textChanged, this, estimate);
  }
  for (QSpinBox* spin : {quality_spin_, max_kb_spin_, font_size_spin_}) connect(spin, &QSpinBox::valueChanged, this, estimate);
  for (QComboBox* combo : {format_combo_, metadata_combo_}) connect(combo, &QComboBox::currentIndexChanged, this, estimate);
  for (QCheckBox* check : {never_enlarge_check_, add_logo_check_, add_text_check_}) connect(check, &QCheckBox::toggled, this, estimate);
  connect(transparency_slider_, &QSlider::valueChanged, this, estimate);
}

// Each showing of the page asks for a fresh estimate, so a photo chosen in another step is picked
// up through estimate_photo.
void ConversionOptionsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  RequestEstimate();
}

// The request is rebuilt from the controls every time, so nothing from an earlier request carries
// over. The photo path is filled only when the estimate_photo service is set.
void ConversionOptionsPage::RequestEstimate() {
  EstimateRequest request;
  if (services_.estimate_photo) request.photo_path = services_.estimate_photo();
  request.profile = ProfileValues();
  request.overlay.add_logo = add_logo_check_->isChecked();
  request.overlay.logo_path = ToPath(logo_path_edit_->text());
  request.overlay.add_text = add_text_check_->isChecked();
  request.overlay.font_size = font_size_spin_->value();
  request.overlay.text = ToUtf8(overlay_text_edit_->text());
  request.overlay.master_alpha = static_cast<std::uint32_t>(transparency_slider_->value());
  // The combo's index goes through the same mapping as the stored setting, so an index the policy
  // does not know is treated as the setting would be.
  request.metadata = MetadataPolicyFromSetting(metadata_combo_->currentIndex());
  result_estimate_->Request(std::move(request));
}

// Focus-out events still reach the edits after their handlers run, so focus moves as usual. Only
// the colour edit's mouse release is consumed: returning true keeps the read-only edit from
// handling it too.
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
  // Each entry holds the profile's stored name: the one saved, read and compared.
  for (const std::string& name : ListProfileNames(reader)) profile_combo_->addItem(ProfileDisplayName(FromUtf8(name)), FromUtf8(name));
  // A file without profiles leaves the list with the default profile as its one entry. Width 650
  // and height 0 are put in the fields before the profile is shown.
  if (profile_combo_->count() == 0) {
    profile_combo_->addItem(ProfileDisplayName(FromUtf8(kDefaultProfileName)), FromUtf8(kDefaultProfileName));
    width_edit_->setText(QStringLiteral("650"));
    height_edit_->setText(QStringLiteral("0"));
  }
  profile_combo_->setCurrentIndex(0);
  // Rebuilt after the combo is refilled, so the tick list has the same entries in the same order.
  // A name ticked before keeps its tick if it is still in the combo.
  FillTickList();
  ShowProfile(ReadProfile(reader, ToUtf8(StoredProfileName(profile_combo_->currentIndex()))));
}

// A negative index (after deleting the last profile, or when SelectProfile finds no match) hides
// the size panel and empties width and height.
void ConversionOptionsPage::cmbProfielChange() {
  if (profile_combo_->currentIndex() < 0) {
    size_panel_->hide();
    width_edit_->clear();
    height_edit_->clear();
    return;
  }
  size_panel_->show();
  ShowProfile(ReadProfile(services_.settings_file(), ToUtf8(StoredProfileName(profile_combo_->currentIndex()))));
}

// Collects the stored names ticked now, then rebuilds the list from the combo. A deleted profile's
// tick therefore disappears, and a new profile starts unticked.
void ConversionOptionsPage::FillTickList() {
  std::vector<std::string> ticked;
  for (int i = 0; i < ticked_profiles_list_->count(); ++i) {
    const QListWidgetItem* item = ticked_profiles_list_->item(i);
    if (item->checkState() == Qt::Checked) ticked.push_back(ToUtf8(item->data(Qt::UserRole).toString()));
  }
  SetTickedProfiles(ticked);
}

// Names are compared exactly, byte for byte on UTF-8. A stored name that is not in the combo is
// dropped.
void ConversionOptionsPage::SetTickedProfiles(const std::vector<std::string>& names) {
  ticked_profiles_list_->clear();
  for (int i = 0; i < profile_combo_->count(); ++i) {
    auto* item = new QListWidgetItem(profile_combo_->itemText(i), ticked_profiles_list_);
    item->setData(Qt::UserRole, StoredProfileName(i));
    // Without ItemIsSelectable the rows can be ticked but not selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    const bool ticked = std::find(names.begin(), names.end(), ToUtf8(StoredProfileName(i))) != names.end();
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
}

// While the box is unticked the result is empty, even with ticks in the list. The run and the
// saved settings then see a single profile.
std::vector<std::string> ConversionOptionsPage::TickedProfileNames() const {
  std::vector<std::string> names;
  if (!several_profiles_check_->isChecked()) return names;
  for (int i = 0; i < ticked_profiles_list_->count(); ++i) {
    const QListWidgetItem* item = ticked_profiles_list_->item(i);
    if (item->checkState() == Qt::Checked) names.push_back(ToUtf8(item->data(Qt::UserRole).toString()));
  }
  return names;
}

// Example: with A selected and A, B ticked, A comes from its fields and B from the file. With only
// A ticked the result is empty and the single fields are used. With only B ticked the result is
// just B, read from the file.
std::vector<OutputProfile> ConversionOptionsPage::TickedOutputProfiles() const {
  std::vector<OutputProfile> profiles;
  const std::vector<std::string> names = TickedProfileNames();
  const std::string selected = ToUtf8(StoredProfileName(profile_combo_->currentIndex()));
  // None ticked, or only the selected one: the selected profile through the single fields,
  // as without the box.
  if (names.empty() || (names.size() == 1 && names.front() == selected)) return profiles;
  for (const std::string& name : names) {
    // The selected profile as its fields show it (they are saved at the confirmation);
    // the others as saved.
    profiles.push_back({name, name == selected ? ProfileValues() : ReadProfile(services_.settings_file(), name)});
  }
  return profiles;
}

// Width and height are shown as their stored text, with no check here. The format's number becomes
// the combo index.
void ConversionOptionsPage::ShowProfile(const SizeProfile& profile) {
  width_edit_->setText(FromUtf8(profile.width));
  height_edit_->setText(FromUtf8(profile.height));
  quality_spin_->setValue(profile.quality);
  SetEditColor(FromUtf8(profile.background_color));
  format_combo_->setCurrentIndex(static_cast<int>(profile.format));
  max_kb_spin_->setValue(std::max(profile.max_kb, 0));
  never_enlarge_check_->setChecked(profile.never_enlarge);
  // The quality label is set whether or not the format index changed; setCurrentIndex with an
  // unchanged index emits no signal.
  ShowQualityLabel();
}

void ConversionOptionsPage::ShowQualityLabel() {
  // The quality is JPEG's own scale only for JPEG; the other kinds map it onto theirs.
  const QString text = Format() == OutputFormat::Jpeg ? tr(kQualityLabelJpeg) : tr(kQualityLabelOther);
  quality_label_->setText(text);
  quality_spin_->setAccessibleName(text);
}

// Any index other than WebP's or AVIF's, including -1 for an empty combo, counts as JPEG.
OutputFormat ConversionOptionsPage::Format() const {
  const int index = format_combo_->currentIndex();
  return index == static_cast<int>(OutputFormat::Webp)   ? OutputFormat::Webp
         : index == static_cast<int>(OutputFormat::Avif) ? OutputFormat::Avif
                                                         : OutputFormat::Jpeg;
}

void ConversionOptionsPage::btnProfileNewClick() {
  const std::optional<QString> answer = services_.dialogs.InputBox(
      tr("Nieuwe naam afmeting"), tr("Vul een naam van de afmetingen in (vb: msn foto's)"), QString());
  // A cancelled dialog or an answer of only spaces adds nothing.
  if (!answer || answer->trimmed().isEmpty()) return;
  // The general settings live in the section "Settings": a profile of that name would
  // write its keys among them, and deleting it would erase them.
  if (IsReservedProfileName(ToUtf8(*answer))) {
    services_.dialogs.Warning(tr("De naam \"%1\" is gereserveerd voor de algemene instellingen.\n\r"
                                    "Kies een andere naam voor de afmeting.")
                         .arg(answer->trimmed()));
    return;
  }
  // The name becomes a section header "[name]" of the settings file: a "]" would end the
  // header early and a line break would split it, so such a name could never be saved.
  if (!IsValidSectionName(ToUtf8(*answer))) {
    services_.dialogs.Warning(tr("De naam \"%1\" kan niet worden gebruikt: een naam mag geen \"]\" of regeleinde "
                                    "bevatten.\n\rKies een andere naam voor de afmeting.")
                         .arg(answer->trimmed()));
    return;
  }
  // The entry keeps the answer untrimmed, as both its shown text and its stored name. Nothing is
  // written to the settings file here.
  profile_combo_->addItem(*answer, *answer);
  // Selects the first entry whose stored name matches the answer ignoring case. When such an entry
  // existed already, that earlier entry is the one selected.
  for (int i = 0; i < profile_combo_->count(); ++i) {
    if (StoredProfileName(i).compare(*answer, Qt::CaseInsensitive) == 0) {
      profile_combo_->setCurrentIndex(i);
      break;
    }
  }
  // Width and height are emptied for the new profile. Quality, colour, format, budget and the
  // enlarge box keep the values of the profile shown before.
  size_panel_->show();
  width_edit_->clear();
  height_edit_->clear();
  // The new name joins the tick list unticked.
  FillTickList();
}

void ConversionOptionsPage::btnProfileDeleteClick() {
  const int index = profile_combo_->currentIndex();
  if (index < 0) return;
  // A failed erase throws the settings file's error: the entry then stays in the list.
  EraseProfile(services_.settings_file(), ToUtf8(StoredProfileName(index)));
  profile_combo_->removeItem(index);
  // setCurrentIndex does not emit activated, so cmbProfielChange does not run. The fields keep the
  // deleted profile's values while the size panel is hidden.
  profile_combo_->setCurrentIndex(profile_combo_->count() > 0 ? 0 : -1);
  FillTickList();
  size_panel_->hide();
}

void ConversionOptionsPage::editNormalBreedteExit() {
  // Whole numbers (negative ones too) stay; anything else empties the field.
  const std::string text = ToUtf8(width_edit_->text());
  // The edit is emptied whenever the normalised form differs from what was typed.
  if (NormalizeNumberText(text) != text) width_edit_->clear();
}

// Height follows the same rule as width on leaving the field.
void ConversionOptionsPage::editNormalHoogteExit() {
  const std::string text = ToUtf8(height_edit_->text());
  if (NormalizeNumberText(text) != text) height_edit_->clear();
}

void ConversionOptionsPage::SpeedButton1Click() {
  // The dialog opens on the colour the field shows (the profile's); only a text that names
  // no colour falls back to the colour last chosen.
  const std::optional<ColorValue> shown = ParseColorText(ToUtf8(background_color_edit_->text()));
  const QColor initial = shown ? QColor::fromRgb(ColorValueToArgb(*shown)) : last_dialog_color_;
  const std::optional<QColor> chosen = services_.dialogs.ChooseColor(initial);
  // A cancelled dialog or an invalid colour leaves the field and the remembered dialog colour as
  // they were.
  if (!chosen || !chosen->isValid()) return;
  last_dialog_color_ = *chosen;
  SetEditColor(ColorTextOf(*chosen));
}

// A click on the colour field does exactly what the "..." button does.
void ConversionOptionsPage::editColorClick() { SpeedButton1Click(); }

// The text is set as given, even when it names no colour. Only the background styling falls back
// to white.
void ConversionOptionsPage::SetEditColor(const QString& color_text) {
  background_color_edit_->setText(color_text);
  const std::optional<ColorValue> value = ParseColorText(ToUtf8(color_text));
  // A text that names no colour (only from a hand-edited file) shows on white.
  const QColor background = value ? QColor::fromRgb(ColorValueToArgb(*value)) : QColor(Qt::white);
  // The text colour is chosen for contrast. Navy (0, 0, 128) has qGray (0·11 + 0·16 + 128·5) / 32
  // = 20, which is below 128, so the text turns white; white has 255 and gets black text.
  const QColor text = qGray(background.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
  background_color_edit_->setStyleSheet(QStringLiteral("QLineEdit#editColor { background-color: %1; color: %2; }")
                               .arg(background.name(), text.name()));
}

// ---- Target folder --------------------------------------------------------------------------

void ConversionOptionsPage::RadioTargetMapClick() {
  // Choosing the target folder resets the field to the default export folder, dropping a submap
  // name typed before.
  target_folder_edit_->setText(services_.default_export_folder());
  target_folder_edit_->setCursorPosition(0);
  target_folder_edit_->setReadOnly(false);
  target_folder_edit_->setStyleSheet(QStringLiteral("QLineEdit#editExportMap { background-color: white; }"));
  target_folder_label_->setText(tr("Doelmap"));
  choose_target_folder_button_->setEnabled(true);
}

// The field keeps its text but becomes read-only, tinted in the palette's button colour, and the
// browse button is disabled.
void ConversionOptionsPage::RadioTargetSameClick() {
  target_folder_edit_->setReadOnly(true);
  target_folder_edit_->setStyleSheet(QStringLiteral("QLineEdit#editExportMap { background-color: %1; }")
                                   .arg(palette().color(QPalette::Button).name()));
  target_folder_label_->setText(tr("Doelmap"));
  choose_target_folder_button_->setEnabled(false);
}

void ConversionOptionsPage::RadioTargetSubmapClick() {
  // The field is emptied for a submap name. ShowTargetAndNaming puts the stored name back after
  // calling this.
  target_folder_edit_->clear();
  target_folder_edit_->setReadOnly(false);
  target_folder_edit_->setStyleSheet(QStringLiteral("QLineEdit#editExportMap { background-color: white; }"));
  target_folder_label_->setText(tr("Naam submap"));
  choose_target_folder_button_->setEnabled(false);
}

// The folder dialog starts from the settings' Exportmap, not from the field's text.
void ConversionOptionsPage::btnSelectExportmapClick() {
  QString path = FromUtf8(services_.settings.Exportmap);
  if (!BrowseForFolder(services_.dialogs, tr("Selecteer doelmap"), QString(), path, true, false, false)) return;
  const QString trimmed = path.trimmed();
  // An empty choice or the root "/" changes nothing.
  if (trimmed.isEmpty() || trimmed == QLatin1String("/")) return;
  // The trailing slash is added to the untrimmed path. The result is written to the field and also
  // straight into Exportmap.
  const QString folder = WithTrailingSlash(path);
  target_folder_edit_->setText(folder);
  target_folder_edit_->setCursorPosition(0);
  services_.settings.Exportmap = ToUtf8(folder);
}

// ---- Naming ---------------------------------------------------------------------------------

void ConversionOptionsPage::RadioRenameSameClick() { new_names_panel_->hide(); }

// The panel is shown before ArrangeOptionPanels runs, so it goes right after any shown logo or
// text panel. The same and unique choices only hide it.
void ConversionOptionsPage::RadioRenameGenerateClick() {
  new_names_panel_->show();
  ArrangeOptionPanels();
}

void ConversionOptionsPage::RadioRenameUniqueClick() { new_names_panel_->hide(); }

// The spin field's text is read without prefix or suffix. Anything that is not a number, such as
// "" or "-", counts as 0.
long long ConversionOptionsPage::IncrementValue() const {
  bool ok = false;
  const long long value = start_number_spin_->cleanText().trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

// The example runs the rule's own naming function on the translated word for "file name", using
// the current start number.
void ConversionOptionsPage::UpdateFileNameExample() {
  GeneratedNameRule rule;
  rule.prefix = ToUtf8(prefix_edit_->text());
  rule.include_file_name = include_file_name_check_->isChecked();
  rule.appendix = ToUtf8(appendix_edit_->text());
  rule.extension = ToUtf8(extension_combo_->currentText());
  // The example is the rule's own name for a photo called like the word for a file name.
  name_example_label_->setText(
      tr("Voorbeeld: %1").arg(FromUtf8(MakeGeneratedName(rule, ToUtf8(tr("bestandsnaam")), IncrementValue()))));
}

// ---- Logo and text options -------------------------------------------------------------------

void ConversionOptionsPage::chkAddLogoClick() {
  // Visibility follows the box's state, and the panels are reordered so a shown panel moves up.
  logo_panel_->setVisible(add_logo_check_->isChecked());
  ArrangeOptionPanels();
}

void ConversionOptionsPage::chkAddTextClick() {
  text_panel_->setVisible(add_text_check_->isChecked());
  ArrangeOptionPanels();
}

// The number beside the slider mirrors its value.
void ConversionOptionsPage::GaugeTransparancyChange() { transparency_value_label_->setText(QString::number(transparency_slider_->value())); }

void ConversionOptionsPage::SpeedButton2Click() {
  // The dialog starts in the current logo's folder only when the field is not empty; otherwise it
  // gets an empty start folder.
  const QString start = QFileInfo(logo_path_edit_->text()).absolutePath();
  const std::optional<QString> file = services_.dialogs.OpenPictureFile(
      tr("Foto's selecteren"),
      tr("Plaatjes %1").arg(QStringLiteral("*.PNG;*.JPG;*.JPEG;*.GIF;*.BMP;*.HEIC;*.HEIF;*.WEBP;*.AVIF "
                                           "(*.PNG *.JPG *.JPEG *.GIF *.BMP *.HEIC *.HEIF *.WEBP *.AVIF "
                                           "*.png *.jpg *.jpeg *.gif *.bmp *.heic *.heif *.webp *.avif)")),
      logo_path_edit_->text().isEmpty() ? QString() : start);
  if (file) logo_path_edit_->setText(*file);
}

// Example: with the text panel shown and the logo panel hidden, the order becomes text, rename,
// logo. The rename panel's place does not depend on whether it is shown itself.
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
  // The places are the slots of the panels' column, one under the other.
  for (std::size_t i = 0; i < order.size(); ++i) {
    option_panels_->removeWidget(order[i]);
    option_panels_->insertWidget(static_cast<int>(i), order[i]);
  }
}

// ---- What the wizard and the conversion run read and set -------------------------------------

void ConversionOptionsPage::ShowStart(const AppSettings& settings) {
  // The profiles are loaded first, because SetTickedProfiles below builds the tick list from the
  // combo's entries.
  FillProfileList();
  size_frame_->show();
  size_panel_->show();
  target_folder_edit_->setText(services_.default_export_folder());
  target_folder_edit_->setCursorPosition(0);  // the start of a long path is the telling part
  // setChecked emits toggled only when the state changes. That runs chkAddLogoClick and
  // chkAddTextClick, so the panels follow the stored choice.
  add_logo_check_->setChecked(settings.Addlogo);
  add_text_check_->setChecked(settings.Addtext);
  logo_path_edit_->setText(FromUtf8(settings.Logo));
  transparency_slider_->setValue(settings.Transparancy);
  // Called directly because setValue emits nothing when the stored value equals the slider's
  // current one, such as the starting 255.
  GaugeTransparancyChange();
  font_size_spin_->setValue(settings.Fontsize);
  overlay_text_edit_->setText(FromUtf8(settings.FontText));
  // The entry of the policy the run and the editor apply: a number they do not know means
  // "Zonder locatie", never "Alles".
  metadata_combo_->setCurrentIndex(static_cast<int>(MetadataPolicyFromSetting(settings.Metadata)));
  fast_resize_check_->setChecked(settings.FastResize);
  // Hidden here so that only ShowTargetAndNaming, for a stored generate mode, shows it again.
  new_names_panel_->hide();
  SetTickedProfiles(settings.TickedProfiles);
  // The box is ticked whenever any ticked names were stored, which also shows the list through
  // toggled.
  several_profiles_check_->setChecked(!settings.TickedProfiles.empty());
  ShowTargetAndNaming(settings);
}

// The stored TargetMode and NamingMode index the tables below. Values outside them, and 0, leave
// the current choice untouched.
void ConversionOptionsPage::ShowTargetAndNaming(const AppSettings& settings) {
  // In the order of TargetMode's numbers; "Niet kopieeren" shares the submap's click.
  const std::pair<QRadioButton*, void (ConversionOptionsPage::*)()> targets[] = {
      {target_folder_radio_, &ConversionOptionsPage::RadioTargetMapClick},
      {same_folder_radio_, &ConversionOptionsPage::RadioTargetSameClick},
      {sub_folder_radio_, &ConversionOptionsPage::RadioTargetSubmapClick},
      {no_copy_radio_, &ConversionOptionsPage::RadioTargetSubmapClick},
  };
  // Mode 0 is the first start's choice, already shown with the default target folder.
  if (settings.TargetMode > 0 && settings.TargetMode < static_cast<int>(std::size(targets))) {
    const auto& [radio, click] = targets[settings.TargetMode];
    radio->setChecked(true);
    (this->*click)();
    // The submap name is set after the click handler, which empties the field.
    if (radio == sub_folder_radio_) target_folder_edit_->setText(FromUtf8(settings.SubFolderName));
  }

  prefix_edit_->setText(FromUtf8(settings.NamePrefix));
  start_number_spin_->setValue(settings.NameStart);
  appendix_edit_->setText(FromUtf8(settings.NameAppendix));
  const int extension = extension_combo_->findText(FromUtf8(settings.NameExtension), Qt::MatchExactly);
  extension_combo_->setCurrentIndex(extension >= 0 ? extension : 0);
  include_file_name_check_->setChecked(settings.NameWithFileName);
  // The example follows changes only; remembered values are such a change. The first
  // start's values leave it as a first start shows it.
  const AppSettings first_start;
  // The settings are compared with a default-constructed AppSettings, which holds the first
  // start's values.
  if (settings.NamePrefix != first_start.NamePrefix || settings.NameStart != first_start.NameStart ||
      settings.NameAppendix != first_start.NameAppendix || settings.NameExtension != first_start.NameExtension ||
      settings.NameWithFileName != first_start.NameWithFileName) {
    UpdateFileNameExample();
  }
  const std::pair<QRadioButton*, void (ConversionOptionsPage::*)()> namings[] = {
      {same_names_radio_, &ConversionOptionsPage::RadioRenameSameClick},
      {new_names_radio_, &ConversionOptionsPage::RadioRenameGenerateClick},
      {unique_names_radio_, &ConversionOptionsPage::RadioRenameUniqueClick},
  };
  // Generate mode's click shows the rename panel and places it among the shown panels.
  if (settings.NamingMode > 0 && settings.NamingMode < static_cast<int>(std::size(namings))) {
    const auto& [radio, click] = namings[settings.NamingMode];
    radio->setChecked(true);
    (this->*click)();
  }
}

// The no-copy choice is checked first. None is returned only when no target radio is ticked.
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

// True for the same-names choice, and also when no naming radio is ticked.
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
  // Each listed field sets `control`, which then takes the focus.
  control->setFocus();
}

// Matches against the shown text, trimmed and ignoring case, not the stored name. The default
// profile is therefore found by its translated name.
void ConversionOptionsPage::SelectProfile(const QString& name) {
  int found = -1;
  for (int i = 0; i < profile_combo_->count() && found < 0; ++i) {
    if (profile_combo_->itemText(i).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) found = i;
  }
  profile_combo_->setCurrentIndex(found);
  // Called directly because setCurrentIndex does not emit activated. An unmatched name gives index
  // -1, and the size panel is hidden.
  cmbProfielChange();
}

// Unticking the box hides the list and empties TickedProfileNames; the ticks themselves stay.
void ConversionOptionsPage::ConvertSelectedProfileOnly() { several_profiles_check_->setChecked(false); }

void ConversionOptionsPage::ChooseTargetFolder() { btnSelectExportmapClick(); }

void ConversionOptionsPage::AddProfile() { btnProfileNewClick(); }

QString ConversionOptionsPage::ProfileName() const { return StoredProfileName(profile_combo_->currentIndex()); }

QString ConversionOptionsPage::StoredProfileName(int index) const {
  const QVariant stored = profile_combo_->itemData(index);
  // An entry without stored data falls back to its shown text.
  return stored.isValid() ? stored.toString() : profile_combo_->itemText(index);
}

// Width and height are handed on as typed text. This page does not check them further than the
// focus-out normalising.
SizeProfile ConversionOptionsPage::ProfileValues() const {
  SizeProfile profile;
  profile.width = ToUtf8(width_edit_->text());
  profile.height = ToUtf8(height_edit_->text());
  profile.quality = quality_spin_->value();
  profile.background_color = ToUtf8(background_color_edit_->text());
  profile.format = Format();
  profile.max_kb = max_kb_spin_->value();
  profile.never_enlarge = never_enlarge_check_->isChecked();
  return profile;
}

void ConversionOptionsPage::StoreOverlaySettings(AppSettings& settings) const {
  settings.Addlogo = add_logo_check_->isChecked();
  settings.Addtext = add_text_check_->isChecked();
  settings.Logo = ToUtf8(logo_path_edit_->text());
  settings.Transparancy = transparency_slider_->value();
  settings.Fontsize = font_size_spin_->value();
  settings.FontText = ToUtf8(overlay_text_edit_->text());
  // The combo index is stored as the Metadata number, the reverse of ShowStart's mapping.
  settings.Metadata = metadata_combo_->currentIndex();
  settings.FastResize = fast_resize_check_->isChecked();
}

void ConversionOptionsPage::StoreTargetAndNamingSettings(AppSettings& settings) const {
  // These numbers follow the order of the targets table in ShowTargetAndNaming: folder 0, same 1,
  // submap 2, no copy 3.
  if (same_folder_radio_->isChecked()) {
    settings.TargetMode = 1;
  } else if (sub_folder_radio_->isChecked()) {
    settings.TargetMode = 2;
    // The submap name is saved only in submap mode, so a name saved earlier stays in the settings
    // under other modes.
    settings.SubFolderName = ToUtf8(target_folder_edit_->text());
  } else if (no_copy_radio_->isChecked()) {
    settings.TargetMode = 3;
  } else {
    settings.TargetMode = 0;
  }
  if (new_names_radio_->isChecked()) {
    settings.NamingMode = 1;
  } else if (unique_names_radio_->isChecked()) {
    settings.NamingMode = 2;
  } else {
    settings.NamingMode = 0;
  }
  settings.NamePrefix = ToUtf8(prefix_edit_->text());
  // The number the naming would use now: an unfinished text counts as 0, as in a run.
  settings.NameStart = static_cast<int>(std::clamp<long long>(IncrementValue(), INT_MIN, INT_MAX));
  settings.NameAppendix = ToUtf8(appendix_edit_->text());
  settings.NameExtension = ToUtf8(extension_combo_->currentText());
  settings.NameWithFileName = include_file_name_check_->isChecked();
  settings.TickedProfiles = TickedProfileNames();
  settings.LastProfile = ToUtf8(ProfileName());
}

void ConversionOptionsPage::FillTargetSizeAndNaming(ConversionOptions& options) const {
  // The no-copy choice falls to the last branch here and fills the run's export folder from the
  // field's text.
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
  options.format = Format();
  options.max_kb = max_kb_spin_->value();
  options.never_enlarge = never_enlarge_check_->isChecked();
  if (new_names_radio_->isChecked()) {
    options.naming_mode = NamingMode::Generate;
  } else if (unique_names_radio_->isChecked()) {
    options.naming_mode = NamingMode::Unique;
  } else if (same_names_radio_->isChecked()) {
    options.naming_mode = NamingMode::Same;
  } else {
    // None is set only when no naming radio is ticked.
    options.naming_mode = NamingMode::None;
  }
  options.name_rule.prefix = ToUtf8(prefix_edit_->text());
  options.name_rule.include_file_name = include_file_name_check_->isChecked();
  options.name_rule.appendix = ToUtf8(appendix_edit_->text());
  options.name_rule.extension = ToUtf8(extension_combo_->currentText());
  // The start number goes to the run as the long long IncrementValue returns, without the int
  // clamp that saving applies.
  options.start_number = IncrementValue();
}

}  // namespace brixel
