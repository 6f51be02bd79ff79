// Fuzz target for the picture probe and the decoders (BMP, GIF, JPEG, PNG, HEIF, WebP, AVIF). Built with
// libFuzzer it takes inputs from the fuzzer; built with BRIXEL_FUZZ_STANDALONE it is a plain program that
// decodes the files named on its command line, so crash files can run as tests.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"

namespace {

// Larger pictures are only opened (header checks), not decoded: decoding them would
// make each run slow without reaching code that smaller ones do not.
constexpr std::int64_t kMaxDecodedPixels = 4'000'000;

// One decode of every row, reduced while decoding as far as the decoder goes or not.
// Returns false when the input was refused with a brixel::Error (its text in `refusal`);
// anything else that escapes (another exception, a sanitizer report) is a bug.
bool DecodeOnce(std::span<const std::uint8_t> bytes, brixel::ImageKind kind, bool reduced, std::string* refusal) {
  try {
    // Composed over a background as the pipelines draw it (a no-op for the kinds without).
    auto decoder = brixel::OpenDecoderOver(kind, bytes, 0xFF336699u);
    // As previews and the fast mode decode: a JPEG at 1/8 leaves out the scans it does not read.
    if (reduced) decoder->ReduceWhileDecoding(1, 1);
    const std::int64_t pixels = std::int64_t{decoder->Width()} * decoder->Height();
    if (pixels > kMaxDecodedPixels) return true;
    // Uneven batches, as the resampler asks for them.
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(decoder->Width()) * 7);
    for (int y = 0; y < decoder->Height(); y += 7) {
      const int count = decoder->Height() - y < 7 ? decoder->Height() - y : 7;
      decoder->ReadRows(rows.data(), decoder->Width(), count);
    }
    return true;
  } catch (const brixel::Error& e) {
    if (refusal != nullptr) *refusal = e.what();
    return false;
  }
}

// Every pixel, then reduced; the refusal reported is the full decode's.
bool DecodeOne(const std::uint8_t* data, std::size_t size, std::string* refusal = nullptr) {
  const std::span<const std::uint8_t> bytes(data, size);
  const brixel::ImageKind kind = brixel::ProbeImageBytes(data, size);
  const bool decoded = DecodeOnce(bytes, kind, false, refusal);
  DecodeOnce(bytes, kind, true, nullptr);
  return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodeOne(data, size);
  return 0;
}

#ifdef BRIXEL_FUZZ_STANDALONE
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot open\n", argv[i]);
      return 2;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string refusal;
    const bool decoded = DecodeOne(bytes.data(), bytes.size(), &refusal);
    std::printf("%s: %s%s\n", argv[i], decoded ? "decoded" : "refused: ", refusal.c_str());
  }
  return 0;
}
#endif
