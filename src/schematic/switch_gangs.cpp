/*
 * Reads, writes and allocates the gang codes that switch value texts carry as a third
 * blank-separated token. FreeGangCode and CollectGang walk the model's part table, skip every part
 * that is not a switch, and read each switch's code through GangCodeOf, so the codes they count or
 * match have all passed the same 0..7 check.
 */
#include "schematic/switch_gangs.h"

#include <array>
#include <string>

#include "common/text_scan.h"
#include "model/record_text.h"

namespace zb {

int GangCodeOf(std::string_view value_text) {
  const std::vector<std::string_view> tokens = SplitTokens(value_text, " ");
  if (tokens.size() < 3) return -1;
  const IntScan code = ScanInt(tokens[2]);
  // A third token without digits, or one out of range such as "9", gives -1, the same as having no
  // code.
  if (code.used == 0 || code.value < 0 || code.value >= kGangCodes) return -1;
  return code.value;
}

bool SetGangCode(std::string& text, int code) {
  // Any negative code passes this check and drops the third token.
  if (code >= kGangCodes) return false;
  const std::vector<std::string_view> tokens = SplitTokens(text, " ");
  if (tokens.size() < 2) return false;
  // Tokens after the second are dropped, and the kept two are rejoined with single blanks.
  std::string out = std::string(tokens[0]) + " " + std::string(tokens[1]);
  if (code >= 0) out += " " + std::to_string(code);
  text = std::move(out);
  return true;
}

int FreeGangCode(const CircuitModel& model) {
  std::array<int, kGangCodes> used{};
  for (int i = 0; i < model.PartCount; ++i) {
    const PartRecord& part = model.Parts[static_cast<std::size_t>(i)];
    if (part.kind != kKindSwitch) continue;
    const int code = GangCodeOf(RecordText(part.value_text));
    // Counts per code; a code shared by several switches is counted once per switch, and only zero
    // matters below.
    if (code >= 0) ++used[static_cast<std::size_t>(code)];
  }
  for (int code = 0; code < kGangCodes; ++code) {
    if (used[static_cast<std::size_t>(code)] == 0) return code;
  }
  return -1;
}

std::vector<int> CollectGang(const CircuitModel& model, int code) {
  std::vector<int> members;
  if (code < 0) return members;
  // Stops at kMaxGangMembers even if more switches carry the code.
  for (int i = 0; i < model.PartCount && members.size() < kMaxGangMembers; ++i) {
    const PartRecord& part = model.Parts[static_cast<std::size_t>(i)];
    if (part.kind == kKindSwitch && GangCodeOf(RecordText(part.value_text)) == code) {
      members.push_back(i);
    }
  }
  return members;
}

}  // namespace zb
