/*
 * Tests mapping Windows-style library names to native file names, loading a library and binding
 * its functions by ordinal number.
 */
#include "platform/library.h"

#include <gtest/gtest.h>

namespace zb::platform {
namespace {

using BinaryOp = int (*)(int, int);

TEST(Library, NativeFileNameFollowsTheBuild) {
  // Case is folded, the .dll suffix is dropped, and a lib prefix and .so suffix are added. A name
  // without any suffix still gets both.
  EXPECT_EQ(NativeLibraryFileName("vorlasset.dll"), "libvorlasset.so");
  EXPECT_EQ(NativeLibraryFileName("Vorlasset.DLL"), "libvorlasset.so");
  EXPECT_EQ(NativeLibraryFileName("ftd2xx"), "libftd2xx.so");
}

TEST(Library, BindsFunctionsByOrdinal) {
  auto lib = Library::Load(ZB_PROGRAM_DIR, "zbtestlib.dll");
  ASSERT_NE(lib, nullptr);
  auto add = lib->Bind<BinaryOp>(1);
  auto mul = lib->Bind<BinaryOp>(3);
  ASSERT_NE(add, nullptr);
  ASSERT_NE(mul, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(mul(2, 3), 6);
}

TEST(Library, MissingOrdinalsAreNullNeverACall) {
  auto lib = Library::Load(ZB_PROGRAM_DIR, "zbtestlib.dll");
  ASSERT_NE(lib, nullptr);
  // The test library binds ordinals 1 and 3. So ordinal 2, zero, a negative value and a large
  // value must all give null.
  for (int ordinal : {-1, 0, 2, 4, 1000}) {
    SCOPED_TRACE(ordinal);
    EXPECT_EQ(lib->Ordinal(ordinal), nullptr);
  }
}

TEST(Library, LoadFailuresAreSeen) {
  EXPECT_EQ(Library::Load(ZB_PROGRAM_DIR, "nosuchlibrary.dll"), nullptr);
  EXPECT_EQ(Library::Load(ZB_PROGRAM_DIR, "zbnotable.dll"), nullptr);
  EXPECT_EQ(Library::Load("/nonexistent-folder", "zbtestlib.dll"), nullptr);
}

}  // namespace
}  // namespace zb::platform
