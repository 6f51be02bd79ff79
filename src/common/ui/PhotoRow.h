// Photo rows of the selection list and the result list: caption the file name, then the
// size text, the folder ending in "/", and the file name again in a hidden fourth column.
#pragma once

#include <QIcon>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace brixel {

enum PhotoRowColumn {
  kColumnName = 0,      // "Bestandsnaam": the caption
  kColumnSize = 1,      // "Grootte": the size text, right-aligned
  kColumnFolder = 2,    // "Pad": the folder, ending in "/"
  kColumnFileName = 3,  // hidden: the file name again (what a rename reads)
};

// Sets up a report list for photo rows: the columns with widths 180, 70, 200 and the
// hidden fourth, several rows selectable, whole rows, no editing, selection kept visible;
// with `check_boxes` every row gets a check box (the result list).
void ConfigurePhotoList(QTreeWidget* list, bool check_boxes);
// The width of the "Grootte" column: its caption and a 16 MB photo's size text whole.
int SizeColumnWidth(const QTreeWidget& list);

// What one photo row shows.
struct PhotoRowEntry {
  QString file_name;
  QString size_text;
  QString folder;
  QIcon icon;
};

// Appends one photo row; `folder` gets a trailing "/" when it lacks one.
QTreeWidgetItem* AddPhotoRow(QTreeWidget* list, const QString& file_name, const QString& size_text,
                             const QString& folder, const QIcon& icon);

// The file of a row: its folder (with "/" ensured) followed by its caption.
QString PhotoRowPath(const QTreeWidgetItem* row);

// The current row: the selected row with the lowest index, or nullptr.
QTreeWidgetItem* CurrentPhotoRow(const QTreeWidget* list);
int CurrentPhotoRowIndex(const QTreeWidget* list);

}  // namespace brixel
