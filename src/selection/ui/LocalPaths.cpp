// The local files and folders that command-line arguments and dropped addresses name.
#include "selection/ui/LocalPaths.h"

#include <QDir>
#include <QFileInfo>

namespace brixel {
namespace {

QString ExistingCleanPath(const QString& path) {
  if (path.isEmpty()) return {};
  const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  return QFileInfo::exists(clean) ? clean : QString();
}

// A remote address (sftp:, http:, a file: address naming another host) has no local path.
QString LocalPathOf(const QUrl& url) { return url.isLocalFile() ? url.toLocalFile() : QString(); }

}  // namespace

QString ExistingLocalPath(const QString& path_or_url) {
  if (path_or_url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
    return ExistingCleanPath(LocalPathOf(QUrl(path_or_url)));
  }
  return ExistingCleanPath(path_or_url);
}

QStringList ExistingLocalPaths(const QList<QUrl>& urls) {
  QStringList paths;
  for (const QUrl& url : urls) {
    const QString path = ExistingCleanPath(LocalPathOf(url));
    if (!path.isEmpty()) paths.push_back(path);
  }
  return paths;
}

}  // namespace brixel
