// Whole-file reading and decoding: errors name the file, nothing is read past the file.
#include <gtest/gtest.h>

#include <string>

#include "DecodeTestImages.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using decode_test::Bytes;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Runs action and returns the Error it throws. If nothing is thrown, it marks the test failed and
// returns an Io error with empty text, so the caller's checks still run. Exceptions of other types
// pass through.
Error CaughtError(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e;
  }
  ADD_FAILURE() << "no error";
  return Error(ErrorCode::Io, "");
}

// rfind starting at position 0 can only match at index 0, so this is a prefix test.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST(DecodeFileTest, ReadsAndDecodesAFile) {
  test::TempDir dir;
  decode_test::JpegSpec spec;
  spec.width = 20;
  spec.height = 10;
  const Bytes jpeg = decode_test::MakeJpeg(spec);
  test::WriteBytes(dir / "photo.jpg", Text(jpeg));
  EXPECT_EQ(ReadFileBytes(dir / "photo.jpg"), jpeg);
  const Raster raster = DecodeImageFile(dir / "photo.jpg");
  EXPECT_EQ(raster.width, 20);
  EXPECT_EQ(raster.height, 10);
}

TEST(DecodeFileTest, KindComesFromTheContentNotTheName) {
  test::TempDir dir;
  // Pixel (1, 0) holds frame index 1, which is the second map entry {4, 5, 6}.
  const Bytes gif = decode_test::MakeGif(
      {3, 2, 0, {{1, 2, 3}, {4, 5, 6}}, {{0, 0, 3, 2, false, {}, -1, {0, 1, 0, 1, 0, 1}}}});
  test::WriteBytes(dir / "really-a-gif.jpg", Text(gif));
  const Raster raster = DecodeImageFile(dir / "really-a-gif.jpg");
  // The .jpg name is ignored and the bytes decode as GIF.
  EXPECT_EQ(raster.At(1, 0), MakeArgb(255, 4, 5, 6));
}

TEST(DecodeFileTest, EmptyFileIsNotAPicture) {
  test::TempDir dir;
  test::WriteBytes(dir / "empty.png", "");
  EXPECT_TRUE(ReadFileBytes(dir / "empty.png").empty());
  const Error e = CaughtError([&] { DecodeImageFile(dir / "empty.png"); });
  EXPECT_EQ(e.Code(), ErrorCode::NotAPicture);
  // Errors from file decoding start with the file's path and ": ".
  EXPECT_TRUE(StartsWith(e.what(), (dir / "empty.png").string() + ": ")) << e.what();
}

TEST(DecodeFileTest, MissingFileAndFolderAreIoErrorsNamingThePath) {
  test::TempDir dir;
  const auto missing = dir / "missing.bmp";
  Error e = CaughtError([&] { DecodeImageFile(missing); });
  EXPECT_EQ(e.Code(), ErrorCode::Io);
  // A file that does not exist gives an Io error whose message starts "Cannot open <path>: ".
  EXPECT_TRUE(StartsWith(e.what(), "Cannot open " + missing.string() + ": ")) << e.what();

  // Reading a folder as if it were a file is also an Io error, and its message contains the folder
  // path.
  e = CaughtError([&] { ReadFileBytes(dir.Path()); });
  EXPECT_EQ(e.Code(), ErrorCode::Io);
  EXPECT_NE(std::string(e.what()).find(dir.Path().string()), std::string::npos) << e.what();
}

TEST(DecodeFileTest, DamagedPictureErrorNamesTheFileAndTheKind) {
  test::TempDir dir;
  const Bytes jpeg = decode_test::MakeJpeg({});
  test::WriteBytes(dir / "cut.jpg",
                   Text(Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2))));
  const Error e = CaughtError([&] { DecodeImageFile(dir / "cut.jpg"); });
  EXPECT_EQ(e.Code(), ErrorCode::CorruptPicture);
  // The message is the path, then the same "JPEG data is damaged: " prefix that the in-memory JPEG
  // damage tests check.
  EXPECT_TRUE(StartsWith(e.what(), (dir / "cut.jpg").string() + ": JPEG data is damaged: ")) << e.what();
}

}  // namespace
}  // namespace brixel
