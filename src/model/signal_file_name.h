#pragma once
// The name a circuit file stores for a generator's signal file.
#include <filesystem>
#include <string>

namespace zb {

// The stored form of a signal file (a native path): a file below the
// documents folder as ".\" and the rest of its path, any other as its whole
// path, "\"-separated CP932; empty for none. The reader takes a name without
// ".\" below the documents folder too: where the two bytes would take the
// name past what a circuit file holds, it is stored without them.
std::string StoredSignalFileName(const std::filesystem::path& native,
                                 const std::filesystem::path& document_folder);

// True when a circuit file holds the stored name of `native` whole and that
// name reads back as the same file: not too long, no line end inside, and
// nothing that CP932 or its "\" separators would change.
bool SignalFileNameKept(const std::filesystem::path& native,
                        const std::filesystem::path& document_folder);

}  // namespace zb
