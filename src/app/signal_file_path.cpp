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

}  // namespace zb
