// A photo list whose selected rows can be dragged out of the program as their files.
#include "review/ui/FileDragList.h"

#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "common/ui/PhotoRow.h"

namespace brixel {

FileDragList::FileDragList(QWidget* parent) : QTreeWidget(parent) {
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
}

QStringList FileDragList::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

QMimeData* FileDragList::mimeData(const QList<QTreeWidgetItem*>& items) const {
  // The view hands the rows in the order they were selected; the files go in list order.
  QList<QTreeWidgetItem*> rows = items;
  std::sort(rows.begin(), rows.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(a)) < indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(b));
  });
  QList<QUrl> urls;
  for (const QTreeWidgetItem* row : rows) urls.push_back(QUrl::fromLocalFile(PhotoRowPath(row)));
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

void FileDragList::startDrag(Qt::DropActions supported_actions) {
  // Never a move, whatever the target proposes (see the class comment).
  if (supported_actions & Qt::CopyAction) QTreeWidget::startDrag(Qt::CopyAction);
}

}  // namespace brixel
