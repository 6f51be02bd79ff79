// Photo rows of the selection list and the result list: caption the file name, then the
// size text, the folder ending in "/", and the file name again in a hidden fourth column.
#include "common/ui/PhotoRow.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QFontMetrics>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "common/ui/QtText.h"
#include "common/ui/WheelFollowsPointer.h"

namespace brixel {

int SizeColumnWidth(const QTreeWidget& list) {
  // Wide enough for a 16 MB photo's size text and for the column's own caption, with the
  // cell margins the style draws around them.
  const QFontMetrics cells(list.font());
  const QFontMetrics caption(list.header()->font());
  const int margin = 2 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 12;
  const int text = std::max(cells.horizontalAdvance(QStringLiteral("16384.0 kB")),
                            caption.horizontalAdvance(QCoreApplication::translate("brixel::PhotoRow", "Grootte")));
  return std::max(70, text + margin);
}

void ConfigurePhotoList(QTreeWidget* list, bool check_boxes) {
  list->setColumnCount(4);
  list->setHeaderLabels({QCoreApplication::translate("brixel::PhotoRow", "Bestandsnaam"),
                         QCoreApplication::translate("brixel::PhotoRow", "Grootte"),
                         QCoreApplication::translate("brixel::PhotoRow", "Pad"), QString()});
  list->headerItem()->setTextAlignment(kColumnSize, Qt::AlignRight | Qt::AlignVCenter);
  list->setColumnWidth(kColumnName, 180);
  list->setColumnWidth(kColumnSize, SizeColumnWidth(*list));
  list->setColumnWidth(kColumnFolder, 200);
  list->setColumnWidth(kColumnFileName, 0);
  list->setColumnHidden(kColumnFileName, true);
  // The folder column takes the rest of the list's width (the hidden fourth column is
  // the last section, so "stretch last section" would not reach it).
  list->header()->setSectionResizeMode(kColumnFolder, QHeaderView::Stretch);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSortingEnabled(false);  // rows stay in the order they were added
  list->header()->setStretchLastSection(false);
  list->header()->setSectionsMovable(false);
  // The selection stays visible when the list loses the focus.
  QPalette pal = list->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  list->setPalette(pal);
  list->setProperty("brixelCheckBoxes", check_boxes);
  // The wheel over a photo list moves its selected row one up or down, like the arrow keys.
  WheelFollowsPointer::StepRowsByWheel(list);
}

QTreeWidgetItem* AddPhotoRow(QTreeWidget* list, const QString& file_name, const QString& size_text,
                             const QString& folder, const QIcon& icon) {
  auto* row = new QTreeWidgetItem;
  row->setText(kColumnName, file_name);
  row->setIcon(kColumnName, icon);
  row->setText(kColumnSize, size_text);
  row->setTextAlignment(kColumnSize, Qt::AlignRight | Qt::AlignVCenter);
  row->setText(kColumnFolder, WithTrailingSlash(folder));
  row->setText(kColumnFileName, file_name);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
  if (list->property("brixelCheckBoxes").toBool()) {
    flags |= Qt::ItemIsUserCheckable;
    row->setCheckState(kColumnName, Qt::Unchecked);
  }
  row->setFlags(flags);
  list->addTopLevelItem(row);
  return row;
}

QString PhotoRowPath(const QTreeWidgetItem* row) {
  return WithTrailingSlash(row->text(kColumnFolder)) + row->text(kColumnName);
}

int CurrentPhotoRowIndex(const QTreeWidget* list) {
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->isSelected()) return i;
  }
  return -1;
}

QTreeWidgetItem* CurrentPhotoRow(const QTreeWidget* list) {
  const int index = CurrentPhotoRowIndex(list);
  return index < 0 ? nullptr : list->topLevelItem(index);
}

}  // namespace brixel
