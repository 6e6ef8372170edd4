#pragma once
// The parts library's fixed facts: file names, the limits of every table
// its files fill, the function-code bit, and the parameter window's timers
// and the contents codes of a parameter table's columns.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/function_code_word.h"

namespace zb {

// --- Files.
inline constexpr std::string_view kDialogLayoutFileName = "PtsDlDef.txt";
inline constexpr std::string_view kParamTableFileName = "PtsPrDef.txt";
inline constexpr std::string_view kDefaultPlbFileName = "default.plb";
inline constexpr std::string_view kLibraryFolderName = "Library";
inline constexpr std::string_view kLibraryTempFileName = "libtemp.txt";
inline constexpr std::string_view kUserColorFileName = "MkColor.dat";

// Bit 0 of the circuit's function-code word puts placed parts and the
// part-model dialogs on the parts library.
inline constexpr std::uint32_t kFunctionCodeLibrary = kFunctionPartModels;

// --- Text lines and names of every file.
inline constexpr std::size_t kDefinitionLineMax = 255;
inline constexpr std::size_t kDefinitionNameMax = 29;

// --- Dialog layouts.
inline constexpr int kMaxLayoutSections = 90;
inline constexpr int kMaxLayoutRows = 50;

// --- Parameter tables.
inline constexpr int kMaxParamSections = 240;
inline constexpr int kMaxSectionItems = 30;
inline constexpr std::size_t kItemTextMax = 99;
inline constexpr int kMaxRowCells = 30;
inline constexpr std::size_t kCellTextMax = 99;
inline constexpr int kMaxSectionRows = 100;
inline constexpr std::size_t kSubjectMax = 255;

// Contents codes of a column.
inline constexpr int kColumnVariantText = 1;
inline constexpr int kColumnComputed = 2;
inline constexpr int kColumnParameter = 3;

// --- Parameter lists and libraries.
inline constexpr int kMaxPlbSections = 30;
inline constexpr int kMaxPlbRows = 1000;
inline constexpr std::size_t kPlbCommentMax = 255;
inline constexpr int kMaxLibraryModels = 20;
inline constexpr std::size_t kModelNameMax = 29;

// --- Custom colours.
inline constexpr int kUserColorCount = 16;

// --- The parameter window.
inline constexpr int kParamWindowPollTimer = 100;
inline constexpr int kParamWindowPollMilliseconds = 200;
inline constexpr int kParamWindowApplyTimer = 101;
inline constexpr int kParamWindowApplyMilliseconds = 2000;
// The layout row of the parameter window: its offset and section.
inline constexpr int kParamWindowLayoutRow = 3;

}  // namespace zb
