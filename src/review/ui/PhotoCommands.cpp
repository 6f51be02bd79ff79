// The rotation and the photo editor as the selection list and the result list both run them.
#include "review/ui/PhotoCommands.h"

#include <QDialog>

#include "common/ui/BusyGuard.h"
#include "common/ui/PhotoPreview.h"
#include "common/ui/QtText.h"
#include "imaging/ImageDecoder.h"
#include "review/ReencodedResult.h"
#include "review/Rotation.h"
#include "review/ui/PreviewOfRaster.h"
#include "review/ui/TFormImage.h"

namespace brixel {

bool TurnPhotoAndShow(const QString& path, PhotoPreview* preview, int reencode_quality) {
  const std::filesystem::path file = ToPath(path);
  const bool reencoded = ReencodedFormatOf(ReadFileBytes(file)).has_value();
  const Raster turned = reencoded ? RotateReencodedPhotoFile(file, reencode_quality) : RotatePhotoFile(file);
  // Clearing first drops a preview load still under way for the old file, which would
  // otherwise replace the turned picture when it ends.
  preview->Clear();
  preview->SetPicture(PreviewOfRaster(turned, PhotoPreview::kKeptSide));
  return reencoded;
}

void EditPhoto(TFormImage& editor, const QString& path, PhotoRole role, MetadataPolicy kept_metadata,
               PhotoPreview* preview, BusyState& busy, int reencode_quality) {
  const BusyGuard busy_while_open(busy);
  editor.SetPhoto(path, kept_metadata, role);
  editor.SetReencodeQuality(reencode_quality);
  if (editor.exec() == QDialog::Accepted) preview->LoadFileAsync(path);
}

}  // namespace brixel
