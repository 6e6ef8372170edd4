// The check mark an answer box draws over its centre while a Mark button's
// link holds it and its answer is correct, at zoom 10 and 20; gone once
// the marks are reset.
#include "courseware/sheet_geometry.h"
#include "courseware/sheet_object_record.h"
#include "courseware/ui/edit_text.h"
#include "courseware/ui/input_text.h"
#include "courseware_window_rig.h"
#include "model/part_kind.h"

namespace zb {
namespace {

using CorrectFigureTest = test::CoursewareWindowRig;

int RedPixels(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      n += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
    }
  }
  return n;
}

TEST_F(CorrectFigureTest, ACorrectMarkedAnswerShowsTheCheckMark) {
  ASSERT_FALSE(win_.Symbols().link_mark.Empty());
  win_.SetAnswerCheck([](std::string_view question) { return question == "Q1"; });
  auto* right = Make<TInputText>(kKindAnswerBox, {100, 100});
  right->LoadRecord(SheetObjectRecord{{100, 100, 160, 120}, 0, DefaultTextFont()}.ToImage(),
                    "10\bQ1");
  auto* wrong = Make<TInputText>(kKindAnswerBox, {100, 140});
  wrong->LoadRecord(SheetObjectRecord{{100, 140, 160, 160}, 0, DefaultTextFont()}.ToImage(),
                    "7\bQ2");
  auto* mark = Make<TInputText>(kKindCommandButton, {200, 100});
  mark->LoadRecord(SheetObjectRecord{{200, 100, 256, 126}, 0, {}}.ToImage(), "M;Mark Q");
  ASSERT_TRUE(mark->IsMarkButton());

  win_.Book().LinkAnswerObject(*mark);
  EXPECT_EQ(right->MarkState(), 1);
  EXPECT_EQ(wrong->MarkState(), 0);
  EXPECT_TRUE(right->Edit()->ShowsCorrectFigure());
  EXPECT_FALSE(wrong->Edit()->ShowsCorrectFigure());
  for (const int zoom : {10, 20}) {
    SCOPED_TRACE(zoom);
    win_.RestoreView(zoom, {0, 0});
    const QImage image = Grab("mark_zoom" + std::to_string(zoom) + ".png");
    const QRect r(right->mapTo(&win_, QPoint(0, 0)), right->size());
    const QRect w(wrong->mapTo(&win_, QPoint(0, 0)), wrong->size());
    // Thicker strokes at the larger zoom.
    EXPECT_GT(RedPixels(image, r), 10 * zoom / 10);
    EXPECT_EQ(RedPixels(image, w), 0);
  }

  // Typing into an answer resets the marks: the figure goes.
  win_.Book().ResetMarks();
  EXPECT_FALSE(right->Edit()->ShowsCorrectFigure());
  const QImage after = Grab("mark_reset.png");
  EXPECT_EQ(RedPixels(after, QRect(right->mapTo(&win_, QPoint(0, 0)), right->size())), 0);
}

}  // namespace
}  // namespace zb
