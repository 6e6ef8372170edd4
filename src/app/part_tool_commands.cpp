/*
 * Derives the part and tool commands from the command table and answers lookups, cursor choice and
 * enablement for them. The list is built once from every row whose tool is not kNoTool, in table
 * order. FindPartToolCommand searches that list linearly.
 */
#include "app/part_tool_commands.h"

#include <algorithm>
#include <vector>

#include "app/command_table.h"
#include "app/tool_cursors.h"
#include "schematic/schematic_ids.h"

namespace zb {
namespace {

const std::vector<PartToolCommand>& Commands() {
  static const std::vector<PartToolCommand> commands = [] {
    std::vector<PartToolCommand> v;
    for (const CommandRow& row : CommandTable()) {
      if (row.tool != kNoTool) v.push_back({row.id, row.tool, row.keep_tool});
    }
    return v;
  }();
  return commands;
}

}  // namespace

std::span<const PartToolCommand> PartToolCommands() { return Commands(); }

const PartToolCommand* FindPartToolCommand(int command) {
  const std::vector<PartToolCommand>& commands = Commands();
  const auto it =
      std::find_if(commands.begin(), commands.end(),
                   [command](const PartToolCommand& c) { return c.command == command; });
  // The pointer refers into the static vector and stays valid for the program's life. nullptr
  // means the command has no tool.
  return it == commands.end() ? nullptr : &*it;
}

int PartToolCursorId(const PartToolCommand& command, int cursor_flag) {
  if (IsPartTool(command.tool_code)) return PartCursorId(cursor_flag);
  return ToolCursorId(command.tool_code, cursor_flag);
}

bool PartToolCommandEnabled(int command, int generator_count, int filter_count) {
  // The comparisons are strict, so the command is disabled once the count reaches its limit.
  if (command == kCmSignalGenerator) return generator_count < kMaxSignalGenerators;
  if (command == kCmDigitalFilter) return filter_count < kMaxDigitalFilters;
  return true;
}

}  // namespace zb
