// Places a window in the middle of the screen its owner is on.
#pragma once

class QWidget;

namespace brixel {

// Centres `window` (its frame) on the available area of `owner`'s screen, or of the primary
// screen when there is no owner or it is not on a screen yet.
void CenterOnScreen(QWidget& window, const QWidget* owner);

}  // namespace brixel
