// The photo editor's picture control: shows the editor's picture fitted or at 1:1 from the
// top-left, draws the crop mark over it, and reports the mouse in picture pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include "imaging/Raster.h"

namespace brixel {

class EditorPicture : public QWidget {
  Q_OBJECT

 public:
  explicit EditorPicture(QWidget* parent = nullptr);

  // The picture to show. The control keeps the pointer (no copy of a photo that may be
  // 100 MB); its owner calls PictureChanged after every change of the pixels or size.
  void SetPicture(const Raster* picture);
  void PictureChanged();

  // Unscaled: the picture at 1:1 from the top-left corner, cut off at the edges, so a
  // mouse position is a picture pixel. Otherwise fitted into the control with its
  // aspect ratio kept.
  void SetUnscaled(bool unscaled);
  bool IsUnscaled() const { return unscaled_; }

  // A text shown instead of a picture (a file the editor cannot open); empty: none.
  void SetMessage(const QString& message);
  const QString& Message() const { return message_; }

  // The crop mark: the rectangle between two corners, in picture pixels, drawn as a
  // dotted frame over the picture. It is never part of the picture's pixels.
  void ShowCropMark(int start_x, int start_y, int end_x, int end_y);
  void HideCropMark();
  bool IsCropMarkShown() const { return mark_shown_; }
  QRect CropMark() const { return mark_; }  // normalised; valid while shown

 signals:
  void MouseDown(Qt::MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(Qt::MouseButton button, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage WrappedPicture() const;  // a QImage over the raster's own memory
  QRect PictureRect() const;      // where the picture lies in the control

  const Raster* picture_ = nullptr;
  bool unscaled_ = false;
  QString message_;
  QImage fitted_;  // the picture resampled for PictureRect() in the fitted mode
  bool mark_shown_ = false;
  QRect mark_;
};

}  // namespace brixel
