#pragma once
// The rules of the parameter window of a part-model dialog: which template
// it is built from, and the delayed apply of edited fields. Every 200 ms
// (timer 100) an edited field joins the queue and restarts timer 101; two
// seconds without typing (timer 101) make the windows busy, and then each
// tick applies one queued field, oldest first, until the newest is applied
// and the dialog recomputes once. The busy flag is one for all parameter
// windows.
#include <memory>
#include <string>

#include "common/int_point.h"
#include "partlib/limits.h"
#include "partlib/param_edit_queue.h"
#include "partlib/pram_mng.h"
#include "partlib/timer_port.h"

namespace zb {

class DialogLayouts;
class ModelDialogPort;
class ParamSections;

inline constexpr IntPoint kParamWindowDefaultOffset{100, 150};
inline constexpr IntPoint kParamWindowTableOrigin{5, 5};
inline constexpr int kParamWindowMargin = 5;
inline constexpr int kParamWindowNoTableSize = 100;

class PartsParamSetCore {
 public:
  // The template is layout row 3's text of `layout_section` (none without a
  // section) as the dialog rewrites it, looked up exactly among the
  // parameter-table sections; its rows are of `geometry`. `busy` defaults to
  // the flag all parameter windows share.
  PartsParamSetCore(const DialogLayouts& layouts, const ParamSections& sections, int layout_section,
                    ModelDialogPort& dialog, TimerPort& timers, bool* busy = nullptr,
                    PramGeometry geometry = {});
  ~PartsParamSetCore();
  PartsParamSetCore(const PartsParamSetCore&) = delete;
  PartsParamSetCore& operator=(const PartsParamSetCore&) = delete;

  const std::string& SectionName() const { return section_name_; }
  int SectionIndex() const { return section_index_; }
  bool HasTable() const { return table_ != nullptr; }
  PramMng* Table() { return table_.get(); }
  const PramMng* Table() const { return table_.get(); }
  // Where the window goes, relative to the dialog.
  IntPoint Offset() const { return offset_; }
  // The client size: the table and its margins, or 100 x 100 without one.
  IntPoint ClientSize() const;

  // Set-up once the window exists: the fields are made through `fields`, the
  // table shows the dialog's edited model, and timer 100 starts.
  void Setup(PramFieldHost& fields);
  void ShowValues();
  void OnTimer(int id);
  // Applies every queued field; the queue stays as it is.
  void ApplyPending(bool redisplay);
  void ApplyField(int field, bool redisplay);
  // A key that field `field` passed on: Tab counts as Down.
  void OnFieldKey(int field, FieldKey key);
  // The user closes the window: pending edits applied, the dialog told.
  void Close();
  const ParamEditQueue& Queue() const { return queue_; }

  static bool& SharedBusyFlag();

 private:
  ModelDialogPort& dialog_;
  TimerPort& timers_;
  bool& busy_;
  std::string section_name_;
  int section_index_ = -1;
  IntPoint offset_ = kParamWindowDefaultOffset;
  std::unique_ptr<PramMng> table_;
  ParamEditQueue queue_;
};

}  // namespace zb
