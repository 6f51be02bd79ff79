// The freedesktop.org thumbnail cache (~/.cache/thumbnails/normal), which the desktop's
// file managers share: thumbnails named after the MD5 of the file's URI, valid while the
// stored modification time matches the file.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace brixel {

class ThumbnailCache {
 public:
  static constexpr int kNormalSize = 128;  // the "normal" size: longest side at most 128 px

  // `root` is the thumbnails folder (holding normal/, large/, fail/).
  explicit ThumbnailCache(QString root = DefaultRoot());

  // The generic cache folder + "/thumbnails" ($XDG_CACHE_HOME/thumbnails).
  static QString DefaultRoot();

  // "file:///..." with percent-encoding, as the standard names files.
  static QString FileUri(const QString& path);

  const QString& Root() const { return root_; }
  // root/normal/<md5 of the URI in hex>.png
  QString ThumbnailPath(const QString& file) const;

  // The cached thumbnail when it exists and its Thumb::URI and Thumb::MTime match the file.
  std::optional<QImage> Lookup(const QString& file) const;

  // Writes the thumbnail with Thumb::URI, Thumb::MTime, Thumb::Size and Software, owner-only,
  // through a temporary file and a rename, so readers never see half a PNG. Failures are
  // ignored: the cache is only a cache.
  void Store(const QString& file, const QImage& thumbnail) const;

  // Lookup, or decode the file with the core decoders, reduce it to the normal size and
  // Store it. Throws brixel::Error when the file is not a picture we can decode. Safe to
  // call on a worker thread.
  QImage Thumbnail(const QString& file) const;

 private:
  QString root_;
};

}  // namespace brixel
