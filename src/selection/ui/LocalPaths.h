// The local files and folders that command-line arguments and dropped addresses name.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace brixel {

// The local file or folder `path_or_url` names, a "file:" address included, absolute and
// clean; empty when it names none that exists (a remote address, a missing path).
QString ExistingLocalPath(const QString& path_or_url);

// The existing local files and folders among `urls` (a drop's "text/uri-list"), absolute
// and clean, in their order; remote addresses and missing paths are left out.
QStringList ExistingLocalPaths(const QList<QUrl>& urls);

}  // namespace brixel
