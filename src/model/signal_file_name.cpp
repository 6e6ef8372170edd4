/*
 * Builds the stored form of a signal file name, relative to the documents folder where the file
 * lies below it and whole otherwise. It then checks that the stored name fits and reads back to
 * the same file.
 */
#include "model/signal_file_name.h"

#include "model/stored_file_name.h"
#include "platform/paths.h"

namespace zb {

std::string StoredSignalFileName(const std::filesystem::path& native,
                                 const std::filesystem::path& document_folder) {
  if (native.empty()) return {};
  if (!document_folder.empty()) {
    const std::filesystem::path rest =
        native.lexically_normal().lexically_relative(document_folder.lexically_normal());
    // A rest starting with ".." lies outside the folder, and "." is the folder itself; both fall
    // through to the whole path.
    if (!rest.empty() && *rest.begin() != ".." && rest != ".") {
      const std::string stored = platform::NativeToStored(rest.string());
      // With limit L, a name of L - 1 or L bytes is stored bare, since ".\" would push it past L.
      // Shorter names get the prefix, and longer ones fail StoredFileNameFits later.
      const bool fits_only_bare =
          stored.size() <= kStoredFileNameMax && stored.size() + 2 > kStoredFileNameMax;
      return fits_only_bare ? stored : ".\\" + stored;
    }
  }
  return platform::NativeToStored(native.string());
}

bool SignalFileNameKept(const std::filesystem::path& native,
                        const std::filesystem::path& document_folder) {
  const std::string stored = StoredSignalFileName(native, document_folder);
  if (!StoredFileNameFits(stored)) return false;
  // Read back as the reader takes it: a relative name lies below the
  // documents folder.
  const std::filesystem::path back(platform::StoredToNative(stored));
  const std::filesystem::path file = back.is_absolute() ? back : document_folder / back;
  // Both sides are normalized, so differences such as "a/./b" against "a/b" do not count as a
  // different file.
  return file.lexically_normal() == native.lexically_normal();
}

}  // namespace zb
