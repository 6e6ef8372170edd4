/*
 * Converts between stored paths (backslash separators, CP932 bytes) and native UTF-8 paths, and
 * finds files whose names match only ASCII-case-insensitively. ResolveCaseInsensitive walks a
 * relative native path one component at a time through ResolveInFolder and switches to appending
 * the text as given once a component is missing.
 */
#include "platform/paths.h"

#include <algorithm>
#include <system_error>

#include "platform/ascii_case.h"
#include "platform/cp932.h"

namespace zb::platform {
namespace {}  // namespace

std::string StoredToNative(std::string_view stored_cp932) {
  // Convert first: a CP932 trail byte may be 0x5C, which is not a separator.
  std::string native = Cp932ToUtf8(stored_cp932);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::string NativeToStored(std::string_view native_utf8) {
  std::string utf8(native_utf8);
  // Swapping before converting is fine here: in UTF-8 the byte '/' never occurs inside a multibyte
  // character.
  std::replace(utf8.begin(), utf8.end(), '/', '\\');
  return Utf8ToCp932(utf8);
}

std::optional<std::filesystem::path> ResolveInFolder(const std::filesystem::path& folder,
                                                     std::string_view name) {
  std::error_code ec;
  if (name.empty()) return std::nullopt;
  const auto exact = folder / std::string(name);
  // An exact name skips the directory scan; an error from exists counts as absent and falls
  // through to the scan.
  if (std::filesystem::exists(exact, ec)) return exact;
  std::optional<std::filesystem::path> found;
  // A folder that cannot be listed stops the loop at once, giving nullopt.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsAsciiNoCase(entry, name)) {
      // Pick the same entry whatever the directory order.
      if (!found || entry < found->filename().string()) found = it->path();
    }
  }
  return found;
}

std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& base,
                                             std::string_view relative_native) {
  std::filesystem::path result = base;
  bool resolving = true;
  std::size_t start = 0;
  // The test is <= so the text after the last slash is still taken; a trailing slash yields an
  // empty part, which is skipped.
  while (start <= relative_native.size()) {
    std::size_t slash = relative_native.find('/', start);
    if (slash == std::string_view::npos) slash = relative_native.size();
    const std::string_view part = relative_native.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == ".") continue;
    if (resolving) {
      if (auto hit = ResolveInFolder(result, part)) {
        result = *hit;
        continue;
      }
      // Nothing can exist below a missing folder, so later parts are appended as given: with
      // "/d/data" present, "Data/new/x.txt" under "/d" gives "/d/data/new/x.txt".
      resolving = false;
    }
    result /= std::string(part);
  }
  return result;
}

}  // namespace zb::platform
