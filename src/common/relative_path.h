#pragma once
// Stored paths ("\\"-separated, CP932) relative to a base folder and back, as
// the settings file and courseware objects keep them. Components compare
// without regard to ASCII case; double-byte characters are never split (a
// trail byte 0x5C is not a separator).
#include <cstddef>
#include <string>
#include <string_view>

namespace zb {

// C:\Users\a\pics\x.bmp against C:\Users\a -> .\pics\x.bmp;
// C:\a\b\c.txt against C:\a\x -> ..\b\c.txt; nothing shared -> unchanged.
void MakeRelativePath(std::string& path, std::string_view base);
// .\p\f.txt against C:\a -> C:\a\p\f.txt; ..\..\f.txt against C:\a\b\c ->
// C:\a\f.txt; a path whose first component does not start with "." stays.
void MakeAbsolutePath(std::string& path, std::string_view base);

// The same on a zero-terminated buffer of `capacity` bytes. When the result
// does not fit, the buffer is left unchanged and the result is false. A null
// path or base changes nothing (false).
bool MakeRelativePath(char* path, std::size_t capacity, const char* base);
bool MakeAbsolutePath(char* path, std::size_t capacity, const char* base);

}  // namespace zb
