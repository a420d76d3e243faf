/*
 * Checks the helpers that read loosely typed JSON records, and the parser that produces them. The
 * tolerant readers turn odd or missing values into null, an empty text or a fallback, while the
 * require forms throw on them. Most tests run a table of values through one helper. The parser is
 * held against nlohmann's own, used as the reference: both must accept the same texts and build
 * the same records, apart from the depth and size limits that only parseJson has.
 */
#include "engine/records/Records.h"

#include <gtest/gtest.h>

#include "support/SameRecord.h"

namespace engine::records {
namespace {

TEST(Records, IdTextReadsNumbersAndTextAlike) {
    // Whole floats lose their fraction, so 7.0 and 7 name the same id. The largest unsigned 64-bit
    // value must keep all its digits, which a detour through a double would round. Kinds that
    // cannot be an id read as an empty text.
    const std::vector<std::pair<Json, std::string>> cases = {
        {7, "7"}, {7.0, "7"}, {"7", "7"}, {7.5, "7.5"}, {-3, "-3"}, {Json(), ""}, {true, ""},
        {Json::array({7}), ""}, {Json::object(), ""}, {18446744073709551615ULL, "18446744073709551615"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(idText(value), expected) << value.dump();
    EXPECT_EQ(idText(at(Json::object(), "absent")), "");
}

TEST(Records, NumberTakesNumericTextAndFallsBackOtherwise) {
    // The fallback is -1 because no numeric row reads as -1, so a fallback cannot pass for a
    // parsed value. The whole text has to be a number, with white space around it allowed: "5x"
    // falls back, and so do "inf" and "nan", which strtod would accept.
    const std::vector<std::pair<Json, double>> cases = {
        {5, 5}, {2.5, 2.5}, {"5", 5}, {" 2.5\n", 2.5}, {"1e3", 1000}, {"-4", -4},
        {"", -1}, {"abc", -1}, {"5x", -1}, {"inf", -1}, {"nan", -1}, {true, -1}, {Json(), -1}, {Json::array(), -1},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(number(value, -1), expected) << value.dump();
}

TEST(Records, IsSetFollowsOneRule) {
    // Zero, false, null and anything empty are unset. Texts and containers count by length alone,
    // so "0", a single space, a list holding 0 and a map holding null are all set.
    const std::vector<std::pair<Json, bool>> cases = {
        {Json(), false}, {false, false}, {0, false}, {0.0, false}, {"", false}, {Json::array(), false},
        {Json::object(), false}, {true, true}, {1, true}, {-0.5, true}, {"0", true}, {" ", true},
        {Json::array({0}), true}, {Json{{"a", nullptr}}, true},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(isSet(value), expected) << value.dump();
    EXPECT_FALSE(isSet(at(Json::object(), "absent")));
}

TEST(Records, AsMapAcceptsAnEmptyListWhereAMapIsExpected) {
    const Json list = Json::array();
    EXPECT_TRUE(asMap(list).is_object());
    EXPECT_TRUE(asMap(list).empty());
    const Json record = {{"a", 1}};
    // Comparing addresses shows that a real map is returned as itself, not as a copy.
    EXPECT_EQ(&asMap(record), &record);

    Json wire = Json::parse(R"({"units": [], "none": null, "list": [1]})");
    // On a writable value the empty list is turned into a map in place, so the write lands in the
    // document. Null is treated the same way below.
    asMap(wire["units"])["5"] = 1;
    EXPECT_EQ(wire["units"], Json({{"5", 1}}));
    asMap(wire["none"])["x"] = true;
    EXPECT_TRUE(wire["none"].is_object());
    // A list with elements cannot become a map without losing them, so it throws.
    EXPECT_THROW(asMap(wire["list"]), std::runtime_error);
}

TEST(Records, AtToleratesMissingKeysAndWrongKinds) {
    const Json user = Json::parse(R"({"resources": {"6": {"value": 150}}, "list": [10, 20], "name": "x"})");
    EXPECT_EQ(at(user, "resources", "6", "value"), 150);
    EXPECT_EQ(at(user, "list", 1), 20);
    // The list has indices 0 and 1. One past the end and a negative index both give null, with no
    // throw and no wrap to the end.
    EXPECT_TRUE(at(user, "list", 2).is_null());
    EXPECT_TRUE(at(user, "list", -1).is_null());
    EXPECT_EQ(at(user, "list", std::size_t{0}), 10);
    EXPECT_TRUE(at(user, "resources", "7", "value").is_null());
    // A path that goes on into a text, or starts from null, ends in null as well, so callers can
    // chain keys without checking each step.
    EXPECT_TRUE(at(user, "name", "deeper").is_null());
    EXPECT_TRUE(at(Json(), "a").is_null());
    EXPECT_EQ(number(at(user, "resources", "6", "value")), 150);
}

TEST(Records, NumberTextPrintsIntegersWithoutAFraction) {
    // Negative zero must print without its sign. 123456789012 keeps its digits, where a stream's
    // default six would give 1.23457e+11, but 1e20 does take the exponent form even though it is
    // whole.
    const std::vector<std::pair<double, std::string>> cases = {
        {5, "5"}, {5.0, "5"}, {-3, "-3"}, {-0.0, "0"}, {0.25, "0.25"}, {1.5, "1.5"}, {0.1, "0.1"},
        {640, "640"}, {1136, "1136"}, {123456789012, "123456789012"}, {1e20, "1e+20"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(numberText(value), expected) << value;
}

TEST(Records, RequiredFieldsThrowNamingTheFieldButNotTheRecord) {
    const Json record = {{"userId", "12"}, {"count", "3"}, {"password", "hunter2-secret"}, {"box", Json::object()}};
    EXPECT_EQ(requireText(record, "userId"), "12");
    EXPECT_EQ(requireNumber(record, "count"), 3);
    EXPECT_EQ(requireField(record, "box"), Json::object());

    // Returns the message of the exception, or a marker when nothing was thrown, so that a call
    // which wrongly succeeds fails the check below instead of passing unnoticed.
    auto messageOf = [&](auto&& call) {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    // Three ways to fail: an absent field, a text that is no number, and a map where a text is
    // needed. The second is the one whose value could leak into the message.
    for (const std::string& message : {messageOf([&] { requireField(record, "verifyHash"); }),
                                       messageOf([&] { requireNumber(record, "password"); }),
                                       messageOf([&] { requireText(record, "box"); })}) {
        EXPECT_NE(message, "no exception");
        EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
    }
    EXPECT_NE(messageOf([&] { requireField(record, "verifyHash"); }).find("verifyHash"), std::string::npos);
}

// The strict forms of the tolerant readers: a value that is not a number throws instead of reading as
// the fallback, and a required field can be written through.
TEST(Records, StrictNumbersAndFieldsRefuseWhatTheTolerantOnesReadAsAFallback) {
    struct Case {
        Json value;
        bool isNumber;
        double expected;
    };
    const std::vector<Case> cases = {
        {7, true, 7}, {" 7.5 ", true, 7.5}, {"-2", true, -2}, {Json(), false, 0}, {"seven", false, 0},
        {true, false, 0}, {Json::array(), false, 0}, {Json::object(), false, 0}, {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // Without a fallback argument number() falls back to 0, which is why the rows that are not
        // numbers expect 0 here and a throw from requireNumber.
        EXPECT_EQ(number(c.value), c.expected);
        if (c.isNumber) EXPECT_EQ(requireNumber(c.value), c.expected);
        else EXPECT_THROW(requireNumber(c.value), std::runtime_error);
    }

    Json record = {{"farm", {{"units", Json::object()}}}, {"gone", nullptr}};
    // Each requireField returns a reference into the record, so the calls nest and the assignment
    // changes the record itself.
    requireField(requireField(record, "farm"), "units")["7"] = 3;
    EXPECT_EQ(record["farm"]["units"]["7"], 3);
    // A field that is present but null counts as missing.
    EXPECT_THROW(requireField(record, "gone"), std::runtime_error);
    EXPECT_THROW(requireField(record, "absent"), std::runtime_error);
}

TEST(Records, ParseJsonCapsDepthAndSizeWithoutThrowing) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    ParseLimits limits;
    limits.maxDepth = 10;
    limits.maxBytes = 1000;
    std::string error;

    // The limit is inclusive: with maxDepth 10, ten levels pass and eleven are refused.
    EXPECT_TRUE(parseJson(nested(10), limits, &error).has_value()) << error;
    EXPECT_FALSE(parseJson(nested(11), limits, &error).has_value());
    EXPECT_NE(error.find("depth"), std::string::npos);
    // Maps and lists count together: two maps around nine lists make eleven levels.
    EXPECT_FALSE(parseJson(R"({"a": {"b": )" + nested(9) + "}}", limits).has_value());

    // The quotes count too: 1000 letters make a text of 1002 bytes.
    EXPECT_FALSE(parseJson("\"" + std::string(1000, 'x') + "\"", limits, &error).has_value());
    EXPECT_NE(error.find("limit"), std::string::npos);

    // The default depth stops a hostile answer long before the stack is at risk.
    EXPECT_FALSE(parseJson(nested(100000)).has_value());

    auto parsed = parseJson(R"({"units": [], "id": 7})");
    ASSERT_TRUE(parsed);
    // The parser leaves an empty list a list; reading it as a map is up to asMap.
    EXPECT_TRUE((*parsed)["units"].is_array());

    // The message must not quote the input around the error.
    EXPECT_FALSE(parseJson(R"({"password": "hunter2-secret" oops})", {}, &error).has_value());
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    EXPECT_FALSE(parseJson("").has_value());
}

TEST(Records, ParseJsonRefusesAnyContentAfterTheValue) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after an embedded NUL. As plain literals these texts would end
    // at the NUL, and "123" alone would rightly be accepted.
    for (const std::string& text : {"123\0garbage"s, "{\"a\": 1}\0{\"b\": 2}"s, "[1] \0"s, "\"x\"\0"s,
                                    "123 garbage"s, "{} {}"s}) {
        std::string error;
        EXPECT_FALSE(parseJson(text, {}, &error).has_value()) << "accepted " << text.size() << " bytes";
        EXPECT_EQ(error.find("garbage"), std::string::npos) << error;
    }
    // White space may follow the value, and a NUL written as an escape inside a text is ordinary
    // content.
    for (const std::string& text : {"123"s, " [1, 2] \n\t"s, "\"a\\u0000b\""s}) {
        EXPECT_TRUE(parseJson(text).has_value()) << text;
    }
}

// nlohmann's parse of the text, or nothing where it throws.
std::optional<Json> nlohmannParse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {  // a syntax error, or a number out of range (1e400)
        return std::nullopt;
    }
}

void expectDecodedAsNlohmannParses(const std::string& text, const ParseLimits& limits = {}) {
    SCOPED_TRACE(text.size() > 80 ? text.substr(0, 80) + "…" : text);
    const std::optional<Json> reference = nlohmannParse(text);
    std::string error;
    const std::optional<Json> decoded = parseJson(text, limits, &error);
    // Both must agree on whether the text is valid before the values are compared. A failure here
    // leaves only this helper, so the caller's loop goes on to its next text.
    ASSERT_EQ(decoded.has_value(), reference.has_value()) << error;
    // sameRecord is used because nlohmann's == finds 1 equal to 1.0 and 0.0 equal to -0.0, which
    // would hide a wrong number kind or a lost sign.
    if (decoded) EXPECT_TRUE(support::sameRecord(*decoded, *reference)) << decoded->dump() << " vs " << reference->dump();
    else EXPECT_FALSE(error.empty());
}

// parseJson decodes without nlohmann's parser: every value of the same kind (unsigned, integer,
// float) and bits, every refusal where that parser refuses.
TEST(Records, ParseJsonDecodesExactlyWhatNlohmannParses) {
    // This is 10 to the power of -1101, far below the smallest double, so it reads as zero after
    // more than a thousand digits.
    const std::string longFraction = "0." + std::string(1100, '0') + "1";
    std::string deepest;  // at the default cap, 128
    // Each round opens a map and a list, so 64 rounds give 128 levels. The second loop closes them
    // in reverse order.
    for (int level = 0; level < 64; ++level) deepest += "{\"k\":[";
    deepest += "1";
    for (int level = 0; level < 64; ++level) deepest += "]}";
    // The integer rows sit on both sides of a change of kind: 18446744073709551615 is the last
    // unsigned value and one more becomes a float, as does one below the lowest signed value. A
    // tiny number such as 1e-400 is accepted as zero, while 1e400 stands among the refused texts.
    const std::vector<std::string> accepted = {
        // numbers: the kinds, the 64-bit edges, -0, exponents, digits beyond a double's
        "0", "-0", "[0, -0, 7, -7, 0.0, -0.0]", "[9223372036854775807, 9223372036854775808, 18446744073709551615]",
        "[18446744073709551616, -9223372036854775808, -9223372036854775809]", "123456785679234567848",
        "[1.5, 1e5, 1E+5, 2e-3, -2.5E-3, 5e-324, 1.7976931348623157e308, 2.2250738585072011e-308]",
        "[1e-400, -1e-400, 1e-4009223372036854775808, 0e99999999999999999999]",
        "[0.18901234567012345678901234, 123456789012345678901234.5, 0.00000000000000000000012345]",
        longFraction, "[" + longFraction + "]",
        // texts: every escape, \u with surrogate pairs, raw UTF-8, a NUL escaped
        R"(["", "\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20ac\uFFFF", "\ud83d\ude00\uD834\uDD1E", "a\u0000b"])",
        "\"Уровень 1: каменные стены 😀\"", R"({"\u006b\u00e9y": "v", "k\"q": 1})",
        // maps: a repeated key keeps the last value, whatever its kind
        R"({"a": 1, "a": {"b": 2}, "c": [1], "c": "x"})", R"({"a": {"x": 1}, "b": 0, "a": [2]})",
        // empty lists and maps, literals, white space, a byte order mark
        "[]", "{}", "[[], {}, [[]], {\"a\": {}}]", "[true, false, null]", "true", "null", "\"x\"",
        " \t\n\r[ 1 , { \"a\" :\t2 } ]\r\n\t ", "1" + std::string(30, '\n'), "true" + std::string(30, ' '),
        "\xEF\xBB\xBF[1]", deepest,
    };
    for (const std::string& text : accepted) {
        // The helper also passes when both parsers refuse, so this makes sure that a row of this
        // table really is valid JSON. The refused table has the opposite check.
        ASSERT_TRUE(nlohmannParse(text).has_value()) << "not JSON to nlohmann: " << text;
        expectDecodedAsNlohmannParses(text);
    }

    // Besides broken syntax these cover numbers too large for a double, surrogates without their
    // partner, raw control characters inside texts, malformed UTF-8 and half a byte order mark.
    const std::vector<std::string> refused = {
        "", "  ", "[1,]", "{\"a\":1,}", "[1,,2]", "[01]", "[-01]", "[1.]", "[.5]", "[-]", "[+1]", "[1e]", "[1e+]",
        "[NaN]", "[Infinity]", "1e400", "[1e400]", "[-1e400]", "[truex]", "[nul]", "nul", "nullx", "True", "'a'",
        "{a:1}", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", R"("\ud800\udbff")", R"("\x")", R"("\u12")",
        "\"a\x01\"", "\"a\tb\"", "\"\xed\xa0\x80\"", "\"\xc0\xaf\"", "\"\xff\"", "\xff", "\xEF\xBB[1]",
        "[1] ]", "{} {}", "123 x", "\"a\" x", "true false", "[\"a\"", "{\"a\"", "{\"a\":", "{\"a\" 1}", "[1 2]",
        "{\"a\":1 \"b\":2}", "[1}", "{\"a\":1]", "{1:2}", "false!", "falsee", "true?", "null#", "[false!]", "{\"a\":true?}",
    };
    for (const std::string& text : refused) {
        ASSERT_FALSE(nlohmannParse(text).has_value()) << "JSON to nlohmann: " << text;
        expectDecodedAsNlohmannParses(text);
    }

    // A refusal names the byte where the walk stopped (counted in the text as given).
    for (const std::string& text : {std::string("[1, 2, x]"), std::string("\xEF\xBB\xBF[1, x]")}) {
        std::string error;
        EXPECT_FALSE(parseJson(text, {}, &error).has_value());
        // Bytes count from 1, and the three bytes of the byte order mark are included: in both
        // texts the x has seven bytes before it.
        EXPECT_EQ(error, "JSON syntax error at byte 8") << text;
    }

    // Cut anywhere, a text of every kind is refused or read as nlohmann reads it.
    const std::string sample = R"({"n": [0, -0, 12, -3.5e2, 18446744073709551616], "t": "a\"\u00e9\ud83d\ude00",)"
                               R"( "m": {"k": true, "k": null, "e": {}}, "l": [[], "Уровень"]})";
    // The cuts fall inside numbers, escapes, surrogate pairs and multi-byte letters. The last
    // brace closes the outer map, so only the full length is a complete value; length 0 is the
    // empty text.
    for (size_t length = 0; length <= sample.size(); ++length) expectDecodedAsNlohmannParses(sample.substr(0, length));
}

// Deeper than the default cap, when a caller allows it, the record is the same.
TEST(Records, ParseJsonBeyondTheDefaultDepthDecodesTheSame) {
    ParseLimits limits;
    limits.maxDepth = 1000;
    // The -0 sits inside 900 lists, so the number's kind is also checked far below the default
    // depth.
    expectDecodedAsNlohmannParses(std::string(900, '[') + "-0" + std::string(900, ']'), limits);
}

// The span of a member found without decoding: it decodes to what the decoded document holds there.
TEST(Records, MemberTextFindsTheSpanADecodeWouldGive) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    // A brace inside a text must not end the span. White space within the value is kept and that
    // around it left out, as in "[ 1 , 2 ]".
    const Case cases[] = {
        {R"({"f":"authorization","p":{"a":1,"globalData":{"x":[1,{"y":"}"}]}}})", R"({"x":[1,{"y":"}"}]})"},
        {"{ \"p\" :\n { \"globalData\" : [ 1 , 2 ] , \"z\": 3 } }", "[ 1 , 2 ]"},
        {R"({"p":{"globalData":"a \"quoted\" } text","n":null}})", R"("a \"quoted\" } text")"},
        {R"({"p":{"globalData":12.5e3}})", "12.5e3"},
        {R"({"p":{"globalData":1},"p":{"globalData":2}})", "2"},  // the last of repeated keys
        {R"({"q":{"globalData":1}})", std::nullopt},
        {R"({"p":[{"globalData":1}]})", std::nullopt},
        {R"({"p":{"global\u0044ata":1}})", std::nullopt},  // an escaped key: decode instead
        {R"([1,2])", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto span = memberText(c.text, {"p", "globalData"});
        ASSERT_EQ(span.has_value(), c.expected.has_value());
        // No span does not prove that the member is absent: with the escaped key the decoded
        // document does hold globalData. There is nothing to compare for such rows.
        if (!span) continue;
        EXPECT_EQ(std::string(*span), *c.expected);
        EXPECT_EQ(Json::parse(*span), Json::parse(c.text)["p"]["globalData"]);
    }
}

}  // namespace
}  // namespace engine::records
