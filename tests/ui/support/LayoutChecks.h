// Checks of how a window is laid out as its user sees it: texts shown whole, the window on
// its screen, scroll bars only where they are needed.
#pragma once

#include <QStringList>

class QWidget;
class QAbstractScrollArea;

namespace brixel::test {

// The visible controls of `root` whose text does not show whole, each as "objectName: text"
// (buttons, check boxes, radio buttons, labels, group box captions, tab captions and list
// column headers). A text is whole when the control gives it at least the width it needs.
QStringList CutTexts(const QWidget& root);

// Whether `window`'s frame lies inside the available area of its screen.
bool InsideAvailableScreen(const QWidget& window);

// Whether the scroll area shows a scroll bar (either one).
bool ShowsScrollBar(const QAbstractScrollArea& area);

}  // namespace brixel::test
