// libjpeg-turbo driven JPEG decoding with warnings treated as damage.
#include "imaging/decode/JpegDecoder.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/Error.h"
#include "imaging/ColorProfile.h"
#include "imaging/Raster.h"
#include "imaging/decode/DecodeFailure.h"
#include "imaging/decode/ProgressiveScans.h"
#include "imaging/decode/ShrinkOnLoad.h"

static_assert(std::endian::native == std::endian::little,
              "JCS_EXT_BGRA rows are 0xAARRGGBB only on little endian");
#ifndef JCS_ALPHA_EXTENSIONS
#error "libjpeg-turbo with the extended colour spaces is needed"
#endif

namespace brixel::decode {

// libjpeg reports failures by calling back; we keep the message and jump back to the
// guarded call that was running.
struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  int code;
};

struct JpegDecoder::State {
  jpeg_decompress_struct cinfo;
  JpegErrorManager error;
  bool created;
};

namespace {

constexpr char kKind[] = "JPEG";

// A progressive decode reduced to 1/4 or 1/8 leaves out the refinement scans of the two
// lowest AC bits (WithoutUnreadScans). On 17 progressive photos of 2 to 18 megapixels
// fitted to 650 wide that took their decoding from 1.8 s to 0.9 s while the fast
// conversion stayed above 35 dB PSNR against the exact one. At 1/2 the 4x4 transform
// shows those bits plainly (down to 36 dB on photos, 23 dB on noise), so it keeps them.
constexpr int kCoarseAcBits = 2;

// A picture reduced to 1/4 while decoding is at least 6/5 of the box it is fitted to, so
// the result keeps at most 5/24 of the stored size: its finest detail lies below frequency
// 2 of an 8 x 8 block in each direction. Every coefficient after zigzag 5 has a frequency of
// 2 or more in one direction, which the resampling filters out again; the 2x2 transform
// would fold it back into the picture instead. So AC scans that start after zigzag 5 (the
// usual progression's "6-63" luma scan, 2 to 30 % of a photo) are left out: on the
// corpus's 17 progressive photos this made the fast conversion both faster and closer to
// the exact one (elephants 37.8 -> 38.9 dB, picosdeeuropa 36.0 -> 36.2 dB, none worse). At
// 1/2 the same cut costs up to 5 dB, so 1/2 keeps every scan.
constexpr int kLastCoefficientShownAtQuarter = 5;

// Enough for the coefficient store of a progressive 4:4:4 colour picture at the pixel
// limit (6 bytes per pixel). Beyond it libjpeg fails instead of allocating, so a few
// hostile header bytes cannot reserve gigabytes.
constexpr long kMemoryLimit = 1024L * 1024L * 1024L;

void OnError(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->message);
  error->code = cinfo->err->msg_code;
  std::longjmp(error->jump, 1);
}

// A warning means damaged data (a premature end, a corrupt segment, extra bytes);
// libjpeg would go on and hand out grey or smeared rows, so it fails like an error.
// Only an unknown JFIF revision says nothing about the pixels.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level >= 0 || cinfo->err->msg_code == JWRN_JFIF_MAJOR) return;
  OnError(cinfo);
}

// The guarded call groups. Each holds its own setjmp and nothing with a destructor,
// since longjmp skips C++ clean-up.
bool GuardedCreate(JpegDecoder::State* s) {
  if (setjmp(s->error.jump)) return false;
  jpeg_create_decompress(&s->cinfo);
  s->created = true;
  s->cinfo.mem->max_memory_to_use = kMemoryLimit;
  return true;
}

// EXIF (APP1) and the ICC profile (APP2 chunks) are kept while the header is read; the
// profile comes out reassembled, in memory the caller frees.
bool GuardedReadHeader(JpegDecoder::State* s, const std::uint8_t* data, std::size_t size, JOCTET** icc,
                       unsigned int* icc_size) {
  if (setjmp(s->error.jump)) return false;
  jpeg_mem_src(&s->cinfo, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&s->cinfo, JPEG_APP0 + 1, 0xFFFF);
  jpeg_save_markers(&s->cinfo, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&s->cinfo, TRUE);
  if (!jpeg_read_icc_profile(&s->cinfo, icc, icc_size)) *icc = nullptr;
  return true;
}

std::vector<std::uint8_t> ExifOf(const jpeg_decompress_struct& cinfo) {
  constexpr char kExifId[] = "Exif\0";  // six bytes with the implied terminator
  for (jpeg_saved_marker_ptr m = cinfo.marker_list; m != nullptr; m = m->next) {
    if (m->marker == JPEG_APP0 + 1 && m->data_length > sizeof kExifId &&
        std::memcmp(m->data, kExifId, sizeof kExifId) == 0) {
      return std::vector<std::uint8_t>(m->data + sizeof kExifId, m->data + m->data_length);
    }
  }
  return {};
}

bool GuardedStart(JpegDecoder::State* s, J_COLOR_SPACE out_space) {
  if (setjmp(s->error.jump)) return false;
  s->cinfo.out_color_space = out_space;
  jpeg_start_decompress(&s->cinfo);
  return true;
}

bool GuardedReadScanlines(JpegDecoder::State* s, JSAMPROW* rows, JDIMENSION count) {
  if (setjmp(s->error.jump)) return false;
  JDIMENSION done = 0;
  while (done < count) {
    const JDIMENSION got = jpeg_read_scanlines(&s->cinfo, rows + done, count - done);
    if (got == 0) {  // only a suspending source returns nothing, and ours never suspends
      std::strcpy(s->error.message, "decoder returned no rows");
      s->error.code = -1;
      return false;
    }
    done += got;
  }
  return true;
}

bool GuardedScale(JpegDecoder::State* s, unsigned int denominator) {
  if (setjmp(s->error.jump)) return false;
  s->cinfo.scale_num = 1;
  s->cinfo.scale_denom = denominator;
  // Reduced, the picture is still larger than what is shown or written, and the resampler
  // smooths it further: chroma that is still subsampled at this scale is widened by
  // plain replication instead of libjpeg's interpolation (a few per cent of the time;
  // measured no worse against the exact conversion).
  if (denominator > 1) s->cinfo.do_fancy_upsampling = FALSE;
  jpeg_calc_output_dimensions(&s->cinfo);
  return true;
}

// Hands the decoder the rest of the stream from another buffer (the header is read).
bool GuardedResumeFrom(JpegDecoder::State* s, const std::vector<std::uint8_t>& rest) {
  if (setjmp(s->error.jump)) return false;
  jpeg_mem_src(&s->cinfo, rest.data(), static_cast<unsigned long>(rest.size()));
  return true;
}

void GuardedDestroy(JpegDecoder::State* s) {
  if (setjmp(s->error.jump)) return;
  jpeg_destroy_decompress(&s->cinfo);
}

// x / 255 rounded to nearest, for x up to 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

}  // namespace

// `new State()` value-initialises State, so every libjpeg field starts zeroed.
JpegDecoder::JpegDecoder(std::span<const std::uint8_t> data) : data_(data), state_(new State()) {
  State* s = state_.get();
  s->cinfo.err = jpeg_std_error(&s->error.pub);
  s->error.pub.error_exit = OnError;
  s->error.pub.emit_message = OnMessage;
  JOCTET* icc = nullptr;
  unsigned int icc_size = 0;
  if (!GuardedCreate(s) || !GuardedReadHeader(s, data.data(), data.size(), &icc, &icc_size)) ThrowLibraryError();
  if (icc != nullptr) {
    embedded_.icc.assign(icc, icc + icc_size);
    std::free(icc);
  }

  jpeg_decompress_struct& cinfo = s->cinfo;
  embedded_.exif = ExifOf(cinfo);
  CheckImageSize(cinfo.image_width, cinfo.image_height);
  if (cinfo.image_width == 0 || cinfo.image_height == 0) ThrowDamaged(kKind, "picture has no pixels");
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      cmyk_ = true;
      // Photoshop writes Adobe CMYK inverted (0 is full ink); files without the
      // Adobe marker are taken as plain CMYK.
      cmyk_inverted_ = cinfo.saw_Adobe_marker;
      // A CMYK profile is applied here, on the ink values; the upright step only
      // handles RGB profiles.
      cmyk_transform_ = TransformToSrgb(embedded_.icc,
                                        cmyk_inverted_ ? ProfiledPixels::CmykInverted : ProfiledPixels::Cmyk);
      embedded_.icc.clear();
      break;
    default:
      ThrowDamaged(kKind,
                   "unsupported colour layout with " + std::to_string(cinfo.num_components) + " components");
  }
  width_ = static_cast<int>(cinfo.image_width);
  height_ = static_cast<int>(cinfo.image_height);
}

void JpegDecoder::StateDeleter::operator()(State* state) const {
  if (state->created) GuardedDestroy(state);
  delete state;
}

void JpegDecoder::ThrowLibraryError() const {
  const int code = state_->error.code;
  if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE || code == JERR_TFILE_CREATE) {
    const std::string width = std::to_string(width_), height = std::to_string(height_);
    throw Error(ErrorCode::TooLarge, "JPEG picture needs more memory than allowed (" + width + " x " + height + " pixels)",
                {"brixel::JpegDecoder",
                 BRIXEL_TR_NOOP("brixel::JpegDecoder",
                                "De JPEG-foto heeft meer geheugen nodig dan toegestaan (%1 x %2 pixels)"),
                 {width, height}});
  }
  ThrowDamaged(kKind, state_->error.message);
}

void JpegDecoder::ReduceWhileDecoding(int min_width, int min_height) {
  if (started_) return;  // too late: the rows already come at their size
  State* s = state_.get();
  const int denominator = ShrinkDenominator(static_cast<int>(s->cinfo.image_width),
                                            static_cast<int>(s->cinfo.image_height), min_width, min_height);
  if (!GuardedScale(s, static_cast<unsigned int>(denominator))) ThrowLibraryError();
  width_ = static_cast<int>(s->cinfo.output_width);
  height_ = static_cast<int>(s->cinfo.output_height);
}

void JpegDecoder::LeaveOutUnreadScans() {
  State* s = state_.get();
  jpeg_decompress_struct& cinfo = s->cinfo;
  if (!cinfo.progressive_mode || cinfo.scale_denom <= 1) return;
  std::vector<int> dc_only;
  for (int i = 0; i < cinfo.num_components; ++i) {
    if (cinfo.comp_info[i].DCT_scaled_size == 1) dc_only.push_back(cinfo.comp_info[i].component_id);
  }
  const std::size_t resume_at = static_cast<std::size_t>(cinfo.src->next_input_byte - data_.data());
  if (resume_at > data_.size()) return;
  const bool quarter_or_less = cinfo.scale_denom >= 4;
  rest_ = WithoutUnreadScans(data_, resume_at, dc_only, quarter_or_less ? kCoarseAcBits : 0,
                             quarter_or_less ? kLastCoefficientShownAtQuarter : 63);
  if (rest_.empty()) return;
  // The left-out scans never arrive, so libjpeg would take those coefficients as still
  // coming and smooth the blocks with estimates made from the DC values, changing them.
  cinfo.do_block_smoothing = FALSE;
  if (!GuardedResumeFrom(s, rest_)) ThrowLibraryError();
}

void JpegDecoder::DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  State* s = state_.get();
  if (!started_) {
    LeaveOutUnreadScans();
    // libjpeg's default DCT and upsampling: unless a reduction was asked for, what we
    // decode is exactly the stored picture.
    if (!GuardedStart(s, cmyk_ ? JCS_CMYK : JCS_EXT_BGRA)) ThrowLibraryError();
    if (s->cinfo.output_width != static_cast<JDIMENSION>(width_) ||
        s->cinfo.output_height != static_cast<JDIMENSION>(height_) || s->cinfo.output_components != 4) {
      ThrowDamaged(kKind, "unexpected output layout");
    }
    started_ = true;
    if (cmyk_) cmyk_row_.resize(static_cast<std::size_t>(width_) * 4);
  }

  if (!cmyk_) {
    constexpr int kBatch = 16;
    JSAMPROW rows[kBatch];
    for (int first = 0; first < count; first += kBatch) {
      const int n = count - first < kBatch ? count - first : kBatch;
      for (int i = 0; i < n; ++i) rows[i] = reinterpret_cast<JSAMPROW>(dst + (first + i) * stride);
      if (!GuardedReadScanlines(s, rows, static_cast<JDIMENSION>(n))) ThrowLibraryError();
    }
    return;
  }

  JSAMPROW scratch = cmyk_row_.data();
  if (cmyk_transform_) {
    for (int i = 0; i < count; ++i) {
      if (!GuardedReadScanlines(s, &scratch, 1)) ThrowLibraryError();
      cmyk_transform_->Apply(scratch, dst + i * stride, width_);
    }
    return;
  }
  const std::uint32_t flip = cmyk_inverted_ ? 0 : 255;  // turns plain ink into Adobe's inverted form
  for (int i = 0; i < count; ++i) {
    if (!GuardedReadScanlines(s, &scratch, 1)) ThrowLibraryError();
    std::uint32_t* out = dst + i * stride;
    const std::uint8_t* p = scratch;
    for (int x = 0; x < width_; ++x, p += 4) {
      // Inverted C, M, Y are already the share of red, green, blue the ink lets
      // through; inverted K scales all three.
      const std::uint32_t k = p[3] ^ flip;
      out[x] = 0xFF000000u | (Div255((p[0] ^ flip) * k) << 16) | (Div255((p[1] ^ flip) * k) << 8) |
               Div255((p[2] ^ flip) * k);
    }
  }
}

}  // namespace brixel::decode
