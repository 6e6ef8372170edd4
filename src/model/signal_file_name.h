#pragma once
// The name a circuit file stores for a generator's signal file.
#include <filesystem>
#include <string>

namespace zb {

// The stored form of a signal file (a native path): a file below the
// documents folder as ".\" and the rest of its path, any other as its whole
// path, "\"-separated CP932; empty for none.
std::string StoredSignalFileName(const std::filesystem::path& native,
                                 const std::filesystem::path& document_folder);

}  // namespace zb
