// The application-wide mouse-wheel rule. The wheel belongs to the control under the pointer:
// - lists, trees, thumbnails, text and pages scroll as usual;
// - over a list marked with StepRowsByWheel (the selection and result lists) a vertical turn
//   moves the selected row one up or down, as an arrow key does;
// - a value control (drop-down list, spin field, slider, tab row) changes by the wheel only
//   while it also has the keyboard focus. Without the focus the turn goes on to what is
//   around it (a page scrolls), so turning the wheel over a form to scroll it never changes
//   a setting by the way. The wheel also no longer gives such a control the focus, which Qt
//   does by default for drop-down lists and spin fields.
#include "common/ui/WheelFollowsPointer.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <cstdlib>

namespace brixel {

namespace {

constexpr char kStepsRowsProperty[] = "brixelWheelStepsRows";

// Controls whose value a wheel turn changes. A scroll bar is a slider too, but it only
// scrolls: it keeps the wheel whatever has the focus.
bool IsValueControl(const QWidget* widget) {
  if (qobject_cast<const QScrollBar*>(widget) != nullptr) return false;
  return qobject_cast<const QComboBox*>(widget) != nullptr || qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
         qobject_cast<const QAbstractSlider*>(widget) != nullptr || qobject_cast<const QTabBar*>(widget) != nullptr;
}

bool StepsRows(const QWidget* widget) { return widget->property(kStepsRowsProperty).toBool(); }

// Qt gives the keyboard focus to a control with the "wheel focus" policy when the wheel turns
// over it; a value control then would have the focus by the time the rule looks at it.
void KeepWheelFromTakingFocus(QWidget* widget) {
  if (IsValueControl(widget) && widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
}

enum class Owner { Nobody, ScrollBar, ValueControl, RowList };

// What the wheel over `widget` belongs to: the nearest of the widget and its parents (within
// its window) that the rule knows. A part of a control (the text field of a spin field, the
// viewport or header of a list) counts as that control.
std::pair<Owner, QWidget*> OwnerOf(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (qobject_cast<QScrollBar*>(w) != nullptr) return {Owner::ScrollBar, w};
    if (IsValueControl(w)) return {Owner::ValueControl, w};
    if (StepsRows(w)) return {Owner::RowList, w};
    if (w->isWindow()) break;
  }
  return {Owner::Nobody, nullptr};
}

// Sends `wheel` on to `receiver`; true when the receiver used it (a widget that does not use
// the wheel ignores it).
bool SendWheel(QWidget* receiver, const QWheelEvent& wheel) {
  const QPointF global = wheel.globalPosition();
  QWheelEvent passed(receiver->mapFromGlobal(global), global, wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                     wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(), wheel.pointingDevice());
  passed.setTimestamp(wheel.timestamp());
  QApplication::sendEvent(receiver, &passed);
  return passed.isAccepted();
}

// Hands the wheel to the widgets around `control`, nearest first, until one uses it: what Qt
// does with a wheel from the window system that a control leaves alone. Done here for every
// wheel, so that one sent by the program itself behaves the same way.
void PassToParents(QWidget* control, const QWheelEvent& wheel) {
  for (QWidget* w = control; !w->isWindow();) {
    w = w->parentWidget();
    if (w == nullptr || SendWheel(w, wheel)) return;
  }
}

}  // namespace

WheelFollowsPointer* WheelFollowsPointer::Install() {
  auto* filter = new WheelFollowsPointer(qApp);
  qApp->installEventFilter(filter);
  // Controls made before now; later ones are handled when Qt first polishes them.
  for (QWidget* widget : QApplication::allWidgets()) KeepWheelFromTakingFocus(widget);
  return filter;
}

void WheelFollowsPointer::StepRowsByWheel(QAbstractItemView* list) { list->setProperty(kStepsRowsProperty, true); }

int WheelFollowsPointer::KeyForDelta(int delta) { return delta > 0 ? Qt::Key_Up : Qt::Key_Down; }

std::optional<int> WheelFollowsPointer::KeyForWheel(const QWheelEvent& wheel) {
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

bool WheelFollowsPointer::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return QObject::eventFilter(watched, event);
  auto* widget = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::Polish) {
    KeepWheelFromTakingFocus(widget);
    return QObject::eventFilter(watched, event);
  }
  // The window-system object that first receives a wheel hands it on to the widget under
  // the pointer, which is where the rule applies.
  if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
  const auto& wheel = *static_cast<QWheelEvent*>(event);
  const auto [owner, control] = OwnerOf(widget);
  switch (owner) {
    case Owner::Nobody:
    case Owner::ScrollBar:
      break;
    case Owner::ValueControl:
      if (!control->hasFocus()) {
        PassToParents(control, wheel);
        return true;
      }
      if (control == widget) break;
      SendWheel(control, wheel);  // over a part of the control, such as a spin field's text
      return true;
    case Owner::RowList: {
      const std::optional<int> key = KeyForWheel(wheel);
      if (!key) break;
      QKeyEvent press(QEvent::KeyPress, *key, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, *key, Qt::NoModifier);
      QApplication::sendEvent(control, &press);
      QApplication::sendEvent(control, &release);
      return true;  // the wheel event itself is used up
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace brixel
