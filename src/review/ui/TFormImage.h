// The photo editor: contrast, brightness, black and white and crop on one photo, saved
// over the photo or under another name. Made once at start and used for every photo.
#pragma once

#include <QDialog>
#include <QString>
#include <exception>

#include "imaging/Raster.h"
#include "imaging/metadata/MetadataPolicy.h"
#include "review/EditSteps.h"
#include "review/PhotoAdjust.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace brixel {

class Dialogs;
class EditorPicture;
struct EncodedPicture;

// What the editor works on. An original (a photo of step 1) is never overwritten in place:
// a save over it first moves it to the desktop's trash. A result of step 3 is the program's
// own output and is simply replaced.
enum class PhotoRole { Original, Result };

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
  // Ctrl+Z: back to the picture before the last step (slider move, "Zwart/wit", crop,
  // "Opnieuw"), the sliders with it; again and again down to the photo as opened.
  void UndoStep();

  // Decodes PhotoPath() into WorkPicture() when its extension is one the editor opens
  // (.jpg, .jpeg, .bmp, .gif, .png, .heic, .heif, .webp, .avif in any letter case) and
  // shows it; any other file shows a message in the picture area instead. Throws
  // brixel::Error on a file that cannot be read or decoded, leaving the pictures as they were.
  void LoadPhotoByExtension();
  // Shows the crop mark at Crop() over the picture.
  void DrawCropMark();

  // ---- State ---------------------------------------------------------------------------
  // The photo to edit and what a save keeps of its EXIF, XMP and IPTC ("Metagegevens");
  // set by the opener before showing.
  void SetPhoto(const QString& path, MetadataPolicy kept_metadata, PhotoRole role = PhotoRole::Result);
  const QString& PhotoPath() const { return photo_path_; }
  // The quality a WebP or AVIF result is saved at in its own format (its profile's); set
  // by the opener with the photo (90 until then).
  void SetReencodeQuality(int quality) { reencode_quality_ = quality; }
  int ReencodeQuality() const { return reencode_quality_; }
  MetadataPolicy KeptMetadata() const { return kept_metadata_; }
  PhotoRole Role() const { return photo_role_; }
  // The photo as loaded; every adjustment starts from it.
  const Raster& WorkPicture() const { return work_picture_; }
  // The crop rectangle in picture pixels; 0 in any coordinate: no rectangle.
  const brixel::CropRect& Crop() const { return crop_rect_; }
  void SetCrop(const brixel::CropRect& rect) { crop_rect_ = rect; }
  // True while the left button is drawing a rectangle.
  bool IsDragging() const { return dragging_; }
  // The shown picture: what the user sees and what "Opslaan" writes.
  const Raster& ShownPicture() const { return shown_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing with either result lets go of the photo.
  void done(int result) override;

 private:
  void BuildLayout();
  // The shown picture := WorkPicture with contrast, then brightness, of the sliders.
  void RebuildShownPicture();
  // Makes `next` the shown state; as a new step (undo returns to the state before) when
  // `new_step` and it differs from the current one.
  void ChangeTo(EditState next, bool new_step);
  EditState SliderState() const;
  void SliderMoved(const QSlider* slider);
  void ShownPictureChanged();
  void UpdateCropButton();
  // Writes `picture` over an original photo: the new file complete first, then the original
  // to the trash, then the new file in its place. False when the person chose to keep the
  // original (no trash available): nothing was written.
  bool ReplaceOriginal(const EncodedPicture& picture);
  void SetSlidersQuietly(int contrast, int brightness);
  template <typename Body>
  void Run(Body&& body);

  Dialogs& dialogs_;
  Raster work_picture_;
  QString photo_path_;
  MetadataPolicy kept_metadata_ = MetadataPolicy::NoLocation;
  PhotoRole photo_role_ = PhotoRole::Result;
  int reencode_quality_ = 90;
  EditState state_;         // what the shown picture is made of
  EditHistory history_;     // the states before each step
  bool slider_drag_started_ = false;  // a slider was just pressed: its first move is a step
  brixel::CropRect crop_rect_;
  bool dragging_ = false;
  Raster shown_;

  // Each control keeps the object name automation and the tests find it by.
  QFrame* header_band_ = nullptr;            // panelHeader
  QLabel* title_label_ = nullptr;            // lblTitle
  QLabel* description_label_ = nullptr;      // lblDescription
  QLabel* logo_label_ = nullptr;             // Image2
  QFrame* picture_panel_ = nullptr;          // Panel1
  EditorPicture* picture_ = nullptr;         // Image1
  QLabel* size_label_ = nullptr;             // lblFormaat
  QSlider* contrast_slider_ = nullptr;       // TrackBar1
  QSlider* brightness_slider_ = nullptr;     // TrackBar2
  QPushButton* reset_button_ = nullptr;      // Button3
  QPushButton* grayscale_button_ = nullptr;  // Button4
  QPushButton* crop_button_ = nullptr;       // btnCrop
  QSpinBox* quality_spin_ = nullptr;         // editJPGQuality
  QCheckBox* stretch_check_ = nullptr;       // chkStretch
  QPushButton* cancel_button_ = nullptr;     // Button2
  QPushButton* save_button_ = nullptr;       // Button1
  QAction* undo_action_ = nullptr;           // actUndo (Ctrl+Z)
};

}  // namespace brixel
