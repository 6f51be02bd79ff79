// Temporary file + fsync + rename: a crash or a full disk never leaves a truncated file.
#include "common/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/SystemErrorWords.h"

namespace brixel {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& target, int err) {
  throw Error(ErrorCode::Io, "Unable to write to " + target.string() + " (" + std::strerror(err) + ")",
              {"brixel::AtomicFile", BRIXEL_TR_NOOP("brixel::AtomicFile", "Kan niet schrijven naar %1 (%2)"),
               {target.string(), SystemErrorWords(err)}});
}

// The file a path ends in once symbolic links in its last component are followed (also a
// chain of them, and a link whose file does not exist yet). Renaming a new file over the
// link itself would turn the link into a regular file and leave the file it points to
// unchanged. Links in the folders above need no care: the kernel follows those.
std::filesystem::path FileBehindLinks(const std::filesystem::path& target) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit (ELOOP)
  std::filesystem::path path = target;
  for (int links = 0; links <= kMaxLinks; ++links) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::is_symlink(status)) return path;
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) Fail(target, error.value());
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  Fail(target, ELOOP);
}

}  // namespace

StagedFile::StagedFile(const std::filesystem::path& requested_target, std::span<const std::uint8_t> data,
                       std::optional<std::filesystem::perms> mode)
    : requested_target_(requested_target), target_(FileBehindLinks(requested_target)) {
  const std::filesystem::path& target = target_;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
  std::string temp_name = ".";
  temp_name += target.filename().string();
  temp_name += ".XXXXXX";
  std::string pattern = (folder / temp_name).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) Fail(requested_target, errno);
  const std::string temp(name.data());

  auto abandon = [&](int err) {
    close(fd);
    unlink(temp.c_str());
    Fail(requested_target, err);
  };

  // mkstemp makes the file 0600; give it the mode the final file should have.
  mode_t bits;
  if (mode) {
    bits = static_cast<mode_t>(*mode);
  } else {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
      bits = st.st_mode & 07777;
    } else {
      mode_t mask = umask(0);
      umask(mask);
      bits = 0666 & ~mask;
    }
  }
  if (fchmod(fd, bits) != 0) abandon(errno);

  const std::uint8_t* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon(errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (fsync(fd) != 0) abandon(errno);
  if (close(fd) != 0) {
    int err = errno;
    unlink(temp.c_str());
    Fail(requested_target, err);
  }
  temp_ = temp;
}

StagedFile::~StagedFile() {
  if (!temp_.empty()) unlink(temp_.c_str());
}

void StagedFile::Commit() {
  if (rename(temp_.c_str(), target_.c_str()) != 0) {
    int err = errno;
    unlink(temp_.c_str());
    temp_.clear();
    Fail(requested_target_, err);
  }
  temp_.clear();
}

void WriteFileAtomically(const std::filesystem::path& requested_target, std::span<const std::uint8_t> data,
                         std::optional<std::filesystem::perms> mode) {
  StagedFile(requested_target, data, mode).Commit();
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::optional<std::filesystem::perms> mode) {
  WriteFileAtomically(target,
                      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                      mode);
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace brixel
