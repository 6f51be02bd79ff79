// A picture control for previews: shows one photo fitted (aspect kept) or stretched, and
// loads photos on a worker thread so the window never waits for a decoder.
#include "common/ui/PhotoPreview.h"

#include <QFutureWatcher>
#include <QMouseEvent>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <utility>

#include "common/ui/ImageScaling.h"
#include "common/ui/LongTaskPool.h"

namespace brixel {

namespace {

struct LoadOutcome {
  QImage picture;
  bool ok = false;
};

}  // namespace

PhotoPreview::PhotoPreview(ScaleMode mode, QWidget* parent) : QWidget(parent), mode_(mode) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setMinimumSize(16, 16);
  setFocusPolicy(Qt::ClickFocus);  // so the shortcuts of its context menu reach it
}

void PhotoPreview::SetPicture(const QImage& picture) {
  picture_ = picture;
  picture_path_.clear();
  scaled_ = QImage();
  update();
}

void PhotoPreview::Clear() {
  ++generation_;  // a load under way no longer counts
  waiting_path_.clear();
  loading_ = false;
  loading_path_.clear();
  SetPicture(QImage());
}

void PhotoPreview::LoadFileAsync(const QString& path) {
  ++generation_;
  loading_ = true;
  loading_path_ = path;
  // One decode at a time: moving through a list quickly would otherwise start a decode per
  // row, all competing with the window for the cores. The newest request waits for the
  // running decode and replaces any request that waited before it.
  if (decoding_) {
    waiting_path_ = path;
    return;
  }
  StartDecode(path);
}

void PhotoPreview::StartDecode(const QString& path) {
  decoding_ = true;
  const quint64 generation = generation_;
  auto* watcher = new QFutureWatcher<LoadOutcome>(this);
  connect(watcher, &QFutureWatcher<LoadOutcome>::finished, this, [this, watcher, generation, path] {
    const LoadOutcome outcome = watcher->result();
    watcher->deleteLater();
    decoding_ = false;
    if (!waiting_path_.isEmpty()) {
      StartDecode(std::exchange(waiting_path_, QString()));
      return;  // a newer request took over
    }
    if (generation != generation_) return;  // cleared meanwhile
    loading_ = false;
    loading_path_.clear();
    if (outcome.ok) {
      SetPicture(outcome.picture);
      picture_path_ = path;
      emit Loaded(path);
    } else {
      emit LoadFailed(path);
    }
  });
  watcher->setFuture(QtConcurrent::run(&LongTaskPool(), [path]() -> LoadOutcome {
    // A preview never reports: a file that cannot be read or decoded keeps the old picture.
    try {
      return {LoadReducedPicture(path, QSize(kKeptSide, kKeptSide)), true};
    } catch (const std::exception&) {
      return {};
    }
  }));
}

QRect PhotoPreview::TargetRect() const {
  if (picture_.isNull()) return {};
  if (mode_ == ScaleMode::Stretch) return rect();
  const QSize fitted = FittedSize(picture_.size(), size());
  return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PhotoPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect target = TargetRect();
  if (target.isEmpty()) return;
  if (scaled_.size() != target.size()) scaled_ = ResampleImage(picture_, target.size());
  painter.drawImage(target.topLeft(), scaled_);
}

void PhotoPreview::resizeEvent(QResizeEvent* event) {
  scaled_ = QImage();
  QWidget::resizeEvent(event);
}

void PhotoPreview::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace brixel
