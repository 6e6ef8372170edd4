/*
 * Writes a part as a fixed run of fields (kind, attribute, variant, position, every net slot, both
 * texts) and reads them back in the same order. The three readers share ReadRaw and fill a local
 * record first, so `rec` changes only on success. They differ in how they treat the texts and in
 * the acceptance test.
 */
#include "model/part_record.h"

#include "model/record_text.h"

namespace zb {

void PartRecord::Write(ByteWriter& out) const {
  out.I32(kind);
  out.U16(attribute);
  out.I32(variant);
  out.I32(x);
  out.I32(y);
  for (std::int32_t net : nets) out.I32(net);
  out.Bytes(value_text.data(), value_text.size());
  out.Bytes(label_text.data(), label_text.size());
}

bool PartRecord::Read(ByteReader& in, PartRecord& rec) {
  PartRecord r;
  // The acceptance test runs after the image is consumed, so a refused part still moves the reader
  // past its bytes.
  if (!ReadImage(in, r) || !IsAcceptedStoredPart(r.kind, r.DesignatorNumber())) return false;
  rec = r;
  return true;
}

bool PartRecord::ReadRaw(ByteReader& in, PartRecord& rec) {
  if (in.remaining() < kByteSize) return false;
  bool ok = in.I32(rec.kind) && in.U16(rec.attribute) && in.I32(rec.variant) && in.I32(rec.x) &&
            in.I32(rec.y);
  for (std::int32_t& net : rec.nets) ok = ok && in.I32(net);
  return ok && in.Bytes(rec.value_text.data(), rec.value_text.size()) &&
         in.Bytes(rec.label_text.data(), rec.label_text.size());
}

bool PartRecord::ReadImage(ByteReader& in, PartRecord& rec) {
  PartRecord r;
  if (!ReadRaw(in, r)) return false;
  TerminateRecordText(r.value_text);
  TerminateRecordText(r.label_text);
  rec = r;
  return true;
}

bool PartRecord::ReadStrict(ByteReader& in, PartRecord& rec) {
  PartRecord r;
  if (!ReadRaw(in, r)) return false;
  if (!HasRecordTextEnd(r.value_text) || !HasRecordTextEnd(r.label_text)) return false;
  rec = r;
  return true;
}

}  // namespace zb
