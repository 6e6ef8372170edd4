#pragma once
// The user's standard folders of a test program: application data and
// documents in folders of their own under one root, so a test never reads
// or writes the real user's.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "app/app_folders.h"

namespace zb::testing_support {

class ShellFoldersUnder : public ShellFolders {
 public:
  explicit ShellFoldersUnder(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path Folder(int number) const override {
    if (number == 26) return root_ / "appdata";
    if (number == 5) return root_ / "docs";
    return {};
  }

 private:
  std::filesystem::path root_;
};

// A file's bytes; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zb::testing_support
