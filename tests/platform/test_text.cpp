#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

struct IntCase {
    const char* text;
    bool ok;
    long long value;
};

const IntCase intCases[] = {
    {"0", true, 0},
    {"42", true, 42},
    {"-17", true, -17},
    {"007", true, 7},
    {"9223372036854775807", true, LLONG_MAX},
    {"-9223372036854775808", true, LLONG_MIN},
    {"9223372036854775808", false, 0}, // overflow
    {"", false, 0},
    {"-", false, 0},
    {"+5", false, 0},
    {" 5", false, 0},
    {"5 ", false, 0},
    {"12a", false, 0},
    {"1.0", false, 0},
    {"1.000", false, 0}, // grouped thousands are not a number
};

struct FloatCase {
    const char* text;
    bool ok;
    double value;
};

const FloatCase floatCases[] = {
    {"1.5", true, 1.5},
    {"-2", true, -2.0},
    {".25", true, 0.25},
    {"3e2", true, 300.0},
    {"1e-3", true, 0.001},
    {"2.5E+1", true, 25.0},
    {"1,5", false, 0}, // a decimal comma is never a decimal
                       // point
    {"1.5.", false, 0},
    {"+1.5", false, 0},
    {" 1.5", false, 0},
    {"", false, 0},
    {"inf", false, 0},
    {"nan", false, 0},
    {"0x1p3", false, 0},
    {"1e999", false, 0},
};

struct FormatFloatCase {
    double value;
    int decimals;
    const char* text;
};

const FormatFloatCase formatFloatCases[] = {
    {1.5, 1, "1.5"},     {1.25, 0, "1"},
    {2.0, 3, "2.000"},   {-3.14159, 2, "-3.14"},
    {0.125, 2, "0.12"}, // round half to even on the exact binary value
    {-0.001, 2, "0.00"}, {1234567.5, 1, "1234567.5"},
    {7.0, -3, "7"},
};

struct GroupCase {
    long long value;
    char sep;
    const char* text;
};

const GroupCase groupCases[] = {
    {0, '.', "0"},
    {999, '.', "999"},
    {1000, '.', "1.000"},
    {-1000, '.', "-1.000"},
    {123456, ',', "123,456"},
    {-1234567, '.', "-1.234.567"},
    {LLONG_MIN, '.', "-9.223.372.036.854.775.808"},
};

struct CaseCase {
    const char* text;
    const char* lower;
    const char* upper;
};

// Only A-Z and a-z change: the Turkish İ (U+0130) and ı (U+0131) and other non-ASCII bytes stay as
// they are.
const CaseCase caseCases[] = {
    {"Quindle", "quindle", "QUINDLE"},
    {"TITLE", "title", "TITLE"},
    {"istanbul", "istanbul", "ISTANBUL"},
    {"\xC4\xB0stanbul", "\xC4\xB0stanbul", "\xC4\xB0STANBUL"},
    {"k\xC4\xB1r", "k\xC4\xB1r", "K\xC4\xB1R"},
    {"Stra\xC3\x9F"
     "e",
     "stra\xC3\x9F"
     "e",
     "STRA\xC3\x9F"
     "E"},
    {"a1_B2-", "a1_b2-", "A1_B2-"},
};

struct EqualsCase {
    const char* a;
    const char* b;
    bool equal;
};

const EqualsCase equalsCases[] = {
    {"gameType", "GAMETYPE", true},
    {"id", "ID", true},
    {"title", "TİTLE", false}, // dotted capital I is not I
    {"title", "tıtle", false}, // dotless i is not i
    {"abc", "abcd", false},
    {"", "", true},
    {"[", "{", false}, // '[' and '{' differ by the case bit but are not letters
};

void checkEverything() {
    for (const auto& c : intCases) {
        long long v = 99;
        EXPECT_EQ(qe::parseInt(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 99) << c.text;
        long long back = 0;
        if (c.ok) {
            EXPECT_TRUE(qe::parseInt(qe::formatInt(c.value), back) && back == c.value) << c.text;
        }
    }
    for (const auto& c : floatCases) {
        double v = 99;
        EXPECT_EQ(qe::parseFloat(c.text, v), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : 99) << c.text;
    }
    for (const auto& c : formatFloatCases)
        EXPECT_EQ(qe::formatFloat(c.value, c.decimals), c.text) << c.value;
    for (const auto& c : groupCases)
        EXPECT_EQ(qe::groupThousands(c.value, c.sep), c.text) << c.value;
    for (const auto& c : caseCases) {
        EXPECT_EQ(qe::asciiLower(c.text), c.lower) << c.text;
        EXPECT_EQ(qe::asciiUpper(c.text), c.upper) << c.text;
    }
    for (const auto& c : equalsCases)
        EXPECT_EQ(qe::asciiIEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

} // namespace

TEST(Text, FormatInt) {
    EXPECT_EQ(qe::formatInt(0), "0");
    EXPECT_EQ(qe::formatInt(-42), "-42");
    EXPECT_EQ(qe::formatInt(LLONG_MIN), "-9223372036854775808");
}

TEST(Text, TablesInTheCLocale) {
    checkEverything();
}

// The same tables with a decimal-comma locale and the Turkish locale switched on for the process.
TEST(Text, TablesInForeignLocales) {
    std::string saved = std::setlocale(LC_ALL, nullptr);
    int ran = 0;
    for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
        if (!std::setlocale(LC_ALL, name)) continue;
        ++ran;
        SCOPED_TRACE(name);
        // The locale really is in force: the C library now writes a decimal comma.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        EXPECT_STREQ(buf, "1,5");
        checkEverything();
    }
    std::setlocale(LC_ALL, saved.c_str());
    if (ran == 0) GTEST_SKIP() << "neither de_DE.UTF-8 nor tr_TR.UTF-8 is installed";
}
