// A library with an export table: ordinal 1 adds, ordinal 3 multiplies,
// ordinal 2 is absent.
#include "platform/library.h"

namespace {

int Add(int a, int b) { return a + b; }
int Multiply(int a, int b) { return a * b; }

const zb::platform::ExportedFunction kEntries[] = {
    nullptr,
    reinterpret_cast<zb::platform::ExportedFunction>(&Add),
    nullptr,
    reinterpret_cast<zb::platform::ExportedFunction>(&Multiply),
};

const zb::platform::ExportTable kTable = {zb::platform::kExportTableVersion, 4, kEntries};

}  // namespace

extern "C" __attribute__((visibility("default"))) const zb::platform::ExportTable* ZbExportTable() {
  return &kTable;
}
