// Whether the main window's remembered place on the desktop can be used again.
#pragma once

#include <QList>
#include <QRect>
#include <optional>

namespace brixel {

// The remembered client area `stored` when it lies wholly inside the available area (the
// screen without its panels) of one of `available_areas`; nullopt when it does not, or when
// it is empty, so the window opens where a first start puts it. A window that opened on a
// monitor that has since gone (a laptop taken from its desk) would otherwise appear where
// nobody can see or reach it; one that no longer fits the screen it is on could not be
// moved by its title bar.
std::optional<QRect> RestorableWindowArea(const QRect& stored, const QList<QRect>& available_areas);

// The available areas of the screens the desktop has now.
QList<QRect> AvailableScreenAreas();

}  // namespace brixel
