// The application-wide mouse-wheel translation: a wheel turn over a list, spin field, combo
// box or slider moves the control that has the keyboard focus one step, as an arrow key does.
// Qt's own file and colour dialogs are left alone: their focus sits in a field that ignores
// arrow keys, so the wheel must keep scrolling their lists.
#include "common/ui/WheelToArrowKeys.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QWheelEvent>

namespace brixel {

namespace {

// Wheel turns over these controls step them; elsewhere (scroll areas, text) the wheel
// keeps its ordinary meaning.
bool IsSteppedControl(QObject* watched) {
  for (QObject* o = watched; o != nullptr; o = o->parent()) {
    if (qobject_cast<QAbstractItemView*>(o) || qobject_cast<QAbstractSpinBox*>(o) || qobject_cast<QComboBox*>(o) ||
        qobject_cast<QAbstractSlider*>(o)) {
      return true;
    }
    if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) break;
  }
  return false;
}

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

bool WheelToArrowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel || !IsSteppedControl(watched) || IsInToolkitDialog(watched)) {
    return QObject::eventFilter(watched, event);
  }
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || IsInToolkitDialog(focus)) return QObject::eventFilter(watched, event);
  const auto* wheel = static_cast<QWheelEvent*>(event);
  const int key = KeyForDelta(wheel->angleDelta().y());
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(focus, &press);
  QApplication::sendEvent(focus, &release);
  return true;  // the wheel event itself is used up
}

}  // namespace brixel
