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
  if (!ReadImage(in, r) || !IsAcceptedStoredPart(r.kind, r.DesignatorNumber())) return false;
  rec = r;
  return true;
}

bool PartRecord::ReadImage(ByteReader& in, PartRecord& rec) {
  if (in.remaining() < kByteSize) return false;
  PartRecord r;
  bool ok =
      in.I32(r.kind) && in.U16(r.attribute) && in.I32(r.variant) && in.I32(r.x) && in.I32(r.y);
  for (std::int32_t& net : r.nets) ok = ok && in.I32(net);
  ok = ok && in.Bytes(r.value_text.data(), r.value_text.size()) &&
       in.Bytes(r.label_text.data(), r.label_text.size());
  if (!ok) return false;
  TerminateRecordText(r.value_text);
  TerminateRecordText(r.label_text);
  rec = r;
  return true;
}

}  // namespace zb
