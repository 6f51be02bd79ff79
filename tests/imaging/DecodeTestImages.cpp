// Writers of small test pictures: libjpeg, libpng and giflib encoders, BMP by hand.
#include "DecodeTestImages.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace brixel::decode_test {
namespace {

// --- JPEG writing, with libjpeg's errors turned into a return value ------------------
struct JpegWriteJob {
  // Points at the spec passed to MakeJpeg, which outlives the whole write.
  const JpegSpec* spec;
  const std::uint8_t* samples;  // width * components per row, top row first
  int components;
  // Null at the start, because MakeJpeg value-initialises the job; jpeg_mem_dest then allocates
  // the buffer, and MakeJpeg frees it with std::free after copying it out.
  unsigned char* out;
  unsigned long out_size;
  // Set by setjmp in WriteJpegGuarded and used by JpegWriteError's longjmp.
  std::jmp_buf jump;
  // A standard libjpeg error manager whose error_exit MakeJpeg replaces with JpegWriteError.
  jpeg_error_mgr err;
};

// Replaces libjpeg's default error_exit, which would end the process: it never returns to libjpeg
// and jumps back into WriteJpegGuarded, which then returns false.
void JpegWriteError(j_common_ptr cinfo) {
  auto* job = static_cast<JpegWriteJob*>(cinfo->client_data);
  std::longjmp(job->jump, 1);
}

// The setjmp must sit in a frame that is still live when libjpeg fails, so the whole compression
// runs inside this one function; on false, cinfo may be half built, and the caller destroys it
// either way.
bool WriteJpegGuarded(JpegWriteJob* job, jpeg_compress_struct* cinfo) {
  if (setjmp(job->jump)) return false;
  jpeg_create_compress(cinfo);
  // JpegWriteError finds the job through client_data.
  cinfo->client_data = job;
  // libjpeg allocates and grows the output buffer and stores its pointer and size in job->out and
  // job->out_size.
  jpeg_mem_dest(cinfo, &job->out, &job->out_size);
  const JpegSpec& spec = *job->spec;
  cinfo->image_width = static_cast<JDIMENSION>(spec.width);
  cinfo->image_height = static_cast<JDIMENSION>(spec.height);
  cinfo->input_components = job->components;
  // YCbCr pictures are fed to libjpeg as RGB, and jpeg_set_defaults then stores them as YCbCr;
  // both Adobe kinds are fed four samples as CMYK.
  switch (spec.color) {
    case JpegColor::Grey:
      cinfo->in_color_space = JCS_GRAYSCALE;
      break;
    case JpegColor::YCbCr:
      cinfo->in_color_space = JCS_RGB;
      break;
    case JpegColor::CmykAdobe:
    case JpegColor::YcckAdobe:
      cinfo->in_color_space = JCS_CMYK;
      break;
  }
  // jpeg_set_defaults derives every setting from in_color_space, so each override after it (colour
  // space, quality, sampling, scans) must come later or it would be reset.
  jpeg_set_defaults(cinfo);
  if (spec.color == JpegColor::CmykAdobe) jpeg_set_colorspace(cinfo, JCS_CMYK);  // writes the Adobe marker
  // libjpeg converts the CMYK input to YCCK and also writes the Adobe marker for it.
  if (spec.color == JpegColor::YcckAdobe) jpeg_set_colorspace(cinfo, JCS_YCCK);
  // TRUE limits the quantisation tables to baseline values.
  jpeg_set_quality(cinfo, spec.quality, TRUE);
  // Only component 0, the luma, is changed; the chroma keeps factor 1 x 1, so luma 2 x 2 gives
  // 4:2:0.
  if (spec.color == JpegColor::YCbCr) {
    cinfo->comp_info[0].h_samp_factor = spec.luma_h;
    cinfo->comp_info[0].v_samp_factor = spec.luma_v;
  }
  // Builds the progressive scan script for the components already chosen, so it must follow
  // jpeg_set_colorspace.
  if (spec.progressive) jpeg_simple_progression(cinfo);
  cinfo->restart_interval = static_cast<unsigned int>(spec.restart_interval);
  jpeg_start_compress(cinfo, TRUE);
  // Bytes per input row; for example, width 32 with 3 components gives 96.
  const std::size_t stride = static_cast<std::size_t>(spec.width) * static_cast<std::size_t>(job->components);
  while (cinfo->next_scanline < cinfo->image_height) {
    // The const_cast only fits the pointer to JSAMPROW; libjpeg reads the rows.
    JSAMPROW row = const_cast<JSAMPROW>(job->samples + cinfo->next_scanline * stride);
    // Writes one row per call; next_scanline advances by the rows written, which ends the loop.
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  // Writes the end marker and fills in job->out and job->out_size.
  jpeg_finish_compress(cinfo);
  return true;
}

// --- PNG writing -----------------------------------------------------------------------
struct PngWriteJob {
  const PngSpec* spec;
  // One pointer per stored row, owned by MakePng's vector.
  png_bytep* rows;
  Bytes* out;
};

// Called by libpng with each block of the file, which is appended to job->out, so the whole PNG
// builds in memory.
void PngWriteData(png_structp png, png_bytep data, std::size_t length) {
  auto* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
  job->out->insert(job->out->end(), data, data + length);
}
// Nothing to flush when the output is a vector.
void PngFlush(png_structp) {}

// libpng's default error handling longjmps to png_jmpbuf, so setjmp comes first; false means
// libpng reported an error.
bool WritePngGuarded(PngWriteJob* job, png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  const PngSpec& spec = *job->spec;
  png_set_write_fn(png, job, PngWriteData, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height),
               spec.bit_depth, spec.color_type, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // PLTE is set before png_write_info, which writes it.
  if (!spec.palette.empty()) {
    png_color colors[256];
    for (std::size_t i = 0; i < spec.palette.size(); ++i) {
      colors[i] = {spec.palette[i][0], spec.palette[i][1], spec.palette[i][2]};
    }
    png_set_PLTE(png, info, colors, static_cast<int>(spec.palette.size()));
  }
  png_write_info(png, info);
  // The bytes go out unchecked, so tests can give lengths a decoder should refuse.
  if (!spec.trns.empty()) {
    // Written as a raw chunk so the test controls its exact bytes.
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("tRNS"), spec.trns.data(), spec.trns.size());
  }
  // For Adam7 this makes png_write_image emit every pass from the full rows; without interlacing
  // it leaves a single pass.
  png_set_interlace_handling(png);
  png_write_image(png, job->rows);
  // Writes IEND; nullptr means no chunks after the image.
  png_write_end(png, nullptr);
  return true;
}

// PLTE has to come before tRNS, and libpng writes it in png_write_info: since we write
// tRNS by hand right after png_write_info, the order is right.

int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
  // UserData is the Bytes given to EGifOpen; returning length reports every byte as written.
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// An empty list gives null, which GifFreeMapObject accepts, and giflib then writes no colour
// table; any other result must be freed with GifFreeMapObject.
ColorMapObject* MakeMap(const std::vector<std::array<std::uint8_t, 3>>& colors) {
  if (colors.empty()) return nullptr;
  std::vector<GifColorType> entries;
  for (const auto& c : colors) entries.push_back({c[0], c[1], c[2]});
  // GifMakeMapObject copies the entries and returns null when the count is not a power of two.
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
  if (map == nullptr) throw std::runtime_error("GIF colour map size must be a power of two");
  return map;
}

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test picture writer failed: ") + what);
}

// PNG stores lengths and CRCs big-endian; for example, 00 00 00 0D reads as 13.
std::uint32_t LoadBigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

// Builds the interleaved samples, compresses them and frees libjpeg's buffer before Check can
// throw, so a failure leaks nothing.
Bytes MakeJpeg(const JpegSpec& spec) {
  JpegWriteJob job{};
  job.spec = &spec;
  // 1 component for grey, 3 for YCbCr (fed as RGB), 4 for both Adobe kinds.
  job.components = spec.color == JpegColor::Grey ? 1 : spec.color == JpegColor::YCbCr ? 3 : 4;
  Bytes samples;
  samples.reserve(static_cast<std::size_t>(spec.width * spec.height * job.components));
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x) {
      // Without a sample function, every channel is 128; only the first `components` of the four
      // values are used, so grey takes R.
      const auto s = spec.sample ? spec.sample(x, y) : std::array<std::uint8_t, 4>{128, 128, 128, 128};
      for (int c = 0; c < job.components; ++c) samples.push_back(s[static_cast<std::size_t>(c)]);
    }
  }
  job.samples = samples.data();
  jpeg_compress_struct cinfo{};
  // libjpeg needs the error manager installed before jpeg_create_compress runs.
  cinfo.err = jpeg_std_error(&job.err);
  job.err.error_exit = JpegWriteError;
  cinfo.client_data = &job;
  const bool ok = WriteJpegGuarded(&job, &cinfo);
  // Frees libjpeg's working memory, even after an error; the memory-destination buffer is freed
  // separately below.
  jpeg_destroy_compress(&cinfo);
  Bytes out;
  // A partial buffer from a failed write is discarded.
  if (ok) out.assign(job.out, job.out + job.out_size);
  std::free(job.out);
  Check(ok, "libjpeg");
  return out;
}

Bytes MakePng(const PngSpec& spec) {
  Bytes out;
  std::vector<png_bytep> rows;
  for (const auto& row : spec.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  PngWriteJob job{&spec, rows.data(), &out};
  // With null error handlers, libpng uses its defaults, which longjmp to the setjmp in
  // WritePngGuarded.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool ok = WritePngGuarded(&job, png, info);
  // Both structs are destroyed whether or not the write succeeded, before Check may throw.
  png_destroy_write_struct(&png, &info);
  Check(ok, "libpng");
  return out;
}

Bytes PackPngRow(const std::vector<std::uint16_t>& samples, int bit_depth) {
  Bytes row;
  if (bit_depth == 16) {
    for (auto s : samples) {
      row.push_back(static_cast<std::uint8_t>(s >> 8));
      row.push_back(static_cast<std::uint8_t>(s));
    }
    return row;
  }
  if (bit_depth == 8) {
    for (auto s : samples) row.push_back(static_cast<std::uint8_t>(s));
    return row;
  }
  // The row size is rounded up to whole bytes; for example, 5 samples at 2 bits need 10 bits, so 2
  // bytes, and the spare bits stay zero.
  row.assign((samples.size() * static_cast<std::size_t>(bit_depth) + 7) / 8, 0);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::size_t bit = i * static_cast<std::size_t>(bit_depth);
    // Places sample i at its bit position from the top of the byte; for example, with depth 2 and
    // i 1, bit is 2, the shift is 4, and the value 3 becomes 0x30.
    row[bit / 8] |= static_cast<std::uint8_t>(samples[i] << (8 - bit_depth - bit % 8));
  }
  return row;
}

std::size_t FindPngChunk(const Bytes& png, const char* type) {
  // Skips the 8-byte signature; each chunk is a length, a type, data and a CRC, so the next chunk
  // starts 12 + length further on.
  std::size_t pos = 8;
  while (pos + 8 <= png.size()) {
    const std::uint32_t length = LoadBigEndian32(png.data() + pos);
    if (std::memcmp(png.data() + pos + 4, type, 4) == 0) return pos;
    pos += 12 + length;
  }
  return std::string::npos;
}

// offset counts from the start of the chunk's data; with fix_crc false, the old CRC stays, so a
// reader sees a mismatch.
void SetPngChunkByte(Bytes& png, const char* type, std::size_t offset, std::uint8_t value, bool fix_crc) {
  const std::size_t pos = FindPngChunk(png, type);
  Check(pos != std::string::npos, "chunk not found");
  const std::uint32_t length = LoadBigEndian32(png.data() + pos);
  png[pos + 8 + offset] = value;
  if (!fix_crc) return;
  // zlib's crc32 with seed 0 is the CRC PNG uses; it covers the type and the data, length + 4
  // bytes.
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, png.data() + pos + 4, length + 4));
  // Stored most significant byte first, right after the data.
  for (int i = 0; i < 4; ++i) png[pos + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

Bytes MakeGif(const GifSpec& spec) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, GifWrite, &error);
  Check(gif != nullptr, "EGifOpen");
  // true selects GIF89a, which the graphics control extension needs.
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = MakeMap(spec.global_map);
  // 8 is the colour resolution field; the global map is freed right after the call.
  bool ok = EGifPutScreenDesc(gif, spec.screen_width, spec.screen_height, 8, spec.background_index, global) ==
            GIF_OK;
  GifFreeMapObject(global);
  // ok keeps the first failure; later steps are skipped, but the file is still closed.
  for (const GifFrame& frame : spec.frames) {
    if (!ok) break;
    if (frame.transparent_index >= 0) {
      GraphicsControlBlock gcb{};
      gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
      gcb.TransparentColor = frame.transparent_index;
      GifByteType extension[4];
      // giflib packs the block into the 4-byte extension body and sets the transparency flag from
      // TransparentColor.
      EGifGCBToExtension(&gcb, extension);
      ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
    }
    ColorMapObject* local = MakeMap(frame.local_map);
    ok = ok && EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                                local) == GIF_OK;
    GifFreeMapObject(local);
    std::vector<int> order;
    // EGifPutLine takes rows in stored order, so interlaced rows are listed pass by pass; height
    // 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    if (frame.interlaced) {
      for (int start : {0, 4, 2, 1}) {
        for (int row = start; row < frame.height; row += start == 0   ? 8
                                                         : start == 4 ? 8
                                                         : start == 2 ? 4
                                                                      : 2) {
          order.push_back(row);
        }
      }
    } else {
      for (int row = 0; row < frame.height; ++row) order.push_back(row);
    }
    for (int row : order) {
      if (!ok) break;
      // indices is row-major with the top row first, so row r is the slice from r * width to (r +
      // 1) * width.
      std::vector<GifPixelType> line(frame.indices.begin() + row * frame.width,
                                     frame.indices.begin() + (row + 1) * frame.width);
      ok = EGifPutLine(gif, line.data(), frame.width) == GIF_OK;
    }
  }
  // EGifCloseFile comes first in the expression, so it runs even after a failure, and a failure of
  // either kind throws.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  Check(ok, "giflib");
  return out;
}

// BMP fields are little-endian.
void PutU16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Writes the file header with placeholders, the information header, any masks, the palette,
// padding up to the pixel offset and the pixels, then fills in the size and offset.
Bytes MakeBmp(const BmpSpec& spec) {
  Bytes out = {'B', 'M'};
  PutU32(out, 0);  // file size, filled in below
  PutU32(out, 0);
  PutU32(out, 0);  // pixel offset, filled in below
  const std::size_t header_start = out.size();
  PutU32(out, spec.header_size);
  // A 12-byte header stores the sides in 16 bits; the plane count is always 1.
  if (spec.header_size == 12) {
    PutU16(out, static_cast<std::uint16_t>(spec.width));
    PutU16(out, static_cast<std::uint16_t>(spec.height));
    PutU16(out, 1);
    PutU16(out, spec.bits);
  } else {
    PutU32(out, static_cast<std::uint32_t>(spec.width));
    PutU32(out, static_cast<std::uint32_t>(spec.height));
    PutU16(out, 1);
    PutU16(out, spec.bits);
    if (spec.header_size >= 40) {
      PutU32(out, spec.compression);
      PutU32(out, static_cast<std::uint32_t>(spec.pixels.size()));
      PutU32(out, 2835);
      PutU32(out, 2835);
      PutU32(out, spec.colors_used);
      PutU32(out, 0);
      // Headers of 52 bytes and up hold the masks inside, except size 64; 56 and up hold four
      // masks, 52 holds three, and missing ones are written as 0.
      const bool masks_inside = spec.header_size >= 52 && spec.header_size != 64;
      if (masks_inside) {
        const std::size_t count = spec.header_size >= 56 ? 4 : 3;
        for (std::size_t i = 0; i < count; ++i) PutU32(out, i < spec.masks.size() ? spec.masks[i] : 0);
      }
    }
  }
  // Pads or cuts the header to exactly header_size, so larger sizes get zero tail fields and
  // smaller ones drop fields already written.
  out.resize(header_start + spec.header_size, 0);
  // Only a 40-byte header gets the masks written after it, in the order given.
  if (spec.header_size == 40) {
    for (auto m : spec.masks) PutU32(out, m);
  }
  // Entries are stored as B, G, R, with a zero fourth byte except after a 12-byte header.
  for (const auto& c : spec.palette) {
    out.push_back(c[2]);
    out.push_back(c[1]);
    out.push_back(c[0]);
    if (spec.header_size != 12) out.push_back(0);
  }
  // An explicit offset past the palette leaves a zero gap; a smaller one cuts into the bytes
  // already written.
  const std::size_t offset =
      spec.pixel_offset >= 0 ? static_cast<std::size_t>(spec.pixel_offset) : out.size();
  out.resize(offset, 0);
  out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
  const std::uint32_t size = static_cast<std::uint32_t>(out.size());
  // Patches the file size at byte 2 and the pixel offset at byte 10, little-endian.
  for (int i = 0; i < 4; ++i) {
    out[2 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    out[10 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
  }
  return out;
}

// Eight uppercase hex digits, for example 0xFF00FF00 gives "FF00FF00".
std::string ArgbText(std::uint32_t argb) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", argb);
  return text;
}

}  // namespace brixel::decode_test
