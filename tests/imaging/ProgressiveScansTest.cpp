// Reduced decodes of progressive JPEGs without the scans they never read or hardly show.
#include <gtest/gtest.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DecodeTestImages.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/decode/JpegDecoder.h"
#include "imaging/decode/ProgressiveScans.h"

namespace brixel {
namespace {

using decode_test::Bytes;
using decode_test::JpegColor;
using decode_test::JpegSpec;

constexpr int kWidth = 96, kHeight = 80;

// Texture in every frequency, so a left-out coefficient would show.
Bytes TexturedJpeg(JpegColor color, int luma_h, int luma_v, bool progressive = true, int restart_interval = 0) {
  JpegSpec spec;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.color = color;
  spec.luma_h = luma_h;
  spec.luma_v = luma_v;
  spec.progressive = progressive;
  spec.restart_interval = restart_interval;
  spec.quality = 90;
  spec.sample = [](int x, int y) {
    return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>((x * 37) ^ (y * 11)),
                                       static_cast<std::uint8_t>(x * 2 + ((y / 3) % 2) * 90),
                                       static_cast<std::uint8_t>((x * y) % 251), 0};
  };
  return decode_test::MakeJpeg(spec);
}

// libjpeg's own scaled decode of the whole stream or (with `coarse_ac_bits`) of the
// stream WithoutUnreadScans leaves, with the components whose 1x1 transform reads DC
// alone as the decoder names them; libjpeg's default settings unless told to replicate
// subsampled chroma as the reduced decoder does.
std::vector<std::uint32_t> LibjpegScaled(const Bytes& jpeg, int denominator,
                                         std::optional<int> coarse_ac_bits = std::nullopt,
                                         bool fancy_upsampling = true) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.scale_num = 1;
  cinfo.scale_denom = static_cast<unsigned int>(denominator);
  cinfo.out_color_space = JCS_EXT_BGRA;
  cinfo.do_fancy_upsampling = fancy_upsampling ? TRUE : FALSE;
  Bytes rest;
  if (coarse_ac_bits) {
    jpeg_calc_output_dimensions(&cinfo);
    std::vector<int> dc_only;
    for (int i = 0; i < cinfo.num_components; ++i) {
      if (cinfo.comp_info[i].DCT_scaled_size == 1) dc_only.push_back(cinfo.comp_info[i].component_id);
    }
    const std::size_t resume_at = static_cast<std::size_t>(cinfo.src->next_input_byte - jpeg.data());
    rest = decode::WithoutUnreadScans(jpeg, resume_at, dc_only, *coarse_ac_bits);
    if (!rest.empty()) {
      jpeg_mem_src(&cinfo, rest.data(), static_cast<unsigned long>(rest.size()));
      cinfo.do_block_smoothing = FALSE;
    }
  }
  jpeg_start_decompress(&cinfo);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + std::size_t{cinfo.output_scanline} * cinfo.output_width);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return pixels;
}

double Psnr(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
      sum += d * d;
    }
  }
  const double mse = sum / (3.0 * static_cast<double>(a.size()));
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The smallest width asked of the decoder that still gives `denominator` for kWidth.
int MinWidthFor(int denominator) { return denominator == 8 ? 1 : denominator == 4 ? 12 : 24; }

struct LayoutCase {
  const char* name;
  JpegColor color;
  int luma_h, luma_v;
  int restart_interval;
  bool every_component_dc_only_at_1in8;
};

class ScaledProgressiveTest : public testing::TestWithParam<std::tuple<LayoutCase, int>> {};

// Without the scans a 1/8 decode never reads: exactly the pixels of the whole stream.
TEST_P(ScaledProgressiveTest, LeavingOutUnreadScansKeepsEveryPixel) {
  const auto& [layout, denominator] = GetParam();
  const Bytes jpeg = TexturedJpeg(layout.color, layout.luma_h, layout.luma_v, true, layout.restart_interval);
  EXPECT_EQ(LibjpegScaled(jpeg, denominator, 0), LibjpegScaled(jpeg, denominator));
}

// At 1/4 and 1/8 the decoder also drops the lowest AC refinements and the scans of the
// highest frequencies: still the whole stream's scaled decode give or take that detail
// (this texture is noise, the hardest case; how close the fast conversion stays to the
// exact one is tested with it), and identical at 1/2 and where every component reads DC
// alone.
TEST_P(ScaledProgressiveTest, DecoderStaysCloseToTheWholeStream) {
  const auto& [layout, denominator] = GetParam();
  const Bytes jpeg = TexturedJpeg(layout.color, layout.luma_h, layout.luma_v, true, layout.restart_interval);
  decode::JpegDecoder decoder(jpeg);
  decoder.ReduceWhileDecoding(MinWidthFor(denominator), 0);
  ASSERT_EQ(decoder.Width(), (kWidth + denominator - 1) / denominator);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(decoder.Width()) * decoder.Height());
  decoder.ReadRows(pixels.data(), decoder.Width(), decoder.Height());
  const std::vector<std::uint32_t> whole = LibjpegScaled(jpeg, denominator, std::nullopt, false);
  if (denominator == 2 || (denominator == 8 && layout.every_component_dc_only_at_1in8)) {
    EXPECT_EQ(pixels, whole);
  } else {
    EXPECT_GE(Psnr(pixels, whole), 26.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ScaledProgressiveTest,
    testing::Combine(testing::Values(LayoutCase{"Grey", JpegColor::Grey, 1, 1, 0, true},
                                     LayoutCase{"Colour444", JpegColor::YCbCr, 1, 1, 0, true},
                                     LayoutCase{"Colour422", JpegColor::YCbCr, 2, 1, 0, true},
                                     LayoutCase{"Colour420", JpegColor::YCbCr, 2, 2, 0, false},
                                     LayoutCase{"Colour444Restarts", JpegColor::YCbCr, 1, 1, 3, true}),
                     testing::Values(2, 4, 8)),
    [](const testing::TestParamInfo<std::tuple<LayoutCase, int>>& info) {
      return std::string(std::get<0>(info.param).name) + "At1in" + std::to_string(std::get<1>(info.param));
    });

// Offsets of the SOS markers and each scan's spectral start, by walking the segments.
struct Scan {
  std::size_t marker;
  int ss;
};
std::vector<Scan> ScansOf(const Bytes& jpeg) {
  std::vector<Scan> scans;
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xD9) {
    const std::size_t length = (std::size_t{jpeg[at + 2]} << 8) | jpeg[at + 3];
    std::size_t next = at + 2 + length;
    if (jpeg[at + 1] == 0xDA) {
      scans.push_back({at, jpeg[at + 5 + 2 * jpeg[at + 4]]});
      while (next + 1 < jpeg.size() && !(jpeg[next] == 0xFF && jpeg[next + 1] != 0 && (jpeg[next + 1] & 0xF8) != 0xD0)) {
        ++next;
      }
    }
    at = next;
  }
  return scans;
}

// Where libjpeg stands after the header: right after the first scan's header.
std::size_t FirstScanData(const Bytes& jpeg) {
  const std::size_t sos = ScansOf(jpeg).at(0).marker;
  return sos + 2 + ((std::size_t{jpeg[sos + 2]} << 8) | jpeg[sos + 3]);
}

TEST(WithoutUnreadScans, LeavesOutOnlyTheAcScansOfTheNamedComponents) {
  const Bytes jpeg = TexturedJpeg(JpegColor::YCbCr, 2, 2);
  const std::vector<int> luma{1};
  const Bytes rest = decode::WithoutUnreadScans(jpeg, FirstScanData(jpeg), luma);
  ASSERT_FALSE(rest.empty());
  // Rebuilt into a whole file, the chroma AC scans are still there and the luma ones gone.
  Bytes file(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(FirstScanData(jpeg)));
  file.insert(file.end(), rest.begin(), rest.end());
  int luma_ac = 0, chroma_ac = 0;
  for (const Scan& s : ScansOf(file)) {
    if (s.ss > 0) ++(file[s.marker + 5] == 1 ? luma_ac : chroma_ac);
  }
  EXPECT_EQ(luma_ac, 0);
  EXPECT_GT(chroma_ac, 0);
}

TEST(WithoutUnreadScans, TakesNothingItCannotVouchFor) {
  const Bytes progressive = TexturedJpeg(JpegColor::YCbCr, 1, 1);
  const std::size_t resume = FirstScanData(progressive);
  const std::vector<int> all{1, 2, 3}, none{};
  Bytes bad_range = progressive;  // the last AC scan's range ends before it starts
  const Scan last = ScansOf(bad_range).back();
  ASSERT_GT(last.ss, 0);
  bad_range[last.marker + 8] = 0;
  const Bytes baseline = TexturedJpeg(JpegColor::YCbCr, 1, 1, false);
  const Bytes no_end(progressive.begin(), progressive.end() - 2);
  struct Case {
    const char* what;
    const Bytes& jpeg;
    std::size_t resume_at;
    const std::vector<int>& dc_only;
  } cases[] = {
      {"no component named", progressive, resume, none},
      {"baseline", baseline, FirstScanData(baseline), all},
      {"resume point elsewhere", progressive, resume + 1, all},
      {"bad spectral range", bad_range, resume, all},
      {"no end marker", no_end, resume, all},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(decode::WithoutUnreadScans(c.jpeg, c.resume_at, c.dc_only).empty()) << c.what;
  }
}

// A scan left out for its frequencies takes every later refinement of its coefficients
// along, also one that refines coefficients kept as well: libjpeg then reads a progression
// it accepts without a warning, and no scan of the kept stream reaches past the cut.
TEST(WithoutUnreadScans, LeftOutScansTakeTheirRefinementsAlong) {
  const Bytes jpeg = TexturedJpeg(JpegColor::YCbCr, 1, 1);
  const Bytes rest = decode::WithoutUnreadScans(jpeg, FirstScanData(jpeg), {}, 0, 5);
  ASSERT_FALSE(rest.empty());
  Bytes file(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(FirstScanData(jpeg)));
  file.insert(file.end(), rest.begin(), rest.end());
  for (const Scan& s : ScansOf(file)) EXPECT_LE(s.ss, 5) << "scan at " << s.marker;

  jpeg_decompress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_decompress(&cinfo);
  EXPECT_EQ(error.num_warnings, 0);
  jpeg_destroy_decompress(&cinfo);
}

void ExpectFailsAtOneEighth(const Bytes& jpeg, const std::string& context) {
  try {
    auto decoder = OpenDecoder(ikJpeg, jpeg);
    decoder->ReduceWhileDecoding(1, 1);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(decoder->Width()) * decoder->Height());
    decoder->ReadRows(pixels.data(), decoder->Width(), decoder->Height());
    ADD_FAILURE() << context << ": decoded without error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), ErrorCode::CorruptPicture) << context << ": " << e.what();
  }
}

// Damage the full decode reports is still reported when scans are left out: a stream cut
// anywhere (also inside a left-out scan), a left-out scan with a broken header.
TEST(WithoutUnreadScans, DamagedStreamsStillFail) {
  const Bytes jpeg = TexturedJpeg(JpegColor::YCbCr, 1, 1);
  for (std::size_t size = FirstScanData(jpeg); size + 2 < jpeg.size(); size += 23) {
    ExpectFailsAtOneEighth(Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(size)),
                           "cut at " + std::to_string(size));
  }
  for (const Scan& s : ScansOf(jpeg)) {
    if (s.ss == 0) continue;
    Bytes broken = jpeg;
    broken[s.marker + 9] = 0x35;  // Ah 3, Al 5: no progression allows it
    ExpectFailsAtOneEighth(broken, "broken scan header at " + std::to_string(s.marker));
  }
}

}  // namespace
}  // namespace brixel
