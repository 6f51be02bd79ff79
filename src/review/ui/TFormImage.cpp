// The photo editor window: layout, loading, the slider rebuild, black and white, the crop
// rectangle and saving. The pixel arithmetic is the core's (review/PhotoAdjust.h).
#include "review/ui/TFormImage.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/ui/CenterOnScreen.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/Dialogs.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/HeaderBand.h"
#include "common/ui/QtText.h"
#include "imaging/ImageDecoder.h"
#include "review/ReencodedResult.h"
#include "review/SavePicture.h"
#include "review/ui/DesktopTrash.h"
#include "review/ui/EditorPicture.h"

namespace brixel {

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 575;
constexpr int kSliderLimit = 255;

// The editor's own texts beyond the fixed captions, in one place for translation.
struct EditorTexts {
  // %1 the photo's file name.
  static QString Caption() { return QCoreApplication::translate("brixel::TFormImage", "%1 - Brixel"); }
  static QString CropHint() {
    return QCoreApplication::translate("brixel::TFormImage",
                                       "Teken met de muis een raster op de foto en klik dan op \"Crop\".");
  }
  static QString CropNeedsAutosize() {
    return QCoreApplication::translate(
        "brixel::TFormImage",
        "Vink eerst \"Autosize\" aan: dan staat de foto op ware grootte en kunt u er een raster op tekenen.");
  }
  static QString CropNeedsPhoto() {
    return QCoreApplication::translate("brixel::TFormImage", "Er is geen foto om bij te snijden.");
  }
  // %1 the original's full path.
  static QString MovedToTrash() {
    return QCoreApplication::translate("brixel::TFormImage", "Het origineel is naar de prullenbak verplaatst: %1");
  }
  static QString NoTrash() {
    return QCoreApplication::translate(
        "brixel::TFormImage",
        "Er is geen prullenbak voor %1, dus het origineel kan niet bewaard worden.\n\r"
        "Toch overschrijven? Kies \"Nee\" om de foto onder een andere naam op te slaan.");
  }
  static QString OriginalInTrash() {
    return QCoreApplication::translate("brixel::TFormImage", "Het origineel staat in de prullenbak: %1");
  }
};

// The extensions the editor opens. PNG belongs here as well: rotation keeps PNG photos PNG.
// HEIC, WebP and AVIF open too; saving writes JPEG, PNG or BMP by the name chosen.
bool IsEditableExtension(const QString& path) {
  static const QStringList kEditable = {
      QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("bmp"),
      QStringLiteral("gif"),  QStringLiteral("png"),  QStringLiteral("heic"),
      QStringLiteral("heif"), QStringLiteral("webp"), QStringLiteral("avif")};
  return kEditable.contains(QFileInfo(path).suffix().toLower());
}

// The save dialog's filter in the window's language. The core keeps the one list of entries
// and reads a chosen entry's pattern back, so each entry is translated whole, its pattern
// in brackets kept by the translation.
QString TranslatedSaveFilter() {
  QStringList entries = FromUtf8(SavePictureFilter()).split(QStringLiteral(";;"));
  for (QString& entry : entries) entry = QCoreApplication::translate("brixel::TFormImage", entry.toUtf8().constData());
  return entries.join(QStringLiteral(";;"));
}

QSlider* MakeSlider(QWidget* parent, const char* name, const QString& caption) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(QLatin1String(name));
  slider->setAccessibleName(caption);
  slider->setRange(-kSliderLimit, kSliderLimit);
  slider->setValue(0);
  slider->setTickPosition(QSlider::NoTicks);
  slider->setSingleStep(1);
  slider->setPageStep(16);
  return slider;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAccessibleName(caption);
  // Enter must not press "Opnieuw" or "Opslaan" by accident.
  button->setAutoDefault(false);
  button->setMinimumHeight(27);
  // Seven controls share one 640-pixel row: the buttons are as wide as their captions.
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 20);
  return button;
}

}  // namespace

TFormImage::TFormImage(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("FormImage"));
  setModal(true);
  BuildLayout();
  resize(kClientWidth, kClientHeight);
  Run([this] { FormCreate(); });

  connect(contrast_slider_, &QSlider::valueChanged, this, [this] { Run([this] { TrackBar1Change(); }); });
  connect(brightness_slider_, &QSlider::valueChanged, this, [this] { Run([this] { TrackBar2Change(); }); });
  // A drag of a slider is one step, however many values it passes.
  connect(contrast_slider_, &QSlider::sliderPressed, this, [this] { slider_drag_started_ = true; });
  connect(brightness_slider_, &QSlider::sliderPressed, this, [this] { slider_drag_started_ = true; });
  connect(undo_action_, &QAction::triggered, this, [this] { Run([this] { UndoStep(); }); });
  connect(grayscale_button_, &QPushButton::clicked, this, [this] { Run([this] { Button4Click(); }); });
  connect(reset_button_, &QPushButton::clicked, this, [this] { Run([this] { Button3Click(); }); });
  connect(stretch_check_, &QCheckBox::toggled, this, [this] { Run([this] { chkStretchClick(); }); });
  connect(crop_button_, &QPushButton::clicked, this, [this] { Run([this] { btnCropClick(); }); });
  connect(save_button_, &QPushButton::clicked, this, [this] { Run([this] { Button1Click(); }); });
  connect(cancel_button_, &QPushButton::clicked, this, [this] { Run([this] { Button2Click(); }); });
  connect(picture_, &EditorPicture::MouseDown, this,
          [this](Qt::MouseButton button, int x, int y) { Run([&] { Image1MouseDown(button, x, y); }); });
  connect(picture_, &EditorPicture::MouseMove, this, [this](int x, int y) { Run([&] { Image1MouseMove(x, y); }); });
  connect(picture_, &EditorPicture::MouseUp, this,
          [this](Qt::MouseButton, int x, int y) { Run([&] { Image1MouseUp(x, y); }); });
}

TFormImage::~TFormImage() = default;

template <typename Body>
void TFormImage::Run(Body&& body) {
  RunGuarded(dialogs_, std::forward<Body>(body));
}

void TFormImage::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  std::tie(header_band_, title_label_, description_label_, logo_label_) = AddHeaderBand(this, layout, "Image2").Parts();

  // The picture area: the picture control above the size line of the crop rectangle.
  picture_panel_ = new QFrame(this);
  picture_panel_->setObjectName(QStringLiteral("Panel1"));
  picture_panel_->setAccessibleName(tr("Foto"));
  auto* panel1_layout = new QVBoxLayout(picture_panel_);
  panel1_layout->setContentsMargins(10, 10, 10, 0);
  panel1_layout->setSpacing(0);
  picture_ = new EditorPicture(picture_panel_);
  picture_->setObjectName(QStringLiteral("Image1"));
  picture_->setAccessibleName(tr("Foto"));
  picture_->SetPicture(&shown_);
  panel1_layout->addWidget(picture_, 1);
  size_label_ = new QLabel(picture_panel_);
  size_label_->setObjectName(QStringLiteral("lblFormaat"));
  size_label_->setFixedHeight(20);
  panel1_layout->addWidget(size_label_);
  layout->addWidget(picture_panel_, 1);

  // The slider band.
  auto* sliders = new QWidget(this);
  sliders->setObjectName(QStringLiteral("panelSliders"));
  sliders->setFixedHeight(86);
  auto* grid = new QGridLayout(sliders);
  grid->setContentsMargins(12, 8, 12, 8);
  grid->setHorizontalSpacing(12);
  auto* lbl_contrast = new QLabel(tr("Contrast"), sliders);
  lbl_contrast->setObjectName(QStringLiteral("lblContrast"));
  contrast_slider_ = MakeSlider(sliders, "TrackBar1", tr("Contrast"));
  lbl_contrast->setBuddy(contrast_slider_);
  auto* lbl_brightness = new QLabel(tr("Helderheid"), sliders);
  lbl_brightness->setObjectName(QStringLiteral("lblHelderheid"));
  brightness_slider_ = MakeSlider(sliders, "TrackBar2", tr("Helderheid"));
  lbl_brightness->setBuddy(brightness_slider_);
  grid->addWidget(lbl_contrast, 0, 0);
  grid->addWidget(contrast_slider_, 0, 1);
  grid->addWidget(lbl_brightness, 1, 0);
  grid->addWidget(brightness_slider_, 1, 1);
  grid->setColumnStretch(1, 1);
  layout->addWidget(sliders);

  // The button band.
  auto* buttons = new QWidget(this);
  buttons->setObjectName(QStringLiteral("panelButtons"));
  buttons->setFixedHeight(41);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(8, 4, 8, 8);
  row->setSpacing(4);
  reset_button_ = MakeButton(buttons, "Button3", tr("Opnieuw"));
  grayscale_button_ = MakeButton(buttons, "Button4", tr("Zwart/wit"));
  crop_button_ = MakeButton(buttons, "btnCrop", tr("Crop"));
  crop_button_->setEnabled(false);
  crop_button_->setToolTip(EditorTexts::CropNeedsAutosize());
  auto* lbl_quality = new QLabel(tr("JPG Kwaliteit"), buttons);
  lbl_quality->setObjectName(QStringLiteral("lblJPGQuality"));
  quality_spin_ = new QSpinBox(buttons);
  quality_spin_->setObjectName(QStringLiteral("editJPGQuality"));
  quality_spin_->setAccessibleName(tr("JPG Kwaliteit"));
  quality_spin_->setRange(0, 100);
  quality_spin_->setValue(90);
  lbl_quality->setBuddy(quality_spin_);
  stretch_check_ = new QCheckBox(tr("Autosize"), buttons);
  stretch_check_->setObjectName(QStringLiteral("chkStretch"));
  stretch_check_->setAccessibleName(tr("Autosize"));
  stretch_check_->setChecked(false);
  cancel_button_ = MakeButton(buttons, "Button2", tr("Annuleren"));
  save_button_ = MakeButton(buttons, "Button1", tr("Opslaan"));
  row->addWidget(reset_button_);
  row->addWidget(grayscale_button_);
  row->addWidget(crop_button_);
  row->addSpacing(6);
  row->addWidget(lbl_quality);
  row->addWidget(quality_spin_);
  row->addSpacing(6);
  row->addWidget(stretch_check_);
  row->addStretch(1);
  row->addWidget(cancel_button_);
  row->addWidget(save_button_);
  layout->addWidget(buttons);

  undo_action_ = new QAction(this);
  undo_action_->setObjectName(QStringLiteral("actUndo"));
  undo_action_->setShortcut(QKeySequence::Undo);
  undo_action_->setShortcutContext(Qt::WindowShortcut);
  addAction(undo_action_);

  // Never narrower than the button band needs: below that its captions (wider in some
  // languages, or with a large font) would be cut off and the buttons pushed over each other.
  setMinimumSize(QSize(560, 420).expandedTo(layout->minimumSize()));
}

// ---- Opening -------------------------------------------------------------------------------

void TFormImage::FormCreate() {
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  title_label_->setText(QStringLiteral("Brixel 3.0"));
  description_label_->setText(tr("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
}

void TFormImage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window restored by the desktop keeps its work; only an opening loads the photo.
  if (event->spontaneous()) return;
  CenterOnScreen(*this, parentWidget());
  try {
    FormShow();
  } catch (...) {
    // A photo that cannot be opened: the error is shown once the window's own event loop
    // runs, then the window closes with the cancel result, so the opener changes nothing.
    QMetaObject::invokeMethod(
        this,
        [this, failure = std::current_exception()] {
          try {
            std::rethrow_exception(failure);
          } catch (...) {
            ReportCurrentException(dialogs_);
          }
          reject();
        },
        Qt::QueuedConnection);
  }
}

void TFormImage::done(int result) {
  QDialog::done(result);
  // The window stays alive between uses; a large photo and its adjusted copy would keep
  // hundreds of megabytes for nothing until the next opening.
  work_picture_ = Raster();
  shown_ = Raster();
  ShownPictureChanged();
}

void TFormImage::FormShow() {
  dragging_ = false;
  const QString photo_name = QFileInfo(photo_path_).fileName();
  setWindowTitle(photo_name.isEmpty() ? QString::fromUtf8(kApplicationTitle) : EditorTexts::Caption().arg(photo_name));
  SetSlidersQuietly(0, 0);
  state_ = EditState();
  history_.Clear();
  LoadPhotoByExtension();
}

void TFormImage::LoadPhotoByExtension() {
  picture_->HideCropMark();
  if (!IsEditableExtension(photo_path_)) {
    // Nothing to edit: say so instead of showing the previous photo.
    work_picture_ = Raster();
    shown_ = Raster();
    picture_->SetMessage(tr("Dit bestand kan hier niet bewerkt worden: alleen JPG-, PNG-, BMP-, "
                                      "GIF-, HEIC-, WebP- en AVIF-foto's kunnen geopend worden.\n\n%1")
                           .arg(QFileInfo(photo_path_).fileName()));
    ShownPictureChanged();
    return;
  }
  // Decoded first, so a failure leaves the pictures as they were.
  Raster decoded = DecodeImageFile(ToPath(photo_path_));
  work_picture_ = std::move(decoded);
  shown_ = work_picture_;
  picture_->SetMessage(QString());
  ShownPictureChanged();
}

// ---- Adjustments ---------------------------------------------------------------------------

void TFormImage::RebuildShownPicture() { ChangeTo(SliderState(), true); }

EditState TFormImage::SliderState() const {
  EditState state;
  state.contrast = contrast_slider_->value();
  state.brightness = brightness_slider_->value();
  return state;
}

void TFormImage::ChangeTo(EditState next, bool new_step) {
  if (new_step && next != state_) history_.Push(state_);
  state_ = std::move(next);
  // Into the shown picture's own memory: a fresh full-size raster on every slider step
  // would cost far more than the adjustment itself.
  RenderEditState(work_picture_, state_, shown_);
  picture_->HideCropMark();
  ShownPictureChanged();
}

void TFormImage::SliderMoved(const QSlider* slider) {
  // Keys and the wheel make a step per move; a drag only at its first move.
  const bool new_step = !slider->isSliderDown() || slider_drag_started_;
  slider_drag_started_ = false;
  ChangeTo(SliderState(), new_step);
}

void TFormImage::UndoStep() {
  std::optional<EditState> before = history_.Undo();
  if (!before) return;
  SetSlidersQuietly(before->contrast, before->brightness);
  ChangeTo(std::move(*before), false);
}

void TFormImage::ShownPictureChanged() {
  picture_->PictureChanged();
  // Without a photo there is nothing to crop or to save.
  save_button_->setEnabled(!shown_.Empty());
  UpdateCropButton();
}

void TFormImage::UpdateCropButton() {
  const bool can_crop = stretch_check_->isChecked() && !work_picture_.Empty();
  crop_button_->setEnabled(can_crop);
  // A disabled button still shows its tooltip: it says what makes it work.
  crop_button_->setToolTip(can_crop                 ? EditorTexts::CropHint()
                           : work_picture_.Empty() ? EditorTexts::CropNeedsPhoto()
                                                   : EditorTexts::CropNeedsAutosize());
}

void TFormImage::SetSlidersQuietly(int contrast, int brightness) {
  const QSignalBlocker block1(contrast_slider_);
  const QSignalBlocker block2(brightness_slider_);
  contrast_slider_->setValue(contrast);
  brightness_slider_->setValue(brightness);
}

void TFormImage::TrackBar1Change() { SliderMoved(contrast_slider_); }

void TFormImage::TrackBar2Change() { SliderMoved(brightness_slider_); }

void TFormImage::Button4Click() {
  // From the photo as loaded; the sliders keep their positions and the next move
  // rebuilds in colour.
  EditState grey = SliderState();
  grey.grey = true;
  ChangeTo(std::move(grey), true);
}

void TFormImage::Button3Click() {
  // Both sliders back to 0, then the photo anew from disk (which also drops a crop and
  // black and white). One rebuild instead of one per slider. Undo returns to the steps
  // before, made again from the photo as now read.
  SetSlidersQuietly(0, 0);
  RebuildShownPicture();
  LoadPhotoByExtension();
}

void TFormImage::chkStretchClick() {
  picture_->SetUnscaled(stretch_check_->isChecked());
  UpdateCropButton();
}

// ---- Crop ----------------------------------------------------------------------------------

void TFormImage::SetPhoto(const QString& path, MetadataPolicy kept_metadata, PhotoRole role) {
  photo_path_ = path;
  kept_metadata_ = kept_metadata;
  photo_role_ = role;
}

void TFormImage::DrawCropMark() { picture_->ShowCropMark(crop_rect_.start_x, crop_rect_.start_y, crop_rect_.end_x, crop_rect_.end_y); }

void TFormImage::Image1MouseDown(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton || !crop_button_->isEnabled() || work_picture_.Empty()) return;
  RebuildShownPicture();
  crop_rect_ = {x, y, x, y};
  DrawCropMark();
  dragging_ = true;
}

void TFormImage::Image1MouseMove(int x, int y) {
  if (!dragging_) return;
  crop_rect_.end_x = x;
  crop_rect_.end_y = y;
  DrawCropMark();
  size_label_->setText(tr("Breedte: %1 | Hoogte: %2").arg(x - crop_rect_.start_x).arg(y - crop_rect_.start_y));
}

void TFormImage::Image1MouseUp(int, int) {
  if (!dragging_) return;
  dragging_ = false;
  DrawCropMark();  // stays in view until the next rebuild of the shown picture
}

void TFormImage::btnCropClick() {
  if (shown_.Empty()) return;  // no photo: cropping would make a blank picture out of nothing
  const QString no_rectangle = tr("Maak eerst een raster in de afbeelding.");
  if (!CropRectIsSet(crop_rect_)) {
    dialogs_.Information(no_rectangle);
    return;
  }
  const brixel::CropRect rect = crop_rect_;
  // The rectangle is used up by this crop, also when the crop fails.
  const ScopeExit reset([this] { crop_rect_ = {}; });
  picture_->HideCropMark();
  const CropBlock block = NormalizeCropRect(rect.start_x, rect.start_y, rect.end_x, rect.end_y);
  if (block.width == 0 || block.height == 0) {
    // A click without a drag marks no area; cropping to it would leave no picture at all.
    dialogs_.Information(no_rectangle);
    return;
  }
  Raster cropped = CropRaster(shown_, block);
  // The crop of the picture in view, as a step: the state the undo returns to is the one before.
  history_.Push(state_);
  state_.crops.push_back(block);
  shown_ = std::move(cropped);
  ShownPictureChanged();
}

// ---- Closing -------------------------------------------------------------------------------

void TFormImage::Button1Click() {
  // A WebP or AVIF result is the program's own output in the kind its profile asked for:
  // it is saved in that kind again (a new encode at the profile's quality), under its own
  // name unless the person picks another.
  std::optional<OutputFormat> own_format;
  if (photo_role_ == PhotoRole::Result) {
    try {
      own_format = ReencodedFormatOf(ReadFileBytes(ToPath(photo_path_)));
    } catch (const Error&) {
      own_format.reset();  // the file went away meanwhile: saved as any other picture
    }
  }
  QString filter = TranslatedSaveFilter();
  QString proposed = FromPath(ProposedSaveName(ToPath(photo_path_)));
  if (own_format) {
    const QString extension = FromUtf8(OutputExtension(*own_format));
    filter = QStringLiteral("%1 (*%2);;").arg(*own_format == OutputFormat::Webp ? QStringLiteral("WebP") : QStringLiteral("AVIF"),
                                              extension) + filter;
    proposed = photo_path_;
  }
  const std::optional<QString> target = dialogs_.SaveFile(tr("Foto opslaan"), filter, proposed);
  if (target && !target->isEmpty() && own_format &&
      target->endsWith(FromUtf8(OutputExtension(*own_format)), Qt::CaseInsensitive)) {
    SaveReencodedPicture(shown_, ToPath(*target), *own_format, reencode_quality_,
                         SaveMetadataSource{ToPath(photo_path_), kept_metadata_});
  } else if (target && !target->isEmpty()) {
    // A name without .jpg, .jpeg, .png or .bmp is saved as JPEG with ".jpg" appended.
    // The saved picture keeps the photo's own metadata under the user's policy.
    const EncodedPicture picture = EncodePictureFile(shown_, ToPath(*target), quality_spin_->value(),
                                                     SaveFormat::Jpeg, SaveMetadataSource{ToPath(photo_path_), kept_metadata_});
    if (photo_role_ == PhotoRole::Original && QFileInfo::exists(FromPath(picture.target))) {
      // The window stays open with the edit when the person keeps the original.
      if (!ReplaceOriginal(picture)) return;
    } else {
      WriteFileAtomically(picture.target, picture.bytes);
    }
  }
  // Saved or not, the opener reloads its preview. A failed write ends this handler
  // with the error report before this line and keeps the window open.
  accept();
}

bool TFormImage::ReplaceOriginal(const EncodedPicture& picture) {
  // The new picture is complete on disk before the original goes anywhere; a failure up
  // to the commit leaves the original where it was and no temporary file behind.
  StagedFile staged(picture.target, picture.bytes);
  const QString original = FromPath(staged.Target());
  if (MoveToDesktopTrash(original).isEmpty()) {
    // No trash here (a USB stick or share without one): overwriting would lose the original
    // for good, so the person decides. Closing the box keeps it; refusing outright would make
    // photos there impossible to edit in place.
    if (!dialogs_.AskYesNo(EditorTexts::NoTrash().arg(original))) return false;
    staged.Commit();
    return true;
  }
  try {
    staged.Commit();
  } catch (const Error& e) {
    throw Error(e.Code(), std::string(e.what()) + "\n" + ToUtf8(EditorTexts::OriginalInTrash().arg(original)),
                {"brixel::Error", "%1\n%2", {ErrorWords(e), ToUtf8(EditorTexts::OriginalInTrash().arg(original))}});
  }
  dialogs_.Information(EditorTexts::MovedToTrash().arg(original));
  return true;
}

void TFormImage::Button2Click() { reject(); }

}  // namespace brixel
