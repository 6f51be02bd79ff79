// Lossy WebP through libwebp, metadata chunks through libwebpmux.
#include "imaging/encode/WebpEncoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/Error.h"
#include "imaging/encode/EncodeFailure.h"

namespace brixel {
namespace {

// Deleters that let unique_ptr call libwebp's own release function on every way out of the
// functions below, throws included. For the picture, the memory writer and the assembled data,
// which live on the stack here, the call frees only the buffers they hold; the mux is a heap
// object and is deleted whole.
struct PictureFree {
  void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};
struct WriterClear {
  void operator()(WebPMemoryWriter* writer) const { WebPMemoryWriterClear(writer); }
};
struct MuxDelete {
  void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};
struct DataClear {
  void operator()(WebPData* data) const { WebPDataClear(data); }
};

}  // namespace

// Works in four steps: libwebp's default config with the clamped quality, a picture filled from
// the raster's bytes, an encode into a memory writer, and a copy of the writer's buffer. A
// fractional quality such as 87.25 reaches libwebp as it is.
std::vector<std::uint8_t> EncodeWebp(const Raster& canvas, float quality) {
  if (canvas.Empty()) throw Error(ErrorCode::InvalidArgument, "Cannot encode an empty picture as WebP");
  WebPConfig config;
  if (!WebPConfigInit(&config)) throw EncodeFailure("Unable to encode the WebP (libwebp version mismatch)", "WebP", "libwebp version mismatch");
  // Out-of-range values are clamped rather than rejected: 120 encodes at 100 and -5 at 0.
  config.quality = std::clamp(quality, 0.0f, 100.0f);
  // Method 2 takes about 0.6 of the time of libwebp's default 4 for 2 to 5 % more bytes;
  // method 0 saves little more time and costs 6 to 26 % (bench/README.md).
  config.method = kWebpMethod;
  config.thread_level = 0;  // photos are converted in parallel already

  // Init fills the defaults and checks the library version. Width and height must be set before
  // the import, because the import sizes the YUV planes from them.
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) throw EncodeFailure("Unable to encode the WebP (libwebp version mismatch)", "WebP", "libwebp version mismatch");
  picture.width = canvas.width;
  picture.height = canvas.height;
  picture.use_argb = 0;  // lossy: straight into YUV 4:2:0
  // The guard is taken before the import, so the planes it allocates are freed when the import or
  // the encode throws.
  const std::unique_ptr<WebPPicture, PictureFree> picture_guard(&picture);
  // The raster's pixels lie in memory as B, G, R, A; the alpha byte is ignored.
  if (!WebPPictureImportBGRX(&picture, reinterpret_cast<const std::uint8_t*>(canvas.pixels.data()),
                             canvas.width * 4)) {
    throw EncodeFailure("Unable to encode the WebP (out of memory)", "WebP", "out of memory");
  }
  // WebPMemoryWrite appends each piece of output to the writer named by custom_ptr. Both fields
  // must be set before WebPEncode or the bytes go nowhere.
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  const std::unique_ptr<WebPMemoryWriter, WriterClear> writer_guard(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  if (!WebPEncode(&config, &picture)) {
    // error_code is libwebp's WebPEncodingError value, reported as a bare number.
    const std::string detail = "libwebp error " + std::to_string(picture.error_code);
    throw EncodeFailure("Unable to encode the WebP (" + detail + ")", "WebP", detail);
  }
  // Copied out because writer_guard frees writer.mem when the function returns.
  return std::vector<std::uint8_t>(writer.mem, writer.mem + writer.size);
}

// `webp` is taken by value, so the empty-blocks case hands it straight back without copying the
// bytes again.
std::vector<std::uint8_t> WithWebpMetadata(std::vector<std::uint8_t> webp, const MetadataBlocks& blocks) {
  if (blocks.Empty()) return webp;
  const WebPData image{webp.data(), webp.size()};
  // copy_data 0 makes the mux refer to the bytes of `webp` instead of copying them. `webp` lives
  // until the return, which outlasts the mux.
  const std::unique_ptr<WebPMux, MuxDelete> mux(WebPMuxCreate(&image, 0));
  if (!mux) throw MetadataFailure("Unable to add metadata to the WebP", "WebP");
  if (!blocks.exif_tiff.empty()) {
    const WebPData exif{blocks.exif_tiff.data(), blocks.exif_tiff.size()};
    // copy_data 1 makes the mux keep its own copy of the chunk. "XMP " with its trailing space is
    // the four-character chunk name.
    if (WebPMuxSetChunk(mux.get(), "EXIF", &exif, 1) != WEBP_MUX_OK) {
      throw MetadataFailure("Unable to add the EXIF to the WebP", "WebP");
    }
  }
  if (!blocks.xmp_packet.empty()) {
    const WebPData xmp{reinterpret_cast<const std::uint8_t*>(blocks.xmp_packet.data()), blocks.xmp_packet.size()};
    if (WebPMuxSetChunk(mux.get(), "XMP ", &xmp, 1) != WEBP_MUX_OK) {
      throw MetadataFailure("Unable to add the XMP to the WebP", "WebP");
    }
  }
  WebPData assembled;
  WebPDataInit(&assembled);
  if (WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK) {
    WebPDataClear(&assembled);
    throw MetadataFailure("Unable to add metadata to the WebP", "WebP");
  }
  // The guard is only taken after a successful assemble; the failure path above clears the data by
  // hand.
  const std::unique_ptr<WebPData, DataClear> assembled_guard(&assembled);
  return std::vector<std::uint8_t>(assembled.bytes, assembled.bytes + assembled.size);
}

}  // namespace brixel
