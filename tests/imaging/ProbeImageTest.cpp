// Picture kind detection from the first bytes: buffers, streams and files.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "DecodeTestImages.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using decode_test::Bytes;

// One probe input; `name` becomes the test name.
struct ProbeCase {
  const char* name;
  std::string bytes;
  ImageKind expected;
};

// Copies the bytes into a std::string so that generated pictures fit the byte-string cases.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ProgressiveJpeg() {
  decode_test::JpegSpec spec;
  spec.progressive = true;
  return Text(decode_test::MakeJpeg(spec));
}

// The explicit length keeps exactly the eight signature bytes.
const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// An ISO media "ftyp" box: size (big endian), "ftyp", major brand, minor version 0,
// compatible brands. `size` 0 means the box's real size.
std::string FileType(const std::string& major, const std::vector<std::string>& compatible,
                     std::uint32_t size = 0) {
  // The major brand is followed by four zero bytes for the minor version, then the compatible
  // brands.
  std::string brands = major + std::string(4, '\0');
  for (const std::string& brand : compatible) brands += brand;
  // For example, "heic" with {"mif1", "heic"} gives 4 + 4 + 8 = 16 brand bytes, so the size is 24.
  if (size == 0) size = static_cast<std::uint32_t>(8 + brands.size());
  // The size is written big endian, most significant byte first.
  const std::string size_bytes = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                                  static_cast<char>(size >> 8), static_cast<char>(size)};
  return size_bytes + "ftyp" + brands;
}

// "BM" alone is enough for BMP, but "GI" is not enough for GIF, and a JPEG needs its third byte.
// In "Mif1AvifBeyondTheBox" the box's real size is 24 but it declares 20, so the "avif" brand at
// bytes 20 to 23 lies outside the box and must be ignored, leaving HEIF. A declared size of 12
// ends the box before the minor version, which gives no kind.
std::vector<ProbeCase> ProbeCases() {
  return {
      {"Empty", "", ikNone},
      {"OneByteB", "B", ikNone},
      {"OneByteOther", "\x01", ikNone},
      {"TwoBytesNotBm", "BX", ikNone},
      {"ExactlyBm", "BM", ikBmp},
      {"BmWithGarbage", "BM\x00\x01garbage", ikBmp},
      {"GifWithGarbage", "GIF!!!garbage", ikGif},
      {"GifOnlyTwoBytes", "GI", ikNone},
      {"JpegSignature", std::string("\xFF\xD8\xFF", 3), ikJpeg},
      {"JpegWithoutNextMarker", std::string("\xFF\xD8\x00", 3), ikNone},
      {"BaselineJpeg", Text(decode_test::MakeJpeg({})), ikJpeg},
      {"ProgressiveJpeg", ProgressiveJpeg(), ikJpeg},
      {"PngSignature", kPngSignature, ikPng},
      {"PngSignatureAndMore", kPngSignature + "\0\0\0\rIHDR", ikPng},
      {"PngStartOnly", std::string("\x89PN", 3), ikNone},
      {"PngStartThenWrong", std::string("\x89PNG\r\n\x1a\x0b", 8), ikNone},
      {"PngStartThenBm", std::string("\x89PNBM", 5), ikNone},
      {"Webp", std::string("RIFF\x24\0\0\0WEBPVP8L", 16), ikWebp},
      {"WebpHeaderOnly", std::string("RIFF\0\0\0\0WEBP", 12), ikWebp},
      {"RiffWave", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), ikNone},
      {"RiffCutBeforeWebp", std::string("RIFF\x24\0\0\0WEB", 11), ikNone},
      {"HeicBrand", FileType("heic", {"mif1", "heic"}), ikHeif},
      {"HeixBrand", FileType("heix", {"mif1"}), ikHeif},
      {"Mif1Brand", FileType("mif1", {"mif1", "heic", "miaf"}), ikHeif},
      {"Msf1Brand", FileType("msf1", {"msf1", "hevc"}), ikHeif},
      {"AvifBrand", FileType("avif", {"avif", "mif1", "miaf"}), ikAvif},
      {"AvisBrand", FileType("avis", {"avis", "msf1"}), ikAvif},
      {"Mif1ListingAvif", FileType("mif1", {"mif1", "miaf", "avif"}), ikAvif},
      {"Mif1AvifBeyondTheBox", FileType("mif1", {"mif1", "avif"}, 20), ikHeif},
      {"Mp4Brand", FileType("isom", {"isom", "mp41"}), ikNone},
      {"QuickTimeBrand", FileType("qt  ", {"qt  "}), ikNone},
      {"FtypBoxTooSmall", FileType("heic", {}, 12), ikNone},
      {"FtypCutInTheBrand", FileType("heic", {}).substr(0, 10), ikNone},
  };
}

class ProbeImageTest : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeImageTest, Buffer) {
  const ProbeCase& c = GetParam();
  EXPECT_EQ(ProbeImageBytes(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()),
            c.expected);
}

// The four prefix bytes require the probe to read from the current position and seek back to it,
// not to the stream's start.
TEST_P(ProbeImageTest, StreamAtAnOffsetIsLeftWhereItWas) {
  const ProbeCase& c = GetParam();
  const std::string prefix = "xxxx";
  std::istringstream stream(prefix + c.bytes);
  stream.seekg(static_cast<std::streamoff>(prefix.size()));
  EXPECT_EQ(ProbeImage(stream), c.expected);
  // This must hold even for inputs shorter than the probe's read, which would otherwise leave eof
  // or fail set.
  EXPECT_TRUE(stream.good());
  EXPECT_EQ(stream.tellg(), static_cast<std::streamoff>(prefix.size()));
  // The stream is usable afterwards: the picture's bytes are still all there.
  std::string rest((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rest, c.bytes);
}

// Each case is written to a temporary file and probed through its path.
TEST_P(ProbeImageTest, File) {
  const ProbeCase& c = GetParam();
  test::TempDir dir;
  const auto path = dir / "picture.dat";
  test::WriteBytes(path, c.bytes);
  EXPECT_EQ(ProbeImageFile(path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProbeImageTest, testing::ValuesIn(ProbeCases()),
                         [](const testing::TestParamInfo<ProbeCase>& info) {
                           return std::string(info.param.name);
                         });

// With exceptions enabled for failbit and eofbit, a short read inside the probe must not throw.
// The exception mask must also be the same afterwards.
TEST(ProbeImageStreamTest, StreamAtEndOrFailedOrThrowingStillProbes) {
  std::istringstream stream("GIF89a");
  stream.exceptions(std::ios::failbit | std::ios::eofbit);
  EXPECT_EQ(ProbeImage(stream), ikGif);
  EXPECT_EQ(stream.tellg(), 0);

  std::istringstream shorty("B");
  shorty.exceptions(std::ios::failbit | std::ios::eofbit);
  EXPECT_NO_THROW(EXPECT_EQ(ProbeImage(shorty), ikNone));
  EXPECT_EQ(shorty.exceptions(), std::ios::failbit | std::ios::eofbit);

  std::istringstream at_end("BM");
  // The stream starts out failed, yet it must be probed from its start and end up positioned at 0
  // again.
  at_end.setstate(std::ios::eofbit | std::ios::failbit);  // as a caller's earlier short read leaves it
  EXPECT_EQ(ProbeImage(at_end), ikBmp);
  EXPECT_EQ(at_end.tellg(), 0);
}

// Serves one character at a time and counts them, to see how much the probe reads.
class CountingBuffer : public std::streambuf {
 public:
  // No get area is ever set, so every character taken goes through uflow, which counts it, while
  // underflow only peeks without counting.
  explicit CountingBuffer(std::string data) : data_(std::move(data)) {}
  std::size_t served = 0;

 protected:
  int_type underflow() override {
    return pos_ < data_.size() ? traits_type::to_int_type(data_[pos_]) : traits_type::eof();
  }
  int_type uflow() override {
    if (pos_ >= data_.size()) return traits_type::eof();
    ++served;
    return traits_type::to_int_type(data_[pos_++]);
  }
  // The new position is the base for `dir` plus `off`; a position past the end makes later reads
  // return eof.
  pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
    const off_type base = dir == std::ios::beg   ? 0
                          : dir == std::ios::cur ? static_cast<off_type>(pos_)
                                                 : static_cast<off_type>(data_.size());
    pos_ = static_cast<std::size_t>(base + off);
    return static_cast<pos_type>(pos_);
  }
  pos_type seekpos(pos_type pos, std::ios::openmode mode) override {
    return seekoff(pos, std::ios::beg, mode);
  }

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

// PNG needs all eight signature bytes, while GIF is settled after three, as the "GifWithGarbage"
// case also shows.
TEST(ProbeImageStreamTest, ReadsAtMostEightBytes) {
  CountingBuffer png_buffer(kPngSignature + std::string(100, 'x'));
  std::istream png(&png_buffer);
  EXPECT_EQ(ProbeImage(png), ikPng);
  EXPECT_LE(png_buffer.served, 8u);

  CountingBuffer gif_buffer("GIF89a" + std::string(100, 'x'));
  std::istream gif(&gif_buffer);
  EXPECT_EQ(ProbeImage(gif), ikGif);
  EXPECT_LE(gif_buffer.served, 3u);
}

TEST(ProbeImageFileTest, MissingFileIsAnIoErrorNamingThePath) {
  test::TempDir dir;
  const auto path = dir / "missing.jpg";
  try {
    ProbeImageFile(path);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Io);
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // "Cannot open <path>: ".
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open " + path.string() + ": ", 0), 0u) << e.what();
  }
}

// Opening a folder as a picture must fail as an I/O error whose message contains the folder's
// path.
TEST(ProbeImageFileTest, FolderIsAnIoError) {
  test::TempDir dir;
  try {
    ProbeImageFile(dir.Path());
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::Io);
    EXPECT_NE(std::string(e.what()).find(dir.Path().string()), std::string::npos) << e.what();
  }
}

// The probe looks only at the signature, so the garbage reaches the GIF decoder. The decoder must
// report damage with its own GIF-specific prefix.
TEST(ProbeImageTest, GifSignatureFollowedByGarbageFailsInTheGifDecoder) {
  const std::string bytes = "GIF!!!garbage that is no screen descriptor";
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ASSERT_EQ(ProbeImageBytes(data.data(), data.size()), ikGif);
  try {
    DecodeImage(data);
    FAIL() << "decoded garbage";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::CorruptPicture);
    EXPECT_EQ(std::string(e.what()).rfind("GIF data is damaged: ", 0), 0u) << e.what();
  }
}

// Data matching no signature is NotAPicture, a different code from the CorruptPicture a damaged
// picture gets.
TEST(ProbeImageTest, UnrecognisedDataIsNotAPicture) {
  const std::string bytes = "hello";
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  try {
    DecodeImage(data);
    FAIL() << "decoded text";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::NotAPicture);
  }
}

}  // namespace
}  // namespace brixel
