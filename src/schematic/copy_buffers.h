#pragma once
// The two copy-buffer files in the user folder: "_zbobjc.cpb" holds the set
// copied or moved last, "_zbobjd.cpb" the set deleted last, each one
// selection block with its header words. They and the clipboard's blocks
// come from outside the running program: a block is used only after its
// header words and its whole body passed the checks.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zb {

class BlockTransfer;
class ModelHost;
struct SelectionBlock;

// Which file: the copied (or moved) set, the deleted set.
inline constexpr int kCopyBufferMoved = 1;
inline constexpr int kCopyBufferDeleted = 0;
inline constexpr std::string_view kCopyBufferMovedFile = "_zbobjc.cpb";
inline constexpr std::string_view kCopyBufferDeletedFile = "_zbobjd.cpb";

// Larger than any block the tables can fill; a longer file or clipboard
// entry is not read at all.
inline constexpr std::size_t kCopyBlockMaxBytes = 16u << 20;

// The deleted set could not be kept: the user learns that 818 will not bring
// it back (the delete itself goes on; undo still can).
inline constexpr std::string_view kDeletedBufferCaption = "部品削除 ｴﾗｰ情報";
inline constexpr std::string_view kDeletedBufferText =
    "削除した部品を保存するファイルに書き込めませんでした。\n"
    "「削除した部品を戻す」では戻せません（元に戻すは使えます）。";

// The first header word is one of the circuit kind words a block is written
// with (2745, 4256, 4526, 4815).
bool IsCopyBlockHeader(std::span<const std::uint8_t> block);
// The header words (accepted kind word, magic as the third word) and then the
// whole block as a pasted selection set would read it; the decoded block
// goes to `decoded` when one is given.
bool CheckCopyBlock(std::span<const std::uint8_t> block, SelectionBlock* decoded = nullptr);

std::filesystem::path CopyBufferPath(const std::filesystem::path& folder, int which);

// Writes the current selection set as a block with its header words. False
// when the file could not be written (then it is as it was); for the
// deleted set the user is told so.
bool WriteCopyBuffer(BlockTransfer& blocks, ModelHost& host, const std::filesystem::path& folder,
                     int which);
// The file's bytes; none when it is missing, unreadable or too long.
std::optional<std::vector<std::uint8_t>> ReadCopyBuffer(const std::filesystem::path& folder,
                                                        int which);
// The file opens and its first word is an accepted kind word.
bool CanPasteCopyBuffer(const std::filesystem::path& folder, int which);

}  // namespace zb
