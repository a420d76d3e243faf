/*
 * Checks text measuring and layout against fonts installed on the machine, so most expectations
 * are relations between measured widths instead of fixed numbers. FontLibrary maps a font name to
 * a file, measures strings and breaks them into placed lines. Text wraps one such layout in a
 * display object and raises a version number whenever it is laid out anew, which lets the last
 * test see when that happens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/display/FontLibrary.h"
#include "engine/display/Text.h"
#include "engine/display/Utf8.h"

using namespace engine;

namespace {
// Held by shared pointer because Text objects are constructed from the same library.
struct TextFixture : ::testing::Test {
    std::shared_ptr<FontLibrary> fonts = std::make_shared<FontLibrary>();
};

bool validUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8::charLength(text, at);
        // In UTF-8 only ASCII characters are a single byte, so a length of 1 at a byte of 0x80 or
        // more marks a cut or broken sequence.
        if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80) return false;
        at += length;
    }
    return true;
}
}  // namespace

TEST_F(TextFixture, FontNamesMapToDejaVuAndRealFontsMeasure) {
    const FontMapping& mapping = fonts->mapping();
    EXPECT_EQ(mapping.fileFor("SomeGameFont"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(mapping.fileFor("Helvetica-Bold"), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_NE(fonts->font("SomeGameFont", 20), nullptr) << "fonts-dejavu-core must be installed";
    // A box width of 0 means no wrapping.
    const TextLayout layout = fonts->layout("Hello", "SomeGameFont", 20, 0, TextAlign::Left);
    EXPECT_FALSE(layout.estimated);
    EXPECT_GT(layout.width, 30);
    EXPECT_LT(layout.width, 80);
    EXPECT_GT(fonts->measure("Bold", 20, "Hello"), fonts->measure("Regular", 20, "Hello"));

    const auto table = std::filesystem::temp_directory_path() / "font-mapping-test.json";
    // One entry has a number where a path belongs, to show that it alone is passed over while its
    // neighbours load.
    std::ofstream(table) << R"({"bold": "/b.ttf", "fonts": {"GameFont": "/game.ttf", "Broken": 3}})";
    const FontMapping loaded = FontMapping::load(table);
    std::filesystem::remove(table);
    EXPECT_EQ(loaded.fileFor("GameFont"), "/game.ttf");
    EXPECT_EQ(loaded.fileFor("Broken"), mapping.regular) << "a malformed entry keeps the default";
    // Unlisted names fall back on their style: "bold" is found inside the name whatever its case,
    // as with Helvetica-Bold above.
    EXPECT_EQ(loaded.fileFor("x-bold"), "/b.ttf");
}

TEST_F(TextFixture, WrapsToTheBoxAndBreaksOnNewlines) {
    const std::string text = "one two three four five six seven\nend";
    const double box = 100;
    const TextLayout layout = fonts->layout(text, "f", 20, box, TextAlign::Left);
    ASSERT_GE(layout.lines.size(), 4u);
    EXPECT_EQ(layout.lines.back().text, "end");
    std::string rejoined;
    // Stops before the last line, "end", which was split off by the newline and not by the width.
    for (size_t i = 0; i + 1 < layout.lines.size(); ++i) {
        EXPECT_LE(layout.lines[i].width, box) << layout.lines[i].text;
        rejoined += (i ? " " : "") + layout.lines[i].text;
        // Also leaves out the last wrapped line, because what follows it is "end", which might
        // well have fitted.
        if (i + 2 < layout.lines.size()) {  // greedy: the next word would not have fitted
            EXPECT_GT(fonts->measure("f", 20, layout.lines[i].text + " " + layout.lines[i + 1].text), box);
        }
    }
    // The space at a wrap belongs to neither line, so joining with single spaces restores the
    // paragraph.
    EXPECT_EQ(rejoined, "one two three four five six seven");
    EXPECT_DOUBLE_EQ(layout.height, layout.lines.size() * layout.lineHeight);
    EXPECT_DOUBLE_EQ(layout.lines[1].y, layout.lineHeight);
}

TEST_F(TextFixture, CyrillicWrapsWithoutCuttingCharacters) {
    const std::string word = "Достопримечательность";  // one word wider than the box
    const TextLayout layout = fonts->layout("Привет " + word, "f", 24, 120, TextAlign::Left);
    ASSERT_GE(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].text, "Привет");
    std::string pieces;
    for (size_t i = 1; i < layout.lines.size(); ++i) {
        EXPECT_TRUE(validUtf8(layout.lines[i].text)) << i;
        EXPECT_LE(layout.lines[i].width, 120);
        // Joined with nothing between them, the pieces must give back the word: breaking it adds
        // no hyphen and loses no letter.
        pieces += layout.lines[i].text;
    }
    EXPECT_EQ(pieces, word);
}

TEST_F(TextFixture, AlignmentOffsetsLinesInTheBox) {
    struct Case {
        TextAlign align;
        double box;
    };
    for (const Case& c : {Case{TextAlign::Left, 300}, Case{TextAlign::Center, 300}, Case{TextAlign::Right, 300},
                          Case{TextAlign::Center, 0}, Case{TextAlign::Right, 0}}) {
        const TextLayout layout = fonts->layout("wide line here\nab", "f", 20, c.box, c.align);
        ASSERT_EQ(layout.lines.size(), 2u);
        const double box = c.box > 0 ? c.box : layout.width;
        for (const TextLine& line : layout.lines) {
            const double expected = c.align == TextAlign::Left     ? 0
                                    : c.align == TextAlign::Center ? (box - line.width) / 2
                                                                   : box - line.width;
            EXPECT_DOUBLE_EQ(line.x, expected) << static_cast<int>(c.align) << " box " << c.box;
        }
    }
}

TEST_F(TextFixture, TextObjectSizesAndRelaysOutOnlyOnChange) {
    Text natural(fonts, {"Hello", "f", 20});
    EXPECT_DOUBLE_EQ(natural.width(), fonts->measure("f", 20, "Hello"));
    EXPECT_DOUBLE_EQ(natural.height(), natural.layout().lineHeight);
    const uint64_t version = natural.layoutVersion();
    natural.x = 40;
    // Setting the same text again, like moving the object, must not count as a change.
    natural.setText("Hello");
    (void)natural.layout();
    EXPECT_EQ(natural.layoutVersion(), version);
    natural.setText("Hello, world");
    (void)natural.layout();
    EXPECT_EQ(natural.layoutVersion(), version + 1);

    // The box is 60 wide, and its height of 0 lets the lines decide how tall the object is.
    Text boxed(fonts, {"a b c d e f g h i j k l m n o p", "f", 20, 60, 0, TextAlign::Center});
    EXPECT_DOUBLE_EQ(boxed.width(), 60);
    EXPECT_GT(boxed.height(), 2 * boxed.layout().lineHeight);
    const uint64_t boxedVersion = boxed.layoutVersion();
    boxed.setBoxWidth(400);
    EXPECT_EQ(boxed.layout().lines.size(), 1u);
    EXPECT_EQ(boxed.layoutVersion(), boxedVersion + 1);
    // A fixed height replaces the one taken from the lines without a new layout, as the final
    // version check shows.
    boxed.setBoxHeight(30);
    EXPECT_DOUBLE_EQ(boxed.height(), 30);
    boxed.setWidth(200);  // scales, as for any object
    // 200 over the box width of 400. The box itself and its line breaks stay as they were.
    EXPECT_DOUBLE_EQ(boxed.xScale, 0.5);
    EXPECT_EQ(boxed.layoutVersion(), boxedVersion + 1);
}
