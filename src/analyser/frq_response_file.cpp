/*
 * Writes the response data into the little-endian layout described with kFrqResponseFileMagic,
 * using ByteWriter: the header, then each channel's real block followed by its imaginary block.
 */
#include "analyser/frq_response_file.h"

#include "common/byte_stream.h"

namespace zb {

std::vector<uint8_t> FrqResponseFile(const FrqResponseData& d) {
  ByteWriter out;
  out.U16(kFrqResponseFileMagic);
  out.F64(d.StartHz);
  out.F64(d.EndHz);
  out.U16(static_cast<uint16_t>(d.PointCount));
  out.U16(static_cast<uint16_t>(d.Channels.size()));
  // For example, a log sweep with a digital filter gives 16 + 1 + 2 = 19.
  out.U16(static_cast<uint16_t>((d.LogSweep ? 16 : 32) + 1 + (d.DigitalFilter ? 2 : 0)));
  for (const FrqResponseChannel& c : d.Channels) out.U16(static_cast<uint16_t>(c.Number));
  for (const FrqResponseChannel& c : d.Channels) {
    for (int j = 0; j < d.PointCount; ++j)
      out.F64(j < static_cast<int>(c.Re.size()) ? c.Re[j] : 0.0);
    for (int j = 0; j < d.PointCount; ++j)
      out.F64(j < static_cast<int>(c.Im.size()) ? c.Im[j] : 0.0);
  }
  return std::move(out.out());
}

}  // namespace zb
