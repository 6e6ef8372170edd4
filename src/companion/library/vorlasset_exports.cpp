// The export table of the companion library: the only symbol it makes
// visible. The instrument-number state lives here, in the library's own
// data, so each process that loads it has its own numbers.
#include "companion/file_save.h"
#include "companion/instrument_numbers.h"
#include "companion/limits.h"
#include "platform/library.h"

namespace zb {
namespace {

InstrumentNumbers g_scope_numbers;
InstrumentNumbers g_analyzer_numbers;

int CalcOsc(int request) { return g_scope_numbers.Request(request); }
int CalcFrq(int request) { return g_analyzer_numbers.Request(request); }

template <typename F>
platform::ExportedFunction Entry(F function) {
  return reinterpret_cast<platform::ExportedFunction>(function);
}

const platform::ExportedFunction kEntries[companion::kExportTableEntries] = {
    nullptr,         nullptr, Entry(&FileSave), nullptr, nullptr,
    Entry(&CalcOsc), nullptr, nullptr,          nullptr, Entry(&CalcFrq)};

const platform::ExportTable kTable = {platform::kExportTableVersion, companion::kExportTableEntries,
                                      kEntries};

static_assert(companion::kOrdinalFileSave == 2 && companion::kOrdinalCalcOsc == 5 &&
              companion::kOrdinalCalcFrq == 9);

}  // namespace
}  // namespace zb

extern "C" __attribute__((visibility("default"))) const zb::platform::ExportTable* ZbExportTable() {
  return &zb::kTable;
}
