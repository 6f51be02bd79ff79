// The application-wide mouse-wheel translation: wherever the pointer is in the program's own
// windows, a vertical wheel turn moves the control that has the keyboard focus one step, as
// an arrow key does. Horizontal scrolling (a tilt wheel, a sideways touchpad swipe) and the
// begin and end of a touchpad gesture, which carry no movement, keep their ordinary meaning.
// Qt's own file and colour dialogs are left alone: their focus sits in a field that ignores
// arrow keys, so the wheel must keep scrolling their lists.
#include "common/ui/WheelToArrowKeys.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cstdlib>

namespace brixel {

namespace {

// True inside one of Qt's file or colour dialogs (the dialog itself or any child of it,
// also a pop-up such as its combo box list, which is a window of its own).
bool IsInToolkitDialog(QObject* watched) {
  for (QObject* o = watched; o != nullptr; o = o->parent()) {
    if (qobject_cast<QFileDialog*>(o) || qobject_cast<QColorDialog*>(o)) return true;
  }
  return false;
}

}  // namespace

WheelToArrowKeys* WheelToArrowKeys::Install() {
  auto* filter = new WheelToArrowKeys(qApp);
  qApp->installEventFilter(filter);
  return filter;
}

int WheelToArrowKeys::KeyForDelta(int delta) { return delta > 0 ? Qt::Key_Up : Qt::Key_Down; }

std::optional<int> WheelToArrowKeys::KeyForWheel(const QWheelEvent& wheel) {
  // A touchpad's begin and end of a gesture carry no movement.
  if (wheel.phase() == Qt::ScrollBegin || wheel.phase() == Qt::ScrollEnd) return std::nullopt;
  // Touchpads may report pixels only.
  const QPoint delta = wheel.angleDelta().isNull() ? wheel.pixelDelta() : wheel.angleDelta();
  if (std::abs(delta.x()) > std::abs(delta.y())) return std::nullopt;  // mostly sideways
  // A wheel notch of 0 counts as a turn towards the user; inside a touchpad gesture it is
  // just no movement.
  if (delta.isNull() && wheel.phase() != Qt::NoScrollPhase) return std::nullopt;
  return KeyForDelta(delta.y());
}

bool WheelToArrowKeys::eventFilter(QObject* watched, QEvent* event) {
  // The widget the wheel is addressed to; the window-system object that first receives it
  // hands it on to that widget.
  if (event->type() != QEvent::Wheel || !watched->isWidgetType() || IsInToolkitDialog(watched)) {
    return QObject::eventFilter(watched, event);
  }
  const std::optional<int> key = KeyForWheel(*static_cast<QWheelEvent*>(event));
  if (!key) return QObject::eventFilter(watched, event);
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && IsInToolkitDialog(focus)) return QObject::eventFilter(watched, event);
  // Without a focused control the key goes to the window, as a key press would.
  QWidget* receiver = focus != nullptr ? focus : static_cast<QWidget*>(watched)->window();
  QKeyEvent press(QEvent::KeyPress, *key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, *key, Qt::NoModifier);
  QApplication::sendEvent(receiver, &press);
  QApplication::sendEvent(receiver, &release);
  return true;  // the wheel event itself is used up
}

}  // namespace brixel
