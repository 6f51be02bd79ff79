// libheif driven decoding of a HEIF or AVIF file's primary image into B,G,R,A rows.
#include "imaging/decode/HeifDecoder.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "common/Error.h"
#include "imaging/Raster.h"
#include "imaging/decode/DecodeFailure.h"

namespace brixel::decode {

struct HeifDecoder::State {
  heif_context* context = nullptr;
  heif_image_handle* handle = nullptr;
  heif_image* image = nullptr;
  const std::uint8_t* plane = nullptr;
  int plane_stride = 0;
};

namespace {

// libheif registers its decoders (libde265, dav1d, libaom) once per process; it is never
// shut down, as decoders may run on any thread until the program ends.
void InitialiseLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { heif_init(nullptr); });
}

// libheif's verdicts in our error family: a feature or codec it lacks is not damage, and
// a refused size or failed allocation is a picture too large, not a damaged one.
[[noreturn]] void ThrowHeifError(const char* kind, const heif_error& error) {
  std::string message = error.message != nullptr ? error.message : "unknown error";
  // Some of libheif's texts end in line breaks; our error lines do not.
  message.erase(message.find_last_not_of(" \r\n") + 1);
  if (error.code == heif_error_Unsupported_feature || error.code == heif_error_Unsupported_filetype) {
    throw Error(ErrorCode::NotAPicture, std::string(kind) + " picture cannot be decoded here: " + message,
                {"brixel::HeifDecoder",
                 BRIXEL_TR_NOOP("brixel::HeifDecoder", "Een %1-foto als deze kan hier niet worden gelezen: %2"),
                 {kind, message}});
  }
  if (error.code == heif_error_Memory_allocation_error ||
      error.subcode == heif_suberror_Security_limit_exceeded) {
    throw Error(ErrorCode::TooLarge, std::string(kind) + " picture is too large: " + message,
                {"brixel::HeifDecoder", BRIXEL_TR_NOOP("brixel::HeifDecoder", "De %1-foto is te groot: %2"),
                 {kind, message}});
  }
  ThrowDamaged(kind, message);
}

void Check(const char* kind, const heif_error& error) {
  if (error.code != heif_error_Ok) ThrowHeifError(kind, error);
}

struct DecodingOptionsDeleter {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// The Exif item starts with the offset from its fifth byte to the TIFF header.
std::vector<std::uint8_t> TiffStructure(const std::vector<std::uint8_t>& item) {
  if (item.size() < 4) return {};
  const std::uint64_t offset = (std::uint64_t{item[0]} << 24) | (std::uint64_t{item[1]} << 16) |
                               (std::uint64_t{item[2]} << 8) | item[3];
  if (offset > item.size() - 4 || item.size() - 4 - offset < 8) return {};
  const auto start = item.begin() + 4 + static_cast<std::ptrdiff_t>(offset);
  const bool tiff = (start[0] == 'I' && start[1] == 'I' && start[2] == 42 && start[3] == 0) ||
                    (start[0] == 'M' && start[1] == 'M' && start[2] == 0 && start[3] == 42);
  return tiff ? std::vector<std::uint8_t>(start, item.end()) : std::vector<std::uint8_t>();
}

}  // namespace

std::vector<std::uint8_t> HeifExifBlock(std::span<const std::uint8_t> data) {
  InitialiseLibraryOnce();
  heif_context* context = heif_context_alloc();
  if (context == nullptr) return {};
  std::vector<std::uint8_t> tiff;
  heif_image_handle* handle = nullptr;
  if (heif_context_read_from_memory_without_copy(context, data.data(), data.size(), nullptr).code ==
          heif_error_Ok &&
      heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok) {
    heif_item_id exif_id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &exif_id, 1) == 1) {
      // No block can be larger than the file's bytes, whatever its box claims.
      const std::size_t size = heif_image_handle_get_metadata_size(handle, exif_id);
      if (size > 0 && size <= data.size()) {
        std::vector<std::uint8_t> item(size);
        if (heif_image_handle_get_metadata(handle, exif_id, item.data()).code == heif_error_Ok) {
          tiff = TiffStructure(item);
        }
      }
    }
  }
  if (handle != nullptr) heif_image_handle_release(handle);
  heif_context_free(context);
  return tiff;
}

void HeifDecoder::StateDeleter::operator()(State* state) const {
  if (state->image != nullptr) heif_image_release(state->image);
  if (state->handle != nullptr) heif_image_handle_release(state->handle);
  if (state->context != nullptr) heif_context_free(state->context);
  delete state;
}

HeifDecoder::HeifDecoder(ImageKind kind, std::span<const std::uint8_t> data)
    : kind_name_(ImageKindName(kind)), state_(new State()) {
  InitialiseLibraryOnce();
  State* s = state_.get();
  s->context = heif_context_alloc();
  if (s->context == nullptr) throw OutOfMemory("Not enough memory to decode a HEIF picture");
  // Reads the boxes only; the bytes stay ours and outlive the decoder.
  Check(kind_name_,
        heif_context_read_from_memory_without_copy(s->context, data.data(), data.size(), nullptr));
  Check(kind_name_, heif_context_get_primary_image_handle(s->context, &s->handle));

  // Both the coded size and the size after the file's rotation are checked: the codec
  // allocates the first, we the second.
  const int width = heif_image_handle_get_width(s->handle);
  const int height = heif_image_handle_get_height(s->handle);
  if (width <= 0 || height <= 0) ThrowDamaged(kind_name_, "picture has no pixels");
  CheckImageSize(width, height);
  const int coded_width = heif_image_handle_get_ispe_width(s->handle);
  const int coded_height = heif_image_handle_get_ispe_height(s->handle);
  if (coded_width > 0 && coded_height > 0) CheckImageSize(coded_width, coded_height);
  width_ = width;
  height_ = height;
  has_alpha_ = heif_image_handle_has_alpha_channel(s->handle) != 0;
  premultiplied_ = has_alpha_ && heif_image_handle_is_premultiplied_alpha(s->handle) != 0;
  ReadColourProfile(data.size());
}

void HeifDecoder::ReadColourProfile(std::size_t file_size) {
  heif_image_handle* handle = state_->handle;
  // A profile that cannot be read leaves the pixels as sRGB. No profile can be larger
  // than the file's bytes, whatever its box claims.
  const std::size_t limit = std::min<std::size_t>(file_size, 64u * 1024u * 1024u);
  const heif_color_profile_type profile = heif_image_handle_get_color_profile_type(handle);
  if (profile == heif_color_profile_type_prof || profile == heif_color_profile_type_rICC) {
    const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle);
    if (size > 0 && size <= limit) {
      embedded_.icc.resize(size);
      if (heif_image_handle_get_raw_color_profile(handle, embedded_.icc.data()).code != heif_error_Ok) {
        embedded_.icc.clear();
      }
    }
  }
}

void HeifDecoder::DecodeImage() {
  State* s = state_.get();
  const std::unique_ptr<heif_decoding_options, DecodingOptionsDeleter> options(heif_decoding_options_alloc());
  if (!options) throw OutOfMemory("Not enough memory to decode a HEIF picture");
  options->ignore_transformations = 0;  // irot, imir and clap are the file's own way up
  options->convert_hdr_to_8bit = 1;
  Check(kind_name_, heif_decode_image(s->handle, &s->image, heif_colorspace_RGB,
                                      has_alpha_ ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                      options.get()));
  if (heif_image_get_width(s->image, heif_channel_interleaved) != width_ ||
      heif_image_get_height(s->image, heif_channel_interleaved) != height_) {
    ThrowDamaged(kind_name_, "decoded picture differs in size from its header");
  }
  if (heif_image_get_bits_per_pixel_range(s->image, heif_channel_interleaved) != 8) {
    ThrowDamaged(kind_name_, "unexpected output layout");
  }
  s->plane = heif_image_get_plane_readonly(s->image, heif_channel_interleaved, &s->plane_stride);
  const int pixel_bytes = has_alpha_ ? 4 : 3;
  if (s->plane == nullptr || s->plane_stride < width_ * pixel_bytes) {
    ThrowDamaged(kind_name_, "unexpected output layout");
  }
}

void HeifDecoder::DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  if (state_->plane == nullptr) DecodeImage();
  const int pixel_bytes = has_alpha_ ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* in =
        state_->plane + static_cast<std::ptrdiff_t>(next_row_ + i) * state_->plane_stride;
    std::uint32_t* out = dst + i * stride;
    for (int x = 0; x < width_; ++x, in += pixel_bytes) {
      std::uint8_t r = in[0], g = in[1], b = in[2];
      const std::uint8_t a = has_alpha_ ? in[3] : 255;
      if (premultiplied_ && a != 0 && a != 255) {
        // Back to straight alpha, as every other decoder delivers it.
        auto straight = [a](std::uint8_t c) {
          return static_cast<std::uint8_t>(std::min(255, (c * 255 + a / 2) / a));
        };
        r = straight(r);
        g = straight(g);
        b = straight(b);
      }
      out[x] = MakeArgb(a, r, g, b);
    }
  }
}

}  // namespace brixel::decode
