#include "schematic/schematic_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/net_tracing.h"
#include "model/part_kind.h"
#include "model/record_text.h"
#include "schematic/schematic_ids.h"

namespace zb {
namespace {

int Count(std::int32_t count, std::size_t capacity) {
  return std::clamp<int>(count, 0, static_cast<int>(capacity));
}

std::string Si(double value, PartKind kind, int digits) {
  return FormatSiValue(value, kind, digits, true);
}

// Strictly inside a horizontal or vertical segment, on its line.
bool StrictlyInside(SheetPoint p, SheetPoint a, SheetPoint b) {
  if (a.y == b.y && p.y == a.y) return p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x);
  if (a.x == b.x && p.x == a.x) return p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y);
  return false;
}

std::string TransformerLabel(const CircuitModel& model, const PartRecord& part) {
  const int record = part.DesignatorNumber() - 1;
  if (record < 0 || record >= static_cast<int>(model.TransformerParams.size())) return "-";
  const TransformerParamRecord& t = model.TransformerParams[record];
  const double p = t[TransformerParam::TURNS], q = t[TransformerParam::N1],
               r = t[TransformerParam::N2], s = t[TransformerParam::N3];
  // A zero ratio would divide by zero: such a transformer shows "-".
  if (q == 0.0 || (part.kind != kKindTransformer && r == 0.0) ||
      (part.kind == kKindTransformerBothTaps && s == 0.0)) {
    return "-";
  }
  double x = p + (part.kind == kKindTransformer ? 0.0 : p / r);
  double y = p / q + (part.kind == kKindTransformerBothTaps ? p / s : 0.0);
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0.0 || y == 0.0) return "-";
  if (x >= y) {
    x /= y;
    y = 1.0;
  } else {
    y /= x;
    x = 1.0;
  }
  return Si(x, part.kind, 2) + ":" + Si(y, part.kind, 2);
}

}  // namespace

std::string ElementName(const PartRecord& part) {
  return std::string(NetlistPrefix(part.kind)) + std::to_string(part.DesignatorNumber());
}

std::string GetKindName(PartKind kind, std::int32_t variant) {
  return std::string(DesignatorPrefix(kind, variant));
}

int FindPartByName(const CircuitModel& model, std::string_view name, PartRecord* copy) {
  PartKind kind = -1;
  std::size_t prefix_length = 0;
  for (int k = kFirstPartKind; k <= kLastTablePartKind; ++k) {
    const std::string_view prefix = NetlistPrefix(k);
    if (!prefix.empty() && name.substr(0, prefix.size()) == prefix) {
      kind = k;
      prefix_length = prefix.size();
      break;
    }
  }
  if (kind < 0) return -1;
  const std::string_view rest = name.substr(prefix_length);
  const IntScan scan = ScanInt(rest);
  if (scan.used == 0) return -1;
  const int number = scan.value;
  const int parts = Count(model.PartCount, model.Parts.size());
  for (int i = 0; i < parts; ++i) {
    const PartRecord& p = model.Parts[i];
    if (p.kind == kind && p.DesignatorNumber() == number) {
      if (copy) *copy = p;
      return i;
    }
  }
  return -1;
}

void GetPartValueByName(const CircuitModel& model, std::string_view name, double& value) {
  PartRecord part;
  if (FindPartByName(model, name, &part) < 0) return;
  if (part.kind != kKindOpAmp && part.kind != kKindOpAmpSupply) return;
  const std::string_view label = RecordText(part.label_text);
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= label.size(); ++i) {
    if (i == label.size() || label[i] == '\t') {
      fields.push_back(label.substr(start, i - start));
      start = i + 1;
    }
  }
  const std::size_t wanted = (!label.empty() && (label[0] == '\r' || label[0] == '\n')) ? 2 : 1;
  value = wanted < fields.size() ? ParseSiValue(fields[wanted]) : 11.0;
}

bool BitmapCopyAllowed(const IntRect& r) {
  const std::int64_t w = static_cast<std::int64_t>(r.right) - r.left;
  const std::int64_t h = static_cast<std::int64_t>(r.bottom) - r.top;
  return (w - 1) * (h - 1) <= kMaxBitmapArea;
}

std::vector<WirePointHit> FindTesterProbesOnSegment(const CircuitModel& model, SheetPoint a,
                                                    SheetPoint b, std::int32_t net,
                                                    bool current_only, const TesterFlags& testers) {
  std::vector<WirePointHit> hits;
  if (a.x != b.x && a.y != b.y) return hits;
  const int slots = static_cast<int>(model.TesterProbes.size());
  for (int slot = 0; slot < slots; ++slot) {
    const ProbeSlot& probe = model.TesterProbes[slot];
    const int tester = slot / 2;
    if (probe.net == kNetProbeUnused || !testers.Open(tester)) continue;
    if (current_only && !testers.CurrentMode(tester)) continue;
    if (net >= 0 && probe.net != net) continue;
    const SheetPoint p{probe.x, probe.y};
    if (StrictlyInside(p, a, b)) hits.push_back({p, a.y == b.y ? 1 : 0});
  }
  return hits;
}

std::vector<WirePointHit> FindWiresAtPoint(const CircuitModel& model, SheetPoint point,
                                           std::int32_t net, int skip_wire,
                                           const TesterFlags& testers) {
  std::vector<WirePointHit> hits;
  const int wires = Count(model.WireCount, model.Wires.size());
  for (int i = 0; i < wires; ++i) {
    const WireRecord& w = model.Wires[i];
    if (i == skip_wire || (net >= 0 && w.net != net)) continue;
    const SheetPoint e1{w.x1, w.y1}, e2{w.x2, w.y2};
    if (e1 != point && e2 != point) continue;
    const int orientation = w.y1 == w.y2 ? 1 : 0;
    for (const WirePointHit& h : FindTesterProbesOnSegment(model, e1, e2, -1, true, testers)) {
      hits.push_back(h);
    }
    hits.push_back({e1 == point ? e2 : e1, orientation});
  }
  return hits;
}

bool IsWireHorizontal(const CircuitModel& model, int wire) {
  if (wire < 0 || wire >= Count(model.WireCount, model.Wires.size())) return false;
  return model.Wires[wire].y1 == model.Wires[wire].y2;
}

int FindWireThroughPoint(const CircuitModel& model, int start, SheetPoint point, std::int32_t net,
                         int& state, SheetPoint& far_end) {
  const int wires = Count(model.WireCount, model.Wires.size());
  for (int i = std::max(0, start); i < wires; ++i) {
    const WireRecord& w = model.Wires[i];
    const bool vertical_through =
        w.x1 == point.x && w.x2 == point.x && w.y1 <= point.y && point.y <= w.y2;
    const bool horizontal_through =
        w.y1 == point.y && w.y2 == point.y && w.x1 <= point.x && point.x <= w.x2;
    if (!vertical_through && !horizontal_through) continue;
    if (net >= 0 && w.net != net) return i + 1;
    const SheetPoint first{w.x1, w.y1}, second{w.x2, w.y2};
    if (state == -1) {
      if (point == first) {
        state = 1;
        far_end = second;
      } else {
        state = 16;
        far_end = first;
      }
    } else if (state == 1) {
      far_end = second;
      if (point == second) state |= 16;
    } else {
      state |= 16;
      if (point == first) state &= ~16;
      far_end = first;
    }
    return i + 1;
  }
  return -1;
}

int NextElementAtPoint(const CircuitModel& model, const ElementQuery& q, int& pin, int& direction,
                       std::string& name) {
  int start = q.start;
  if (start < 0) {
    const int slots = static_cast<int>(model.TesterProbes.size());
    int from = 0;
    if (name.rfind("tes", 0) == 0) {
      // Widened: a named slot of INT_MAX must not overflow into a negative start.
      from = static_cast<int>(std::min<std::int64_t>(
          LeadingInt(std::string_view(name).substr(3)) + std::int64_t{1}, slots));
    }
    for (int slot = std::max(0, from); slot < slots; ++slot) {
      const ProbeSlot& probe = model.TesterProbes[slot];
      const int tester = slot / 2;
      if (probe.net == kNetProbeUnused || !q.testers.Open(tester)) continue;
      if (q.current_only && !q.testers.CurrentMode(tester)) continue;
      if (probe.x == q.point.x && probe.y == q.point.y) {
        name = "tes" + std::to_string(slot);
        pin = 0;
        return -1;
      }
    }
    start = 0;
  }
  const int parts = Count(model.PartCount, model.Parts.size());
  bool junction = false;
  for (int j = 0; j < Count(model.JunctionCount, model.Junctions.size()); ++j) {
    junction = junction || (model.Junctions[j].x == q.point.x && model.Junctions[j].y == q.point.y);
  }
  int wires_here = 0;
  for (int w = 0; w < Count(model.WireCount, model.Wires.size()); ++w) {
    const WireRecord& r = model.Wires[w];
    if (r.IsDrawnLine()) continue;
    if ((r.x1 == q.point.x && r.y1 == q.point.y) || (r.x2 == q.point.x && r.y2 == q.point.y)) {
      ++wires_here;
    }
  }
  // Terminals of every part at the point (outer and inner lead points).
  struct Meet {
    int part;
    int terminal;
    bool horizontal;
  };
  std::vector<Meet> meets;
  for (int i = 0; i < parts; ++i) {
    const PartRecord& p = model.Parts[i];
    TerminalList outer, inner;
    const int n = PartTerminalPoints(model, p, outer, false);
    PartTerminalPoints(model, p, inner, true);
    for (int k = 0; k < n && k < kPartTerminalSlots; ++k) {
      if (p.nets[k] == kNetNoTerminal) break;
      if (outer.points[k] != q.point) continue;
      meets.push_back({i, k, inner.count > k ? inner.points[k].y == q.point.y : true});
    }
  }
  for (const Meet& m : meets) {
    if (m.part < start || m.part == q.skip_part) continue;
    const PartRecord& p = model.Parts[m.part];
    bool match;
    if (junction) {
      match = true;
    } else if (q.net >= 0) {
      match = p.nets[m.terminal] == q.net;
    } else {
      match = (direction == 1 && m.horizontal) || (direction == 0 && !m.horizontal) ||
              (meets.size() == 1 && wires_here <= 1);
    }
    if (!match) continue;
    if (q.write_direction) direction = m.horizontal ? 1 : 0;
    name = ElementName(p);
    pin = m.terminal;
    return m.part + 1;
  }
  name.clear();
  pin = -1;
  return 0;
}

bool FindPartAt(const CircuitModel& model, SheetPoint point, int& index, int& pins) {
  const int parts = Count(model.PartCount, model.Parts.size());
  for (int i = 0; i < parts; ++i) {
    const PartRecord& p = model.Parts[i];
    if (p.x != point.x || p.y != point.y) continue;
    index = i;
    if (p.kind == 36 || p.kind == 37 || (p.kind >= 51 && p.kind <= 54)) {
      pins = 3;
    } else if (p.kind == 49 || p.kind == 50) {
      pins = 2;
    } else {
      pins = 1;
    }
    return true;
  }
  index = -1;
  pins = -1;
  return false;
}

bool GetPartNameAt(const CircuitModel& model, SheetPoint point, std::string& name, int& pins) {
  int index = -1;
  if (!FindPartAt(model, point, index, pins)) {
    name.clear();
    return false;
  }
  name = ElementName(model.Parts[index]);
  return true;
}

bool GetPinPosition(const CircuitModel& model, int index, int pin, SheetPoint& point) {
  if (index < 0 || index >= Count(model.PartCount, model.Parts.size())) return false;
  TerminalList terminals;
  PartTerminalPoints(model, model.Parts[index], terminals, false);
  if (pin < 0 || pin >= terminals.count || pin >= kPartTerminalSlots) return false;
  point = terminals.points[pin];
  return true;
}

void FreeFilterCoefs(CircuitModel& model, bool all, int set) {
  if (all) {
    for (int i = 0; i < kMaxFilters; ++i) {
      if (model.FilterCoefs[i].InUse()) model.FilterCoefs[i].FreeArrays();
    }
  } else if (set >= 0 && set < kMaxFilters) {
    model.FilterCoefs[set].FreeArrays();
  }
}

std::string FormatPartValue(const CircuitModel& model, const PartRecord& part) {
  const std::string_view value = RecordText(part.value_text);
  switch (part.kind) {
    case 35:
    case 39:
    case 44:
    case 45:
    case 46:
    case 47:
    case 48:
    case 56:
    case 57:
    case 59:
    case 60:
    case 61:
    case 62:
    case 66:
      return {};
    case kKindGenerator: {
      const auto t = SplitTokens(value, " ");
      if (t.empty()) return {};
      const std::string wave(t[0]);
      if (t.size() < 8) return wave;
      const double t3 = ParseSiValue(t[2]), t4 = ParseSiValue(t[3]), t5 = ParseSiValue(t[4]);
      if (t[7].empty() || t[7][0] != '1') {
        return Si(t5, part.kind, 3) + (part.variant == 0 ? "V" : "A");
      }
      if (wave == "ext") return wave;
      if (wave == "sin" || wave == "cos") return Si(t4, part.kind, 3) + "Hz";
      return Si(t3, part.kind, 3) + "s/" + Si(t4, part.kind, 3) + "s";
    }
    case kKindLed:
      return std::string(value);
    case kKindMultiplier: {
      std::string text = Si(ParseSiValue(value), part.kind, 10);
      if (text.find('.') == std::string::npos && !text.empty() && text.back() >= '0' &&
          text.back() <= '9') {
        text += ".0";
      }
      return text;
    }
    case kKindDelay: {
      const auto t = SplitTokens(value, " \t");
      if (part.variant & 1) return t.empty() ? "---" : std::string(t[0]);
      if (t.size() >= 2) return "-" + std::string(t[1]);
      return t.empty() ? "-" : "-1";
    }
    case kKindTransformer:
    case kKindTransformerPrimaryTap:
    case kKindTransformerBothTaps:
      return TransformerLabel(model, part);
    default: {
      // Through "%g" and back, so the label shows at most six digits.
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%g", ParseSiValue(value));
      std::string text = Si(LeadingDouble(buffer), part.kind, 0);
      if (part.kind == kKindDcSupply) text += part.variant == 0 ? "V" : "A";
      return text;
    }
  }
}

}  // namespace zb
