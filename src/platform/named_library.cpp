/*
 * Opens a library by name through the system's search order and looks up functions with dlsym. The
 * handle is closed when the NamedLibrary is destroyed.
 */
#include "platform/named_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <string>

#include "platform/library.h"

namespace zb::platform {

std::unique_ptr<NamedLibrary> NamedLibrary::Open(std::string_view name) {
  if (name.empty()) return nullptr;
  // Without a '/' dlopen walks the system's search order, as the driver's
  // installer expects.
  const std::string file =
      name.find('/') != std::string_view::npos ? std::string(name) : NativeLibraryFileName(name);
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  return std::unique_ptr<NamedLibrary>(new NamedLibrary(handle));
}

NamedLibrary::~NamedLibrary() { dlclose(handle_); }

void* NamedLibrary::Function(const char* name) const { return dlsym(handle_, name); }

bool NamedLibrary::BindAll(std::span<const char* const> names, std::span<void*> slots) const {
  // Slots are cleared first, so on any false return, including too few slots, every slot is null.
  std::fill(slots.begin(), slots.end(), nullptr);
  if (slots.size() < names.size()) return false;
  // Slots beyond the number of names stay null.
  for (std::size_t i = 0; i < names.size(); ++i) {
    slots[i] = Function(names[i]);
    if (!slots[i]) {
      std::fill(slots.begin(), slots.end(), nullptr);
      return false;
    }
  }
  return true;
}

}  // namespace zb::platform
