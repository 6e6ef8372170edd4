#include "common/relative_path.h"

namespace zb {

void MakeRelativePath(std::string&, std::string_view) {}
void MakeAbsolutePath(std::string&, std::string_view) {}
bool MakeRelativePath(char*, std::size_t, const char*) { return false; }
bool MakeAbsolutePath(char*, std::size_t, const char*) { return false; }

}  // namespace zb
