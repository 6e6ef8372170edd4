#include "app/signal_file_path.h"

#include <string>

#include "platform/paths.h"

namespace zb {

std::filesystem::path SignalFilePathFromStored(std::string_view stored_cp932,
                                               const std::filesystem::path& document_folder) {
  const std::string native = platform::StoredToNative(stored_cp932);
  const std::filesystem::path path(native);
  if (path.is_absolute()) return path;
  // Names resolve case-insensitively, as they did where the circuit was made.
  return platform::ResolveCaseInsensitive(document_folder, native);
}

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
