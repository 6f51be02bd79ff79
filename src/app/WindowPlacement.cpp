// Whether the main window's remembered place on the desktop can be used again.
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace brixel {

std::optional<QRect> RestorableWindowArea(const QRect& stored, const QList<QRect>& available_areas) {
  if (stored.width() <= 0 || stored.height() <= 0) return std::nullopt;
  for (const QRect& area : available_areas) {
    if (area.contains(stored)) return stored;
  }
  return std::nullopt;
}

QList<QRect> AvailableScreenAreas() {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->availableGeometry());
  return areas;
}

}  // namespace brixel
