// Finds a window's controls by their object name, the way automation does, so a test does not
// depend on which class of the window holds the control or what its C++ member is called.
#pragma once

#include <QMenu>
#include <QObject>
#include <QWidget>

namespace brixel::test {

// Whether `object` belongs to `root` itself rather than to another window `root` owns (the
// progress window, the photo editor, ...) that may use the same object names. Popup menus
// are windows of their own but belong to the window that opens them.
inline bool BelongsTo(const QObject* object, const QObject* root) {
  for (const QObject* node = object; node != nullptr && node != root; node = node->parent()) {
    const auto* widget = qobject_cast<const QWidget*>(node);
    if (widget != nullptr && widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr) return false;
  }
  return true;
}

// The one control of type `T` named `name` in `root`'s window. Ends the test program with a
// clear message when there is none or more than one, since every test after it would fail
// for the same reason.
template <typename T>
T* Control(const QObject& root, const char* name) {
  T* found = nullptr;
  for (T* candidate : root.findChildren<T*>(QLatin1String(name))) {
    if (!BelongsTo(candidate, &root)) continue;
    if (found != nullptr) qFatal("more than one control named %s", name);
    found = candidate;
  }
  if (found == nullptr) qFatal("no control named %s of the expected type", name);
  return found;
}

}  // namespace brixel::test
