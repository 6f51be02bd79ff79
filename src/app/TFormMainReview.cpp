// Handlers of the main window for the rotation and the photo editor.
#include <QAction>
#include <QCoreApplication>
#include <QStringList>
#include <QToolButton>
#include <QTreeWidget>

#include "app/CommandPause.h"
#include "app/TFormMain.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "review/Rotation.h"
#include "review/ui/PreviewOfRaster.h"
#include "review/ui/TFormImage.h"
#include "selection/ui/PhotoRow.h"

namespace brixel {

namespace {

// Shows a photo that was just turned. Clearing first drops a preview load still under
// way for the old file, which would otherwise replace the turned picture when it ends.
void ShowTurnedPhoto(PhotoPreview* preview, const Raster& turned) {
  preview->Clear();
  preview->SetPicture(PreviewOfRaster(turned, PhotoPreview::kKeptSide));
}

// Opens the editor on the current row of `list`; on "Opslaan" the preview shows the file
// as it now is.
void EditCurrentPhoto(TFormMain& form, const QTreeWidget* list, PhotoPreview* preview) {
  const QTreeWidgetItem* row = CurrentPhotoRow(list);
  if (row == nullptr) return;
  const BusyGuard busy([&form](bool on) { form.SetBusyUnlessRunning(on); });
  const QString path = PhotoRowPath(row);
  form.PhotoEditor()->PhotoPath = path;
  if (form.PhotoEditor()->exec() == QDialog::Accepted) preview->LoadFileAsync(path);
}

}  // namespace

// Connects this group's controls and menu entries to their handlers.
void TFormMain::WireReview() {
  // Made after the main window itself, once; it lives as long as the main window.
  photo_editor_ = new TFormImage(dialogs_, this);

  Bind(Afbeeldingroteren1, &TFormMain::Afbeeldingroteren1Click);
  Bind(Afbeeldingbewerken2, &TFormMain::Afbeeldingbewerken2Click);
  Bind(Roteren90graden, &TFormMain::Roteren90gradenClick);
  Bind(Afbeeldingbewerken1, &TFormMain::Afbeeldingbewerken1Click);
  // SpeedButton3/4/8/9, the double-clicks and the F5/F9 shortcuts run these entries.
  MarkCommandAvailable(Roteren90graden);
  MarkCommandAvailable(Afbeeldingbewerken1);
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
    const Raster turned = RotatePhotoFile(ToPath(path));
    ShowTurnedPhoto(Image321, turned);
    QCoreApplication::processEvents();
  }
}

void TFormMain::Roteren90gradenClick() {
  if (ResultListLocked()) return;  // an upload is walking the result list
  const QTreeWidgetItem* row = CurrentPhotoRow(ListView3);
  if (row == nullptr) return;
  const WaitCursorGuard wait;
  const Raster turned = RotatePhotoFile(ToPath(PhotoRowPath(row)));
  ShowTurnedPhoto(Image322, turned);
}

// ---- Photo editor ----------------------------------------------------------------------------

void TFormMain::Afbeeldingbewerken2Click() {
  if (ResultListLocked()) return;  // an upload is walking the result list
  EditCurrentPhoto(*this, ListView1, Image321);
}

void TFormMain::Afbeeldingbewerken1Click() {
  if (ResultListLocked()) return;  // an upload is walking the result list
  EditCurrentPhoto(*this, ListView3, Image322);
}

void TFormMain::SetBusyUnlessRunning(bool busy) {
  // An SMTP send keeps the window busy until it has ended, as the upload and the run do.
  SetBusy(busy || IsConverting() || upload_running_ || mail_ != nullptr);
}

}  // namespace brixel
