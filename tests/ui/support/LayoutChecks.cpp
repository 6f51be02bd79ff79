// Checks of how a window is laid out as its user sees it: texts shown whole, the window on
// its screen, scroll bars only where they are needed.
#include "support/LayoutChecks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

namespace brixel::test {

namespace {

QString Entry(const QWidget& control, const QString& text, int given, int needed) {
  return QStringLiteral("%1: \"%2\" gets %3 of %4 pixels").arg(control.objectName(), text).arg(given).arg(needed);
}

// Visible here means shown on the screen: the control and all its parents visible.
bool Shown(const QWidget& control) { return control.isVisible() && !control.visibleRegion().isEmpty(); }

}  // namespace

QStringList CutTexts(const QWidget& root) {
  QStringList cut;
  for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    if (!Shown(*button) || button->text().isEmpty()) continue;
    // A button's size hint is the room its text, icon and frame take in the style.
    if (button->width() < button->sizeHint().width()) cut << Entry(*button, button->text(), button->width(), button->sizeHint().width());
  }
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    if (!Shown(*label) || label->text().isEmpty() || label->wordWrap()) continue;
    const int needed = label->sizeHint().width();
    if (label->width() < needed) cut << Entry(*label, label->text(), label->width(), needed);
    if (label->height() < label->sizeHint().height()) cut << Entry(*label, label->text() + " (height)", label->height(), label->sizeHint().height());
  }
  for (const QGroupBox* group : root.findChildren<QGroupBox*>()) {
    if (!Shown(*group) || group->title().isEmpty()) continue;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const int needed = group->fontMetrics().horizontalAdvance(group->title());
    if (caption.width() < needed || caption.right() > group->width()) cut << Entry(*group, group->title(), caption.width(), needed);
  }
  for (const QTabBar* tabs : root.findChildren<QTabBar*>()) {
    if (!Shown(*tabs)) continue;
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      const QRect rect = tabs->tabRect(i);
      const int needed = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
      if (rect.width() < needed || rect.right() >= tabs->width()) cut << Entry(*tabs, tabs->tabText(i), rect.width(), needed);
    }
  }
  for (const QHeaderView* header : root.findChildren<QHeaderView*>()) {
    if (!Shown(*header) || header->orientation() != Qt::Horizontal) continue;
    const QAbstractItemModel* model = header->model();
    if (model == nullptr) continue;
    // A caption needs its text and the style's margins on either side.
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i)) continue;
      const QString caption = model->headerData(i, Qt::Horizontal).toString();
      if (caption.isEmpty()) continue;
      const int needed = header->fontMetrics().horizontalAdvance(caption) +
                         2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
      const int given = header->sectionSize(i);
      const int right = header->sectionViewportPosition(i) + given;
      if (given < needed || right > header->viewport()->width()) {
        cut << Entry(*header->parentWidget(), caption, std::min(given, header->viewport()->width() - header->sectionViewportPosition(i)), needed);
      }
    }
  }
  return cut;
}

bool InsideAvailableScreen(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr && screen->availableGeometry().contains(window.frameGeometry());
}

bool ShowsScrollBar(const QAbstractScrollArea& area) {
  return area.horizontalScrollBar()->isVisible() || area.verticalScrollBar()->isVisible();
}

}  // namespace brixel::test
