// Turning the UTF-8 text of the overlay into the code points the font is asked for.
#pragma once

#include <string>
#include <string_view>

namespace brixel {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes UTF-8. Every ill-formed sequence (stray continuation byte, truncated
// sequence, overlong form, surrogate, value above U+10FFFF) becomes one U+FFFD and
// decoding resumes at the first byte that could start a new sequence, so text from a
// settings file in another encoding still renders as something instead of failing.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace brixel
