// Places a window on the screen its owner is on: in the middle, and never larger than the
// screen's available area.
#pragma once

class QWidget;

namespace brixel {

// Centres `window` (its frame) on the available area of `owner`'s screen, or of the primary
// screen when there is no owner or it is not on a screen yet. A window larger than that
// area keeps its top left corner (and so its title bar) inside it.
void CenterOnScreen(QWidget& window, const QWidget* owner);

// Shrinks `window` so that its frame fits the available area of `owner`'s screen; a window
// that fits keeps its size. Before the window manager has framed the window its frame is
// taken from the style's title bar and frame widths.
void FitToScreen(QWidget& window, const QWidget* owner);

}  // namespace brixel
