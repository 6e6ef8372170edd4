/*
 * Reads and writes the colour chooser's custom colours as a flat run of 32-bit values through
 * ByteReader and ByteWriter. Writing goes to a sibling ".tmp" file, which is then renamed over the
 * target.
 */
#include "partlib/user_colors.h"

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "common/byte_stream.h"

namespace zb {

bool ReadUserColorFile(const std::filesystem::path& file, UserColors& colors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  ByteReader reader{std::span<const std::uint8_t>(bytes)};
  // Each slot takes the next value in order. Once the bytes run out, every remaining slot is set
  // to 0, and any bytes beyond the last slot are ignored.
  for (std::uint32_t& c : colors) {
    if (!reader.U32(c)) c = 0;
  }
  return true;
}

bool WriteUserColorFile(const std::filesystem::path& file, const UserColors& colors) {
  ByteWriter writer;
  for (std::uint32_t c : colors) writer.U32(c);
  std::filesystem::path temp = file;
  temp += ".tmp";
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(writer.out().data()),
              static_cast<std::streamsize>(writer.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // The target is replaced only by this rename; if it fails, the temporary file is removed and
  // false is returned.
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace zb
