#pragma once
// FrqResponseText: the frequency characteristic as a CP932 text table, read
// back by the filter designer.
#include <string>

#include "analyser/frq_response_data.h"

namespace zb {

// The text form, lines ending in CR LF. On the dB scale a part of exactly 0
// is first set to 1e-20 in the channel's arrays, so it reads -400 dB.
std::string FrqResponseText(const FrqResponseData& data);

}  // namespace zb
