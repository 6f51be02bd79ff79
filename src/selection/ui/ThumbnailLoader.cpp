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
#include <thread>
#include <utility>

namespace brixel {

namespace {

constexpr int kWorkerNice = 10;

// Workers still running, of every loader (see WaitForAllWorkersToEnd).
std::mutex g_running_mutex;
std::condition_variable g_running_ended;
int g_running = 0;

}  // namespace

ThumbnailLoader::ThumbnailLoader(ThumbnailCache cache, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>(std::move(cache))) {
  shared_->owner = this;
}

ThumbnailLoader::~ThumbnailLoader() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->owner = nullptr;
    shared_->queue.Clear();
  }
  shared_->wake.notify_all();
}

void ThumbnailLoader::WaitForAllWorkersToEnd() {
  std::unique_lock lock(g_running_mutex);
  g_running_ended.wait(lock, [] { return g_running == 0; });
}

void ThumbnailLoader::Request(const QString& path, int position) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queue.Want(path.toStdString(), position);
    if (!shared_->started) {
      shared_->started = true;
      const int count = std::max(1, QThread::idealThreadCount());
      for (int i = 0; i < count; ++i) {
        {
          std::lock_guard running(g_running_mutex);
          ++g_running;
        }
        std::thread([shared = shared_] { Work(shared); }).detach();
      }
    }
  }
  shared_->wake.notify_one();
}

QStringList ThumbnailLoader::SetVisibleRows(int first, int last) {
  // About one screen on either side stays wanted: a short scroll back finds them made.
  const int margin = std::max(1, last - first + 1);
  std::vector<std::string> dropped;
  {
    std::lock_guard lock(shared_->mutex);
    dropped = shared_->queue.SetVisible(first, last, margin);
    if (shared_->queue.Empty() && shared_->busy == 0) shared_->idle.notify_all();
  }
  QStringList paths;
  paths.reserve(static_cast<qsizetype>(dropped.size()));
  for (const std::string& path : dropped) paths.push_back(QString::fromStdString(path));
  return paths;
}

void ThumbnailLoader::CancelPending() {
  std::lock_guard lock(shared_->mutex);
  shared_->queue.Clear();
  shared_->queue.ForgetVisible();
  if (shared_->busy == 0) shared_->idle.notify_all();
}

void ThumbnailLoader::WaitForIdle() {
  std::unique_lock lock(shared_->mutex);
  shared_->idle.wait(lock, [this] { return shared_->queue.Empty() && shared_->busy == 0; });
}

void ThumbnailLoader::Work(const std::shared_ptr<Shared>& shared) {
  // Thumbnails are background work: the window's own thread, the threads Qt paints with
  // and the display server go first when the cores are busy (on Linux the nice value
  // belongs to the thread).
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
  for (;;) {
    std::string path;
    {
      std::unique_lock lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->owner == nullptr || !shared->queue.Empty(); });
      if (shared->owner == nullptr) break;
      path = *shared->queue.TakeNext();
      ++shared->busy;
    }
    const QString file = QString::fromStdString(path);
    QImage thumbnail;
    try {
      thumbnail = shared->cache.Thumbnail(file);
    } catch (const std::exception&) {
      // Not a picture, or a damaged one: the list keeps the file's icon.
    }
    std::lock_guard lock(shared->mutex);
    --shared->busy;
    if (shared->owner == nullptr) break;  // made for a list that has gone; it is in the cache
    const bool first_made = shared->made.empty();
    shared->made.push_back({file, std::move(thumbnail)});
    if (shared->queue.Empty() && shared->busy == 0) shared->idle.notify_all();
    // Posted while the loader is known to exist (its destructor takes the lock first); a
    // posted call to an object deleted before it runs is dropped.
    if (first_made) QMetaObject::invokeMethod(shared->owner, &ThumbnailLoader::HandOver, Qt::QueuedConnection);
  }
  std::lock_guard running(g_running_mutex);
  if (--g_running == 0) g_running_ended.notify_all();
}

void ThumbnailLoader::HandOver() {
  std::vector<Made> made;
  {
    std::lock_guard lock(shared_->mutex);
    made.swap(shared_->made);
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
