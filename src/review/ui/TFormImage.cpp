// The photo editor window: layout, loading, the slider rebuild, black and white, the crop
// rectangle and saving. The pixel arithmetic is the core's (review/PhotoAdjust.h).
#include "review/ui/TFormImage.h"

#include <QCheckBox>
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

#include "common/ui/CenterOnScreen.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/Dialogs.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/HeaderBand.h"
#include "common/ui/QtText.h"
#include "imaging/ImageDecoder.h"
#include "review/SavePicture.h"
#include "review/ui/EditorPicture.h"

namespace brixel {

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 575;
constexpr int kSliderLimit = 255;

// The extensions the editor opens. PNG belongs here as well: rotation keeps PNG photos PNG.
// HEIC, WebP and AVIF open too; saving writes JPEG, PNG or BMP by the name chosen.
bool IsEditableExtension(const QString& path) {
  static const QStringList kEditable = {
      QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("bmp"),
      QStringLiteral("gif"),  QStringLiteral("png"),  QStringLiteral("heic"),
      QStringLiteral("heif"), QStringLiteral("webp"), QStringLiteral("avif")};
  return kEditable.contains(QFileInfo(path).suffix().toLower());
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

  connect(TrackBar1, &QSlider::valueChanged, this, [this] { Run([this] { TrackBar1Change(); }); });
  connect(TrackBar2, &QSlider::valueChanged, this, [this] { Run([this] { TrackBar2Change(); }); });
  connect(Button4, &QPushButton::clicked, this, [this] { Run([this] { Button4Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Run([this] { Button3Click(); }); });
  connect(chkStretch, &QCheckBox::toggled, this, [this] { Run([this] { chkStretchClick(); }); });
  connect(btnCrop, &QPushButton::clicked, this, [this] { Run([this] { btnCropClick(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { Run([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Run([this] { Button2Click(); }); });
  connect(Image1, &EditorPicture::MouseDown, this,
          [this](Qt::MouseButton button, int x, int y) { Run([&] { Image1MouseDown(button, x, y); }); });
  connect(Image1, &EditorPicture::MouseMove, this, [this](int x, int y) { Run([&] { Image1MouseMove(x, y); }); });
  connect(Image1, &EditorPicture::MouseUp, this,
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

  std::tie(panelHeader, lblTitle, lblDescription, Image2) = AddHeaderBand(this, layout, "Image2").Parts();

  // The picture area: the picture control above the size line of the crop rectangle.
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAccessibleName(QStringLiteral("Foto"));
  auto* panel1_layout = new QVBoxLayout(Panel1);
  panel1_layout->setContentsMargins(10, 10, 10, 0);
  panel1_layout->setSpacing(0);
  Image1 = new EditorPicture(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAccessibleName(QStringLiteral("Foto"));
  Image1->SetPicture(&shown_);
  panel1_layout->addWidget(Image1, 1);
  lblFormaat = new QLabel(Panel1);
  lblFormaat->setObjectName(QStringLiteral("lblFormaat"));
  lblFormaat->setFixedHeight(20);
  panel1_layout->addWidget(lblFormaat);
  layout->addWidget(Panel1, 1);

  // The slider band.
  auto* sliders = new QWidget(this);
  sliders->setObjectName(QStringLiteral("panelSliders"));
  sliders->setFixedHeight(86);
  auto* grid = new QGridLayout(sliders);
  grid->setContentsMargins(12, 8, 12, 8);
  grid->setHorizontalSpacing(12);
  auto* lbl_contrast = new QLabel(QStringLiteral("Contrast"), sliders);
  lbl_contrast->setObjectName(QStringLiteral("lblContrast"));
  TrackBar1 = MakeSlider(sliders, "TrackBar1", QStringLiteral("Contrast"));
  lbl_contrast->setBuddy(TrackBar1);
  auto* lbl_brightness = new QLabel(QStringLiteral("Helderheid"), sliders);
  lbl_brightness->setObjectName(QStringLiteral("lblHelderheid"));
  TrackBar2 = MakeSlider(sliders, "TrackBar2", QStringLiteral("Helderheid"));
  lbl_brightness->setBuddy(TrackBar2);
  grid->addWidget(lbl_contrast, 0, 0);
  grid->addWidget(TrackBar1, 0, 1);
  grid->addWidget(lbl_brightness, 1, 0);
  grid->addWidget(TrackBar2, 1, 1);
  grid->setColumnStretch(1, 1);
  layout->addWidget(sliders);

  // The button band.
  auto* buttons = new QWidget(this);
  buttons->setObjectName(QStringLiteral("panelButtons"));
  buttons->setFixedHeight(41);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(8, 4, 8, 8);
  row->setSpacing(4);
  Button3 = MakeButton(buttons, "Button3", QStringLiteral("Opnieuw"));
  Button4 = MakeButton(buttons, "Button4", QStringLiteral("Zwart/wit"));
  btnCrop = MakeButton(buttons, "btnCrop", QStringLiteral("Crop"));
  btnCrop->setEnabled(false);
  auto* lbl_quality = new QLabel(QStringLiteral("JPG Kwaliteit"), buttons);
  lbl_quality->setObjectName(QStringLiteral("lblJPGQuality"));
  editJPGQuality = new QSpinBox(buttons);
  editJPGQuality->setObjectName(QStringLiteral("editJPGQuality"));
  editJPGQuality->setAccessibleName(QStringLiteral("JPG Kwaliteit"));
  editJPGQuality->setRange(0, 100);
  editJPGQuality->setValue(90);
  lbl_quality->setBuddy(editJPGQuality);
  chkStretch = new QCheckBox(QStringLiteral("Autosize"), buttons);
  chkStretch->setObjectName(QStringLiteral("chkStretch"));
  chkStretch->setAccessibleName(QStringLiteral("Autosize"));
  chkStretch->setChecked(false);
  Button2 = MakeButton(buttons, "Button2", QStringLiteral("Annuleren"));
  Button1 = MakeButton(buttons, "Button1", QStringLiteral("Opslaan"));
  row->addWidget(Button3);
  row->addWidget(Button4);
  row->addWidget(btnCrop);
  row->addSpacing(6);
  row->addWidget(lbl_quality);
  row->addWidget(editJPGQuality);
  row->addSpacing(6);
  row->addWidget(chkStretch);
  row->addStretch(1);
  row->addWidget(Button2);
  row->addWidget(Button1);
  layout->addWidget(buttons);

  setMinimumSize(560, 420);
}

// ---- Opening -------------------------------------------------------------------------------

void TFormImage::FormCreate() {
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  lblTitle->setText(QStringLiteral("Brixel 3.0"));
  lblDescription->setText(QStringLiteral("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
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
  WorkPicture = Raster();
  shown_ = Raster();
  ShownPictureChanged();
}

void TFormImage::FormShow() {
  Dragging = false;
  SetSlidersQuietly(0, 0);
  LoadPhotoByExtension();
}

void TFormImage::LoadPhotoByExtension() {
  Image1->HideCropMark();
  if (!IsEditableExtension(PhotoPath)) {
    // Nothing to edit: say so instead of showing the previous photo.
    WorkPicture = Raster();
    shown_ = Raster();
    Image1->SetMessage(QStringLiteral("Dit bestand kan hier niet bewerkt worden: alleen JPG-, PNG-, BMP-, "
                                      "GIF-, HEIC-, WebP- en AVIF-foto's kunnen geopend worden.\n\n%1")
                           .arg(QFileInfo(PhotoPath).fileName()));
    ShownPictureChanged();
    return;
  }
  // Decoded first, so a failure leaves the pictures as they were.
  Raster decoded = DecodeImageFile(ToPath(PhotoPath));
  WorkPicture = std::move(decoded);
  shown_ = WorkPicture;
  Image1->SetMessage(QString());
  ShownPictureChanged();
}

// ---- Adjustments ---------------------------------------------------------------------------

void TFormImage::RebuildShownPicture() {
  // Into the shown picture's own memory: a fresh full-size raster on every slider step
  // would cost far more than the adjustment itself.
  RebuildAdjustedInto(WorkPicture, TrackBar1->value(), TrackBar2->value(), shown_);
  Image1->HideCropMark();
  ShownPictureChanged();
}

void TFormImage::ShownPictureChanged() {
  Image1->PictureChanged();
  // Without a photo there is nothing to crop or to save.
  Button1->setEnabled(!shown_.Empty());
  btnCrop->setEnabled(chkStretch->isChecked() && !WorkPicture.Empty());
}

void TFormImage::SetSlidersQuietly(int contrast, int brightness) {
  const QSignalBlocker block1(TrackBar1);
  const QSignalBlocker block2(TrackBar2);
  TrackBar1->setValue(contrast);
  TrackBar2->setValue(brightness);
}

void TFormImage::TrackBar1Change() { RebuildShownPicture(); }

void TFormImage::TrackBar2Change() { RebuildShownPicture(); }

void TFormImage::Button4Click() {
  // From the photo as loaded; the sliders keep their positions and the next move
  // rebuilds in colour.
  shown_ = WorkPicture;
  MakeGrey(shown_);
  Image1->HideCropMark();
  ShownPictureChanged();
}

void TFormImage::Button3Click() {
  // Both sliders back to 0, then the photo anew from disk (which also drops a crop and
  // black and white). One rebuild instead of one per slider.
  SetSlidersQuietly(0, 0);
  RebuildShownPicture();
  LoadPhotoByExtension();
}

void TFormImage::chkStretchClick() {
  Image1->SetUnscaled(chkStretch->isChecked());
  btnCrop->setEnabled(chkStretch->isChecked() && !WorkPicture.Empty());
}

// ---- Crop ----------------------------------------------------------------------------------

void TFormImage::DrawCropMark() { Image1->ShowCropMark(CropRect.start_x, CropRect.start_y, CropRect.end_x, CropRect.end_y); }

void TFormImage::Image1MouseDown(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton || !btnCrop->isEnabled() || WorkPicture.Empty()) return;
  RebuildShownPicture();
  CropRect = {x, y, x, y};
  DrawCropMark();
  Dragging = true;
}

void TFormImage::Image1MouseMove(int x, int y) {
  if (!Dragging) return;
  CropRect.end_x = x;
  CropRect.end_y = y;
  DrawCropMark();
  lblFormaat->setText(QStringLiteral("Breedte: %1 | Hoogte: %2").arg(x - CropRect.start_x).arg(y - CropRect.start_y));
}

void TFormImage::Image1MouseUp(int, int) {
  if (!Dragging) return;
  Dragging = false;
  DrawCropMark();  // stays in view until the next rebuild of the shown picture
}

void TFormImage::btnCropClick() {
  if (shown_.Empty()) return;  // no photo: cropping would make a blank picture out of nothing
  const QString no_rectangle = QStringLiteral("Maak eerst een raster in de afbeelding.");
  if (!CropRectIsSet(CropRect)) {
    dialogs_.Information(no_rectangle);
    return;
  }
  const brixel::CropRect rect = CropRect;
  // The rectangle is used up by this crop, also when the crop fails.
  const ScopeExit reset([this] { CropRect = {}; });
  Image1->HideCropMark();
  const CropBlock block = NormalizeCropRect(rect.start_x, rect.start_y, rect.end_x, rect.end_y);
  if (block.width == 0 || block.height == 0) {
    // A click without a drag marks no area; cropping to it would leave no picture at all.
    dialogs_.Information(no_rectangle);
    return;
  }
  Raster cropped = CropRaster(shown_, block);
  shown_ = std::move(cropped);
  ShownPictureChanged();
}

// ---- Closing -------------------------------------------------------------------------------

void TFormImage::Button1Click() {
  const std::optional<QString> target =
      dialogs_.SaveFile(QStringLiteral("Foto opslaan"), FromUtf8(SavePictureFilter()),
                        FromPath(ProposedSaveName(ToPath(PhotoPath))));
  if (target && !target->isEmpty()) {
    // A name without .jpg, .jpeg, .png or .bmp is saved as JPEG with ".jpg" appended.
    // The saved picture keeps the photo's own metadata under the user's policy.
    SavePictureFile(shown_, ToPath(*target), editJPGQuality->value(), SaveFormat::Jpeg,
                    SaveMetadataSource{ToPath(PhotoPath), KeptMetadata});
  }
  // Saved or not, the opener reloads its preview. A failed write ends this handler
  // with the error report before this line and keeps the window open.
  accept();
}

void TFormImage::Button2Click() { reject(); }

}  // namespace brixel
