// Makes thumbnails on worker threads (through the shared thumbnail cache) and hands them
// back to the user-interface thread as signals: the wanted item nearest the rows in view
// first, items scrolled far out of view dropped.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "selection/ThumbnailQueue.h"
#include "selection/ui/ThumbnailCache.h"

namespace brixel {

class ThumbnailLoader : public QObject {
  Q_OBJECT

 public:
  explicit ThumbnailLoader(ThumbnailCache cache = ThumbnailCache(), QObject* parent = nullptr);
  // Drops the thumbnails not started and does not wait for the ones being made: a large
  // photo on a busy machine takes seconds, and a closing window must not wait for it. The
  // workers finish them on their own (into the cache) and then end.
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

  const ThumbnailCache& Cache() const { return shared_->cache; }

  // Waits until the workers of every loader, also of loaders already gone, have ended
  // (tests: nothing may still run when the program ends).
  static void WaitForAllWorkersToEnd();

 signals:
  // Emitted on the thread that owns the loader.
  void Ready(const QString& path, const QImage& thumbnail);
  void Failed(const QString& path);

 private:
  struct Made {
    QString path;
    QImage thumbnail;  // null: none could be made
  };
  // What the workers share with the loader; they keep it alive after the loader has gone.
  struct Shared {
    explicit Shared(ThumbnailCache c) : cache(std::move(c)) {}
    const ThumbnailCache cache;
    std::mutex mutex;
    std::condition_variable wake;  // work wanted, or stopping
    std::condition_variable idle;  // nothing wanted and nothing being made
    ThumbnailQueue queue;
    std::vector<Made> made;         // not yet handed over
    int busy = 0;                   // thumbnails being made
    ThumbnailLoader* owner = nullptr;  // null once the loader has gone
    bool started = false;           // the workers run (from the first request on)
  };
  static void Work(const std::shared_ptr<Shared>& shared);
  // On the owner's thread: hands over everything made since the last call, so a burst of
  // thumbnails costs one event, not one each.
  void HandOver();

  std::shared_ptr<Shared> shared_;
};

}  // namespace brixel
