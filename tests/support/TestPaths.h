// Temporary folders and fixture paths for tests.
#pragma once

#include <filesystem>
#include <string>

namespace brixel::test {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(BRIXEL_FIXTURES_DIR) / name;
}

// Writes bytes to a file (creating parent folders).
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace brixel::test
