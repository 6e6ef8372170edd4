#pragma once
// The selection set of the delete, move and arrow tools at work: the press
// and release that fill it, its drag drawn in the inverting mode, the commit
// of a moved, copied or pasted set with its checks and limits, the deletion
// of parts, wires, junctions and sheet objects, the R and M keys, and the
// two clicks that change a part's own value text (a switch gang, a logic
// pin's inversion mark). It works on the editing controller's state and the
// model's selection copies.
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/function_code_word.h"
#include "schematic/selection_editor.h"
#include "schematic/selection_host.h"
#include "schematic/selection_set.h"

namespace zb {

class EditController;

// Messages of a refused commit.
inline constexpr std::string_view kCommitCaption = "部品移動ｺﾋﾟｰ ｴﾗｰ情報";
inline constexpr std::string_view kCommitPartOutsideText =
    "移動またはコピーしようとしている部品が\nウインドウに配置できる範囲を越えているため置けません"
    "。";
inline constexpr std::string_view kCommitTerminalText =
    "移動またはコピーしようとしている部品の端子につながる部品数が\n"
    "５点以上ありますのでこの操作はできません。";
inline constexpr std::string_view kCommitOverlapText =
    "移動またはコピーしようとしている部品の置く座標が\n他の部品の座標と重なっているため置けません"
    "。";
inline constexpr std::string_view kCommitJunctionOutsideText =
    "移動またはコピーしようとしている接合点が\n"
    "ウインドウに配置できる範囲を越えているため置けません。";
inline constexpr std::string_view kCommitWireOutsideText =
    "移動またはコピーしようとしている配線が\nウインドウに配置できる範囲を越えているため置けません"
    "。";
// Limits met while copies are appended.
inline constexpr std::string_view kCopyWireLimitText =
    "これ以上配線を登録できません！\n配線が制限本数を越えてしまいました。";
inline constexpr std::string_view kCopyJunctionLimitText =
    "これ以上接合点を置けません！\n接合点が制限個数を越えています。";

// Courseware switches of the circuit's FunctionCodeWord that keep items
// from being deleted.
inline constexpr std::uint32_t kKeepCircuitItems = kFunctionKeepCircuit;  // parts, wires, junctions
inline constexpr std::uint32_t kKeepParts = kFunctionKeepParts;

// Modes of CommitPastedSet.
inline constexpr int kCommitCopy = 1;
inline constexpr int kCommitPasted = 2;

// Why the commit of a dragged set was refused.
enum class CommitRefusal {
  kNone,
  kPartOutside,  // a sheet object or part outside the placing area
  kTerminalCrowded,
  kPartOverlap,
  kJunctionOutside,
  kWireOutside,
};
std::string_view CommitRefusalText(CommitRefusal refusal);

// The checks of a commit, in their order, each stopping at the first
// refusal. `junction_marks` gets, per selected junction, whether it lands on
// a junction it does not carry along (a moved one is then dropped).
CommitRefusal CheckDragCommit(const CircuitModel& model,
                              const std::vector<SelectedSheetObject>& objects, bool copy,
                              std::vector<bool>& junction_marks);

class SelectionEditing : public SelectionEditor {
 public:
  explicit SelectionEditing(EditController& editor) : c_(editor) {}

  void SetHost(SelectionHost* host) { host_ = host ? host : &no_host_; }

  // --- SelectionEditor.
  void SelectionPress() override;
  void EditButtonDown() override;
  bool SelectionRelease() override;
  void BeginSelectionDrag(int mode) override;
  void EndSelection() override;
  void InvalidateAfterChange() override;
  bool CommitMovedSet() override { return CommitDrag(); }
  void CancelSetDrag() override;
  void KeyUpEdit(int key, SheetPoint centre) override;
  void DropPendingPaste(bool keep_tool) override;
  void ToggleSwitchGang(int part) override;
  bool ToggleLogicPin(SheetPoint point) override;
  void SelectForContextMenu() override;
  void DeleteSelection(bool save_copy) override;

  // --- The set itself. Kinds are the hit test's: kHitJunction, kHitWire,
  // kHitPart (an index in the circuit's table) and kHitText (a sheet
  // object).
  // The delete tool's single pick at the point; false when nothing is there.
  bool PickDeleteItem(SheetPoint point);
  // The set's picture is taken off and the sheet objects leave editing.
  void EraseSelectionDrawing();
  // Appends an item; its position in its list.
  int AddToSelection(int kind, int index);
  int AddObjectToSelection(SheetObject* object);
  bool FindInSelection(int kind, int index, int& position) const;
  void RemoveFromSelection(int kind, int position);

  // --- Commit.
  // The release of a dragged or pasted set: checked, then moved, copied or
  // appended. False when a check refused it (with its message; nothing of
  // the circuit changed).
  bool CommitDrag();
  // Appends the set's copies within the circuit's limits.
  void CommitPastedSet(int mode);

 private:
  struct Item {
    int kind = 0;
    int index = -1;
    SheetObject* object = nullptr;
  };
  // The item under the raw mouse point: sheet object, junction, wire, part.
  Item ItemUnderMouse() const;
  bool InSelection(const Item& item, int& position) const;
  void ClearWithPicture();
  void DeletePicked();
  void MoveSheetObjects();
  void MoveProbes();
  void CommitMove(const std::vector<bool>& junction_marks);
  void CopySheetObjects(int mode);
  void AppendWireCopies();
  void AppendJunctionCopies();
  void ShowGreyFrames(bool shown);
  void HideProbesOfSet();
  void ShowTestersOfSet();
  void TurnSet(SheetPoint centre);
  void MirrorSet();
  void EndShiftRange();

  EditController& c_;
  SelectionHost no_host_;
  SelectionHost* host_ = &no_host_;
  Item picked_;      // the delete tool's pick, deleted at the release
  Item remembered_;  // the arrow tool's press, selected at the release
  bool sheet_object_mode_ = false;
  bool shift_range_ = false;
  std::vector<IntRect> grey_frames_;
};

}  // namespace zb
