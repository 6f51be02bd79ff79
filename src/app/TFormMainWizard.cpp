// The wizard button of the main window: the step machine, the checks of step 2 in their
// order, the confirmation, what is saved before the conversion run starts, and the start
// of the run (ConvertSelection; the run itself is conversion/ui/ConversionJob).
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <optional>
#include <utility>

#include "app/TFormMain.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/Dialogs.h"
#include "common/ui/QtText.h"
#include "conversion/ConversionRun.h"
#include "conversion/OutputNaming.h"
#include "conversion/ui/ConversionJob.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "review/ui/ResultsPage.h"
#include "selection/ui/SelectionPage.h"
#include "common/ui/PhotoRow.h"
#include "settings/SizeProfiles.h"

namespace brixel {

namespace {

// The wizard button's caption in step 3; the button restarts while it shows it.
QString RestartCaption() { return QCoreApplication::translate("brixel::TFormMain", "Opnieuw beginnen"); }

// A target text that names no folder: empty, or only the root "/" (or the old
// separator "\\", which a settings file from elsewhere may still hold).
bool IsNoFolderText(const QString& text) {
  return text.isEmpty() || text == QLatin1String("/") || text == QLatin1String("\\");
}

QString OwnTargetText() {
  return QCoreApplication::translate(
      "brixel::TFormMain",
      "Met \"Dezelfde map\" en \"Dezelfde bestandsnamen\" zou elke foto het origineel overschrijven.\n\r"
      "Kies \"Nieuwe bestandsnamen\" of \"Unieke bestandsnamen\", of een andere plek voor de foto's.");
}

// Where the photos go, as the confirmation names it: the target folder itself, or, when
// each photo has a folder of its own, where beside it.
QString TargetDescription(const ConversionOptionsPage& options) {
  switch (options.Target()) {
    case TargetChoice::SameFolder:
      return QCoreApplication::translate("brixel::TFormMain", "naast elke foto, in dezelfde map");
    case TargetChoice::SubFolder:
      return QCoreApplication::translate("brixel::TFormMain", "in de submap \"%1\" naast elke foto")
          .arg(options.TargetFolderText());
    default:
      return options.TargetFolderText();
  }
}

// A size field as the width-or-height check reads it: a text that is no whole number
// counts as 0, as it does for the conversion itself.
int SizeFieldValue(const QString& text) { return ParseWholeNumber(ToUtf8(text)).value_or(0); }

}  // namespace

void TFormMain::WireWizard() {
  Bind(next_button_, &TFormMain::btnNextClick);
}

void TFormMain::SetNextCaption(const QString& caption) {
  next_button_->setText(caption);
  next_button_->setAccessibleName(caption.trimmed());
}

void TFormMain::btnNextClick() {
  if (ResultListLocked()) return;  // an upload is walking the result list
  if (selection_page_->IsListBusy()) return;             // an add is still scanning a folder into the selection
  // A. Restart: back to step 1, the selection kept.
  if (next_button_->text() == RestartCaption()) {
    if (!dialogs_.AskYesNo(tr("Wilt u opnieuw beginnen?\n\rUw geselecteerde foto's blijven geselecteerd."))) {
      return;
    }
    results_page_->ClearResults();
    step_stack_->setCurrentIndex(0);
    step_tabs_->setCurrentWidget(selection_page_);
    busy_state_.LockReviewButtons(true);
    SetNextCaption(tr("Ga verder"));
    return;
  }

  // B. Step 1 to step 2.
  if (step_tabs_->currentWidget() == selection_page_) {
    if (selection_page_->PhotoCount() == 0) {
      dialogs_.ShowMessage(MessageKind::Confirmation, tr("Om verder te gaan moet u minimaal 1 foto toevoegen!"),
                           MessageButtons::Ok);
      step_tabs_->setCurrentWidget(selection_page_);
      return;
    }
    ShowStep2Tab(true);
    step_tabs_->setCurrentWidget(options_page_);
    return;
  }

  // D. Anything but step 2 on the wizard page: nothing to do.
  if (step_tabs_->currentWidget() != options_page_ || step_stack_->currentIndex() != 0) return;

  // C. Step 2: the checks, the confirmation, then the run.
  if (!Step2ReadyToRun()) return;
  const QString question = tr("Wilt u nu alle geselecteerde foto's aanpassen?\n\rDoelmap: %1\n\rAantal foto's: %2")
                               .arg(TargetDescription(*options_page_), QString::number(selection_page_->PhotoCount()));
  if (!dialogs_.AskYesNo(question)) return;
  StartConfirmedRun();
}

bool TFormMain::Step2ReadyToRun() {
  // The first rule that applies decides.
  const auto stay_in_step2 = [this](OptionField focus) {
    step_tabs_->setCurrentWidget(options_page_);
    options_page_->FocusField(focus);
  };
  ConversionOptionsPage& options = *options_page_;

  // 1. No-copy mode: the selection itself becomes the result list.
  if (options.Target() == TargetChoice::NoCopy) {
    results_page_->ClearResults();
    for (const SelectedPhoto& photo : selection_page_->Photos()) {
      results_page_->AddResult(photo.name, photo.size_text, photo.folder, photo.icon);
    }
    ShowStep3Picture();
    step_stack_->setCurrentIndex(1);
    busy_state_.SetBusy(false);
    SetNextCaption(RestartCaption());
    return false;
  }
  // 2. and 3. The target folder or the sub-folder name.
  if (options.Target() == TargetChoice::Folder && IsNoFolderText(options.TargetFolderText())) {
    if (dialogs_.AskYesNo(tr("U heeft geen doelmap geselecteerd. Wilt u nu een doelmap selecteren?"))) {
      step_tabs_->setCurrentWidget(options_page_);
      options.ChooseTargetFolder();
    }
    return false;
  }
  if (options.Target() == TargetChoice::SubFolder && IsNoFolderText(options.TargetFolderText())) {
    dialogs_.Error(tr("U heeft geen naam submap ingevuld!"));
    stay_in_step2(OptionField::TargetFolder);
    return false;
  }
  // Beside each photo under its own name, every JPEG photo would be its own target: the
  // run could only fail on each of them, after asking to overwrite the original. Several
  // profiles add their names to the file names, and a WebP or AVIF output gets its own
  // extension: those never meet their sources.
  if (options.Target() == TargetChoice::SameFolder && options.KeepsFileNames() &&
      options.TickedProfileNames().size() < 2 && options.Format() == OutputFormat::Jpeg) {
    dialogs_.Warning(OwnTargetText());
    stay_in_step2(OptionField::Naming);
    return false;
  }
  // 4. and 5. A size profile.
  if (options.ProfileCount() == 0) {
    if (dialogs_.AskYesNo(tr(
            "U kunt niet verkleinen omdat er geen afmetingen aanwezig zijn. Wilt u nu een afmeting aanmaken?"))) {
      step_tabs_->setCurrentWidget(options_page_);
      options.AddProfile();
    }
    return false;
  }
  if (!options.IsProfileSelected()) {
    dialogs_.Warning(tr("U heeft geen soort afmeting geselecteerd!"));
    stay_in_step2(OptionField::Profile);
    return false;
  }
  // 6. to 8. The box size: the message and the field to fix, or nothing when the box is valid.
  const auto box_refusal = [this](const QString& width, const QString& height) -> std::optional<std::pair<QString, OptionField>> {
    if (width.trimmed().isEmpty()) {
      return std::pair{tr("U heeft geen breedte ingevuld! Vul een 0 in als deze variabel moet blijven."), OptionField::Width};
    }
    if (height.trimmed().isEmpty()) {
      return std::pair{tr("U heeft geen hoogte ingevuld! Vul een 0 in als deze variabel moet blijven."), OptionField::Height};
    }
    // The height is looked at only when the width is 0.
    if (SizeFieldValue(width) == 0 && SizeFieldValue(height) == 0) {
      return std::pair{tr("Breedte of hoogte moet minimaal groter zijn dan 0."), OptionField::Width};
    }
    return std::nullopt;
  };
  if (const auto refusal = box_refusal(options.WidthText(), options.HeightText())) {
    dialogs_.Warning(refusal->first);
    stay_in_step2(refusal->second);
    return false;
  }
  // Every other ticked profile is converted as saved: its box obeys the same rules, and the
  // message names it (its fields are not on the page to fix it in).
  for (const OutputProfile& ticked : options.TickedOutputProfiles()) {
    if (FromUtf8(ticked.name) == options.ProfileName()) continue;
    if (const auto refusal = box_refusal(FromUtf8(ticked.profile.width), FromUtf8(ticked.profile.height))) {
      dialogs_.Warning(tr("Afmeting \"%1\": %2").arg(FromUtf8(ticked.name), refusal->first));
      stay_in_step2(OptionField::Profile);
      return false;
    }
  }
  // 9. to 11. Logo and text.
  if (options.AddsLogo() && options.LogoPath().trimmed().isEmpty()) {
    dialogs_.Warning(tr("U heeft geen watermerk/logo geselecteerd.\n\rLet op: Watermerk/logo invoegen staat aangevinkt!"));
    options.FocusField(OptionField::Logo);
    return false;
  }
  if (options.AddsLogo() && !QFileInfo(options.LogoPath()).isFile()) {
    dialogs_.Warning(tr("Watermerk/logo kan niet worden gevonden.\n\rSelecteer een bestaand watermerk/logo!"));
    options.FocusField(OptionField::Logo);
    return false;
  }
  if (options.AddsText() && options.OverlayText().trimmed().isEmpty()) {
    dialogs_.Warning(tr("U heeft geen tekst ingevuld.\n\rLet op: Tekst invoegen staat aangevinkt!"));
    options.FocusField(OptionField::Text);
    return false;
  }

  return true;
}

void TFormMain::StartConfirmedRun() {
  // 12. After the confirmation: save, then run.
  ConversionOptionsPage& options = *options_page_;
  // A failed write throws the settings file's error ("Unable to write to ..."), which the
  // handler's error report shows; the steps after it do not happen.
  WriteProfile(*settings_ini_, ToUtf8(options.ProfileName()), options.ProfileValues());
  options.StoreOverlaySettings(settings_);
  options.StoreTargetAndNamingSettings(settings_);
  SaveSettings();

  step_stack_->setCurrentIndex(1);
  ConvertSelection();
}

// ---- The conversion run ------------------------------------------------------------------------

void TFormMain::ConvertSelection() {
  if (conversion_job_->IsRunning()) return;  // one run at a time (btnNext is disabled while one runs)

  // The target folder of mode "Doelmap" exists before anything else happens.
  if (options_page_->Target() == TargetChoice::Folder) {
    const std::optional<std::string> folder = PrepareExportFolder(ToUtf8(options_page_->TargetFolderText()));
    if (!folder) {
      ScopeExit not_busy([this] { busy_state_.SetBusy(false); });
      dialogs_.Error(tr("Doelmap kan niet worden aangemaakt. Controleer of deze correct is ingevuld!"));
      step_stack_->setCurrentIndex(0);
      options_page_->FocusField(OptionField::TargetFolder);
      return;
    }
    options_page_->SetTargetFolderText(FromUtf8(*folder));
    settings_.Exportmap = *folder;
  }

  ConversionOptions options;
  options_page_->FillTargetSizeAndNaming(options);
  options.profiles = options_page_->TickedOutputProfiles();
  settings_.BGColor = options.color_text;
  options.overlay.add_logo = settings_.Addlogo;
  options.overlay.logo_path = ToPath(FromUtf8(settings_.Logo));
  options.overlay.add_text = settings_.Addtext;
  options.overlay.font_size = settings_.Fontsize;
  options.overlay.text = settings_.FontText;
  options.overlay.master_alpha = static_cast<std::uint32_t>(std::clamp(settings_.Transparancy, 0, 255));
  options.metadata = MetadataPolicyFromSetting(settings_.Metadata);
  options.fast_resize = settings_.FastResize;

  std::vector<SourcePhoto> sources;
  const QList<SelectedPhoto> photos = selection_page_->Photos();
  sources.reserve(static_cast<std::size_t>(photos.size()));
  for (const SelectedPhoto& photo : photos) sources.push_back({ToUtf8(photo.folder), ToUtf8(photo.name)});

  SetNextCaption(RestartCaption());
  conversion_job_->Start(std::move(options), std::move(sources));
}

}  // namespace brixel
