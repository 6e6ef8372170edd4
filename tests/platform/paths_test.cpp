/*
 * Tests the path helpers: conversion between the stored form, which uses backslashes, and the
 * native form, which uses slashes, plus case-insensitive lookup of names in a real temporary
 * folder built by the fixture.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zb::platform {
namespace {

namespace fs = std::filesystem;

TEST(Paths, StoredAndNativeForms) {
  // "表" ends in 0x5C: it must not become a separator.
  EXPECT_EQ(StoredToNative(std::string("data\\\x95\x5C\\a.txt", 13)), "data/表/a.txt");
  // The reverse conversion also leaves that trail byte alone and turns only the real slashes into
  // backslashes.
  EXPECT_EQ(NativeToStored("data/表/a.txt"), std::string("data\\\x95\x5C\\a.txt", 13));
  EXPECT_EQ(StoredToNative(""), "");
}

class PathsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test runs that happen at the same time from sharing one
    // folder.
    root_ = fs::temp_directory_path() / ("zb_paths_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Data" / "Sub");
    std::ofstream(root_ / "USRCOLOR.REF") << "x";
    std::ofstream(root_ / "Data" / "Sub" / "File.TXT") << "y";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(PathsOnDisk, ResolvesNamesWhateverTheirCase) {
  // The result carries the name as it exists on disk, not as it was asked for.
  EXPECT_EQ(ResolveInFolder(root_, "UsrColor.REF"), root_ / "USRCOLOR.REF");
  EXPECT_EQ(ResolveInFolder(root_, "missing.ref"), std::nullopt);
  EXPECT_EQ(ResolveInFolder(root_, ""), std::nullopt);
  // Each segment is matched on its own, so every folder level comes back in its on-disk case.
  EXPECT_EQ(ResolveCaseInsensitive(root_, "data/SUB/file.txt"),
            root_ / "Data" / "Sub" / "File.TXT");
  // Missing parts are kept as given, for files about to be written.
  EXPECT_EQ(ResolveCaseInsensitive(root_, "data/new/out.txt"), root_ / "Data" / "new" / "out.txt");
}

}  // namespace
}  // namespace zb::platform
