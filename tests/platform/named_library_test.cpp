/*
 * Tests opening a shared library by path and binding a list of exported names in one call.
 */
#include "platform/named_library.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace zb::platform {
namespace {

const std::string kTestLibrary = std::string(ZB_PROGRAM_DIR) + "/libzbtestlib.so";

TEST(NamedLibrary, AbsentLibraryIsNull) {
  EXPECT_EQ(NamedLibrary::Open("NoSuchDriverZb.dll"), nullptr);
  EXPECT_EQ(NamedLibrary::Open(std::string(ZB_PROGRAM_DIR) + "/libnosuch.so"), nullptr);
  // An empty name gives null, like a missing file.
  EXPECT_EQ(NamedLibrary::Open(""), nullptr);
}

TEST(NamedLibrary, BindsAllNamesOrNone) {
  auto lib = NamedLibrary::Open(kTestLibrary);
  ASSERT_NE(lib, nullptr);
  std::array<void*, 1> one{};
  const std::array<const char*, 1> present{"ZbExportTable"};
  EXPECT_TRUE(lib->BindAll(present, one));
  EXPECT_NE(one[0], nullptr);

  std::array<void*, 2> two{};
  const std::array<const char*, 2> half{"ZbExportTable", "NoSuchFunction"};
  // One missing name fails the whole bind and leaves every slot null, even the slot whose name
  // exists.
  EXPECT_FALSE(lib->BindAll(half, two));
  EXPECT_EQ(two[0], nullptr);
  EXPECT_EQ(two[1], nullptr);
}

}  // namespace
}  // namespace zb::platform
