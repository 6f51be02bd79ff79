// Hostile and fuzzer-found inputs under fixtures/decode/crash must fail with a clean error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

// Collects every regular file directly inside the fixture folder, skipping subfolders and other
// entries; directory_iterator gives no order, so the list is sorted to make the failure output the
// same on every run.
std::vector<std::filesystem::path> CrashFiles() {
  std::vector<std::filesystem::path> files;
  const auto folder = test::FixturePath("decode/crash");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(DecodeCrashTest, EveryCrashFileGivesACleanError) {
  const auto files = CrashFiles();
  // If the folder were empty, the loop below would pass without checking anything.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    const std::string bytes = test::ReadBytes(file);
    // Views the string's characters as unsigned bytes without copying them, so the span is only
    // valid while bytes is alive.
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    // The file name is streamed so a failure names the fixture that decoded without error or threw
    // some other type.
    EXPECT_THROW(DecodeImage(data), Error) << file.filename();
  }
}

}  // namespace
}  // namespace brixel
