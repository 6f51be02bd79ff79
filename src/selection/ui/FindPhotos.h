// The photo finder (a photo row for each photo file of a folder that matches a name mask) and
// the row of one photo file found on disk.
#pragma once

#include <QIcon>
#include <QString>

#include "common/ui/PhotoRow.h"
#include "selection/PhotoFiles.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace brixel {

// Adds one photo row per file of `folder` matching `mask` whose extension is exactly a
// photo extension (IsPhotoExact); sub-folders are not searched and a file
// already in the list gets a second row. Each row carries the size text and the file's
// icon. A folder that cannot be read adds nothing.
void FindPhotos(QTreeWidget* list, const QString& folder, const QString& mask);

// The row of one found photo file (a photo the finder or a conversion run found on disk):
// caption the name, the "%s kB" size text with the system's decimal separator, the folder
// ending in "/", the file's icon.
PhotoRowEntry FoundPhotoRow(const PhotoFile& photo);
QTreeWidgetItem* AddFoundPhotoRow(QTreeWidget* list, const PhotoFile& photo);

// The icon the desktop's icon theme shows for the file (by its content type), or the
// platform's plain file icon.
QIcon FileIcon(const QString& path);

// The system's decimal separator as one ASCII character ("," when it is none).
char SystemDecimalSeparator();

}  // namespace brixel
