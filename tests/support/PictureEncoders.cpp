// Running Debian's WebP, HEIF and AVIF encoders on pictures a test made.
#include "support/PictureEncoders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>

#include "imaging/encode/PngEncoder.h"
#include "support/TestPaths.h"

// Passed to `posix_spawnp`, so the encoder inherits the test's environment, including the PATH it
// is looked up on.
extern char** environ;

namespace brixel::test {
namespace {

// Only for the failure hint; a program not in the table is shown as "?".
std::string PackageOf(const std::string& program) {
  static const std::map<std::string, std::string> packages = {
      {"cwebp", "webp"}, {"img2webp", "webp"}, {"heif-enc", "libheif-examples"}, {"avifenc", "libavif-bin"}};
  const auto found = packages.find(program);
  return found != packages.end() ? found->second : "?";
}

// Only a whole argument is replaced: "{out}" alone becomes the output path, but "x={out}" stays as
// written, and "{in2}" with only two inputs is passed on literally.
std::string Substituted(std::string arg, const std::vector<std::string>& inputs, const std::string& output) {
  if (arg == "{out}") return output;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (arg == "{in" + std::to_string(i) + "}") return inputs[i];
  }
  return arg;
}

}  // namespace

// Files are named in0.png, in1.png, ... so the index in the name matches the `{inN}` placeholder
// for the same picture.
std::vector<std::uint8_t> EncodeWithTool(const std::vector<std::string>& command,
                                         const std::vector<Raster>& pictures) {
  std::vector<InputFile> files;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    files.push_back({"in" + std::to_string(i) + ".png", EncodePng(pictures[i], true)});
  }
  return EncodeFilesWithTool(command, files);
}

// Everything lives in a temporary folder that is removed on return, so the output is read back
// before then.
std::vector<std::uint8_t> EncodeFilesWithTool(const std::vector<std::string>& command,
                                              const std::vector<InputFile>& files) {
  TempDir dir;
  std::vector<std::string> inputs;
  for (const InputFile& file : files) {
    const auto path = dir / file.name;
    WriteBytes(path, std::string(file.bytes.begin(), file.bytes.end()));
    inputs.push_back(path.string());
  }
  const std::string output = (dir / "out.bin").string();
  const std::string log = (dir / "log.txt").string();

  // `argv` points into these strings, so `argv_text` must outlive the spawn and must not change
  // size after `argv` is built.
  std::vector<std::string> argv_text;
  for (const std::string& arg : command) argv_text.push_back(Substituted(arg, inputs, output));
  std::vector<char*> argv;
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output goes to the log, then standard error is made a copy of it, so both streams
  // land in one file in the order they were written, for the failure message.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv_text[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  const std::string hint =
      " (Debian package " + PackageOf(command[0]) + ", installed by scripts/install-deps.sh)";
  if (spawned != 0) {
    ADD_FAILURE() << "cannot run " << command[0] << hint;
    return {};
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::error_code error;
  // Success needs a normal exit, status 0 and an existing output file; the `error_code` overload
  // keeps `exists` from throwing.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::filesystem::exists(output, error)) {
    ADD_FAILURE() << command[0] << " failed" << hint << ":\n" << ReadBytes(log);
    return {};
  }
  const std::string bytes = ReadBytes(output);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace brixel::test
