// The built library, loaded from the program folder as the program loads it,
// called through its three ordinals.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "circuit_file_fixture.h"
#include "companion/file_save.h"
#include "platform/global_memory.h"
#include "platform/library.h"

namespace zb {
namespace {

class VorlassetLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = platform::Library::Load(ZB_PROGRAM_DIR, "vorlasset.dll");
    ASSERT_NE(library_, nullptr) << "not loadable: " << ZB_PROGRAM_DIR << "/"
                                 << platform::NativeLibraryFileName("vorlasset.dll");
  }
  std::unique_ptr<platform::Library> library_;
};

TEST_F(VorlassetLibraryTest, ExportsTheThreeOrdinalsOnly) {
  EXPECT_NE(library_->Ordinal(2), nullptr);
  EXPECT_NE(library_->Ordinal(5), nullptr);
  EXPECT_NE(library_->Ordinal(9), nullptr);
  for (int ordinal : {0, 1, 3, 4, 6, 7, 8, 10}) EXPECT_EQ(library_->Ordinal(ordinal), nullptr);

  // Nothing else is visible: neither the functions by name nor the copies of
  // the program code compiled into it.
  const auto file =
      std::filesystem::path(ZB_PROGRAM_DIR) / platform::NativeLibraryFileName("vorlasset.dll");
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(dlsym(handle, "ZbExportTable"), nullptr);
  for (const char* name : {"FileSave", "CalcOsc",
                           "_ZN2zb8FileSaveEPKNS_14FileSaveStructEPPNS_8platform11GlobalBlockEi",
                           "_ZNK2zb11PartsNumMng6GetCntEi", "_ZN2zb7PutWordEiPhRi"}) {
    EXPECT_EQ(dlsym(handle, name), nullptr) << name;
  }
  dlclose(handle);
}

TEST_F(VorlassetLibraryTest, NumberAllocatorsKeepTheirOwnState) {
  const auto calc_osc = library_->Bind<CalcNumberFunction>(5);
  const auto calc_frq = library_->Bind<CalcNumberFunction>(9);
  ASSERT_TRUE(calc_osc && calc_frq);
  // Whatever earlier tests left, a release-all starts both afresh.
  EXPECT_EQ(calc_osc(30004), 0);
  EXPECT_EQ(calc_frq(30004), 0);
  EXPECT_EQ(calc_osc(30003), 0);
  EXPECT_EQ(calc_osc(30003), 1);
  EXPECT_EQ(calc_osc(30003), -2);
  EXPECT_EQ(calc_frq(30003), 0);  // the analysers count apart
  EXPECT_EQ(calc_osc(0), 0);
  EXPECT_EQ(calc_osc(30003), 0);
  EXPECT_EQ(calc_frq(7), 7);
  EXPECT_EQ(calc_frq(30003), 1);
}

TEST_F(VorlassetLibraryTest, FileSaveWritesIntoTheLentBlockAndMovesToItsOwn) {
  const auto file_save = library_->Bind<FileSaveFunction>(2);
  ASSERT_NE(file_save, nullptr);
  test::SaveTables t;
  platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
  const platform::GlobalHandle lent = block;
  // The empty circuit: header, wires, junctions, numbering, filters, bar
  // layout, background, view.
  EXPECT_EQ(file_save(&t.save, &block, 1), 33 + 6 + 6 + 286 + 8 + 70 + 16 + 76);
  EXPECT_EQ(block, lent);
  const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
  EXPECT_EQ(data[0], 0xB9);
  EXPECT_EQ(data[1], 0x0A);
  EXPECT_EQ(t.untitled, 0);
  EXPECT_EQ(t.modified, 0);

  // A lent block too small for the image: the library's own block comes
  // back and the program frees it.
  platform::GlobalFree(block);
  block = platform::GlobalAlloc(16);
  EXPECT_EQ(file_save(&t.save, &block, 0), 33 + 6 + 6 + 286 + 8 + 70 + 16 + 76);
  EXPECT_EQ(platform::GlobalSize(block), 10'000'000u);
  platform::GlobalFree(block);

  platform::GlobalHandle none = nullptr;
  EXPECT_EQ(file_save(&t.save, &none, 1), 0);
}

}  // namespace
}  // namespace zb
