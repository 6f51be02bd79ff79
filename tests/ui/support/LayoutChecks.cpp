// Checks of how a window is laid out as its user sees it: texts shown whole, the window on
// its screen, scroll bars only where they are needed.
#include "support/LayoutChecks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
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

// The width a push button needs for its text and icon: what the style adds around the
// contents, without the minimum width the style gives every button with a text.
int PushButtonTextWidth(const QPushButton& button) {
  QString text = button.text();
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));  // the accelerator's mark is not drawn
  int width = button.fontMetrics().horizontalAdvance(text);
  if (!button.icon().isNull()) width += button.iconSize().width() + 4;  // Qt's gap between icon and text
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  if (button.isDefault() || button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  // Contents wide enough that no minimum applies show what the style adds.
  constexpr int kWide = 1000;
  const int added = button.style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(kWide, button.height()), &button).width() - kWide;
  return width + added;
}

bool InScrollArea(const QWidget& control, const QWidget& root) {
  for (const QWidget* w = control.parentWidget(); w != nullptr && w != &root; w = w->parentWidget()) {
    if (qobject_cast<const QScrollArea*>(w) != nullptr) return true;
  }
  return false;
}

}  // namespace

QStringList CutTexts(const QWidget& root, ButtonRoom button_room) {
  QStringList cut;
  for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    if (!Shown(*button) || button->text().isEmpty()) continue;
    // A button's size hint is the room its text, icon and frame take in the style.
    int needed = button->sizeHint().width();
    const auto* push_button = qobject_cast<const QPushButton*>(button);
    if (button_room == ButtonRoom::Text && push_button != nullptr) needed = PushButtonTextWidth(*push_button);
    if (button->width() < needed) cut << Entry(*button, button->text(), button->width(), needed);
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

QStringList HiddenTexts(const QWidget& root) {
  QStringList hidden;
  // The controls that show a text, and every other control that could lie over one.
  // Only the controls of `root`'s own window: a window it owns (the progress window) lies
  // over it by right.
  const QWidget* window = root.window();
  QList<const QWidget*> texts;
  for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    if (!button->text().isEmpty() && button->window() == window) texts << button;
  }
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    if (!label->text().isEmpty() && label->window() == window) texts << label;
  }
  const auto text_of = [](const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return static_cast<const QLabel*>(control)->text();
  };
  const auto area = [&root](const QWidget* control) { return QRect(control->mapTo(&root, QPoint(0, 0)), control->size()); };
  QList<const QWidget*> others;
  for (const QWidget* widget : root.findChildren<QWidget*>()) {
    if (Shown(*widget) && widget->window() == window && !InScrollArea(*widget, root)) others << widget;
  }
  for (const QWidget* control : texts) {
    if (!Shown(*control) || InScrollArea(*control, root)) continue;
    // Outside its parents' area Qt does not paint a control: its visible region leaves that out.
    const QRegion clipped = QRegion(control->rect()).subtracted(control->visibleRegion());
    if (!clipped.isEmpty()) {
      const QRect part = clipped.boundingRect();
      hidden << QStringLiteral("%1: \"%2\" is cut off at %3,%4 (%5 x %6)")
                    .arg(control->objectName(), text_of(control))
                    .arg(part.x())
                    .arg(part.y())
                    .arg(part.width())
                    .arg(part.height());
    }
    // A control that is neither the text's own parent nor inside it, lying over part of it
    // (either covers the other, depending on their order; both are wrong).
    for (const QWidget* other : others) {
      if (other == control || other->isAncestorOf(control) || control->isAncestorOf(other)) continue;
      const QRect overlap = area(control).intersected(area(other));
      if (overlap.isEmpty()) continue;
      hidden << QStringLiteral("%1: \"%2\" and %3 (%4) overlap at %5,%6 (%7 x %8)")
                    .arg(control->objectName(), text_of(control), other->objectName(), QString::fromLatin1(other->metaObject()->className()))
                    .arg(overlap.x())
                    .arg(overlap.y())
                    .arg(overlap.width())
                    .arg(overlap.height());
    }
  }
  return hidden;
}

bool InsideAvailableScreen(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr && screen->availableGeometry().contains(window.frameGeometry());
}

bool ShowsScrollBar(const QAbstractScrollArea& area) {
  return area.horizontalScrollBar()->isVisible() || area.verticalScrollBar()->isVisible();
}

}  // namespace brixel::test
