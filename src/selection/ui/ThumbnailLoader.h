// Makes thumbnails on worker threads (through the shared thumbnail cache) and hands them
// back to the user-interface thread as signals: the wanted item nearest the rows in view
// first, items scrolled far out of view dropped.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "selection/ThumbnailQueue.h"
#include "selection/ui/ThumbnailCache.h"

namespace brixel {

class ThumbnailLoader : public QObject {
  Q_OBJECT

 public:
  explicit ThumbnailLoader(ThumbnailCache cache = ThumbnailCache(), QObject* parent = nullptr);
  // Drops the thumbnails not started and waits for the ones being made, so no worker
  // outlives us.
  ~ThumbnailLoader() override;

  // Wants the thumbnail of `path`, shown at row `position` of the list (-1: the list tells
  // no rows; such thumbnails are made in the order asked).
  void Request(const QString& path, int position = -1);
  // The rows in view, first to last (an empty range when none are known). Thumbnails
  // wanted more than a screen's worth of rows away are dropped; their paths are returned,
  // to be asked for again when they come back into view.
  QStringList SetVisibleRows(int first, int last);
  // Forget every thumbnail not yet started and the rows in view (the list moved to
  // another folder).
  void CancelPending();
  // Waits until every wanted thumbnail has been made (tests, shutdown).
  void WaitForIdle();

  const ThumbnailCache& Cache() const { return cache_; }

 signals:
  // Emitted on the thread that owns the loader.
  void Ready(const QString& path, const QImage& thumbnail);
  void Failed(const QString& path);

 private:
  struct Made {
    QString path;
    QImage thumbnail;  // null: none could be made
  };
  void Work();
  // On the owner's thread: hands over everything made since the last call, so a burst of
  // thumbnails costs one event, not one each.
  void HandOver();

  ThumbnailCache cache_;
  std::mutex mutex_;
  std::condition_variable wake_;  // work wanted, or stopping
  std::condition_variable idle_;  // nothing wanted and nothing being made
  ThumbnailQueue queue_;
  std::vector<Made> made_;        // not yet handed over
  int busy_ = 0;                  // thumbnails being made
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // started at the first request
};

}  // namespace brixel
