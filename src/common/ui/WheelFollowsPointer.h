// The application-wide mouse-wheel rule: a wheel turn acts on the control under the pointer,
// never on a control elsewhere that happens to have the keyboard focus.
#pragma once

#include <QObject>
#include <optional>

class QAbstractItemView;
class QWheelEvent;

namespace brixel {

class WheelFollowsPointer : public QObject {
  Q_OBJECT

 public:
  explicit WheelFollowsPointer(QObject* parent = nullptr) : QObject(parent) {}

  // Installs one filter on the application (owned by the application object).
  static WheelFollowsPointer* Install();

  // Over `list`, a wheel turn moves the selected row one up or down, as the arrow keys do,
  // instead of scrolling the list.
  static void StepRowsByWheel(QAbstractItemView* list);

  // Qt::Key_Up for a delta greater than 0 (a turn away from the user), else Qt::Key_Down.
  static int KeyForDelta(int delta);
  // The arrow key a wheel event over a row-stepping list becomes, or nothing for one that
  // keeps its ordinary meaning: mostly horizontal movement, and a touchpad gesture's begin,
  // end or a step without movement.
  static std::optional<int> KeyForWheel(const QWheelEvent& wheel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace brixel
