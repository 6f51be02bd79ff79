// Makes a few commands of the main window (menu entries, buttons) unavailable for a while,
// and gives each back the state it had before.
#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace brixel {

// A disabled entry ignores its shortcut and trigger(), a disabled button its clicks, so a
// command pressed meanwhile is dropped rather than run afterwards.
class CommandPause {
 public:
  explicit CommandPause(std::initializer_list<QObject*> commands) {
    for (QObject* command : commands) {
      held_.push_back({command, IsEnabled(command)});
      SetEnabled(command, false);
    }
  }
  ~CommandPause() {
    for (const Held& held : held_) {
      if (held.command) SetEnabled(held.command, held.was_enabled);
    }
  }
  CommandPause(const CommandPause&) = delete;
  CommandPause& operator=(const CommandPause&) = delete;

 private:
  struct Held {
    QPointer<QObject> command;  // may go away first when the window closes meanwhile
    bool was_enabled;
  };

  // The command's own state, not the one it takes from a disabled parent.
  static bool IsEnabled(QObject* command) {
    if (auto* action = qobject_cast<QAction*>(command)) return action->isEnabled();
    if (auto* widget = qobject_cast<QWidget*>(command)) return !widget->testAttribute(Qt::WA_ForceDisabled);
    return true;
  }
  static void SetEnabled(QObject* command, bool enabled) {
    if (auto* action = qobject_cast<QAction*>(command)) {
      action->setEnabled(enabled);
    } else if (auto* widget = qobject_cast<QWidget*>(command)) {
      widget->setEnabled(enabled);
    }
  }

  std::vector<Held> held_;
};

}  // namespace brixel
