/*
 * Serializes the analyser's saved window record field by field through ByteWriter, and Read takes
 * it back in the same order with ByteReader, so both orders must match exactly. Read rejects input
 * shorter than kByteSize, fills a temporary record and copies it into rec only when every field
 * has been read. Bytes gives a fixed-size array and FromBytes reads one from a span.
 */
#include "analyser/frq_record.h"

#include <algorithm>

namespace zb {

void FrqRecord::Write(ByteWriter& out) const {
  Window.Write(out);
  out.I16(ChannelCount);
  out.U16(Flags);
  out.I16(StartExponent);
  out.I16(StopExponent);
  out.F64(LinearStart);
  out.F64(LinearStop);
  out.I16(DbTopTenths);
  out.I16(DbPerDivisionTenths);
  out.I16(Curve1Shown);
  out.I16(Curve2Shown);
  out.I16(SweepAndScale);
  for (const IntPoint& p : Probes) out.Point(p);
  out.U16(ReadoutChannels);
  out.F64(Marker1);
  out.F64(LinearTop);
  out.F64(LinearPerDivision);
  out.F64(LogTop);
  out.F64(LogDecades);
  out.Point(OperatePanel);
  out.Point(CheckPanel);
  out.I16(Unused);
  out.F64(Marker2);
  out.I32(FrameWidth);
  out.I32(CaptionHeight);
  for (int16_t t : TraceOrder) out.I16(t);
  out.U32(PanelScaleWord);
  out.I32(OperatePanelFrame);
}

bool FrqRecord::Read(ByteReader& in, FrqRecord& rec) {
  // Short input fails before any field is read.
  if (in.remaining() < kByteSize) return false;
  FrqRecord r;
  // The && chain stops at the first failed read.
  bool ok = WinRecord::Read(in, r.Window) && in.I16(r.ChannelCount) && in.U16(r.Flags) &&
            in.I16(r.StartExponent) && in.I16(r.StopExponent) && in.F64(r.LinearStart) &&
            in.F64(r.LinearStop) && in.I16(r.DbTopTenths) && in.I16(r.DbPerDivisionTenths) &&
            in.I16(r.Curve1Shown) && in.I16(r.Curve2Shown) && in.I16(r.SweepAndScale);
  // Keeping ok in each condition stops reading after a failure.
  for (IntPoint& p : r.Probes) ok = ok && in.Point(p);
  ok = ok && in.U16(r.ReadoutChannels) && in.F64(r.Marker1) && in.F64(r.LinearTop) &&
       in.F64(r.LinearPerDivision) && in.F64(r.LogTop) && in.F64(r.LogDecades) &&
       in.Point(r.OperatePanel) && in.Point(r.CheckPanel) && in.I16(r.Unused) &&
       in.F64(r.Marker2) && in.I32(r.FrameWidth) && in.I32(r.CaptionHeight);
  for (int16_t& t : r.TraceOrder) ok = ok && in.I16(t);
  ok = ok && in.U32(r.PanelScaleWord) && in.I32(r.OperatePanelFrame);
  if (!ok) return false;
  // rec stays untouched on any failure.
  rec = r;
  return true;
}

FrqRecordBytes FrqRecord::Bytes() const {
  ByteWriter out;
  Write(out);
  // Zero-initialised: shorter output leaves trailing zeros, and longer output is cut to the
  // array's size.
  FrqRecordBytes bytes{};
  std::copy_n(out.out().begin(), std::min(out.size(), bytes.size()), bytes.begin());
  return bytes;
}

bool FrqRecord::FromBytes(std::span<const uint8_t> bytes, FrqRecord& rec) {
  ByteReader in(bytes);
  return Read(in, rec);
}

}  // namespace zb
