#pragma once
// Where a signal file named in a circuit file lies: stored names are CP932
// with "\" separators, and a relative one (".\WaveData\a.wav") lies below
// the documents folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace zb {

std::filesystem::path SignalFilePathFromStored(std::string_view stored_cp932,
                                               const std::filesystem::path& document_folder);

// The stored form of a signal file the sound-file window has open: a file
// below the documents folder as ".\" and the rest of its path, any other as
// its whole path; empty for none.
std::string StoredSignalFileName(const std::filesystem::path& native,
                                 const std::filesystem::path& document_folder);

}  // namespace zb
