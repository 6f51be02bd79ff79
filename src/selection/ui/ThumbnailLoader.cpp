// Makes thumbnails on worker threads (through the shared thumbnail cache) and hands them
// back to the user-interface thread as signals: the wanted item nearest the rows in view
// first, items scrolled far out of view dropped.
#include "selection/ui/ThumbnailLoader.h"

#include <QMetaObject>
#include <QThread>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace brixel {

namespace {

constexpr int kWorkerNice = 10;

}  // namespace

ThumbnailLoader::ThumbnailLoader(ThumbnailCache cache, QObject* parent) : QObject(parent), cache_(std::move(cache)) {}

ThumbnailLoader::~ThumbnailLoader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.Clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ThumbnailLoader::Request(const QString& path, int position) {
  {
    std::lock_guard lock(mutex_);
    queue_.Want(path.toStdString(), position);
    if (workers_.empty()) {
      const int count = std::max(1, QThread::idealThreadCount());
      for (int i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
    }
  }
  wake_.notify_one();
}

QStringList ThumbnailLoader::SetVisibleRows(int first, int last) {
  // About one screen on either side stays wanted: a short scroll back finds them made.
  const int margin = std::max(1, last - first + 1);
  std::vector<std::string> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped = queue_.SetVisible(first, last, margin);
    if (queue_.Empty() && busy_ == 0) idle_.notify_all();
  }
  QStringList paths;
  paths.reserve(static_cast<qsizetype>(dropped.size()));
  for (const std::string& path : dropped) paths.push_back(QString::fromStdString(path));
  return paths;
}

void ThumbnailLoader::CancelPending() {
  std::lock_guard lock(mutex_);
  queue_.Clear();
  queue_.ForgetVisible();
  if (busy_ == 0) idle_.notify_all();
}

void ThumbnailLoader::WaitForIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.Empty() && busy_ == 0; });
}

void ThumbnailLoader::Work() {
  // Thumbnails are background work: the window's own thread, the threads Qt paints with
  // and the display server go first when the cores are busy (on Linux the nice value
  // belongs to the thread).
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
  for (;;) {
    std::string path;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.Empty(); });
      if (stopping_) return;
      path = *queue_.TakeNext();
      ++busy_;
    }
    const QString file = QString::fromStdString(path);
    QImage thumbnail;
    try {
      thumbnail = cache_.Thumbnail(file);
    } catch (const std::exception&) {
      // Not a picture, or a damaged one: the list keeps the file's icon.
    }
    bool first_made = false;
    {
      std::lock_guard lock(mutex_);
      --busy_;
      first_made = made_.empty();
      made_.push_back({file, std::move(thumbnail)});
      if (queue_.Empty() && busy_ == 0) idle_.notify_all();
    }
    // The destructor joins this thread before `this` goes, and a posted call to a deleted
    // object is dropped, so `this` is alive whenever HandOver runs.
    if (first_made) QMetaObject::invokeMethod(this, &ThumbnailLoader::HandOver, Qt::QueuedConnection);
  }
}

void ThumbnailLoader::HandOver() {
  std::vector<Made> made;
  {
    std::lock_guard lock(mutex_);
    made.swap(made_);
  }
  for (const Made& one : made) {
    if (one.thumbnail.isNull()) {
      emit Failed(one.path);
    } else {
      emit Ready(one.path, one.thumbnail);
    }
  }
}

}  // namespace brixel
