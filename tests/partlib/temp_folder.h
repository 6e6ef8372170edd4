/*
 * Gives a test a fresh folder under the system temporary directory, named from a tag, the process
 * id and a per-process counter so successive objects get distinct paths. Construction wipes any
 * leftover folder of that name first; destruction removes it. Write, Read and Exists take paths
 * relative to the root, and Write creates missing parent folders and replaces the file's bytes.
 * Copying is deleted so only one object removes the folder.
 */
#pragma once
// A folder of its own under the system's temporary folder for one test,
// removed with the object.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace zb::test {

class TempFolder {
 public:
  explicit TempFolder(std::string_view tag)
      : root_(std::filesystem::temp_directory_path() /
              ("zb_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" +
               std::to_string(counter_++))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return root_; }
  std::filesystem::path operator/(std::string_view name) const { return root_ / name; }

  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  std::string Read(std::string_view relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool Exists(std::string_view relative) const { return std::filesystem::exists(root_ / relative); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

}  // namespace zb::test
