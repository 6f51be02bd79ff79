// The rotation and the photo editor as the selection list and the result list both run them:
// one photo turned and shown, one photo opened in the editor.
#pragma once

#include <QString>

#include "imaging/metadata/MetadataPolicy.h"

namespace brixel {

class BusyState;
class PhotoPreview;
class TFormImage;
enum class PhotoRole;

// Turns the photo at `path` a quarter turn clockwise and shows the turned picture in
// `preview`. A WebP or AVIF file has no lossless turn: it is encoded again at
// `reencode_quality` (the quality of the profile that made it), and the answer is true.
// Throws the rotation's error (the file stays as it was).
bool TurnPhotoAndShow(const QString& path, PhotoPreview* preview, int reencode_quality = 90);

// Opens `editor` on the photo at `path`, the window busy meanwhile; a save keeps the photo's
// metadata under `kept_metadata`, and a save over an original moves it to the trash first.
// After "Opslaan" the preview shows the file as it now is. A WebP or AVIF result is saved
// in its own kind at `reencode_quality`.
void EditPhoto(TFormImage& editor, const QString& path, PhotoRole role, MetadataPolicy kept_metadata,
               PhotoPreview* preview, BusyState& busy, int reencode_quality = 90);

}  // namespace brixel
