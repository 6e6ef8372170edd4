#pragma once
// The netlist export: the circuit as a readable text for the user, one line
// per part with its export name and number, its nets in an order chosen per
// kind, and its main model parameters. Two text tables decide names and
// order: "SysNet.def" names the terminals of each part kind, "NetName.txt"
// gives each kind its export name and the terminals it writes, in order.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/circuit_model.h"

namespace zb {

inline constexpr int kExportKinds = 70;  // kinds 30..99, row n = kind - 29
inline constexpr int kExportPlaces = 10;
inline constexpr std::size_t kPinNameMax = 7;
inline constexpr std::size_t kExportNameMax = 16;
inline constexpr int kExportPlaceEmpty = -2;
inline constexpr const char* kPinNameFileName = "SysNet.def";
inline constexpr const char* kNetNameFileName = "NetName.txt";

struct NetExportTables {
  // Terminal names per kind in terminal-slot order (empty: none).
  std::array<std::array<std::string, kExportPlaces>, kExportKinds> pin_names;
  // The terminal slot written in each place, kExportPlaceEmpty for none.
  std::array<std::array<int, kExportPlaces>, kExportKinds> places;
  // Empty: the kind is not listed; "?...": number and name are not written.
  std::array<std::string, kExportKinds> export_names;

  NetExportTables();
};

// Reads "SysNet.def": a line beginning with a number n of 1..70 names the
// terminals of kind n + 29 in slot order (blank separated, at most ten, each
// cut to 7 bytes); other lines are skipped, a later line for n replaces the
// names it gives.
void ReadPinNameTable(std::string_view text, NetExportTables& tables);
// Reads "NetName.txt" after "SysNet.def": a line beginning with a number n of
// 1..70 is followed by the line with kind n + 29's export name (cut to 16
// bytes) and up to ten terminal names, each looked up exactly among the
// kind's terminal names; one not found leaves its place empty.
void ReadNetNameTable(std::string_view text, NetExportTables& tables);

// Reads both tables, each from `user_folder` when it holds the file, else
// from `shipped_folder`. The name of a table neither folder gives is
// returned (the other table is then not read).
std::optional<std::string> ReadNetExportTables(const std::filesystem::path& user_folder,
                                               const std::filesystem::path& shipped_folder,
                                               NetExportTables& tables);

// The circuit name and the proposed file name taken from the main window's
// caption: "amp.zvm" and "amp.net" from "...  < amp.zvm >"; without a file
// named, "--------.---" and "*.net".
struct NetlistExportNames {
  std::string circuit_name;
  std::string proposed_file;
};
NetlistExportNames ExportNamesFromCaption(std::string_view caption_utf8);

// The export text of the circuit's parts: CP932 with CR LF line ends.
std::string NetlistExportText(const CircuitModel& model, const NetExportTables& tables,
                              std::string_view circuit_name_utf8);

}  // namespace zb
