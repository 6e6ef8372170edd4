// The op-amp, diode-family, transistor and FET dialogs on their widgets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include "common/standard_messages.h"
#include "partdlg/partdlg_fixture.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/ui/dialog_test_helpers.h"
#include "partdlg/ui/diode_op_amp_dialogs.h"
#include "partdlg/ui/transistor_dialogs.h"

namespace zb {
namespace {

namespace id = partdlg_id;
using test::Click;
using test::EditText;
using test::Press;
using test::Type;

class ModelConstantDialogsTest : public test::PartDlgTest {};

// Each row gives a part kind, the dialog's resource id, the number of its picture label and the
// size that picture must have. The switch builds the dialog class by resource id. The default
// branch covers the MOSFET row.
TEST_F(ModelConstantDialogsTest, EveryDialogShowsItsPartsPicture) {
  struct Case {
    PartKind kind;
    int resource, picture, width, height;
    const char* shot;
  } cases[] = {
      {kKindOpAmpSupply, id::kOpAmpSetDlg, 1376, 64, 128, "op_amp_set_dlg.png"},
      {kKindDiode, id::kDiodSetDlg, 1373, 64, 64, "diod_set_dlg.png"},
      {kKindZener, id::kZdSetDlg, 1375, 64, 64, "zd_set_dlg.png"},
      {kKindLed, id::kLedSetDlg, 1374, 64, 64, "led_set_dlg.png"},
      {kKindPnp, id::kTrSetDlg, 1366, 64, 80, "tr_set_dlg.png"},
      {kKindPJfet, id::kJfetSetDlg, 1368, 64, 80, "jfet_set_dlg.png"},
      {kKindNMosBackGate, id::kMosfetSetDlg, 1371, 64, 80, "mosfet_set_dlg.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    const int part = AddPart(c.kind, model_->PartCount + 1);
    std::unique_ptr<ParamRowDlg> dialog;
    switch (c.resource) {
      case id::kOpAmpSetDlg:
        dialog = std::make_unique<OpAmpSetDlg>(nullptr, *model_, part);
        break;
      case id::kDiodSetDlg:
        dialog = std::make_unique<DiodSetDlg>(nullptr, *model_, part);
        break;
      case id::kZdSetDlg:
        dialog = std::make_unique<ZdSetDlg>(nullptr, *model_, part);
        break;
      case id::kLedSetDlg:
        dialog = std::make_unique<LedSetDlg>(nullptr, *model_, part);
        break;
      case id::kTrSetDlg:
        dialog = std::make_unique<TrSetDlg>(nullptr, *model_, part);
        break;
      case id::kJfetSetDlg:
        dialog = std::make_unique<JFETSetDlg>(nullptr, *model_, part);
        break;
      default:
        dialog = std::make_unique<MOSFETSetDlg>(nullptr, *model_, part);
        break;
    }
    // CanOpen is checked before show, and a dialog that opens sets the open flag.
    ASSERT_TRUE(dialog->CanOpen());
    EXPECT_EQ(DialogOpenFlag, 1);
    // The dialog's object name is its resource id as text, the same scheme the helpers use for
    // looking up controls.
    EXPECT_EQ(dialog->objectName(), QString::number(c.resource));
    dialog->show();
    // The picture label is found by the name "picture" followed by its number.
    auto* picture = dialog->findChild<QLabel*>(QStringLiteral("picture%1").arg(c.picture));
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->pixmap().size(), QSize(c.width, c.height));
    // White is shown as the button face.
    const QImage image = picture->pixmap().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), picture->palette().color(QPalette::Button));
    test::Snapshot(*dialog, c.shot);
  }
}

TEST_F(ModelConstantDialogsTest, OpAmpOkStoresAndRefusalKeepsTheDialogOpen) {
  const int part = AddPart(kKindOpAmp);
  OpAmpSetDlg dialog(nullptr, *model_, part);
  dialog.show();
  EXPECT_EQ(EditText(dialog, id::kOpAmpGain), "10k");
  EXPECT_EQ(EditText(dialog, id::kOpAmpBandwidth), "100");
  // A bandwidth of 0 is refused. OK leaves the dialog open, raises one box, and leaves the stored
  // bandwidth at 100.
  Type(dialog, id::kOpAmpBandwidth, "0");
  Press(dialog, QDialogButtonBox::Ok);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "パラメータ設定エラー");
  EXPECT_DOUBLE_EQ(Params<OpAmpParamRecord>(part)[OpAmpParam::BW], 100.0);

  // These entries are accepted. The part's value text stays "10k" even though a gain of 0 was
  // typed, the label takes "{---}\t20", and the bandwidth is stored as -1.
  Type(dialog, id::kOpAmpBandwidth, "-5");
  Type(dialog, id::kOpAmpGain, "0");
  Type(dialog, id::kOpAmpSaturation, "25");
  Press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Value(part), "10k");
  EXPECT_EQ(Label(part), "{---}\t20");
  EXPECT_DOUBLE_EQ(Params<OpAmpParamRecord>(part)[OpAmpParam::BW], -1.0);
}

TEST_F(ModelConstantDialogsTest, CancelLeavesPartAndRecordAsTheyWere) {
  const int led = AddPart(kKindLed);
  // The part and its parameter record are copied whole before any edit, so the comparisons after
  // Cancel cover every field.
  const PartRecord before = Part(led);
  const DiodeParamRecord record = Params<DiodeParamRecord>(led);
  LedSetDlg dialog(nullptr, *model_, led);
  dialog.show();
  EXPECT_TRUE(test::Control<QAbstractButton>(dialog, id::kLedRed)->isChecked());
  // The LED colours act as one group: choosing blue clears red.
  Click(dialog, id::kLedBlue);
  EXPECT_FALSE(test::Control<QAbstractButton>(dialog, id::kLedRed)->isChecked());
  Type(dialog, id::kLedVb, "12");
  Press(dialog, QDialogButtonBox::Cancel);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(Part(led) == before);
  EXPECT_TRUE(Params<DiodeParamRecord>(led) == record);
}

TEST_F(ModelConstantDialogsTest, ANumberOutsideTheTablesOpensNothing) {
  // A part number outside the tables: CanOpen refuses with one box, and the dialog is never shown.
  const int part = AddPart(kKindNJfet, 800);
  JFETSetDlg dialog(nullptr, *model_, part);
  EXPECT_FALSE(dialog.CanOpen());
  EXPECT_EQ(boxes_.boxes().size(), 1u);
}

}  // namespace
}  // namespace zb
