// Learning on the UI thread how a detached desktop program ended, without waiting for it.
#include "common/ui/WatchProgramEnd.h"

#include <QSocketNotifier>
#include <memory>

namespace brixel {

void WatchProgramEnd(DetachedProgram program, QObject* context, std::function<void(std::optional<int> exit_code)> on_end) {
  if (!program.Started()) return;
  auto watched = std::make_shared<DetachedProgram>(std::move(program));
  // Owned by `context`: the notifier, and with it the program's descriptor, goes with it.
  auto* notifier = new QSocketNotifier(watched->EndDescriptor(), QSocketNotifier::Read, context);
  QObject::connect(notifier, &QSocketNotifier::activated, context,
                   [notifier, watched, on_end = std::move(on_end)] {
                     notifier->setEnabled(false);
                     const std::optional<int> exit_code = watched->TakeExitCode();
                     notifier->deleteLater();
                     on_end(exit_code);
                   });
}

}  // namespace brixel
