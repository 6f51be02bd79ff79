// Learning on the UI thread how a detached desktop program ended, without waiting for it.
#pragma once

#include <functional>
#include <optional>

#include "common/DetachedProgram.h"

class QObject;

namespace brixel {

// Calls `on_end` on `context`'s thread with the program's exit code (nullopt: not known)
// once `program` has ended. Nothing waits meanwhile; when `context` goes first, the watch
// ends silently. A program that was not started is not watched.
void WatchProgramEnd(DetachedProgram program, QObject* context, std::function<void(std::optional<int> exit_code)> on_end);

}  // namespace brixel
