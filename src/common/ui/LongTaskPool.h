// The threads for the windows' long background work (decoding a preview, scanning a folder,
// waiting on a server), kept apart from Qt's global thread pool.
#pragma once

class QThreadPool;

namespace brixel {

// Qt's painting hands slices of large fills and image conversions to its global thread
// pool and waits for them: a long job queued there holds up the window's next repaint
// until it ends. Long work goes here instead (as `QtConcurrent::run(&LongTaskPool(), ...)`).
QThreadPool& LongTaskPool();

}  // namespace brixel
