#include "ui_fixture.h"

namespace cw::test {
namespace {

class TextTest : public UiTest {
protected:
    Text* Label(const std::string& s, Rect r = {0, 0, 1000, 200}) {
        auto* t = Box("Label", r)->AddComponent<Text>();
        t->text = s;
        t->fontSize = 20;  // default metrics: 10 px per character, sprites 20 px
        return t;
    }
};

TEST_F(TextTest, ParsesSpritesAndColourTags) {
    auto spans = ParseRichText("Get 5 <sprite=\"gem\" index=2> <color=#FF000080>now</color>!");
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "Get 5 ");
    EXPECT_TRUE(spans[1].isSprite);
    EXPECT_EQ(spans[1].spriteName, "gem");
    EXPECT_EQ(spans[1].spriteIndex, 2);
    EXPECT_EQ(spans[3].text, "now");
    EXPECT_TRUE(spans[3].hasColor);
    EXPECT_NEAR(spans[3].color.a, 128 / 255.f, 1e-6);
    EXPECT_FALSE(spans[4].hasColor);

    // Other spellings, and malformed tags kept as text.
    EXPECT_EQ(ParseRichText("<sprite=3>")[0].spriteIndex, 3);
    EXPECT_EQ(ParseRichText("<sprite name=\"coin\">")[0].spriteName, "coin");
    EXPECT_EQ(StripRichText("a <color=#zz>b</color> <unknown> c < d"), "a <color=#zz>b <unknown> c < d");
    EXPECT_EQ(ParseRichText("<b>x</b>", false)[0].text, "<b>x</b>");
}

TEST_F(TextTest, InlineSpriteMeasuresAsOneGlyphOfTheLine) {
    Text* t = Label("ab<sprite=\"coin\">cd");
    TextLayout l = t->Layout();
    ASSERT_EQ(l.runs.size(), 3u);
    EXPECT_FLOAT_EQ(l.width, 4 * 10 + 20);
    EXPECT_EQ(l.lineCount, 1);
    EXPECT_TRUE(l.runs[1].isSprite);
    EXPECT_FLOAT_EQ(l.runs[1].x, 20);
    EXPECT_FLOAT_EQ(l.runs[2].x, 40);
    EXPECT_FLOAT_EQ(l.runs[1].baseline, l.runs[0].baseline);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 60);
    // Tags add no width: the same text without the colour tag measures the same.
    EXPECT_FLOAT_EQ(Label("<color=#00FF00>ab</color><sprite=0>cd")->Layout().width, 60);
}

TEST_F(TextTest, WrapsAlignsAndAutoSizes) {
    Text* t = Label("aaa bbb ccc", {0, 0, 75, 200});  // fits "aaa bbb" (70 px)
    t->alignment = TextAlignment::TopRight;
    TextLayout l = t->Layout();
    ASSERT_EQ(l.lineCount, 2);
    EXPECT_FLOAT_EQ(l.runs[0].x, 75 - 70);
    EXPECT_EQ(l.runs[0].text, "aaa bbb");
    EXPECT_EQ(l.runs[1].text, "ccc");
    EXPECT_FLOAT_EQ(l.runs[0].baseline, 200 - 18);       // ascent 0.9 em
    EXPECT_FLOAT_EQ(l.runs[1].baseline, 200 - 18 - 24);  // 1.2 em lines

    // Auto-size picks the largest size that fits the box.
    Text* a = Label("abcdefghij", {0, 0, 100, 100});
    a->enableAutoSizing = true;
    a->fontSizeMin = 8;
    a->fontSizeMax = 40;
    a->wordWrap = false;
    EXPECT_FLOAT_EQ(a->Layout().fontSize, 20);  // 10 characters x 0.5 em = 100 px
    a->text = "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij";
    EXPECT_FLOAT_EQ(a->Layout().fontSize, 8);  // never below the minimum
}

TEST_F(TextTest, RunsCarryColourAndGroupAlphaToScreen) {
    canvas->referenceResolution = {1080, 1920};  // half scale
    Text* t = Label("hi <color=#FF0000>there</color>");
    t->color = {1, 1, 1, 0.5f};
    t->GetComponent<RectTransform>()->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto runs = t->RenderRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].run.color.a, 0.25f);
    EXPECT_FLOAT_EQ(runs[1].run.color.r, 1);
    EXPECT_FLOAT_EQ(runs[1].run.color.g, 0);
    EXPECT_FLOAT_EQ(runs[1].run.color.a, 0.5f);  // tag alpha 1 x group 0.5
    EXPECT_FLOAT_EQ(runs[0].fontPixels, 10);
    EXPECT_FLOAT_EQ(runs[1].run.x, 15);
}

}  // namespace
}  // namespace cw::test
