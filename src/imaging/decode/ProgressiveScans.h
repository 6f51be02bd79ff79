// Leaving out the scans of a progressive JPEG that a reduced decode never reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brixel::decode {

// A progressive JPEG spreads each component's coefficients over several scans. Decoded
// at 1/8, a component at full resolution goes through libjpeg's 1x1 inverse transform,
// which reads the DC coefficient alone, yet libjpeg would still entropy-decode every AC
// scan of it, most of the file. (The 2x2 and 4x4 transforms of 1/4 and 1/2 read
// coefficients up to the highest frequencies, so they need every scan.)
//
// `file` is the whole JPEG, `resume_at` where the decoder stands after reading the
// header (the start of the first scan's entropy-coded data), `dc_only` the component
// ids whose AC coefficients the decode does not read. Returns the bytes from
// `resume_at` on with those components' AC scans (marker, header and data) left out,
// everything else byte for byte. With block smoothing off, the decode of those bytes
// gives exactly the pixels of the full stream.
//
// Returns an empty vector, meaning "decode the file as it is", when nothing can be left
// out or when the stream is anything but a complete, well-formed progressive Huffman
// JPEG whose every scan follows libjpeg's progression rules and whose full stream
// refines each component's DC and first nine AC coefficients completely (otherwise
// libjpeg would smooth the blocks, reading estimates the left-out scans would change).
// Damage and truncation are thus left to the library to report as before.
std::vector<std::uint8_t> WithoutUnreadScans(std::span<const std::uint8_t> file, std::size_t resume_at,
                                             std::span<const int> dc_only);

}  // namespace brixel::decode
