/*
 * Sets up sampled-signal chains on the model's part table. ResetChainTexts first undoes the
 * previous build's propagation. Then, for each sample-and-hold in table order, CollectChain walks
 * breadth-first from its output net, using the pin codes in model.PinAttributes.
 * PropagateSampleHold then rewrites the value texts, slot 9 and the filter sampling frequencies of
 * the parts reached. The reset must come first, or quantisation tokens and slot-9 links from the
 * last build would survive.
 */
#include "model/sample_hold_chain.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/record_text.h"

namespace zb {

namespace {

// The last terminal slot, which doubles as the link to the driving sample-and-hold.
constexpr int kSamplingSlot = kPartTerminalSlots - 1;

bool IsVirtualPart(PartKind kind) { return kind >= kKindAdder && kind <= kKindDifferentiator; }

// Stores `text` only when it fits the field whole.
template <std::size_t N>
void StoreIfFits(std::array<char, N>& field, const std::string& text) {
  // Size below N leaves room for the NUL, so SetRecordText never cuts; a longer result keeps the
  // old text.
  if (text.size() < N) SetRecordText(field, text);
}

}  // namespace

bool IsSampleHold(const PartRecord& part) {
  return part.kind == kKindDelay && (part.variant & 1) != 0;
}

bool HoldsSamplingSlot(PartKind kind) {
  return kind == kKindDigitalFilter || kind == kKindIntegrator || kind == kKindDifferentiator ||
         kind == kKindDelay;
}

int TerminalCount(const PartRecord& part) {
  int n = 0;
  while (n < kPartTerminalSlots && part.nets[n] != kNetNoTerminal) ++n;
  return n;
}

int FindNextSampleHold(const CircuitModel& model, int from) {
  for (int i = from < 0 ? 0 : from; i < model.PartCount; ++i) {
    if (IsSampleHold(model.Parts[i])) return i;
  }
  return -1;
}

void ResetChainTexts(CircuitModel& model) {
  for (int i = 0; i < model.PartCount; ++i) {
    PartRecord& part = model.Parts[i];
    if (part.kind == kKindDigitalFilter || part.kind == kKindDelay) {
      // For these kinds only the link is cleared; their texts are rewritten solely by propagation.
      part.nets[kSamplingSlot] = kNetNoTerminal;
      continue;
    }
    if (!IsVirtualPart(part.kind)) continue;
    // t1 t2 t3 rest: the third token is the quantisation, which only a
    // driving sample-and-hold switches on.
    const std::string_view text = RecordText(part.value_text);
    std::size_t cut[3];
    std::size_t from = 0;
    bool complete = true;
    // This needs three blanks. For example, "a b 8 c" gives cut {1,3,5} and t3 "8".
    for (std::size_t& c : cut) {
      c = text.find(' ', from);
      if (c == std::string_view::npos) {
        complete = false;
        break;
      }
      from = c + 1;
    }
    // A text with fewer than three blanks is left alone, slot 9 included.
    if (!complete) continue;
    const std::string_view t3 = text.substr(cut[1] + 1, cut[2] - cut[1] - 1);
    // Taking the absolute value first makes the result negative whether or not it already was. "a
    // b 8 c" and "a b -8 c" both become "a b -8 c".
    const long bits = std::labs(static_cast<long>(LeadingInt(t3)));
    std::string out(text.substr(0, cut[1] + 1));
    out += std::to_string(-bits);
    out += text.substr(cut[2]);
    StoreIfFits(part.value_text, out);
    part.nets[kSamplingSlot] = kNetNoTerminal;
  }
}

int OutputPin(const CircuitModel& model, PartKind kind, std::int32_t variant, int pin_count) {
  // Bits 1 and 2 only choose the drawing; any other bit is the one-input
  // form, whose output is the second pin.
  if (kind == kKindMultiplier && (variant & ~6) != 0) return 1;
  for (int slot = 0; slot < pin_count && slot < kPartTerminalSlots; ++slot) {
    // A kind absent from the pin file keeps code 3 everywhere, so its output is slot 0.
    if (model.PinAttributes.Code(kind, slot) == kPinCodeOutput) return slot;
  }
  return -1;
}

int CollectChain(const CircuitModel& model, int start, std::vector<int>& list) {
  list.clear();
  if (start < 0 || start >= model.PartCount) return 0;
  // Sized by the part table, so a walk is followed however far it reaches.
  std::vector<bool> visited(static_cast<std::size_t>(model.PartCount), false);
  list.push_back(start);
  visited[start] = true;
  // The list grows while it is walked, so reached parts are visited in breadth-first order.
  for (std::size_t taken = 0; taken < list.size(); ++taken) {
    const PartRecord& part = model.Parts[list[taken]];
    const int out = OutputPin(model, part.kind, part.variant, TerminalCount(part));
    if (out < 0) continue;
    const std::int32_t net = part.nets[out];
    // The ground net is not followed, since nearly every part touches it.
    if (net == kNetGround) continue;
    for (int i = 0; i < model.PartCount; ++i) {
      if (visited[i]) continue;
      const PartRecord& other = model.Parts[i];
      const int n = TerminalCount(other);
      for (int slot = 0; slot < n; ++slot) {
        // Any used terminal on the net, input or output, adds the part, and its own output is
        // followed later.
        if (other.nets[slot] == net) {
          visited[i] = true;
          list.push_back(i);
          break;
        }
      }
    }
  }
  return static_cast<int>(list.size());
}

void PropagateSampleHold(CircuitModel& model, int sh) {
  if (sh < 0 || sh >= model.PartCount) return;
  std::vector<int> chain;
  CollectChain(model, sh, chain);
  const std::string settings(RecordText(model.Parts[sh].value_text));
  // This is the first token of the settings, or the whole text if it has no blank.
  const std::string_view rate = std::string_view(settings).substr(0, settings.find(' '));

  // Index 0 is the sample-and-hold itself.
  for (std::size_t k = 1; k < chain.size(); ++k) {
    PartRecord& part = model.Parts[chain[k]];
    const std::string_view text = RecordText(part.value_text);
    if (part.kind == kKindDigitalFilter) {
      const int filter = part.DesignatorNumber() - 1;
      // If the designator is outside the filter table, only slot 9 is set.
      if (filter >= 0 && filter < kMaxFilters) {
        model.FilterCoefs[filter].sampling_frequency = ParseSiValue(rate);
      }
      part.nets[kSamplingSlot] = sh;
    } else if (IsVirtualPart(part.kind)) {
      const std::size_t tab = text.find('\t');
      const std::string_view value = text.substr(0, tab);
      // Keeps the first token and appends the settings. With "2.5 x y\tabc" and settings "1k 0 8",
      // the result is "2.5 1k 0 8\tabc".
      std::string out(value.substr(0, value.find(' ')));
      if (out.empty()) out = "1.0";
      out += ' ';
      out += settings;
      if (tab != std::string_view::npos) out += text.substr(tab);
      StoreIfFits(part.value_text, out);
      if (part.kind == kKindIntegrator || part.kind == kKindDifferentiator) {
        part.nets[kSamplingSlot] = sh;
      }
    } else if (IsSampleHold(part)) {
      // That one drives its own chain when its turn comes.
      break;
    } else if (part.kind == kKindDelay) {
      if (!rate.empty()) {
        const std::size_t blank = text.find(' ');
        std::string_view rest;
        if (!text.empty() && blank != std::string_view::npos) rest = text.substr(blank + 1);
        std::string out(rate);
        out += ' ';
        // With rate "1k", "10 5" becomes "1k 5" and "10" becomes "1k 1".
        out += rest.empty() ? std::string_view("1") : rest;
        StoreIfFits(part.value_text, out);
      }
      part.nets[kSamplingSlot] = sh;
    }
  }
}

void RefreshSampledChains(CircuitModel& model) {
  ResetChainTexts(model);
  // The search resumes after the current part, so each sample-and-hold propagates once.
  for (int sh = FindNextSampleHold(model, 0); sh >= 0; sh = FindNextSampleHold(model, sh + 1)) {
    PropagateSampleHold(model, sh);
  }
}

}  // namespace zb
