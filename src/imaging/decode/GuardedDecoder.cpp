// The shared ReadRows of the decoders: argument checks and the remembered first error.
#include "imaging/decode/GuardedDecoder.h"

#include <cstring>
#include <new>
#include <string>

#include "imaging/decode/DecodeFailure.h"

namespace brixel::decode {

void GuardedDecoder::ReadRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  // After any failure, each call rethrows the remembered error without calling DecodeRows again.
  if (failure_) throw *failure_;
  try {
    // With height_ 100 and next_row_ 95, a count of 6 is refused. This error is also caught below
    // and remembered.
    if (count < 0 || count > height_ - next_row_) {
      throw Error(ErrorCode::InvalidArgument, "Asked for " + std::to_string(count) + " rows at row " +
                                                  std::to_string(next_row_) + " of a picture " +
                                                  std::to_string(height_) + " rows high");
    }
    if (count == 0) return;
    // Rows may not overlap; a negative stride (filling a buffer upwards) is fine.
    const std::ptrdiff_t distance = stride < 0 ? -stride : stride;
    // A single row needs no stride check; more rows need at least width_ pixels between row
    // starts.
    if (dst == nullptr || (count > 1 && distance < width_)) {
      throw Error(ErrorCode::InvalidArgument,
                  "Row buffer too small for a picture " + std::to_string(width_) + " pixels wide");
    }
    DecodeRows(dst, stride, count);
    // next_row_ moves on only after DecodeRows succeeds.
    next_row_ += count;
  } catch (const Error& e) {
    failure_ = e;
    throw;
  } catch (const std::bad_alloc&) {
    // An allocation failure becomes a TooLarge error, remembered like any other.
    failure_ = OutOfMemory("Not enough memory to decode the picture");
    throw *failure_;
  }
}

void GuardedDecoder::CopyFrameRows(const std::uint32_t* frame, std::uint32_t* dst, std::ptrdiff_t stride,
                                   int count) const {
  const std::size_t width = static_cast<std::size_t>(width_);
  for (int i = 0; i < count; ++i) {
    // The next_row_ offset is right because ReadRows advances next_row_ only after DecodeRows
    // returns.
    std::memcpy(dst + i * stride, frame + static_cast<std::size_t>(next_row_ + i) * width, width * sizeof(std::uint32_t));
  }
}

}  // namespace brixel::decode
