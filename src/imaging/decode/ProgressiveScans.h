// Leaving out the scans of a progressive JPEG that a reduced decode never reads or hardly shows.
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
// Most of the rest of a progressive file is successive approximation: refinement scans
// that send the lowest bits of AC coefficients one bit at a time. A picture that is
// reduced and then resampled further hardly shows them, so a reduced decode may leave
// out the refinements below bit `coarse_ac_bits` as well (a lossy choice; 0 keeps them),
// and the AC scans that start after zigzag coefficient `last_shown_coefficient` (lossy
// too; 63 keeps them). Once a scan is left out, every later scan of any coefficient it
// carried is left out with it, so libjpeg still sees a valid progression.
//
// `file` is the whole JPEG, `resume_at` where the decoder stands after reading the
// header (the start of the first scan's entropy-coded data), `dc_only` the component
// ids whose AC coefficients the decode does not read. Returns the bytes from
// `resume_at` on with those scans (marker, header and data) left out, everything else
// byte for byte. With `coarse_ac_bits` 0 and block smoothing off, the decode of those
// bytes gives exactly the pixels of the full stream.
//
// Returns an empty vector, meaning "decode the file as it is", when nothing can be left
// out or when the stream is anything but a complete, well-formed progressive Huffman
// JPEG whose every scan follows libjpeg's progression rules. For the exact choice the
// full stream must also refine each component's DC and first nine AC coefficients
// completely (otherwise libjpeg would smooth the blocks, reading estimates the left-out
// scans would change). Damage and truncation are thus left to the library to report.
std::vector<std::uint8_t> WithoutUnreadScans(std::span<const std::uint8_t> file, std::size_t resume_at,
                                             std::span<const int> dc_only, int coarse_ac_bits = 0,
                                             int last_shown_coefficient = 63);

}  // namespace brixel::decode
