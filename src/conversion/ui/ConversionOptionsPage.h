// Step 2 of the wizard ("Formaat instellen"): where the photos go, the size profile and its
// values, the naming rule, and the logo and text options. It lives with the conversion
// because everything on it describes the conversion run; the wizard checks it and the run
// reads it through the functions below, never through its controls.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/OutputFormat.h"
#include "common/ui/ErrorReport.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

namespace brixel {

class Dialogs;
class IniFile;
struct AppSettings;
struct ConversionOptions;
struct OutputProfile;
struct SizeProfile;
class ResultEstimate;

// What the options page asks of the window around it.
struct ConversionOptionsPageServices {
  Dialogs& dialogs;
  AppSettings& settings;  // "Exportmap": where the folder choice starts, and what it sets
  std::function<IniFile&()> settings_file;        // the open settings file (profiles)
  std::function<QString()> settings_folder;       // where the settings file lives
  std::function<QString()> default_export_folder; // the "Doelmap" a fresh start shows
  // The photo the result estimate shows: the one selected in step 1, else its first one;
  // empty when step 1 has none (and when not given).
  std::function<QString()> estimate_photo = {};
};

// The four "Foto's kopieeren naar" choices.
enum class TargetChoice { None, Folder, SameFolder, SubFolder, NoCopy };

// The fields the wizard puts the focus on after a failed check.
enum class OptionField { TargetFolder, Naming, Profile, Width, Height, Logo, Text };

class ConversionOptionsPage : public QWidget {
  Q_OBJECT

 public:
  ConversionOptionsPage(ConversionOptionsPageServices services, QWidget* parent);
  ~ConversionOptionsPage() override;

  // At start, after the settings are read: the profile list, the default target folder,
  // the logo and text options, and the target and naming choices of the last confirmed
  // conversion from `settings`.
  void ShowStart(const AppSettings& settings);

  // ---- What the wizard checks -------------------------------------------------------------
  TargetChoice Target() const;
  QString TargetFolderText() const;  // the "Doelmap" or "Naam submap" field as typed
  void SetTargetFolderText(const QString& text);
  int ProfileCount() const;
  bool IsProfileSelected() const;
  QString WidthText() const;
  QString HeightText() const;
  bool AddsLogo() const;
  QString LogoPath() const;
  bool AddsText() const;
  QString OverlayText() const;
  // Each photo keeps its own file name: "Dezelfde bestandsnamen", or no naming choice made.
  bool KeepsFileNames() const;
  void FocusField(OptionField field);
  // Selects the named profile (names match as the settings file's sections do, without
  // regard to case) and shows its values; a name the list lacks leaves no profile selected,
  // which the wizard's check then reports.
  void SelectProfile(const QString& name);
  // Takes the box "Meerdere afmetingen tegelijk" off: the run converts the selected
  // profile alone (the ticks stay for the next time the box is ticked).
  void ConvertSelectedProfileOnly();
  // The folder choice and the new-profile question, as their buttons run them.
  void ChooseTargetFolder();
  void AddProfile();

  // ---- What is saved and converted ----------------------------------------------------------
  QString ProfileName() const;
  SizeProfile ProfileValues() const;
  // "Meerdere afmetingen tegelijk": the ticked profiles in list order, empty when the box
  // is not ticked.
  std::vector<std::string> TickedProfileNames() const;
  // The run's outputs for the ticked profiles; empty when none is ticked or only the
  // selected one (the run then converts the selected profile through the single fields).
  std::vector<OutputProfile> TickedOutputProfiles() const;
  // The "Bestandstype" chosen.
  OutputFormat Format() const;
  // Addlogo, Addtext, Logo, Transparancy, Fontsize, FontText, Metadata and FastResize as the
  // page shows them.
  void StoreOverlaySettings(AppSettings& settings) const;
  // TargetMode, NamingMode, NamePrefix, NameStart, NameAppendix, NameExtension,
  // NameWithFileName, TickedProfiles and LastProfile (the selected profile) as the page
  // shows them.
  void StoreTargetAndNamingSettings(AppSettings& settings) const;
  // The target mode and folder, the box, quality, colour, naming rule and start number.
  void FillTargetSizeAndNaming(ConversionOptions& options) const;

  // The colour last confirmed in the colour dialog (where the dialog starts next time).
  const QColor& LastDialogColor() const { return last_dialog_color_; }

  // ---- Handlers (the names the window definition gives them) ------------------------------
  void FillProfileList();
  void cmbProfielChange();
  void btnProfileNewClick();
  void btnProfileDeleteClick();
  void editNormalBreedteExit();
  void editNormalHoogteExit();
  void SpeedButton1Click();
  void editColorClick();
  // Shows a colour text in the colour field: its text, and the colour as its background.
  void SetEditColor(const QString& color_text);
  void RadioTargetMapClick();
  void RadioTargetSameClick();
  void RadioTargetSubmapClick();  // also the click of "Niet kopieeren maar ga verder"
  void btnSelectExportmapClick();
  void RadioRenameSameClick();
  void RadioRenameGenerateClick();
  void RadioRenameUniqueClick();
  void UpdateFileNameExample();
  void chkAddLogoClick();
  void chkAddTextClick();
  void GaugeTransparancyChange();
  void SpeedButton2Click();
  void ArrangeOptionPanels();
  // The start number as the naming reads it: a text that is no whole number is 0.
  long long IncrementValue() const;

 protected:
  // Focus leaving the size fields, clicks on the colour field.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The result estimate follows the photo selected in step 1 meanwhile.
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void WireControls();
  template <typename Body>
  void Run(Body&& body) {
    RunGuarded(services_.dialogs, std::forward<Body>(body));
  }
  void Bind(QAbstractButton* button, void (ConversionOptionsPage::*handler)());
  // Selects the stored target and naming choices as a click on them would.
  void ShowTargetAndNaming(const AppSettings& settings);
  // The tick list with the profile list's names, ticked where ticked before (FillTickList)
  // or named (SetTickedProfiles).
  void FillTickList();
  void SetTickedProfiles(const std::vector<std::string>& names);
  // The profile's values in its fields.
  void ShowProfile(const SizeProfile& profile);
  // "JPG Kwaliteit" for JPEG, "Kwaliteit" for the other kinds.
  void ShowQualityLabel();
  // The name entry `index` of the profile list is stored under: its item data (the list may
  // show the name translated), else its text.
  QString StoredProfileName(int index) const;
  // Asks the "Resultaat" panel for the estimate of the options as they are now shown.
  void RequestEstimate();

  ConversionOptionsPageServices services_;
  QColor last_dialog_color_{Qt::black};

  QGroupBox* options_group_ = nullptr;  // GroupBox12
  QLabel* target_folder_label_ = nullptr;
  QLineEdit* target_folder_edit_ = nullptr;
  QToolButton* choose_target_folder_button_ = nullptr;
  QLabel* profile_label_ = nullptr;
  QComboBox* profile_combo_ = nullptr;
  QToolButton* new_profile_button_ = nullptr;
  QToolButton* delete_profile_button_ = nullptr;
  QCheckBox* several_profiles_check_ = nullptr;
  QListWidget* ticked_profiles_list_ = nullptr;
  QWidget* size_panel_ = nullptr;  // panelOptions
  QWidget* size_frame_ = nullptr;  // panelNormal
  QGridLayout* size_grid_ = nullptr;  // the profile's values, labels over fields
  QLineEdit* width_edit_ = nullptr;
  QLineEdit* height_edit_ = nullptr;
  QLabel* quality_label_ = nullptr;
  QSpinBox* quality_spin_ = nullptr;
  QComboBox* format_combo_ = nullptr;
  QSpinBox* max_kb_spin_ = nullptr;
  QCheckBox* never_enlarge_check_ = nullptr;
  QLineEdit* background_color_edit_ = nullptr;
  QToolButton* choose_color_button_ = nullptr;
  QGroupBox* target_group_ = nullptr;
  QRadioButton* target_folder_radio_ = nullptr;
  QRadioButton* same_folder_radio_ = nullptr;
  QRadioButton* sub_folder_radio_ = nullptr;
  QRadioButton* no_copy_radio_ = nullptr;
  QGroupBox* extras_group_ = nullptr;
  QCheckBox* add_logo_check_ = nullptr;
  QCheckBox* add_text_check_ = nullptr;
  QComboBox* metadata_combo_ = nullptr;
  QCheckBox* fast_resize_check_ = nullptr;
  QFrame* logo_panel_ = nullptr;
  QLineEdit* logo_path_edit_ = nullptr;
  QToolButton* choose_logo_button_ = nullptr;
  QSlider* transparency_slider_ = nullptr;
  QLabel* transparency_value_label_ = nullptr;
  QFrame* text_panel_ = nullptr;
  QLineEdit* overlay_text_edit_ = nullptr;
  QSpinBox* font_size_spin_ = nullptr;
  QGroupBox* file_names_group_ = nullptr;
  QRadioButton* same_names_radio_ = nullptr;
  QRadioButton* new_names_radio_ = nullptr;
  QRadioButton* unique_names_radio_ = nullptr;
  QFrame* new_names_panel_ = nullptr;
  QVBoxLayout* option_panels_ = nullptr;  // the places of the three option panels
  QLineEdit* prefix_edit_ = nullptr;
  QSpinBox* start_number_spin_ = nullptr;
  QLineEdit* appendix_edit_ = nullptr;
  QComboBox* extension_combo_ = nullptr;
  QCheckBox* include_file_name_check_ = nullptr;
  QLabel* name_example_label_ = nullptr;
  ResultEstimate* result_estimate_ = nullptr;
};

}  // namespace brixel
