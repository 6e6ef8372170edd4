/*
 * Maps the adder dialog's controls to and from the part's variant and value text. The low two bits
 * of the variant pick the input type and the bit of value 4 the small symbol. The text keeps its
 * first token, followed by the quantizer fields.
 */
#include "partdlg/add_set_rules.h"

#include "common/text_scan.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "partdlg/partdlg_ids.h"

namespace zb {

namespace id = partdlg_id;

namespace {

constexpr std::int32_t kTypeMask = 3;
constexpr std::int32_t kSmallBit = 4;
struct Type {
  int radio;
  std::int32_t bits;
};
constexpr Type kTypes[] = {{id::kAddTypeA, 2}, {id::kAddTypeB, 1}, {id::kAddThree, 3}};

static_assert(AddSetRules::kIds.fs == id::kAddFs && AddSetRules::kIds.lsb == id::kAddLsb);

}  // namespace

void AddSetRules::Open() {
  stored_ = QuantizerOf(SplitTokens(RecordText(part_.value_text), " "));
  for (const Type& t : kTypes) c_.SetChecked(t.radio, (part_.variant & kTypeMask) == t.bits);
  const bool small = (part_.variant & kSmallBit) != 0;
  c_.SetChecked(id::kAddNormal, !small);
  c_.SetChecked(id::kAddSmall, small);
  ShowQuantizer(c_, kIds, stored_);
}

std::int32_t AddSetRules::ChosenVariant() const {
  // Bits other than the type and size are kept. When no type radio is checked, the type bits stay
  // as they were.
  std::int32_t v = part_.variant & ~kSmallBit;
  for (const Type& t : kTypes) {
    if (c_.Checked(t.radio)) v = (v & ~kTypeMask) | t.bits;
  }
  if (c_.Checked(id::kAddSmall)) v |= kSmallBit;
  return v;
}

bool AddSetRules::Ok() {
  const std::vector<std::string_view> tokens = SplitTokens(RecordText(part_.value_text), " ");
  // An empty value text gets 1.0 as its first token.
  const std::string first = tokens.empty() ? std::string("1.0") : std::string(tokens[0]);
  const std::string text = first + " " + QuantizerText(c_, kIds, stored_);
  if (!TextFitsRecord(text, owner_)) return false;
  SetRecordText(part_.value_text, text);
  part_.variant = ChosenVariant();
  return true;
}

}  // namespace zb
