// The threads for the windows' long background work, kept apart from Qt's global pool.
#include "common/ui/LongTaskPool.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace brixel {

namespace {

class SizedPool : public QThreadPool {
 public:
  // Some of the jobs mostly wait (on the disk or a server): a few more threads than cores.
  SizedPool() { setMaxThreadCount(std::max(4, QThread::idealThreadCount())); }
};

}  // namespace

QThreadPool& LongTaskPool() {
  static SizedPool pool;
  return pool;
}

}  // namespace brixel
