// The conversion a file manager's "Verkleinen met Brixel" asks for: the photos go through
// step 1's add, then the wizard takes its own steps with its own checks and starts its run.
#include <QStackedWidget>
#include <QTabWidget>

#include "app/ConvertCommand.h"
#include "app/TFormMain.h"
#include "common/ui/Dialogs.h"
#include "common/ui/QtText.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "selection/ui/LocalPaths.h"
#include "selection/ui/SelectionPage.h"

namespace brixel {

void TFormMain::ConvertFromCommandLine(const ConvertCommand& command) {
  // Files that are not there are named once; the others go on.
  QStringList paths;
  QStringList missing;
  for (const QString& file : command.files) {
    const QString path = ExistingLocalPath(file);
    (path.isEmpty() ? missing : paths).push_back(path.isEmpty() ? file : path);
  }
  if (!missing.isEmpty()) {
    dialogs_.Warning(
        tr("Niet gevonden, dus niet toegevoegd:\n\r%1").arg(missing.join(QStringLiteral("\n\r"))));
  }
  // The same add as a drop on step 1: the same photo test, the folder question, the
  // message about files that are no photos.
  selection_page_->AddPaths(paths);
  if (!isVisible()) return;  // the window was closed during a folder scan

  // Step 1 to step 2, with step 1's own check (at least one photo).
  btnNextClick();
  if (step_tabs_->currentWidget() != options_page_) return;

  if (command.profile) {
    options_page_->SelectProfile(*command.profile);
    options_page_->ConvertSelectedProfileOnly();
  } else if (!settings_.LastProfile.empty()) {
    options_page_->SelectProfile(FromUtf8(settings_.LastProfile));
  }
  // The choice in the file manager was the confirmation; everything else is "Ga verder".
  if (Step2ReadyToRun()) StartConfirmedRun();
}

}  // namespace brixel
