// Checks of how a window is laid out as its user sees it: texts shown whole, the window on
// its screen, scroll bars only where they are needed.
#pragma once

#include <QStringList>

class QWidget;
class QAbstractScrollArea;

namespace brixel::test {

// How a push button's room for its text is measured: by the button's size hint (which holds
// the style's minimum button width as well, so a short text on a narrow button counts as
// cut), or by the text itself (the text, its icon and the style's margins).
enum class ButtonRoom { SizeHint, Text };

// The visible controls of `root` whose text does not show whole, each as "objectName: text"
// (buttons, check boxes, radio buttons, labels, group box captions, tab captions and list
// column headers). A text is whole when the control gives it at least the width it needs.
QStringList CutTexts(const QWidget& root, ButtonRoom button_room = ButtonRoom::SizeHint);

// The visible controls of `root` with a text (buttons, check boxes, radio buttons, labels)
// that another control overlaps, or that the edge of a parent cuts off, each as
// "objectName: text ...". Controls in a scroll area are left out: scrolling shows them.
QStringList HiddenTexts(const QWidget& root);

// Whether `window`'s frame lies inside the available area of its screen.
bool InsideAvailableScreen(const QWidget& window);

// Whether the scroll area shows a scroll bar (either one).
bool ShowsScrollBar(const QAbstractScrollArea& area);

}  // namespace brixel::test
