#include "model/signal_file_name.h"

#include "platform/paths.h"

namespace zb {

std::string StoredSignalFileName(const std::filesystem::path& native,
                                 const std::filesystem::path& document_folder) {
  if (native.empty()) return {};
  if (!document_folder.empty()) {
    const std::filesystem::path rest =
        native.lexically_normal().lexically_relative(document_folder.lexically_normal());
    if (!rest.empty() && *rest.begin() != ".." && rest != ".") {
      return ".\\" + platform::NativeToStored(rest.string());
    }
  }
  return platform::NativeToStored(native.string());
}

}  // namespace zb
