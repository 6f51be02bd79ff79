// The photo editor: contrast, brightness, black and white and crop on one photo, saved
// over the photo or under another name. Made once at start and used for every photo.
#pragma once

#include <QDialog>
#include <QString>
#include <exception>

#include "imaging/Raster.h"
#include "imaging/metadata/MetadataPolicy.h"
#include "review/PhotoAdjust.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace brixel {

class Dialogs;
class EditorPicture;

class TFormImage : public QDialog {
  Q_OBJECT

 public:
  explicit TFormImage(Dialogs& dialogs, QWidget* parent = nullptr);
  ~TFormImage() override;

  // ---- Handlers ------------------------------------------------------------------------
  void FormCreate();
  void FormShow();
  void TrackBar1Change();
  void TrackBar2Change();
  void Button4Click();  // "Zwart/wit"
  void Button3Click();  // "Opnieuw"
  void chkStretchClick();
  void Image1MouseDown(Qt::MouseButton button, int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp(int x, int y);
  void btnCropClick();
  void Button1Click();  // "Opslaan"
  void Button2Click();  // "Annuleren"

  // Decodes PhotoPath into WorkPicture when its extension is one the editor opens
  // (.jpg, .jpeg, .bmp, .gif, .png, .heic, .heif, .webp, .avif in any letter case) and
  // shows it; any other file shows a message in the picture area instead. Throws
  // brixel::Error on a file that cannot be read or decoded, leaving the pictures as they were.
  void LoadPhotoByExtension();
  // Shows the crop mark at CropRect over the picture.
  void DrawCropMark();

  // ---- State ---------------------------------------------------------------------------
  Raster WorkPicture;       // the photo as loaded; every adjustment starts from it
  QString PhotoPath;        // the photo to edit, written by the opener before showing
  // What a save keeps of PhotoPath's EXIF, XMP and IPTC ("Metagegevens"), set by the opener.
  MetadataPolicy KeptMetadata = MetadataPolicy::NoLocation;
  brixel::CropRect CropRect;  // picture pixels; 0 in any coordinate: no rectangle
  bool Dragging = false;    // the left button is drawing a rectangle
  // The shown picture: what the user sees and what "Opslaan" writes.
  const Raster& ShownPicture() const { return shown_; }

  // ---- Controls ------------------------------------------------------------------------
  QFrame* panelHeader = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblDescription = nullptr;
  QLabel* Image2 = nullptr;
  QFrame* Panel1 = nullptr;
  EditorPicture* Image1 = nullptr;
  QLabel* lblFormaat = nullptr;
  QSlider* TrackBar1 = nullptr;  // "Contrast"
  QSlider* TrackBar2 = nullptr;  // "Helderheid"
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* btnCrop = nullptr;
  QSpinBox* editJPGQuality = nullptr;
  QCheckBox* chkStretch = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing with either result lets go of the photo.
  void done(int result) override;

 private:
  void BuildLayout();
  // The shown picture := WorkPicture with contrast, then brightness, of the sliders.
  void RebuildShownPicture();
  void ShownPictureChanged();
  void SetSlidersQuietly(int contrast, int brightness);
  template <typename Body>
  void Run(Body&& body);

  Dialogs& dialogs_;
  Raster shown_;
};

}  // namespace brixel
