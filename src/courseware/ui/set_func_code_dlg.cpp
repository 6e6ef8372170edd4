/*
 * Builds the function-code dialog with one check box per switch bit, placed in two columns of
 * eight. Each box is registered with the controls table under the id kFirstBit plus its bit. Once
 * every box exists, the rules object is handed the word, and on OK its result is written back to
 * the caller's word.
 */
#include "courseware/ui/set_func_code_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "courseware/courseware_dialog_ids.h"

namespace zb {

namespace id = set_func_code;

namespace {

// What each switch does; the bits nothing tests keep their number only.
constexpr const char* kBitNames[id::kBitCount] = {
    "部品モデルを使う",
    "",
    "部品と配線を削除しない",
    "部品を削除しない",
    "",
    "ガイドでページの編集を残す",
    "トレーニングボードと接続",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

}  // namespace

SetFuncCodeDlg::SetFuncCodeDlg(QWidget* parent, std::uint32_t& word)
    : QDialog(parent), rules_(controls_), word_(word) {
  // Paired with the 0 in the destructor, so the open mark lasts exactly as long as the dialog
  // object.
  SetDialogOpen(this, 1);
  setWindowTitle(QString::fromUtf8("機能コードの設定"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int bit = 0; bit < id::kBitCount; ++bit) {
    QString caption = QString::fromUtf8("ビット%1").arg(bit);
    // A bit with an empty name keeps the bare "bit N" caption.
    if (*kBitNames[bit]) caption += QString::fromUtf8(" ") + QString::fromUtf8(kBitNames[bit]);
    // Two columns of eight, bit 0 at the top left.
    grid->addWidget(controls_.Add(id::kFirstBit + bit, new QCheckBox(caption)), bit % 8, bit / 8);
  }
  layout->addLayout(grid);
  layout->addWidget(OkCancelButtons(*this));
  // Comes after the loop so that every box the rules object works on is already in controls_;
  // rules_ is built on controls_ in the initializer, which works because controls_ is declared
  // first.
  rules_.SetupWindow(word);
}

SetFuncCodeDlg::~SetFuncCodeDlg() { SetDialogOpen(this, 0); }

void SetFuncCodeDlg::accept() {
  // Only OK writes the caller's word; Cancel leaves it as it was.
  word_ = rules_.CmOk();
  QDialog::accept();
}

}  // namespace zb
