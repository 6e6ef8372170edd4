/*
 * Writes an OscRecord to a ByteWriter and reads it back from a ByteReader. Both go field by field
 * in the order the header declares. Write and Read must stay exact mirrors, because each field
 * lands at the offset noted beside it. Bytes and FromBytes wrap these two methods for the
 * fixed-size image the stores keep.
 */
#include "scope/osc_record.h"

#include <algorithm>

namespace zb {

namespace {

// The gap from offset 416 to 422, between CheckPanelPos and CursorTime2; it is written as zeros
// and skipped on read.
constexpr std::size_t kReservedBytes = 6;

}  // namespace

// Adding, removing or reordering a line here shifts every later offset, and Read must change in
// step.
void OscRecord::Write(ByteWriter& out) const {
  Window.Write(out);
  out.I16(ChannelCount);
  out.U16(Flags);
  out.I16(TriggerMode);
  for (const IntPoint& p : TriggerMarkerPx) out.Point(p);
  for (double v : TriggerLevelPos) out.F64(v);
  for (double v : TriggerPointPos) out.F64(v);
  for (double v : TriggerMarkerYPos) out.F64(v);
  out.I16(TriggerSource);
  out.I16(TriggerRising);
  out.I16(ChannelSelect);
  for (std::int16_t v : PanelSlotChannel) out.I16(v);
  out.I16(RunState);
  out.F64(SweepTime);
  // 8 + 8 + 2 = 18 bytes per channel, four channels in a row.
  for (const Channel& c : Channels) {
    out.F64(c.RangeTop);
    out.F64(c.RangeBottom);
    out.I16(c.UnitCoupling);
  }
  out.U16(SoundFmtSize);
  out.U16(SoundChannels);
  out.U32(SoundRate);
  out.U16(SoundBits);
  out.U32(SoundDataBytes);
  out.F64(SoundScale);
  out.I16(FftDbScale);
  out.F64(FftSampleRate);
  out.I16(FftWindowCode);
  for (std::int16_t v : FftChannelShown) out.I16(v);
  out.F64(SavedSweepTime);
  for (const ProbePair& p : ProbePoints) {
    out.Point(p.Plus);
    out.Point(p.Minus);
  }
  out.I16(SubPoints);
  out.I16(MeasureChannelA);
  out.I16(MeasureChannelB);
  out.I16(FftDb);
  out.F64(CursorTime1);
  out.F64(CursorFft1);
  out.F64(CursorFftDb1);
  out.Point(OperatePanelPos);
  out.Point(CheckPanelPos);
  out.Zeros(kReservedBytes);
  out.F64(CursorTime2);
  out.F64(CursorFft2);
  out.F64(CursorFftDb2);
  out.F64(FixStepTime);
  out.I32(SavedFrameHeight);
  out.I32(SavedCaptionHeight);
  out.I16(FftSize);
  for (std::int16_t v : TraceOrder) out.I16(v);
  out.I32(PanelScaleWord);
  out.I32(PanelCaptionHeight);
}

bool OscRecord::Read(ByteReader& in, OscRecord& rec) {
  // The whole length is checked once up front, so a short buffer fails before anything is read.
  if (in.remaining() < kByteSize) return false;
  // Fields go into a local copy and reach rec in one assignment at the end.
  OscRecord r;
  // The length is checked: every read below succeeds.
  WinRecord::Read(in, r.Window);
  in.I16(r.ChannelCount);
  in.U16(r.Flags);
  in.I16(r.TriggerMode);
  for (IntPoint& p : r.TriggerMarkerPx) in.Point(p);
  for (double& v : r.TriggerLevelPos) in.F64(v);
  for (double& v : r.TriggerPointPos) in.F64(v);
  for (double& v : r.TriggerMarkerYPos) in.F64(v);
  in.I16(r.TriggerSource);
  in.I16(r.TriggerRising);
  in.I16(r.ChannelSelect);
  for (std::int16_t& v : r.PanelSlotChannel) in.I16(v);
  in.I16(r.RunState);
  in.F64(r.SweepTime);
  for (Channel& c : r.Channels) {
    in.F64(c.RangeTop);
    in.F64(c.RangeBottom);
    in.I16(c.UnitCoupling);
  }
  in.U16(r.SoundFmtSize);
  in.U16(r.SoundChannels);
  in.U32(r.SoundRate);
  in.U16(r.SoundBits);
  in.U32(r.SoundDataBytes);
  in.F64(r.SoundScale);
  in.I16(r.FftDbScale);
  in.F64(r.FftSampleRate);
  in.I16(r.FftWindowCode);
  for (std::int16_t& v : r.FftChannelShown) in.I16(v);
  in.F64(r.SavedSweepTime);
  for (ProbePair& p : r.ProbePoints) {
    in.Point(p.Plus);
    in.Point(p.Minus);
  }
  in.I16(r.SubPoints);
  in.I16(r.MeasureChannelA);
  in.I16(r.MeasureChannelB);
  in.I16(r.FftDb);
  in.F64(r.CursorTime1);
  in.F64(r.CursorFft1);
  in.F64(r.CursorFftDb1);
  in.Point(r.OperatePanelPos);
  in.Point(r.CheckPanelPos);
  in.Skip(kReservedBytes);
  in.F64(r.CursorTime2);
  in.F64(r.CursorFft2);
  in.F64(r.CursorFftDb2);
  in.F64(r.FixStepTime);
  in.I32(r.SavedFrameHeight);
  in.I32(r.SavedCaptionHeight);
  in.I16(r.FftSize);
  for (std::int16_t& v : r.TraceOrder) in.I16(v);
  in.I32(r.PanelScaleWord);
  in.I32(r.PanelCaptionHeight);
  rec = r;
  return true;
}

OscRecordBytes OscRecord::Bytes() const {
  ByteWriter out;
  Write(out);
  OscRecordBytes bytes{};
  // Copies at most the array's size; if the writer produced fewer bytes, the rest stays zero from
  // the value-initialised array.
  std::copy_n(out.out().begin(), std::min(out.size(), bytes.size()), bytes.begin());
  return bytes;
}

bool OscRecord::FromBytes(std::span<const std::uint8_t> bytes, OscRecord& rec) {
  ByteReader in(bytes);
  // Bytes beyond the record's length are left unread.
  return Read(in, rec);
}

}  // namespace zb
