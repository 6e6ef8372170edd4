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

}  // namespace zb
