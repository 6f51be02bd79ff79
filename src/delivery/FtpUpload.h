// Storing a list of files through an FTP session, with a stop flag tested between files.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "delivery/FtpSession.h"

namespace brixel {

// Stores each file under its own file name in the session's current folder, in list order.
// `stop` is tested before each file: once it is set no further file is started, while the
// file in progress is always completed. `on_stored(index, file)` runs after each stored
// file (for the progress bar and status line). Returns how many files were stored; the
// first failure throws (see FtpSession::StoreFile) and ends the list.
std::size_t StoreFiles(FtpSession& session, const std::vector<std::filesystem::path>& files,
                       const std::atomic<bool>& stop,
                       const std::function<void(std::size_t index, const std::filesystem::path& file)>& on_stored = {});

}  // namespace brixel
