// What the schematic window reads of the parts library at set-up with the
// library on: the dialog layouts, the parameter tables, the pin codes, the
// parameter lists with all seven model libraries, and the custom colours,
// from the shipped files. The target is under 10 ms for all of it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "model/pin_attributes.h"
#include "partlib/parts_library.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

PartsLibraryFolders ShippedFolders() {
  PartsLibraryFolders f;
  f.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
  f.shipped = ZB_SOURCE_DATA_DIR;
  // No user copies: the shipped ones are read, as on a first start.
  f.documents = fs::temp_directory_path() / "zb_partlib_bench_none";
  f.user_library = f.documents / "Library";
  f.user = f.documents;
  return f;
}

void BM_SetUpReadsEveryPartsLibraryFile(benchmark::State& state) {
  const PartsLibraryFolders folders = ShippedFolders();
  for (auto _ : state) {
    PartsLibrary lib;
    lib.SetFolders(folders);
    PinAttributeTable pins;
    lib.LoadPartsLibrary(kFunctionCodeLibrary);
    lib.ReadDialogLayouts();
    lib.ReadParamTables();
    pins.ReadFile(folders.definitions);
    lib.ReadUserColors();
    benchmark::DoNotOptimize(lib.Library(ModelFamily::kTransistor).Count());
    benchmark::DoNotOptimize(pins.Code(kKindOpAmp, 0));
  }
}
BENCHMARK(BM_SetUpReadsEveryPartsLibraryFile)->Unit(benchmark::kMillisecond);

// The part-model dialogs read one family again after every register and
// delete.
void BM_ReadOneModelLibrary(benchmark::State& state) {
  PartsLibrary lib;
  lib.SetFolders(ShippedFolders());
  lib.LoadPartsLibrary(kFunctionCodeLibrary);
  for (auto _ : state) {
    lib.ReadModelLibrary(ModelFamily::kTransistor);
    benchmark::DoNotOptimize(lib.Library(ModelFamily::kTransistor).Count());
  }
}
BENCHMARK(BM_ReadOneModelLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
