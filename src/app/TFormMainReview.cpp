// Handlers of the main window for the rotation and the photo editor of step 1 (step 3 runs
// its own, in its page).
#include <QAction>
#include <QCoreApplication>
#include <QStringList>
#include <QToolButton>
#include <QTreeWidget>

#include "app/TFormMain.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/CommandPause.h"
#include "common/ui/PhotoPreview.h"
#include "review/ui/PhotoCommands.h"
#include "selection/ui/PhotoRow.h"

namespace brixel {

// Connects this group's controls and menu entries to their handlers.
void TFormMain::WireReview() {
  Bind(Afbeeldingroteren1, &TFormMain::Afbeeldingroteren1Click);
  Bind(Afbeeldingbewerken2, &TFormMain::Afbeeldingbewerken2Click);
}

// ---- Rotation --------------------------------------------------------------------------------

void TFormMain::Afbeeldingroteren1Click() {
  if (ResultListLocked()) return;  // an upload is walking the result list
  // The entry is unavailable while the photos turn: a second F5 or click then is dropped,
  // not run afterwards over the photos just turned.
  if (!Afbeeldingroteren1->isEnabled()) return;
  if (CurrentPhotoRow(ListView1) == nullptr) return;
  // The paths are taken first: the window stays usable between photos, and the photos to
  // turn are the ones selected when the command started.
  QStringList paths;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = ListView1->topLevelItem(i);
    if (row->isSelected()) paths.push_back(PhotoRowPath(row));
  }
  const BusyGuard busy([this](bool on) { SetBusyUnlessRunning(on); });
  // The editor would open a photo that is about to be rewritten.
  const CommandPause pause{Afbeeldingroteren1, SpeedButton3, Afbeeldingbewerken2, SpeedButton4};
  const WaitCursorGuard wait;
  for (const QString& path : paths) {
    // An error ends the command here; the photos before it stay turned.
    TurnPhotoAndShow(path, Image321);
    QCoreApplication::processEvents();
  }
}

// ---- Photo editor ----------------------------------------------------------------------------

void TFormMain::Afbeeldingbewerken2Click() {
  if (ResultListLocked()) return;  // an upload is walking the result list
  const QTreeWidgetItem* row = CurrentPhotoRow(ListView1);
  if (row == nullptr) return;
  EditPhoto(*photo_editor_, PhotoRowPath(row), Image321, [this](bool on) { SetBusyUnlessRunning(on); });
}

void TFormMain::SetBusyUnlessRunning(bool busy) {
  // An SMTP send keeps the window busy until it has ended, as the upload and the run do.
  SetBusy(busy || IsConverting() || upload_running_ || mail_ != nullptr);
}

}  // namespace brixel
