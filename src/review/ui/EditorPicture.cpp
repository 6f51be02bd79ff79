// The photo editor's picture control: fitted or 1:1 display and the crop mark overlay.
#include "review/ui/EditorPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <cstdlib>

#include "common/ui/ImageScaling.h"

namespace brixel {

EditorPicture::EditorPicture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);  // paintEvent fills every pixel: no erase, no flicker
  setMinimumSize(32, 32);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Only the pointer is stored, and paintEvent reads through it, so the raster must stay alive until
// another pointer or nullptr replaces it.
void EditorPicture::SetPicture(const Raster* picture) {
  picture_ = picture;
  PictureChanged();
}

// The cached resample is dropped because new pixels of the same size would otherwise pass the size
// check in paintEvent and show the old picture.
void EditorPicture::PictureChanged() {
  fitted_ = QImage();
  update();
}

// The early return keeps the cached resample when nothing changes.
void EditorPicture::SetUnscaled(bool unscaled) {
  if (unscaled_ == unscaled) return;
  unscaled_ = unscaled;
  fitted_ = QImage();
  update();
}

void EditorPicture::SetMessage(const QString& message) {
  message_ = message;
  update();
}

// Either corner may come first. For example, start (50,40) and end (10,90) give the rectangle at
// (10,40) with size 40 x 50.
void EditorPicture::ShowCropMark(int start_x, int start_y, int end_x, int end_y) {
  mark_ = QRect(QPoint(std::min(start_x, end_x), std::min(start_y, end_y)),
                QSize(std::abs(end_x - start_x), std::abs(end_y - start_y)));
  mark_shown_ = true;
  update();
}

// mark_ keeps its last rectangle. Only the flag and a repaint change.
void EditorPicture::HideCropMark() {
  if (!mark_shown_) return;
  mark_shown_ = false;
  update();
}

// The QImage does not own the memory, so it is valid only until the raster's pixels are
// reallocated.
QImage EditorPicture::WrappedPicture() const {
  if (picture_ == nullptr || picture_->Empty()) return {};
  // Raster pixels are 0xAARRGGBB words, Qt's ARGB32 layout; the image only reads them.
  return QImage(reinterpret_cast<const uchar*>(picture_->pixels.data()), picture_->width, picture_->height,
                static_cast<qsizetype>(picture_->width) * 4, QImage::Format_ARGB32);
}

// The fitted picture is centred. For example, an 800 x 533 fit in an 800 x 600 control gets top
// (600 - 533) / 2 = 33.
QRect EditorPicture::PictureRect() const {
  if (picture_ == nullptr || picture_->Empty()) return {};
  const QSize size(picture_->width, picture_->height);
  if (unscaled_) return QRect(QPoint(0, 0), size);
  const QSize fitted = FittedSize(size, this->size());
  return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void EditorPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const QRect target = PictureRect();
  if (!target.isEmpty()) {
    const QImage picture = WrappedPicture();
    // Transparent parts of a PNG show on white, as they would on a web page.
    painter.fillRect(target, Qt::white);
    // The picture is drawn directly when no scaling is needed; otherwise the cached resample is
    // used.
    if (unscaled_ || target.size() == picture.size()) {
      painter.drawImage(target.topLeft(), picture);
    } else {
      // The resample is made again only when the fit size changes or the cache was cleared.
      if (fitted_.size() != target.size()) fitted_ = ResampleImage(picture, target.size());
      painter.drawImage(target.topLeft(), fitted_);
    }
    if (mark_shown_ && !mark_.isEmpty()) {
      // Picture pixels to control pixels: 1:1 unscaled, the fit's scale otherwise.
      const double sx = static_cast<double>(target.width()) / picture_->width;
      const double sy = static_cast<double>(target.height()) / picture_->height;
      const QRectF frame(target.left() + mark_.left() * sx, target.top() + mark_.top() * sy, mark_.width() * sx,
                         mark_.height() * sy);
      // A light line under a dark dotted one: the mark stays visible on any picture.
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setBrush(Qt::NoBrush);
      // The half-pixel inset puts the 1-pixel lines on pixel centres, so with antialiasing off
      // they stay sharp.
      const QRectF outline = frame.adjusted(0.5, 0.5, -0.5, -0.5);
      painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
      painter.drawRect(outline);
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.drawRect(outline);
    }
  }
  // The message is drawn last, over any picture.
  if (!message_.isEmpty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, message_);
  }
}

// The resample is dropped on a resize because the fit size changes.
void EditorPicture::resizeEvent(QResizeEvent* event) {
  fitted_ = QImage();
  QWidget::resizeEvent(event);
}

void EditorPicture::mousePressEvent(QMouseEvent* event) {
  // These are control coordinates; they equal picture pixels only in unscaled mode, where the
  // picture starts at the top-left corner at 1:1.
  const QPoint p = event->position().toPoint();
  emit MouseDown(event->button(), p.x(), p.y());
}

void EditorPicture::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}

void EditorPicture::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseUp(event->button(), p.x(), p.y());
}

}  // namespace brixel
