// Makes thumbnails on worker threads (through the shared thumbnail cache) and hands them
// back to the user-interface thread as signals.
#include "selection/ui/ThumbnailLoader.h"

#include <QMetaObject>
#include <exception>
#include <utility>

namespace brixel {

ThumbnailLoader::ThumbnailLoader(ThumbnailCache cache, QObject* parent) : QObject(parent), cache_(std::move(cache)) {
  pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

ThumbnailLoader::~ThumbnailLoader() {
  pool_.clear();
  pool_.waitForDone();
}

void ThumbnailLoader::Request(const QString& path) {
  pool_.start([this, path] {
    QImage thumbnail;
    bool ok = false;
    try {
      thumbnail = cache_.Thumbnail(path);
      ok = !thumbnail.isNull();
    } catch (const std::exception&) {
      ok = false;  // not a picture, or a damaged one: the list keeps the file's icon
    }
    // The destructor waits for this job, so `this` is alive while we post.
    if (ok) {
      QMetaObject::invokeMethod(this, [this, path, thumbnail] { emit Ready(path, thumbnail); }, Qt::QueuedConnection);
    } else {
      QMetaObject::invokeMethod(this, [this, path] { emit Failed(path); }, Qt::QueuedConnection);
    }
  });
}

void ThumbnailLoader::CancelPending() { pool_.clear(); }

void ThumbnailLoader::WaitForIdle() { pool_.waitForDone(); }

}  // namespace brixel
