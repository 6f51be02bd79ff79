// Step 2 of the main window: size profiles, the target folder, the naming rule and the
// logo and text options with their stacking panels.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <array>

#include "app/TFormMain.h"
#include "common/Color.h"
#include "common/ui/Dialogs.h"
#include "common/ui/QtText.h"
#include "conversion/OutputNaming.h"
#include "selection/ui/BrowseForFolder.h"
#include "settings/IniFile.h"
#include "settings/SizeProfiles.h"

namespace brixel {

namespace {

// Tops of the three stacking option panels, from the top of the step-2 group box.
constexpr std::array<int, 3> kOptionPanelTops = {140, 245, 350};

QString ColorTextOf(const QColor& color) {
  return FromUtf8(FormatColorText(RgbToColorValue(static_cast<std::uint8_t>(color.red()),
                                                  static_cast<std::uint8_t>(color.green()),
                                                  static_cast<std::uint8_t>(color.blue()))));
}

}  // namespace

void TFormMain::WireStep2() {
  connect(cmbProfiel, qOverload<int>(&QComboBox::activated), this, [this] { RunHandler([this] { cmbProfielChange(); }); });
  Bind(btnProfileNew, &TFormMain::btnProfileNewClick);
  Bind(btnProfileDelete, &TFormMain::btnProfileDeleteClick);
  Bind(SpeedButton1, &TFormMain::SpeedButton1Click);
  editNormalBreedte->installEventFilter(this);
  editNormalHoogte->installEventFilter(this);
  editColor->installEventFilter(this);

  Bind(RadioTargetMap, &TFormMain::RadioTargetMapClick);
  Bind(RadioTargetSame, &TFormMain::RadioTargetSameClick);
  Bind(RadioTargetSubmap, &TFormMain::RadioTargetSubmapClick);
  Bind(RadioTargetUpload, &TFormMain::RadioTargetSubmapClick);
  Bind(btnSelectExportmap, &TFormMain::btnSelectExportmapClick);

  Bind(RadioRenameSame, &TFormMain::RadioRenameSameClick);
  Bind(RadioRenameGenerate, &TFormMain::RadioRenameGenerateClick);
  Bind(RadioRenameUnique, &TFormMain::RadioRenameUniqueClick);
  const auto example = [this] { RunHandler([this] { UpdateFileNameExample(); }); };
  connect(editPrefix, &QLineEdit::textChanged, this, example);
  // The spin field reports value changes (also from program code); its editor reports the
  // texts that are no number yet (cleared, a lone "-"), on which the spin field stays silent.
  connect(editIncrement, &QSpinBox::textChanged, this, example);
  connect(editIncrement->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, example);
  connect(editAppendix, &QLineEdit::textChanged, this, example);
  connect(cmbExtension, &QComboBox::currentIndexChanged, this, example);
  connect(chkInclBestandsnaam, &QCheckBox::clicked, this, example);

  // Ticking the boxes from program code (at start) runs these too, as the panels must follow.
  connect(chkAddLogo, &QCheckBox::toggled, this, [this] { RunHandler([this] { chkAddLogoClick(); }); });
  connect(chkAddText, &QCheckBox::toggled, this, [this] { RunHandler([this] { chkAddTextClick(); }); });
  connect(GaugeTransparancy, &QSlider::valueChanged, this, [this] { GaugeTransparancyChange(); });
  Bind(SpeedButton2, &TFormMain::SpeedButton2Click);
  SetEditColor(QStringLiteral("clWhite"));
}

bool TFormMain::FilterStep2Event(QObject* watched, QEvent* event) {
  if (watched == editNormalBreedte && event->type() == QEvent::FocusOut) {
    RunHandler([this] { editNormalBreedteExit(); });
  } else if (watched == editNormalHoogte && event->type() == QEvent::FocusOut) {
    RunHandler([this] { editNormalHoogteExit(); });
  } else if (watched == editColor && event->type() == QEvent::MouseButtonRelease) {
    RunHandler([this] { editColorClick(); });
    return true;
  }
  return false;
}

// ---- Size profiles --------------------------------------------------------------------------

void TFormMain::FillProfileList() {
  // The list comes from the file (never the reserved "Settings" section).
  const IniFile reader(SettingsFilePath(ToPath(settings_folder_)));
  cmbProfiel->clear();
  for (const std::string& name : ListProfileNames(reader)) cmbProfiel->addItem(FromUtf8(name));
  if (cmbProfiel->count() == 0) {
    cmbProfiel->addItem(FromUtf8(kDefaultProfileName));
    editNormalBreedte->setText(QStringLiteral("650"));
    editNormalHoogte->setText(QStringLiteral("0"));
  }
  cmbProfiel->setCurrentIndex(0);
  const SizeProfile profile = ReadProfile(reader, ToUtf8(cmbProfiel->currentText()));
  editNormalBreedte->setText(FromUtf8(profile.width));
  editNormalHoogte->setText(FromUtf8(profile.height));
  editJPGKwaliteit->setValue(profile.quality);
  SetEditColor(FromUtf8(profile.background_color));
}

void TFormMain::cmbProfielChange() {
  if (cmbProfiel->currentIndex() < 0) {
    panelOptions->hide();
    editNormalBreedte->clear();
    editNormalHoogte->clear();
    return;
  }
  panelOptions->show();
  const SizeProfile profile = ReadProfile(*settings_ini_, ToUtf8(cmbProfiel->currentText()));
  editNormalBreedte->setText(FromUtf8(profile.width));
  editNormalHoogte->setText(FromUtf8(profile.height));
  editJPGKwaliteit->setValue(profile.quality);
  SetEditColor(FromUtf8(profile.background_color));
}

void TFormMain::btnProfileNewClick() {
  const std::optional<QString> answer = dialogs_.InputBox(
      QStringLiteral("Nieuwe naam afmeting"), QStringLiteral("Vul een naam van de afmetingen in (vb: msn foto's)"), QString());
  if (!answer || answer->trimmed().isEmpty()) return;
  // The general settings live in the section "Settings": a profile of that name would
  // write its keys among them, and deleting it would erase them.
  if (IsReservedProfileName(ToUtf8(*answer))) {
    dialogs_.Warning(QStringLiteral("De naam \"%1\" is gereserveerd voor de algemene instellingen.\n\r"
                                    "Kies een andere naam voor de afmeting.")
                         .arg(answer->trimmed()));
    return;
  }
  // The name becomes a section header "[name]" of the settings file: a "]" would end the
  // header early and a line break would split it, so such a name could never be saved.
  if (!IsValidSectionName(ToUtf8(*answer))) {
    dialogs_.Warning(QStringLiteral("De naam \"%1\" kan niet worden gebruikt: een naam mag geen \"]\" of regeleinde "
                                    "bevatten.\n\rKies een andere naam voor de afmeting.")
                         .arg(answer->trimmed()));
    return;
  }
  cmbProfiel->addItem(*answer);
  for (int i = 0; i < cmbProfiel->count(); ++i) {
    if (cmbProfiel->itemText(i).compare(*answer, Qt::CaseInsensitive) == 0) {
      cmbProfiel->setCurrentIndex(i);
      break;
    }
  }
  panelOptions->show();
  editNormalBreedte->clear();
  editNormalHoogte->clear();
}

void TFormMain::btnProfileDeleteClick() {
  const int index = cmbProfiel->currentIndex();
  if (index < 0) return;
  // A failed erase throws the settings file's error: the entry then stays in the list.
  EraseProfile(*settings_ini_, ToUtf8(cmbProfiel->itemText(index)));
  cmbProfiel->removeItem(index);
  cmbProfiel->setCurrentIndex(cmbProfiel->count() > 0 ? 0 : -1);
  panelOptions->hide();
}

void TFormMain::editNormalBreedteExit() {
  // Whole numbers (negative ones too) stay; anything else empties the field.
  const std::string text = ToUtf8(editNormalBreedte->text());
  if (NormalizeNumberText(text) != text) editNormalBreedte->clear();
}

void TFormMain::editNormalHoogteExit() {
  const std::string text = ToUtf8(editNormalHoogte->text());
  if (NormalizeNumberText(text) != text) editNormalHoogte->clear();
}

void TFormMain::SpeedButton1Click() {
  const std::optional<QColor> chosen = dialogs_.ChooseColor(last_dialog_color_);
  if (!chosen || !chosen->isValid()) return;
  last_dialog_color_ = *chosen;
  SetEditColor(ColorTextOf(*chosen));
}

void TFormMain::editColorClick() { SpeedButton1Click(); }

void TFormMain::SetEditColor(const QString& color_text) {
  editColor->setText(color_text);
  const std::optional<ColorValue> value = ParseColorText(ToUtf8(color_text));
  // A text that names no colour (only from a hand-edited file) shows on white.
  const QColor background = value ? QColor::fromRgb(ColorValueToArgb(*value)) : QColor(Qt::white);
  const QColor text = qGray(background.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
  editColor->setStyleSheet(QStringLiteral("QLineEdit#editColor { background-color: %1; color: %2; }")
                               .arg(background.name(), text.name()));
}

// ---- Target folder --------------------------------------------------------------------------

void TFormMain::RadioTargetMapClick() {
  editExportMap->setText(DefaultExportFolder());
  editExportMap->setCursorPosition(0);
  editExportMap->setReadOnly(false);
  editExportMap->setStyleSheet(QStringLiteral("QLineEdit#editExportMap { background-color: white; }"));
  lblDoelmap->setText(QStringLiteral("Doelmap"));
  btnSelectExportmap->setEnabled(true);
}

void TFormMain::RadioTargetSameClick() {
  editExportMap->setReadOnly(true);
  editExportMap->setStyleSheet(QStringLiteral("QLineEdit#editExportMap { background-color: %1; }")
                                   .arg(palette().color(QPalette::Button).name()));
  lblDoelmap->setText(QStringLiteral("Doelmap"));
  btnSelectExportmap->setEnabled(false);
}

void TFormMain::RadioTargetSubmapClick() {
  editExportMap->clear();
  editExportMap->setReadOnly(false);
  editExportMap->setStyleSheet(QStringLiteral("QLineEdit#editExportMap { background-color: white; }"));
  lblDoelmap->setText(QStringLiteral("Naam submap"));
  btnSelectExportmap->setEnabled(false);
}

void TFormMain::btnSelectExportmapClick() {
  QString path = FromUtf8(settings_.Exportmap);
  if (!BrowseForFolder(dialogs_, QStringLiteral("Selecteer doelmap"), QString(), path, true, false, false)) return;
  const QString trimmed = path.trimmed();
  if (trimmed.isEmpty() || trimmed == QLatin1String("/")) return;
  const QString folder = WithTrailingSlash(path);
  editExportMap->setText(folder);
  editExportMap->setCursorPosition(0);
  settings_.Exportmap = ToUtf8(folder);
}

// ---- Naming ---------------------------------------------------------------------------------

void TFormMain::RadioRenameSameClick() { panelRename->hide(); }

void TFormMain::RadioRenameGenerateClick() {
  panelRename->show();
  ArrangeOptionPanels();
}

void TFormMain::RadioRenameUniqueClick() { panelRename->hide(); }

long long TFormMain::IncrementValue() const {
  bool ok = false;
  const long long value = editIncrement->cleanText().trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

void TFormMain::UpdateFileNameExample() {
  GeneratedNameRule rule;
  rule.prefix = ToUtf8(editPrefix->text());
  rule.include_file_name = chkInclBestandsnaam->isChecked();
  rule.appendix = ToUtf8(editAppendix->text());
  rule.extension = ToUtf8(cmbExtension->currentText());
  lblFilenameExample->setText(FromUtf8(FileNameExampleText(rule, std::to_string(IncrementValue()))));
}

// ---- Logo and text options -------------------------------------------------------------------

void TFormMain::chkAddLogoClick() {
  panelWatermerk->setVisible(chkAddLogo->isChecked());
  ArrangeOptionPanels();
}

void TFormMain::chkAddTextClick() {
  panelTekst->setVisible(chkAddText->isChecked());
  ArrangeOptionPanels();
}

void TFormMain::GaugeTransparancyChange() { lblCounter->setText(QString::number(GaugeTransparancy->value())); }

void TFormMain::SpeedButton2Click() {
  const QString start = QFileInfo(editLogo->text()).absolutePath();
  const std::optional<QString> file = dialogs_.OpenPictureFile(
      QStringLiteral("Foto's selecteren"),
      QStringLiteral("Plaatjes *.PNG;*.JPG;*.JPEG;*.GIF;*.BMP "
                     "(*.PNG *.JPG *.JPEG *.GIF *.BMP *.png *.jpg *.jpeg *.gif *.bmp)"),
      editLogo->text().isEmpty() ? QString() : start);
  if (file) editLogo->setText(*file);
}

void TFormMain::ArrangeOptionPanels() {
  // Shown panels take the upper places in the order watermark, text; the rename panel
  // follows them; hidden panels keep the places below.
  const bool watermark = !panelWatermerk->isHidden();
  const bool text = !panelTekst->isHidden();
  std::array<QWidget*, 3> order{};
  if (watermark && text) {
    order = {panelWatermerk, panelTekst, panelRename};
  } else if (!watermark && text) {
    order = {panelTekst, panelRename, panelWatermerk};
  } else if (watermark && !text) {
    order = {panelWatermerk, panelRename, panelTekst};
  } else {
    order = {panelRename, panelWatermerk, panelTekst};
  }
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->move(order[i]->x(), kOptionPanelTops[i]);
}

}  // namespace brixel
