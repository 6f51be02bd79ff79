// Bounds-checked little-endian reading from a memory buffer that reports truncation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "imaging/decode/DecodeFailure.h"

namespace brixel::decode {

// Every read checks the remaining length first and throws CorruptPicture ("... is
// truncated") instead of handing out zeros, so a short file can never turn into a
// picture with made-up pixels.
class ByteReader {
 public:
  ByteReader(std::span<const std::uint8_t> data, const char* kind) : data_(data), kind_(kind) {}

  std::size_t Position() const { return pos_; }
  std::size_t Size() const { return data_.size(); }
  std::size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

  void Seek(std::size_t pos) {
    if (pos > data_.size()) Truncated(pos - pos_);
    pos_ = pos;
  }
  void Skip(std::size_t n) { Need(n), pos_ += n; }

  std::uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }
  std::uint16_t U16() {
    Need(2);
    const std::uint8_t* p = data_.data() + pos_;
    pos_ += 2;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
  }
  std::uint32_t U32() {
    Need(4);
    const std::uint8_t* p = data_.data() + pos_;
    pos_ += 4;
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

  // The next n bytes, without copying.
  std::span<const std::uint8_t> Bytes(std::size_t n) {
    Need(n);
    auto out = data_.subspan(pos_, n);
    pos_ += n;
    return out;
  }

  // Throws unless n more bytes are there.
  void Need(std::size_t n) const {
    if (n > data_.size() - pos_) Truncated(n);
  }

 private:
  [[noreturn]] void Truncated(std::size_t wanted) const {
    ThrowDamaged(kind_, "file is truncated at offset " + std::to_string(pos_) + " (" +
                            std::to_string(wanted) + " more needed, " + std::to_string(data_.size() - pos_) +
                            " left)");
  }

  std::span<const std::uint8_t> data_;
  const char* kind_;
  std::size_t pos_ = 0;
};

}  // namespace brixel::decode
