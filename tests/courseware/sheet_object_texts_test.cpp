#include "courseware/sheet_object_texts.h"

#include <gtest/gtest.h>

#include <random>

#include "common/si_value.h"
#include "model/limits.h"
#include "model/part_kind.h"

namespace zb {
namespace {

const std::string kBase = "C:\\Course";
// What a new button's dissolve time reads as when written.
std::string HalfSecond() { return FormatSiValue(0.5, kKindGenerator, 3); }

TEST(SheetObjectTexts, TextObjectsWriteAndReadBack) {
  struct Case {
    const char* name;
    TextObjectFields fields;
    bool answer_box;
    std::string stored;
  };
  const Case cases[] = {
      {"shown text box", {"abc", true, "0,0,0", 0}, false, "abc\b1\b0,0,0\b0"},
      {"hidden with gap and six colours",
       {"a\r\nb", false, "1,2,3,4,5,6", 7},
       false,
       "a\r\nb\b0\b1,2,3,4,5,6\b7"},
      // An empty text is stored as one blank and reads back empty.
      {"empty text box", {"", true, "0,0,0", 0}, false, " \b1\b0,0,0\b0"},
      {"answer box", {"1.5k", true, "Q1", 0}, true, "1.5k\bQ1"},
      {"empty answer box", {"", true, "", 0}, true, " \b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatTextObjectText(c.fields, c.answer_box), c.stored);
    TextObjectFields read{"old", !c.fields.shown || c.answer_box, "9,9,9", 99};
    ParseTextObjectText(c.stored, c.answer_box, read);
    EXPECT_EQ(read.text, c.fields.text);
    EXPECT_EQ(read.colour, c.fields.colour);
    EXPECT_EQ(read.shown, c.fields.shown);
    if (!c.answer_box) {
      EXPECT_EQ(read.gap, c.fields.gap);
    }
  }
}

// A pasted text may hold the field separator or a zero (the edit control
// keeps both and shows nothing for them): stored, the text would end there
// and the rest, with the fields after it, read as other fields or be lost.
// Neither is stored.
TEST(SheetObjectTexts, ASeparatorOrZeroInATextIsNotStored) {
  const std::string pasted = std::string("a\bb") + '\0' + "c";
  struct Case {
    const char* name;
    TextObjectFields fields;
    bool answer_box;
    std::string stored;
    std::string text;  // as read back
  };
  const Case cases[] = {
      {"text box", {pasted, false, "1,2,3", 7}, false, "abc\b0\b1,2,3\b7", "abc"},
      {"answer box", {pasted, true, "Q1", 0}, true, "abc\bQ1", "abc"},
      {"nothing else", {"\b", true, "0,0,0", 0}, false, " \b1\b0,0,0\b0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = FormatTextObjectText(c.fields, c.answer_box);
    EXPECT_EQ(stored, c.stored);
    TextObjectFields read{"old", true, "9,9,9", 99};
    // Read as a zero-ended text, as every reader holds it.
    ParseTextObjectText(stored.c_str(), c.answer_box, read);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.shown, c.fields.shown);
    EXPECT_EQ(read.colour, c.fields.colour);
    EXPECT_EQ(read.gap, c.answer_box ? 99 : c.fields.gap);
  }
}

TEST(SheetObjectTexts, OlderAndShortTextObjectForms) {
  // The TAB form: no shown field, the flag stays as it was.
  TextObjectFields f{"", false, "0,0,0", 0};
  ParseTextObjectText("abc\t255,0,0", false, f);
  EXPECT_EQ(f.text, "abc");
  EXPECT_EQ(f.colour, "255,0,0");
  EXPECT_FALSE(f.shown);
  // A text without any field empties the colour text and keeps the rest.
  f = {"", false, "1,1,1", 3};
  ParseTextObjectText("plain", false, f);
  EXPECT_EQ(f.text, "plain");
  EXPECT_EQ(f.colour, "");
  EXPECT_EQ(f.gap, 3);
  // A gap from a file is held to its range.
  ParseTextObjectText("x\b1\b0,0,0\b-40", false, f);
  EXPECT_EQ(f.gap, 0);
}

// A box's text that a file brings longer than typing makes is kept as far
// as its record holds it; the fields after it are written whole, and a cut
// never splits a double-byte character or a line end.
TEST(SheetObjectTexts, ABoxTextIsKeptAsFarAsItsRecordHoldsIt) {
  const std::size_t record = kSheetObjectTextSize - 1;
  const TextObjectFields fields{"", true, "0,0,128", 0};
  const std::string rest = "\b1\b0,0,128\b0";
  ASSERT_EQ(TextObjectTextRoom(fields, false), record - rest.size());
  const std::size_t room = record - rest.size();
  struct Case {
    const char* name;
    std::string text;
    std::string kept;
  } const cases[] = {
      {"past the typing limit", std::string(3100, 'a'), std::string(3100, 'a')},
      {"filling the record", std::string(room, 'a'), std::string(room, 'a')},
      {"one byte over", std::string(room + 1, 'a'), std::string(room, 'a')},
      {"a kanji across the end", std::string(room - 1, 'a') + "\x8a\xbf",
       std::string(room - 1, 'a')},
      {"a line end across the end", std::string(room - 1, 'a') + "\r\nb",
       std::string(room - 1, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextObjectFields f = fields;
    f.text = c.text;
    const std::string stored = FormatTextObjectText(f, false);
    EXPECT_LE(stored.size(), record);
    EXPECT_EQ(stored, c.kept + rest);
    TextObjectFields read;
    ParseTextObjectText(stored, false, read);
    EXPECT_EQ(read.text, c.kept);
    EXPECT_EQ(read.colour, "0,0,128");
  }
  // An answer's question takes its room from the text.
  EXPECT_EQ(TextObjectTextRoom({"", true, std::string(255, 'Q'), 0}, true), record - 256);
  EXPECT_EQ(CutText(std::string(254, 'b') + "\x82\xa0", kShortTextLimit), std::string(254, 'b'));
}

TEST(SheetObjectTexts, ButtonsWriteAndReadBack) {
  const std::string tail = "/0/0/9/9999/9999/0/0/" + HalfSecond() + "/30000";
  ButtonFields fresh;
  EXPECT_EQ(FormatButtonText(fresh, false, kBase), "Go!!;Load  " + tail);
  ButtonFields no_caption;
  no_caption.caption.clear();
  EXPECT_EQ(FormatButtonText(no_caption, false, kBase), "~?;Load  " + tail);
  // A marked Mark button stores its caption as the unmarked one.
  ButtonFields mark;
  mark.caption = "80\x93\x5f";
  mark.command = "Mark80 Q1";
  EXPECT_EQ(FormatButtonText(mark, true, kBase), "\x8d\xcc\x93\x5f;Mark80 Q1" + tail);

  ButtonFields read;
  ParseButtonText("~?;Load  " + tail, kBase, read);
  EXPECT_EQ(read.caption, "");
  EXPECT_EQ(read.command, "Load ");
  EXPECT_EQ(read.bits, 9);
  EXPECT_DOUBLE_EQ(read.time, 0.5);
  EXPECT_EQ(read.count, 30000);
  // The page path goes out relative and comes back absolute.
  ButtonFields next;
  next.caption = "Next";
  next.command = "Load C:\\Course\\page2.zvm";
  const std::string stored = FormatButtonText(next, false, kBase);
  EXPECT_EQ(stored.substr(0, stored.find('/')), "Next;Load .\\page2.zvm");
  ButtonFields back;
  ParseButtonText(stored, kBase, back);
  EXPECT_EQ(back.command, next.command);
  EXPECT_EQ(FormatButtonText(back, false, kBase), stored);
}

// Saved from deep in another folder tree, a short path's relative form may
// outgrow its buffer: it is then kept whole, and left out only when neither
// form fits.
TEST(SheetObjectTexts, APathWhoseRelativeFormIsTooLongIsKeptWhole) {
  std::string deep = "C:\\Other";
  while (deep.size() < 200) deep += "\\s";
  const std::string page = "C:\\Course\\page2.zvm";
  EXPECT_EQ(StoredPathText(page, deep), page);
  EXPECT_EQ(StoredPathText(page, "C:\\Course"), ".\\page2.zvm");
  const std::string too_long = deep + "\\" + std::string(60, 'x') + ".zvm";
  EXPECT_EQ(StoredPathText(too_long, "D:\\"), "");
  EXPECT_EQ(StoredPathText(too_long, deep), ".\\" + std::string(60, 'x') + ".zvm");

  ButtonFields next;
  next.caption = "Next";
  next.command = "Load " + page;
  const std::string stored = FormatButtonText(next, false, deep);
  EXPECT_EQ(stored.substr(0, stored.find('/')), "Next;Load " + page);
}

TEST(SheetObjectTexts, ButtonFieldsReadAsFarAsPresent) {
  struct Case {
    const char* stored;
    const char* caption;
    const char* command;
    int style, bits, x, count;
    bool transient;
  };
  const Case cases[] = {
      // Three fields: the rest keep their defaults.
      {"Next;Load .\\page2.zvm/1/0/1", "Next", "Load C:\\Course\\page2.zvm", 1, 1, 9999, 30000,
       false},
      // A one-character argument is dropped; a Mark argument is not made absolute.
      {"M;Mark80 Q/0/0/9", "M", "Mark80 ", 0, 9, 9999, 30000, false},
      {"M;Mark80 Q1/0/1/9/5", "M", "Mark80 Q1", 0, 9, 5, 30000, true},
      // A Mark button in any letter case; its prefix is no path, even one
      // that reads like a relative one.
      {"M;mARK80 ..\\Q1/0/1/9/5", "M", "mARK80 ..\\Q1", 0, 9, 5, 30000, true},
      {"M;Mark80 ..\\Q1/0/1/9/5", "M", "Mark80 ..\\Q1", 0, 9, 5, 30000, true},
      // A link keeps its slashes, as the writer leaves them.
      {"Web;http://example.com/a/b  /2/0/8", "Web", "http://example.com/a/b ", 2, 8, 9999, 30000,
       false},
      // No ";": all caption, no command.
      {"Only caption", "Only caption", "", 0, 9, 9999, 30000, false},
      // Fields from a file are held to their ranges.
      {"X;Load  /7/0/255/0/0/0/0/1/-3", "X", "Load ", 3, 15, 0, 0, false},
      // A display button holds its picture path alone.
      {"D;Dsp .\\p.bmp/0/0/4", "D", "C:\\Course\\p.bmp", 0, 4, 9999, 30000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ButtonFields f;
    f.transient = true;
    f.x = 1;
    ParseButtonText(c.stored, kBase, f);
    EXPECT_EQ(f.caption, c.caption);
    EXPECT_EQ(f.command, c.command);
    EXPECT_EQ(f.style, c.style);
    EXPECT_EQ(f.bits, c.bits);
    EXPECT_EQ(f.x, c.x);
    EXPECT_EQ(f.count, c.count);
    EXPECT_EQ(f.transient, c.transient);
  }
}

// The display origin places the revealed picture on the sheet: held to it
// where it is read, as a stored rectangle is, so that adding the picture's
// size and scaling to the zoom stay inside int.
TEST(SheetObjectTexts, ADisplayOriginIsHeldToTheSheet) {
  struct Case {
    const char* dx;
    const char* dy;
    std::int32_t want_dx, want_dy;
  };
  const Case cases[] = {
      {"120", "80", 120, 80},
      {"10200", "7100", kSheetWidth, kSheetHeight},
      {"10201", "7101", kSheetWidth, kSheetHeight},
      {"2147483000", "2147483647", kSheetWidth, kSheetHeight},
      // Past int's range the number saturates, then is held.
      {"99999999999", "-99999999999", kSheetWidth, 0},
      {"-5", "-2147483648", 0, 0},
  };
  for (const Case& c : cases) {
    const std::string stored = std::string("D;Dsp .\\p.bmp/0/0/4/9999/9999/") + c.dx + "/" + c.dy;
    SCOPED_TRACE(stored);
    ButtonFields f;
    ParseButtonText(stored, kBase, f);
    EXPECT_EQ(f.dx, c.want_dx);
    EXPECT_EQ(f.dy, c.want_dy);
  }
}

TEST(SheetObjectTexts, PicturesAndGraphs) {
  EXPECT_EQ(FormatPictureText({1, ".\\a.bmp"}), "1 .\\a.bmp");
  EXPECT_EQ(FormatPictureText({2, ""}), "2 ");
  const PictureFields p = ParsePictureText("0 .\\pics\\a.bmp/junk");
  EXPECT_EQ(p.layer, 0);
  EXPECT_EQ(p.path, ".\\pics\\a.bmp");
  EXPECT_EQ(ParsePictureText("").layer, 2);

  EXPECT_EQ(FormatGraphText({}), "120,100,-1,-1");
  GraphFields g{120, 100, 3, 1};
  ParseGraphText("240,200", g);
  EXPECT_EQ(g.pane_width, 240);
  EXPECT_EQ(g.pane_height, 200);
  EXPECT_EQ(g.part_index, 3);
  EXPECT_EQ(g.graph_index, 1);
  ParseGraphText("0,99999,-7,x", g);
  EXPECT_EQ(g.pane_width, kMinPaneSize);
  EXPECT_EQ(g.pane_height, kMaxPaneSize);
  EXPECT_EQ(g.part_index, -1);
  EXPECT_EQ(g.graph_index, 1);
}

TEST(SheetObjectTexts, MutatedTextsReadWithoutHarm) {
  const std::string seeds[] = {"abc\b1\b0,0,0\b0", "1.5k\bQ1", "2 .\\a.bmp",
                               "Next;Load .\\p.zvm/1/0/1/9999/9999/0/0/500m/30000",
                               "120,100,-1,-1"};
  std::mt19937 random(41);
  for (int round = 0; round < 2000; ++round) {
    std::string text = seeds[round % 5];
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          text[at] = static_cast<char>(random() % 256);
          break;
        case 1:
          text.erase(at, 1 + random() % 4);
          break;
        default:
          text.insert(at, std::string(1 + random() % 300, static_cast<char>(random() % 256)));
      }
    }
    TextObjectFields t;
    ParseTextObjectText(text, round % 2 == 0, t);
    EXPECT_LE(t.text.size(), kObjectTextLimit);
    EXPECT_LE(t.colour.size(), kShortTextLimit);
    ButtonFields b;
    ParseButtonText(text, kBase, b);
    // The word and, made absolute against the base, the stored argument.
    EXPECT_LE(b.command.size(), kShortTextLimit + 1 + kBase.size() + 1 + kShortTextLimit);
    EXPECT_GE(b.style, 0);
    EXPECT_LE(b.style, 3);
    EXPECT_LE(ParsePictureText(text).path.size(), kShortTextLimit);
    GraphFields g;
    ParseGraphText(text, g);
    EXPECT_GE(g.pane_width, kMinPaneSize);
  }
}

}  // namespace
}  // namespace zb
