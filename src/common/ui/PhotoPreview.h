// A picture control for previews: shows one photo fitted (aspect kept) or stretched, and
// loads photos on a worker thread so the window never waits for a decoder.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace brixel {

class PhotoPreview : public QWidget {
  Q_OBJECT

 public:
  enum class ScaleMode {
    Fit,      // resized to fit the control, aspect ratio kept, centred
    Stretch,  // resized to the whole control
  };

  explicit PhotoPreview(ScaleMode mode, QWidget* parent = nullptr);

  // Largest size kept of a loaded photo; the control resamples from this copy on resize.
  static constexpr int kKeptSide = 1024;

  void SetPicture(const QImage& picture);
  void Clear();
  const QImage& Picture() const { return picture_; }
  bool HasPicture() const { return !picture_.isNull(); }
  // The file of the picture shown (empty when set directly or cleared).
  const QString& PicturePath() const { return picture_path_; }

  // Decodes `path` with the core decoders on a worker thread. On success the picture is
  // replaced and Loaded is emitted; on failure the previous picture stays and LoadFailed
  // is emitted. Only the latest request counts: results of earlier ones are dropped. One
  // decode runs at a time; a request made meanwhile waits for it (the newest one only).
  void LoadFileAsync(const QString& path);
  bool IsLoading() const { return loading_; }
  const QString& LoadingPath() const { return loading_path_; }

  QSize sizeHint() const override { return {151, 160}; }
  // Where the picture is drawn, in the control's coordinates (empty without a picture).
  QRect TargetRect() const;

 signals:
  void Loaded(const QString& path);
  void LoadFailed(const QString& path);
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void StartDecode(const QString& path);

  ScaleMode mode_;
  QImage picture_;
  QString picture_path_;
  QImage scaled_;  // picture_ resampled for the current target rectangle
  quint64 generation_ = 0;
  bool loading_ = false;
  QString loading_path_;
  bool decoding_ = false;  // a decode runs on the long-task pool
  QString waiting_path_;   // the newest request, started when that decode ends
};

}  // namespace brixel
