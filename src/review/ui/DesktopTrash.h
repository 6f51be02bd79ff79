// Moving a file to the desktop's trash (the freedesktop.org trash that file managers show),
// so a person can put it back from there.
#pragma once

#include <QString>

namespace brixel {

// Moves the file at `path` into the trash and returns where it now lies; an empty text when
// there is no usable trash for it, the file then staying where it was.
QString MoveToDesktopTrash(const QString& path);

}  // namespace brixel
