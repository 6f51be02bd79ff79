// Makes thumbnails on worker threads (through the shared thumbnail cache) and hands them
// back to the user-interface thread as signals.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include "selection/ui/ThumbnailCache.h"

namespace brixel {

class ThumbnailLoader : public QObject {
  Q_OBJECT

 public:
  explicit ThumbnailLoader(ThumbnailCache cache = ThumbnailCache(), QObject* parent = nullptr);
  // Drops the jobs not started and waits for the running ones, so no job outlives us.
  ~ThumbnailLoader() override;

  void Request(const QString& path);
  // Forget every job not yet started (the list moved to another folder).
  void CancelPending();
  // Waits until every requested job has finished (tests, shutdown).
  void WaitForIdle();

  const ThumbnailCache& Cache() const { return cache_; }

 signals:
  // Emitted on the thread that owns the loader.
  void Ready(const QString& path, const QImage& thumbnail);
  void Failed(const QString& path);

 private:
  ThumbnailCache cache_;
  QThreadPool pool_;
};

}  // namespace brixel
