// The application-wide mouse-wheel translation: a vertical wheel turn anywhere in the
// program's windows moves the control that has the keyboard focus one step, as an arrow key.
#pragma once

#include <QObject>
#include <optional>

class QWheelEvent;

namespace brixel {

class WheelToArrowKeys : public QObject {
  Q_OBJECT

 public:
  explicit WheelToArrowKeys(QObject* parent = nullptr) : QObject(parent) {}

  // Installs one filter on the application (owned by the application object).
  static WheelToArrowKeys* Install();

  // Qt::Key_Up for a delta greater than 0 (a turn away from the user), else Qt::Key_Down.
  static int KeyForDelta(int delta);
  // The arrow key a wheel event becomes, or nothing for one that is left alone: mostly
  // horizontal movement, and a touchpad gesture's begin, end or a step without movement.
  static std::optional<int> KeyForWheel(const QWheelEvent& wheel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace brixel
