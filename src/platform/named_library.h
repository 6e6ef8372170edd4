#pragma once
// Libraries outside the program folder, loaded through the system's library
// search order and bound by function name: drivers that may or may not be
// installed on the machine.
#include <memory>
#include <span>
#include <string_view>

namespace zb::platform {

class NamedLibrary {
 public:
  // `name` is the library's Windows file name ("FTD2XX.dll"), mapped to the
  // native one and found by the system's search order; a name holding a '/'
  // is a path used as it is. Null when nothing loads.
  static std::unique_ptr<NamedLibrary> Open(std::string_view name);
  ~NamedLibrary();
  NamedLibrary(const NamedLibrary&) = delete;
  NamedLibrary& operator=(const NamedLibrary&) = delete;

  // The exported function `name`, or null.
  void* Function(const char* name) const;

  // Binds every name into the slot of the same position. All or nothing: when
  // one is missing every slot is null and the result is false, so a caller
  // never holds half a binding.
  bool BindAll(std::span<const char* const> names, std::span<void*> slots) const;

 private:
  explicit NamedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace zb::platform
