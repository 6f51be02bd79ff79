// One photo into one or more outputs: decoded once, fitted, stamped and encoded per output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "common/Error.h"
#include "imaging/ResizeImage.h"
#include "imaging/encode/OutputEncoder.h"

namespace brixel {

// One output of a photo: the box (a side of 0 follows from the other), the background
// colour value, whether a photo that fits keeps its own size, and how it is encoded.
struct OutputSpec {
  int width = 0;
  int height = 0;
  std::int32_t color = 0x00FFFFFF;  // clWhite
  bool never_enlarge = false;
  OutputEncoding encoding;
};

// The outputs of `source` (a whole picture file in memory), in the order of `outputs`.
// The photo is probed and decoded once (once per distinct background colour, which the
// decoder composes transparent pixels over); each output is then fitted, drawn with
// Lanczos-3, stamped when `overlay` is given, and encoded (EncodeOutputPicture) with the
// source's metadata as `handling` allows. One output gives exactly the pixels of the
// single pipeline (RenderFittedCanvas), so does each of several. Errors of the decoder,
// the overlay or an encoder pass to the caller.
std::vector<EncodedOutput> ConvertPhotoBytes(std::span<const std::uint8_t> source,
                                             const std::vector<OutputSpec>& outputs,
                                             const OverlayOptions* overlay, const SourceHandling& handling);

// True when `target` names the file `source` names (the same file, or the same path
// once "." and ".." and links are resolved): writing it would replace the photo.
bool IsSourcePhotoItself(const std::filesystem::path& source, const std::filesystem::path& target);

// The refusal to write `target` over the photo it is made from, about `target`.
Error SameFileError(const std::filesystem::path& target);

}  // namespace brixel
