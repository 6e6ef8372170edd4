/*
 * Builds the dialog that runs FrqFileMaker's sweep and then lets the user choose channels for the
 * file. The constructor lays out every control in dialog units and registers each one with
 * controls_ under its id. The first showEvent starts a single-shot timer, and EvTimer then runs
 * the sweep, pushing progress texts through ShowTexts. After the sweep it enables the channel
 * boxes the maker reports as measurable. accept hands the checked states to maker_.Ok, and its
 * outcome decides whether the dialog closes, cancels or stays.
 */
#include "analyser/ui/mk_frq_file_dlg.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "analyser/analyser_ids.h"
#include "analyser/frq_file_messages.h"
#include "common/standard_messages.h"

namespace zb {

namespace id = analyser_id;
namespace text = frq_file_text;

namespace {

// The length is passed explicitly, so the view needs no terminating null.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Dialog units of the dialog's font: a quarter of the average character
// width across, an eighth of a line down. The line is that of the Japanese
// texts, whose glyphs may come from a taller fallback font, so that a
// static of 8 units holds one line of them.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics fm(font);
    base_x_ = fm.averageCharWidth();
    // The taller of the font's line spacing and the sample text's bounding box becomes the line
    // height, so fallback glyphs are not clipped.
    base_y_ = std::max(fm.lineSpacing(), fm.boundingRect(QStringLiteral("周波数ﾃﾞｰﾀ")).height());
  }
  QRect operator()(int x, int y, int w, int h) const {
    // Width and height are taken as differences of converted edges, so adjacent rectangles share
    // an edge and rounding does not build up; with base_x 8, x 7 and w 217 give left 14 and width
    // 448 minus 14, which is 434.
    return {X(x), Y(y), X(x + w) - X(x), Y(y + h) - Y(y)};
  }
  // Adding half the divisor rounds to the nearest pixel: with base_x 7, X(7) is (49+2)/4, which is
  // 12.
  int X(int units) const { return (units * base_x_ + 2) / 4; }
  int Y(int units) const { return (units * base_y_ + 4) / 8; }

 private:
  int base_x_ = 0;
  int base_y_ = 0;
};

}  // namespace

TMkFrqFileDlg::TMkFrqFileDlg(QWidget* parent, FrqComputation& frq, const FrqFileRequest& request,
                             FrqFileContext context)
    : QDialog(parent), maker_(frq, request, std::move(context)) {
  // Paired with SetDialogOpen(this, 0) in the destructor.
  SetDialogOpen(this, 1);
  setObjectName(QString::number(id::kMkFrqFileDlg));
  setWindowTitle(Q(text::kCaption));
  const DialogUnits du(font());
  setFixedSize(du.X(232), du.Y(146));

  // Reparenting to the dialog makes it own each widget, so the raw new calls below are deleted
  // along with it.
  auto place = [&](QWidget* w, int x, int y, int width, int height) {
    w->setParent(this);
    w->setGeometry(du(x, y, width, height));
    return w;
  };
  // Word-wrapped, top-aligned labels with ids, for the multi-line status and instruction texts.
  auto centred = [&](int control, int x, int y, int width, int height) {
    auto* label = controls_.Add(control, new QLabel);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    place(label, x, y, width, height);
  };
  centred(id::kFrqFileStatus, 7, 12, 217, 24);
  place(new QLabel(Q(text::kRangeLabel)), 17, 46, 117, 9);
  place(controls_.Add(id::kFrqFileRange, new QLabel), 138, 46, 90, 9);
  place(new QLabel(Q(text::kCountLabel)), 17, 58, 117, 9);
  place(controls_.Add(id::kFrqFileCount, new QLabel), 138, 58, 63, 9);
  place(controls_.Add(id::kFrqFileChannelGroup, new QGroupBox(Q(text::kChannelGroup))), 20, 69, 188,
        28);
  // Columns of the channel boxes inside the group box; every box starts disabled until the sweep
  // reports which channels can be measured.
  const int channel_x[FrqFileMaker::kChannels] = {32, 74, 116, 160};
  const int channel_w[FrqFileMaker::kChannels] = {38, 38, 39, 39};
  for (int k = 0; k < FrqFileMaker::kChannels; ++k) {
    auto* box =
        controls_.Add(id::kFrqFileChannel1 + k, new QCheckBox(QStringLiteral("CH %1").arg(k + 1)));
    place(box, channel_x[k], 82, channel_w[k], 10);
    box->setEnabled(false);
  }
  centred(id::kFrqFileInstruction, 23, 104, 185, 16);
  auto* ok = controls_.Add(id::kFrqFileOk, new QPushButton(QStringLiteral("OK")));
  // As the default button, Enter also reaches the overridden accept.
  ok->setDefault(true);
  place(ok, 51, 126, 50, 14);
  auto* cancel = controls_.Add(id::kFrqFileCancel, new QPushButton(QStringLiteral("Cancel")));
  place(cancel, 131, 126, 50, 14);
  connect(ok, &QPushButton::clicked, this, &TMkFrqFileDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &TMkFrqFileDlg::reject);

  // Single shot, so a sweep runs only once per timer start.
  timer_.setSingleShot(true);
  timer_.setInterval(id::kFrqFileDelay);
  connect(&timer_, &QTimer::timeout, this, &TMkFrqFileDlg::EvTimer);
}

TMkFrqFileDlg::~TMkFrqFileDlg() { SetDialogOpen(this, 0); }

void TMkFrqFileDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog that is hidden and shown again gets another showEvent, so started_ keeps the sweep
  // from starting twice.
  if (started_) return;
  started_ = true;
  timer_.start();
}

void TMkFrqFileDlg::ShowTexts(const FrqFileMaker::Texts& texts) {
  controls_.SetText(id::kFrqFileStatus, texts.Status);
  controls_.SetText(id::kFrqFileRange, texts.Range);
  controls_.SetText(id::kFrqFileCount, texts.Count);
  controls_.SetText(id::kFrqFileInstruction, texts.Instruction);
  // The sweep holds the message loop; the progress is painted at once.
  for (int control :
       {id::kFrqFileStatus, id::kFrqFileRange, id::kFrqFileCount, id::kFrqFileInstruction}) {
    controls_.Widget(control)->repaint();
  }
}

void TMkFrqFileDlg::EvTimer() {
  // Sweep runs synchronously inside the timeout slot and calls back with new texts as it
  // progresses.
  maker_.Sweep([this](const FrqFileMaker::Texts& texts) { ShowTexts(texts); });
  for (int k = 1; k <= FrqFileMaker::kChannels; ++k) {
    // Measurable takes the 1-based channel number, while the ids are offset from kFrqFileChannel1
    // by k minus 1.
    controls_.Enable(id::kFrqFileChannel1 + k - 1, maker_.Measurable(k));
  }
}

void TMkFrqFileDlg::accept() {
  // Value-initialised to false, then filled from each box.
  std::array<bool, FrqFileMaker::kChannels> checked{};
  for (int k = 0; k < FrqFileMaker::kChannels; ++k) {
    checked[k] = controls_.Checked(id::kFrqFileChannel1 + k);
  }
  switch (maker_.Ok(checked, this)) {
    case FrqFileMaker::OkOutcome::kClosed:
      QDialog::accept();
      break;
    case FrqFileMaker::OkOutcome::kCancelled:
      reject();
      break;
    // The dialog stays open with the user's selections kept.
    case FrqFileMaker::OkOutcome::kStay:
      break;
  }
}

}  // namespace zb
