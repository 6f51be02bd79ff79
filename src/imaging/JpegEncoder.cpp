// Encoding a raster as a baseline colour JPEG in memory with libjpeg(-turbo), with
// optimized Huffman tables.
#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "common/Error.h"
#include "imaging/encode/EncodeFailure.h"
#include "imaging/ResizeImage.h"

namespace brixel {
namespace {

struct ErrorHandler {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr cinfo) {
  auto* handler = reinterpret_cast<ErrorHandler*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, handler->message);
  std::longjmp(handler->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Destination that grows a std::vector, so the finished JPEG needs no further copy.
struct VectorDestination {
  jpeg_destination_mgr pub;
  std::vector<std::uint8_t>* out;
  std::size_t initial_size;
};

void InitDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  bool grown = true;
  try {
    dest->out->resize(dest->initial_size);
  } catch (...) {
    grown = false;  // never unwind through libjpeg's frames
  }
  if (!grown) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  dest->pub.next_output_byte = dest->out->data();
  dest->pub.free_in_buffer = dest->out->size();
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  // libjpeg calls this only when the whole buffer is full.
  const std::size_t used = dest->out->size();
  bool grown = true;
  try {
    dest->out->resize(used * 2);
  } catch (...) {
    grown = false;
  }
  if (!grown) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  dest->pub.next_output_byte = dest->out->data() + used;
  dest->pub.free_in_buffer = dest->out->size() - used;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  dest->out->resize(dest->out->size() - dest->pub.free_in_buffer);
}

// The only function with a setjmp: nothing in it has a destructor, so a longjmp out of
// libjpeg skips no clean-up. Returns false with `handler.message` set on failure.
bool Compress(const Raster& canvas, int scale_percent, std::vector<std::uint8_t>& out, ErrorHandler& handler) {
  jpeg_compress_struct cinfo;
  VectorDestination dest;
  cinfo.err = jpeg_std_error(&handler.pub);
  handler.pub.error_exit = OnJpegError;
  handler.pub.output_message = IgnoreJpegMessage;
  if (setjmp(handler.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);

  dest.pub.init_destination = InitDestination;
  dest.pub.empty_output_buffer = EmptyOutputBuffer;
  dest.pub.term_destination = TermDestination;
  dest.out = &out;
  // A photo-sized JPEG at ordinary qualities takes well under a byte per pixel.
  dest.initial_size = static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height) / 2 + 4096;
  cinfo.dest = &dest.pub;

  // The raster's pixels lie in memory as B, G, R, A: libjpeg-turbo reads them as they are.
  cinfo.image_width = static_cast<JDIMENSION>(canvas.width);
  cinfo.image_height = static_cast<JDIMENSION>(canvas.height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  // jpeg_set_quality(q) is this with the scale of q; the scale itself lets a size budget
  // move in steps far finer than a whole quality.
  jpeg_set_linear_quality(&cinfo, scale_percent, TRUE);
  // Huffman tables made for this picture instead of the standard ones: the same
  // coefficients, so the same decoded pixels, in a few percent fewer bytes, for a second
  // pass over the coefficients that libjpeg-turbo keeps in memory anyway.
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[16];
    const int count = std::min<int>(16, static_cast<int>(cinfo.image_height - cinfo.next_scanline));
    for (int i = 0; i < count; ++i) {
      rows[i] = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(canvas.Row(static_cast<int>(cinfo.next_scanline) + i)));
    }
    jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

int JpegQualityScaling(int quality) { return jpeg_quality_scaling(std::clamp(quality, 1, 100)); }

int JpegQualityOfScaling(int scale_percent) {
  // The inverse of jpeg_quality_scaling: 5000 / q below quality 50, 200 - 2q from there.
  if (scale_percent <= 0) return 100;
  const double quality = scale_percent >= 100 ? 5000.0 / scale_percent : (200.0 - scale_percent) / 2.0;
  return std::clamp(static_cast<int>(quality + 0.5), 1, 100);
}

std::vector<std::uint8_t> EncodeJpeg(const Raster& canvas, int quality) {
  // libjpeg treats a quality below 1 as 1; above 100 is not a quality.
  return EncodeJpegAtScaling(canvas, JpegQualityScaling(quality));
}

std::vector<std::uint8_t> EncodeJpegAtScaling(const Raster& canvas, int scale_percent) {
  if (canvas.Empty()) {
    throw Error(ErrorCode::InvalidArgument, "Cannot encode an empty picture (" + std::to_string(canvas.width) +
                                                " x " + std::to_string(canvas.height) + ")");
  }
  // 5000 is the scale of quality 1; past it the tables only clip at 255 anyway.
  scale_percent = std::clamp(scale_percent, 0, 5000);
  std::vector<std::uint8_t> out;
  ErrorHandler handler;
  handler.message[0] = '\0';
  if (!Compress(canvas, scale_percent, out, handler)) {
    throw EncodeFailure(std::string("Unable to encode the JPEG (") + handler.message + ")", "JPEG", handler.message);
  }
  return out;
}

}  // namespace brixel
