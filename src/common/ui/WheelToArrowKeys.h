// The application-wide mouse-wheel translation: a wheel turn over a list, spin field, combo
// box or slider moves the control that has the keyboard focus one step, as an arrow key does.
#pragma once

#include <QObject>

namespace brixel {

class WheelToArrowKeys : public QObject {
  Q_OBJECT

 public:
  explicit WheelToArrowKeys(QObject* parent = nullptr) : QObject(parent) {}

  // Installs one filter on the application (owned by the application object).
  static WheelToArrowKeys* Install();

  // Qt::Key_Up for a delta greater than 0 (a turn away from the user), else Qt::Key_Down.
  static int KeyForDelta(int delta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace brixel
