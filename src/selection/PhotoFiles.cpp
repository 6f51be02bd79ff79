// Finding photo files on disk: the recursive folder scan and the exact-name photo finder.
#include "selection/PhotoFiles.h"

#include <string_view>
#include <system_error>

#include "selection/PhotoRules.h"

namespace brixel {

namespace fs = std::filesystem;

namespace {

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A regular file, or a link to one. Fifos, sockets and devices are left out: reading one
// would block or never end, and none of them can hold a photo.
bool IsRegularFile(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_regular_file(ec) && !ec;
}

std::uint64_t SizeOf(const fs::directory_entry& entry) {
  std::error_code ec;
  const std::uintmax_t size = entry.file_size(ec);
  return ec ? 0 : static_cast<std::uint64_t>(size);
}

// A folder the scan walks into: a real folder, not a link to one (a link may point back
// up the tree and make the scan endless), and not hidden (a name beginning with ".").
bool IsVisitableSubFolder(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  if (name.empty() || name.front() == '.') return false;
  std::error_code ec;
  const fs::file_status status = entry.symlink_status(ec);
  return !ec && fs::is_directory(status);
}

bool StopAsked(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(); }

// Returns false when the callback or `stop` asked to stop.
bool ScanOneFolder(const fs::path& folder, const std::string& folder_text, bool with_sub_folders,
                   const std::function<bool(const PhotoFile&)>& on_photo, const std::atomic<bool>* stop) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return true;  // unreadable folders are passed over silently

  // The folder's own photos come first, sub-folders after them, each in the order the
  // file system returns its entries.
  std::vector<fs::path> sub_folders;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    // Tested per entry, not per photo: a large tree with few photos must still stop at once.
    if (StopAsked(stop)) return false;
    const fs::directory_entry& entry = *it;
    if (IsRegularFile(entry)) {
      const std::string name = entry.path().filename().string();
      if (!IsPhotoForAdding(name)) continue;
      PhotoFile photo{name, folder_text, SizeOf(entry)};
      if (!on_photo(photo)) return false;
    } else if (with_sub_folders && IsVisitableSubFolder(entry)) {
      sub_folders.push_back(entry.path());
    }
  }
  for (const fs::path& sub : sub_folders) {
    if (!ScanOneFolder(sub, folder_text + sub.filename().string() + "/", true, on_photo, stop)) return false;
  }
  return true;
}

// Matches a file-name mask where "*" stands for any run of characters (also none) and
// "?" for exactly one. Nothing else is special, so names with "[" or "\" match literally.
bool MatchesMask(std::string_view name, std::string_view mask) {
  std::size_t n = 0, m = 0;
  std::size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      star_n = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

void ScanFolderPhotos(const fs::path& folder, bool with_sub_folders,
                      const std::function<bool(const PhotoFile&)>& on_photo, const std::atomic<bool>* stop) {
  ScanOneFolder(folder, WithTrailingSlash(folder.string()), with_sub_folders, on_photo, stop);
}

std::vector<PhotoFile> FindPhotoFiles(const fs::path& folder, const std::string& mask) {
  std::vector<PhotoFile> found;
  const std::string folder_text = WithTrailingSlash(folder.string());
  // A mask names entries of this one folder; a "/" in it could only reach elsewhere.
  if (mask.empty() || mask.find('/') != std::string::npos) return found;

  auto add_if_photo = [&](const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    if (IsRegularFile(entry) && IsPhotoExact(name)) found.push_back({name, folder_text, SizeOf(entry)});
  };

  if (mask.find_first_of("*?") == std::string::npos) {
    // An exact name: look at that one entry instead of listing a folder that may hold
    // thousands of results.
    std::error_code ec;
    fs::directory_entry entry(folder / mask, ec);
    if (!ec) add_if_photo(entry);
    return found;
  }

  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return found;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (MatchesMask(it->path().filename().string(), mask)) add_if_photo(*it);
  }
  return found;
}

}  // namespace brixel
