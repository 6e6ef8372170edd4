// A companion library that lacks the analyser allocator (ordinal 9), for the
// binding's refusal of an incomplete library.
#include "platform/library.h"

namespace {

int FileSaveStub(const void*, void*, int) { return 0; }
int CalcOscStub(int request) { return request; }

const zb::platform::ExportedFunction kEntries[10] = {
    nullptr, nullptr, reinterpret_cast<zb::platform::ExportedFunction>(&FileSaveStub),
    nullptr, nullptr, reinterpret_cast<zb::platform::ExportedFunction>(&CalcOscStub),
    nullptr, nullptr, nullptr,
    nullptr};
const zb::platform::ExportTable kTable = {zb::platform::kExportTableVersion, 10, kEntries};

}  // namespace

extern "C" __attribute__((visibility("default"))) const zb::platform::ExportTable* ZbExportTable() {
  return &kTable;
}
