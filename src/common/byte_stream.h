#pragma once
// Little-endian byte images of stored records. The writer appends field by
// field; the reader is bounds-checked and never reads past its span (a failed
// read leaves the output zeroed and the position unchanged).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(std::vector<std::uint8_t> initial) : out_(std::move(initial)) {}

  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v);
  void F64(double v);
  void Bytes(const void* data, std::size_t n);
  void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
  // x, y; left, top, right, bottom: 32 bits each, as every record stores them.
  void Point(const IntPoint& p) {
    I32(p.x);
    I32(p.y);
  }
  void Rect(const IntRect& r) {
    I32(r.left);
    I32(r.top);
    I32(r.right);
    I32(r.bottom);
  }

  std::size_t size() const { return out_.size(); }
  std::vector<std::uint8_t>& out() { return out_; }
  const std::vector<std::uint8_t>& out() const { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  bool U8(std::uint8_t& v);
  bool U16(std::uint16_t& v);
  bool U32(std::uint32_t& v);
  bool I16(std::int16_t& v);
  bool I32(std::int32_t& v);
  bool F32(float& v);
  bool F64(double& v);
  bool Bytes(void* dst, std::size_t n);
  bool Skip(std::size_t n);
  bool Point(IntPoint& p) { return I32(p.x) && I32(p.y); }
  bool Rect(IntRect& r) { return I32(r.left) && I32(r.top) && I32(r.right) && I32(r.bottom); }

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

}  // namespace zb
