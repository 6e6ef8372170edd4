/*
 * Runs the sampler dialog. It shows and stores the value text's first token as the sampling
 * frequency. That frequency can also be taken from a scope's time step or from a coefficient file,
 * whose values are set into DC supplies starting at the chosen supply number. The supply number
 * and the scope note are kept as state, and ShowNote joins them into the note text.
 */
#include "partdlg/delay_set_rules.h"

#include <cstdio>

#include "common/si_value.h"
#include "common/standard_messages.h"
#include "common/text_scan.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "partdlg/supply_values.h"
#include "partdlg/tap_file.h"
#include "platform/cp932.h"
#include "platform/message_box.h"

namespace zb {

namespace id = partdlg_id;

namespace {

constexpr int kPlainStyle = 31;
constexpr int kShownDigits = 9;
constexpr int kStoredDigits = 10;
constexpr const char* kNoSupply = "回路図上にﾌｨﾙﾀ係数をｾｯﾄするDC電源がありません。\n";
constexpr const char* kSupplyOrder =
    "ﾌｧｲﾙから読込まれたﾌｨﾙﾀ係数は、回路図上のDC電源の指定された部品番号より、"
    "番号の大きい方に向って順にｾｯﾄされます。\n";
constexpr const char* kNoScope = "ｵｼﾛｽｺｰﾌﾟからの情報は取得できませんでした。\n";

// The supply numbers in use, by the numbering of kind 40.
int NextSupply(CircuitModel& m, int from, int delta) {
  // Walks from `from` in steps of `delta` within 1..highest and returns the first number for which
  // IsStockNum holds, or 0 when there is none. From 0 with delta 1 this gives the lowest number.
  const int highest = m.PartsNum.GetMaxNum(kKindDcSupply);
  for (int n = from + delta; n >= 1 && n <= highest; n += delta) {
    if (m.PartsNum.IsStockNum(kKindDcSupply, n)) return n;
  }
  return 0;
}

// The coefficients of a file (the reader belongs to the filter designer).
TapFileStatus ReadCoefficients(const std::filesystem::path& file, double& fs,
                               std::vector<double>& values) {
  TapFile tap;
  const TapFileStatus status = ReadTapFile(file, tap);
  if (status == TapFileStatus::kRead) {
    fs = tap.sampling_frequency;
    values = std::move(tap.re);
  }
  return status;
}

}  // namespace

void DelaySetRules::Open() {
  const std::vector<std::string_view> tokens = SplitTokens(RecordText(part_.value_text), " ");
  c_.SetText(id::kSamplerFs, tokens.empty() ? std::string() : platform::Cp932ToUtf8(tokens[0]));
  // With no supply, the supply edit is empty and loading is disabled; LoadTapFile also returns at
  // once.
  supply_ = NextSupply(model_, 0, 1);
  c_.SetText(id::kSamplerSupply, supply_ ? std::to_string(supply_) : std::string());
  c_.Enable(id::kSamplerLoad, supply_ != 0);
  ShowNote();
}

void DelaySetRules::ShowNote() {
  c_.SetText(id::kSamplerNote, scope_note_ + (supply_ ? kSupplyOrder : kNoSupply));
}

void DelaySetRules::TakeScopeRate() {
  const std::optional<ScopeStep> scope = ctx_.first_scope ? ctx_.first_scope() : std::nullopt;
  // A step of zero or less counts as no scope, so 1 / step never divides by zero; a step of
  // 0.00001 gives 100000.
  if (scope && scope->time_step > 0.0) {
    c_.SetText(id::kSamplerFs, FormatSiValue(1.0 / scope->time_step, kPlainStyle, kShownDigits));
    char note[128];
    // snprintf cuts the note to the 128-byte buffer.
    std::snprintf(note, sizeof note, "ｵｼﾛのｻﾝﾌﾟﾘﾝｸﾞ周波数は OscilloScope.%d のものです。\n",
                  scope->number);
    scope_note_ = note;
  } else {
    c_.SetText(id::kSamplerFs, "-.----");
    scope_note_ = kNoScope;
  }
  ShowNote();
}

void DelaySetRules::StepSupply(int delta) {
  const int next = NextSupply(model_, supply_, delta);
  // At the first or last supply in that direction, the number stays as it is.
  if (next == 0) return;
  supply_ = next;
  c_.SetText(id::kSamplerSupply, std::to_string(supply_));
}

platform::FileChooserRequest DelaySetRules::TapFileRequest() const {
  platform::FileChooserRequest request;
  request.filter = "ﾌｨﾙﾀ係数ﾌｧｲﾙ (*.tap)|*.tap|";
  request.initial_name = "*.tap";
  request.must_exist = true;
  std::filesystem::path folder = ctx_.document_folder;
  if (ctx_.frq_folder) {
    // A relative folder is taken under the document folder. Without one, the document folder
    // itself is used.
    folder = ctx_.frq_folder->is_absolute() ? *ctx_.frq_folder : folder / *ctx_.frq_folder;
  }
  request.folder = folder;
  return request;
}

void DelaySetRules::LoadTapFile(const std::filesystem::path& file) {
  if (supply_ == 0) return;
  double fs = 0.0;
  std::vector<double> values;
  switch (ReadCoefficients(file, fs, values)) {
    case TapFileStatus::kCannotOpen:
      ShowFileReadError(owner_, file.string());
      return;
    case TapFileStatus::kBadHeader:
      platform::MessageBox(owner_, kTapFileHeaderError, kTapFileReadCaption);
      return;
    case TapFileStatus::kRead:
      break;
  }
  // Only a successful read changes the shown frequency and the supply values.
  c_.SetText(id::kSamplerFs, FormatSiValue(fs, kPlainStyle, kShownDigits));
  SetSupplyValues(model_, values, supply_);
}

bool DelaySetRules::Ok() {
  const std::string_view text = RecordText(part_.value_text);
  const std::size_t blank = text.find(' ');
  // Everything from the first blank on is kept as written, so only the frequency token changes. A
  // text without a blank becomes just the frequency.
  const std::string rest = blank == std::string_view::npos ? "" : std::string(text.substr(blank));
  const std::string value =
      FormatSiValue(ReadEditValue(c_, id::kSamplerFs), kPlainStyle, kStoredDigits) + rest;
  if (!TextFitsRecord(value, owner_)) return false;
  SetRecordText(part_.value_text, value);
  return true;
}

}  // namespace zb
