#pragma once
// Stored paths keep the "\\" separator and CP932 bytes of the files they come
// from; the file system sees native UTF-8 paths. Names resolve
// case-insensitively as they did where the files were made.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zb::platform {

// "data\\Sub\\a.txt" (CP932) -> "data/Sub/a.txt" (UTF-8). A drive prefix such
// as "C:" is kept as text; callers decide what an absolute stored path means.
std::string StoredToNative(std::string_view stored_cp932);
// The reverse: "/" becomes "\\" and the text becomes CP932.
std::string NativeToStored(std::string_view native_utf8);

// The entry of `folder` named `name` compared ASCII-case-insensitively, an
// exact match preferred; nullopt when there is none.
std::optional<std::filesystem::path> ResolveInFolder(const std::filesystem::path& folder,
                                                     std::string_view name);

// Resolves a relative native path below `base` one component at a time, each
// case-insensitively. Components that do not exist are kept as given, so the
// result also serves for files about to be written.
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& base,
                                             std::string_view relative_native);

}  // namespace zb::platform
