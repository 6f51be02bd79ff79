// Places a window on the screen its owner is on: in the middle, and never larger than the
// screen's available area.
#include "common/ui/CenterOnScreen.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace brixel {

namespace {

const QScreen* ScreenOf(const QWidget* owner) {
  return owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
}

// What the frame adds to the window's size. A window the window manager has not framed yet
// reports none; then the title bar and borders are estimated from the style, which sizes
// them from the font, so the window does not overhang the screen once framed.
QSize FrameExtra(const QWidget& window) {
  const QSize known = window.frameGeometry().size() - window.size();
  if (!known.isEmpty()) return known;
  const QStyle* style = window.style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
  const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return {std::max(known.width(), 2 * border), std::max(known.height(), title + 2 * border)};
}

}  // namespace

void CenterOnScreen(QWidget& window, const QWidget* owner) {
  const QScreen* screen = ScreenOf(owner);
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  QRect frame = window.frameGeometry();
  frame.moveCenter(available.center());
  frame.moveLeft(std::max(frame.left(), available.left()));
  frame.moveTop(std::max(frame.top(), available.top()));
  window.move(frame.topLeft());
}

void FitToScreen(QWidget& window, const QWidget* owner) {
  const QScreen* screen = ScreenOf(owner);
  if (screen == nullptr) return;
  const QSize room = screen->availableGeometry().size() - FrameExtra(window);
  if (window.width() <= room.width() && window.height() <= room.height()) return;
  window.resize(window.size().boundedTo(room));
}

}  // namespace brixel
