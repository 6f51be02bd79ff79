// Finding photo files on disk: the recursive folder scan of the selection list and the
// exact-name finder that lists written results.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brixel {

// One photo file as a list row needs it.
struct PhotoFile {
  std::string file_name;       // name without folder
  std::string folder;          // folder, always ending in "/"
  std::uint64_t size_bytes = 0;
};

// Photos of `folder` that pass the adding test (IsPhotoForAdding), files only (hidden
// files included), in the order the file system returns them; then, with
// `with_sub_folders`, each sub-folder depth first after the folder's own photos, skipping
// hidden folders and names beginning with ".". Unreadable folders are passed over
// silently. `on_photo` is called per photo; returning false stops the scan, and so does
// `stop` when set, tested before every folder entry (so a tree with few photos stops too).
// Safe to run on a worker thread.
void ScanFolderPhotos(const std::filesystem::path& folder, bool with_sub_folders,
                      const std::function<bool(const PhotoFile&)>& on_photo,
                      const std::atomic<bool>* stop = nullptr);

// The files in `folder` matching `mask` (a file name, or a pattern with * and ?) whose
// extension passes IsPhotoExact; sub-folders are not searched; no duplicate test.
std::vector<PhotoFile> FindPhotoFiles(const std::filesystem::path& folder, const std::string& mask);

}  // namespace brixel
