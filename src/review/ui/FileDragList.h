// A photo list whose selected rows can be dragged out of the program as their files.
#pragma once

#include <QTreeWidget>

namespace brixel {

// The rows are photo rows (see PhotoRow.h). A drag carries the selected rows' files as
// "text/uri-list" in list order, which file managers, mail programs and a browser's upload
// form all take. Only copying is offered: the list keeps showing the files, so a file
// manager must not move them away (the upload and the other commands still need them).
class FileDragList : public QTreeWidget {
 public:
  explicit FileDragList(QWidget* parent = nullptr);

 protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  void startDrag(Qt::DropActions supported_actions) override;
};

}  // namespace brixel
