#include "common/si_value.h"

namespace zb {

double ParseSiValue(const char*) { return 0; }
double ParseSiValue(std::string_view) { return 0; }
int SiValueStyle(std::int32_t) { return 0; }
int FormatSiValue(double, char* text, std::int32_t, std::int32_t, bool, std::int32_t) {
  text[0] = '0';
  text[1] = '\0';
  return 1;
}
std::string FormatSiValue(double, std::int32_t, std::int32_t, bool) { return "0"; }
void RoundToDigits(double*, int, bool) {}
void TrimExponentZeros(char*) {}
void FormatEngineering(double, char*) {}

}  // namespace zb
