// The freedesktop.org thumbnail cache (~/.cache/thumbnails/normal), which the desktop's
// file managers share: thumbnails named after the MD5 of the file's URI, valid while the
// stored modification time matches the file.
#include "selection/ui/ThumbnailCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

#include "common/Error.h"
#include "common/ui/ImageScaling.h"
#include "imaging/ImageKind.h"

namespace brixel {

namespace {

QString MTimeText(const QFileInfo& info) {
  return QString::number(info.lastModified().toSecsSinceEpoch());
}

bool EnsurePrivateFolder(const QString& folder) {
  QDir dir(folder);
  if (dir.exists()) return true;
  if (!QDir().mkpath(folder)) return false;
  // The cache shows what the user's photos look like: keep it to the user.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return true;
}

}  // namespace

ThumbnailCache::ThumbnailCache(QString root) : root_(std::move(root)) {}

QString ThumbnailCache::DefaultRoot() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

QString ThumbnailCache::FileUri(const QString& path) {
  return QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded());
}

QString ThumbnailCache::ThumbnailPath(const QString& file) const {
  const QByteArray md5 = QCryptographicHash::hash(FileUri(file).toUtf8(), QCryptographicHash::Md5).toHex();
  return root_ + QStringLiteral("/normal/") + QString::fromLatin1(md5) + QStringLiteral(".png");
}

std::optional<QImage> ThumbnailCache::Lookup(const QString& file) const {
  const QFileInfo info(file);
  if (!info.isFile()) return std::nullopt;
  // The texts are taken from the decoded image: the reader's header texts split keys at
  // ':' and so lose "Thumb::URI".
  QImageReader reader(ThumbnailPath(file), "png");
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  if (image.text(QStringLiteral("Thumb::URI")) != FileUri(file)) return std::nullopt;
  if (image.text(QStringLiteral("Thumb::MTime")) != MTimeText(info)) return std::nullopt;
  return image;
}

void ThumbnailCache::Store(const QString& file, const QImage& thumbnail) const {
  const QFileInfo info(file);
  if (thumbnail.isNull() || !info.isFile()) return;
  const QString target = ThumbnailPath(file);
  if (!EnsurePrivateFolder(QFileInfo(target).absolutePath())) return;
  QImage tagged = thumbnail;
  tagged.setText(QStringLiteral("Thumb::URI"), FileUri(file));
  tagged.setText(QStringLiteral("Thumb::MTime"), MTimeText(info));
  tagged.setText(QStringLiteral("Thumb::Size"), QString::number(info.size()));
  tagged.setText(QStringLiteral("Software"), QStringLiteral("Brixel"));
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QImageWriter writer(&out, "png");
  if (!writer.write(tagged)) {
    out.cancelWriting();
    return;
  }
  out.commit();
}

QImage ThumbnailCache::Thumbnail(const QString& file) const {
  if (auto cached = Lookup(file)) return *cached;
  // Probing reads only the first bytes, so a large file that is no picture costs nothing.
  const std::filesystem::path native(QFile::encodeName(file).toStdString());
  if (ProbeImageFile(native) == ikNone) {
    throw Error(ErrorCode::NotAPicture, "Not a picture: " + native.string());
  }
  QImage thumbnail = LoadReducedPicture(file, QSize(kNormalSize, kNormalSize));
  // Thumbnails of the cache's own files would feed on themselves.
  if (!QFileInfo(file).absoluteFilePath().startsWith(root_ + QLatin1Char('/'))) Store(file, thumbnail);
  return thumbnail;
}

}  // namespace brixel
