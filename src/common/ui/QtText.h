// Conversions between Qt's texts and the core's UTF-8 strings and file-system paths.
#pragma once

#include <QFile>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace brixel {

inline std::string ToUtf8(const QString& text) { return text.toStdString(); }
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// Paths go through the file system's encoding, as Qt's own file classes do.
inline std::filesystem::path ToPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }
inline QString FromPath(const std::filesystem::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

// The folder text with one "/" at its end (the form photo rows and the target folder use).
inline QString WithTrailingSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace brixel
