/*
 * Writes and reads records as little-endian integers and the bit patterns of floats, byte by byte,
 * so an image has the same layout on any host. Signed and floating reads reuse the unsigned reads
 * and reinterpret their bits.
 */
#include "common/byte_stream.h"

#include <bit>
#include <cstring>

namespace zb {

void ByteWriter::U16(std::uint16_t v) {
  out_.push_back(static_cast<std::uint8_t>(v));
  out_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }

void ByteWriter::F64(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::Bytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  out_.insert(out_.end(), p, p + n);
}

bool ByteReader::U8(std::uint8_t& v) {
  v = 0;
  if (remaining() < 1) return false;
  v = data_[pos_++];
  return true;
}

bool ByteReader::U16(std::uint16_t& v) {
  v = 0;
  if (remaining() < 2) return false;
  // Bytes 0x34, 0x12 give 0x1234.
  v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return true;
}

bool ByteReader::U32(std::uint32_t& v) {
  v = 0;
  if (remaining() < 4) return false;
  // Works from the highest byte down: bytes 01 02 03 04 give 0x04030201.
  for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + i];
  pos_ += 4;
  return true;
}

bool ByteReader::I16(std::int16_t& v) {
  std::uint16_t u;
  const bool ok = U16(u);
  // A failed U16 leaves u at 0, so v is 0 as well.
  v = static_cast<std::int16_t>(u);
  return ok;
}

bool ByteReader::I32(std::int32_t& v) {
  std::uint32_t u;
  const bool ok = U32(u);
  v = static_cast<std::int32_t>(u);
  return ok;
}

bool ByteReader::F32(float& v) {
  std::uint32_t u;
  const bool ok = U32(u);
  // A failed read gives all-zero bits, which is 0.0f.
  v = std::bit_cast<float>(u);
  return ok;
}

bool ByteReader::F64(double& v) {
  v = 0.0;
  if (remaining() < 8) return false;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | data_[pos_ + i];
  pos_ += 8;
  v = std::bit_cast<double>(bits);
  return true;
}

bool ByteReader::Bytes(void* dst, std::size_t n) {
  if (remaining() < n) {
    // dst must have room for n bytes even on failure.
    std::memset(dst, 0, n);
    return false;
  }
  // The guard keeps memcpy from receiving the span's data pointer when nothing is copied.
  if (n > 0) std::memcpy(dst, data_.data() + pos_, n);
  pos_ += n;
  return true;
}

// Fails without moving the position.
bool ByteReader::Skip(std::size_t n) {
  if (remaining() < n) return false;
  pos_ += n;
  return true;
}

}  // namespace zb
