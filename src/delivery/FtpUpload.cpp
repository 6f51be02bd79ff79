// Storing a list of files through an FTP session, with a stop flag tested between files.
#include "delivery/FtpUpload.h"

namespace brixel {

std::size_t StoreFiles(FtpSession& session, const std::vector<std::filesystem::path>& files,
                       const std::atomic<bool>& stop,
                       const std::function<void(std::size_t, const std::filesystem::path&)>& on_stored) {
  std::size_t stored = 0;
  for (const auto& file : files) {
    if (stop.load()) break;
    session.StoreFile(file, file.filename().string());
    if (on_stored) on_stored(stored, file);
    ++stored;
  }
  return stored;
}

}  // namespace brixel
