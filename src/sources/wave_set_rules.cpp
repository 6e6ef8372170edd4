/*
 * Moves an oscilloscope's WaveFormat to and from the dialog controls. Open() checks one radio per
 * group and fills the time, voltage and size. Channels, Rate and Bits read the radios back, and
 * ShowFileSize recomputes the size shown from them. Ok() checks both edits and writes the format
 * back only when both pass. Every size includes a header of 44 bytes for code 16 and 58 bytes for
 * any other code.
 */
#include "sources/wave_set_rules.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/si_value.h"
#include "common/standard_messages.h"
#include "sources/source_ids.h"
#include "sources/source_line.h"

namespace zb {

namespace id = source_id;

namespace {

constexpr int kRateRadios[] = {id::kWave8k, id::kWave11k, id::kWave22k, id::kWave44k};

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A non-finite value becomes 0 and any fraction is cut toward zero, so 1234.9 shows as 1234.
std::string WholeNumber(double value) {
  if (!std::isfinite(value)) value = 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(std::trunc(value)));
  return text;
}

}  // namespace

int WaveSetRules::HeaderSize() const { return format_.code == 16 ? 44 : 58; }

void WaveSetRules::Open() {
  // All eight radios are cleared first, so only the buttons chosen below end up checked.
  for (int radio : {id::kWaveMono, id::kWaveStereo, id::kWave8k, id::kWave11k, id::kWave22k,
                    id::kWave44k, id::kWave8Bit, id::kWave16Bit}) {
    c_.SetChecked(radio, false);
  }
  // Any channel count but 1 shows as stereo, and any bit depth but 8 shows as 16-bit.
  c_.SetChecked(format_.channels == 1 ? id::kWaveMono : id::kWaveStereo, true);
  // A rate other than the three tested below falls back to the 22.05 kHz button.
  int rate_radio = id::kWave22k;
  if (format_.rate == 8000.0) rate_radio = id::kWave8k;
  if (format_.rate == 11025.0) rate_radio = id::kWave11k;
  if (format_.rate == 44100.0) rate_radio = id::kWave44k;
  c_.SetChecked(rate_radio, true);
  c_.SetChecked(format_.bits == 8 ? id::kWave8Bit : id::kWave16Bit, true);

  // Seconds = bytes / rate / bytes per frame; the defaults give 13230 / 22050 / 1 = 0.6, shown as
  // " 0.600". A zero rate or block_align shows 0.
  const double seconds = format_.rate != 0.0 && format_.block_align != 0
                             ? format_.data_count / format_.rate / format_.block_align
                             : 0.0;
  c_.SetText(id::kWaveTime, Printf("%6.3f", seconds));
  // The format holds the reciprocal of the full-scale voltage; a zero scale shows 0.
  c_.SetText(id::kWaveMaxVoltage, Printf("%g", format_.scale != 0.0 ? 1.0 / format_.scale : 0.0));
  c_.SetText(id::kWaveSize, WholeNumber(static_cast<double>(format_.data_count) + HeaderSize()));
}

int WaveSetRules::Channels() const { return c_.Checked(id::kWaveStereo) ? 2 : 1; }

double WaveSetRules::Rate() const {
  if (c_.Checked(id::kWave44k)) return 44100.0;
  if (c_.Checked(id::kWave22k)) return 22050.0;
  if (c_.Checked(id::kWave11k)) return 11025.0;
  // With no rate radio checked, 8 kHz is assumed.
  return 8000.0;
}

int WaveSetRules::Bits() const { return c_.Checked(id::kWave16Bit) ? 16 : 8; }

std::string WaveSetRules::FileSizeText() const {
  const double time = ParseSiValue(FieldFromEdit(c_.Text(id::kWaveTime)));
  // Bits()/8 is integer division, giving 1 or 2; for example 22050 × 0.6 s × 1 × 1 + 44 = 13274.
  return WholeNumber(Rate() * time * Channels() * (Bits() / 8) + HeaderSize());
}

void WaveSetRules::ShowFileSize() { c_.SetText(id::kWaveSize, FileSizeText()); }

bool WaveSetRules::Ok() {
  const double time = ParseSiValue(FieldFromEdit(c_.Text(id::kWaveTime)));
  const double max_voltage = ParseSiValue(FieldFromEdit(c_.Text(id::kWaveMaxVoltage)));
  // A recording needs a time and a full-scale voltage to divide by.
  if (!(time > 0.0)) {
    ShowParamError(owner_, "録音時間", 1);
    c_.Focus(id::kWaveTime);
    return false;
  }
  // Zero is refused, and so is a voltage whose reciprocal is not finite.
  if (max_voltage == 0.0 || !std::isfinite(1.0 / max_voltage)) {
    ShowParamError(owner_, "最大電圧", 3);
    c_.Focus(id::kWaveMaxVoltage);
    return false;
  }
  const int channels = Channels();
  const int bits = Bits();
  const double rate = Rate();
  // Bytes per frame: 16-bit stereo gives 16 × 2 / 8 = 4.
  const int align = bits * channels / 8;
  // The data count is a 32-bit field; a recording ends on a whole frame.
  double count = std::trunc(time * align * rate);
  const double limit = std::numeric_limits<std::int32_t>::max();
  // The count is clamped to the int32 maximum, so the cast below cannot overflow.
  if (count > limit) count = limit;
  auto data_count = static_cast<std::int32_t>(count);
  // Rounds down to a whole frame; with 4-byte frames the clamped 2147483647 becomes 2147483644.
  data_count -= data_count % align;

  // Only these six fields change; code and both offsets keep their values.
  format_.channels = channels;
  format_.rate = rate;
  format_.bits = bits;
  format_.block_align = align;
  format_.data_count = data_count;
  format_.scale = 1.0 / max_voltage;
  return true;
}

}  // namespace zb
