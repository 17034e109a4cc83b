// Damaged dictionaries: the soft reader keeps every sound entry and names each fault by line, and the
// text provider tells the faults (file and line) to the log and to stderr and reads a lost key in
// English.
#include "i18n/LanguageWorld.h"
#include "i18n/PoFile.h"
#include "i18n/PoPairs.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace langtest;
using i18n::parsePoSoftly;
using i18n::PoEntry;
using i18n::PoProblem;

namespace {

using langtest::Pairs;
using langtest::pairsOf;

// One expected PoProblem. A row's faults are compared with the reader's problems index by index,
// so they must stand in the order the reader reports them, which in these rows is rising line
// order.
struct Fault {
    int line;
    const char* what; // start of the message
    const char* droppedKey;
};

// survivors is checked for each row. An empty faults list means the strict reader must accept the
// text, except in the row named "garbage", which both tests pick out by that name.
struct DamageCase {
    const char* name;
    const char* po;
    Pairs survivors;
    std::vector<Fault> faults;
};

const DamageCase kDamageCases[] = {
    {"unterminated msgstr",
     "msgid \"a\"\nmsgstr \"A\"\n\nmsgid \"b\"\nmsgstr \"B\n\nmsgid \"c\"\nmsgstr \"C\"\n",
     {{"a", "A"}, {"c", "C"}},
     {{5, "unterminated string", "b"}}},
    {"unterminated msgid, no blank lines",
     "msgid \"a\"\nmsgstr \"A\"\nmsgid \"b\nmsgstr \"B\"\n\"more B\"\nmsgid \"c\"\nmsgstr \"C\"\n",
     {{"a", "A"}, {"c", "C"}},
     {{3, "unterminated string", ""}}},
    {"unterminated continuation",
     "msgid \"a\"\nmsgstr \"A\"\n\"more\n\nmsgid \"c\"\nmsgstr \"C\"\n",
     {{"c", "C"}},
     {{3, "unterminated string", "a"}}},
    {"msgstr without msgid at the start",
     "# c\nmsgstr \"x\"\n\"more x\"\nmsgid \"a\"\nmsgstr \"A\"\n",
     {{"a", "A"}},
     {{2, "msgstr without msgid", ""}}},
    {"msgstr without msgid after a finished entry",
     "msgid \"a\"\nmsgstr \"A\"\n\nmsgstr \"x\"\n\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"a", "A"}, {"b", "B"}},
     {{4, "msgstr without msgid", ""}}},
    {"second msgstr in one entry",
     "msgid \"a\"\nmsgstr \"A\"\nmsgstr \"A2\"\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"b", "B"}},
     {{3, "second msgstr for one msgid", "a"}}},
    {"stray line between entries",
     "msgid \"a\"\nmsgstr \"A\"\n\nhello world\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"a", "A"}, {"b", "B"}},
     {{4, "unknown keyword \"hello\"", ""}}},
    {"stray line inside an entry",
     "msgid \"a\"\nmsgstr \"A\"\nhello\n\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"b", "B"}},
     {{3, "unknown keyword \"hello\"", "a"}}},
    {"stray string",
     "msgid \"a\"\nmsgstr \"A\"\n\n\"loose\"\n\"loose too\"\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"a", "A"}, {"b", "B"}},
     {{4, "string without msgid or msgstr", ""}}},
    {"bad escape",
     "msgid \"a\"\nmsgstr \"\\q\"\n\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"b", "B"}},
     {{2, "unknown escape \\q", "a"}}},
    {"msgid without msgstr",
     "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"b", "B"}},
     {{1, "msgid without msgstr", "a"}}},
    {"context takes its own msgid along",
     "msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"A\"\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"b", "B"}},
     {{1, "msgctxt is not supported", ""}}},
    {"plural entry",
     "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"x\"\nmsgstr[1] \"y\"\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"b", "B"}},
     {{2, "plural forms are not supported", "a"}}},
    {"duplicate keeps the first",
     "msgid \"a\"\nmsgstr \"1\"\n\nmsgid \"a\"\nmsgstr \"2\"\n\nmsgid \"b\"\nmsgstr \"B\"\n",
     {{"a", "1"}, {"b", "B"}},
     {{4, "duplicate key \"a\" (first at line 1)", ""}}},
    {"two faults, two messages",
     "msgid \"a\"\nmsgstr \"A\n\nmsgid \"b\"\nmsgstr \"B\"\n\nmsgid \"c\"\nmsgstr \"\\x\"\n",
     {{"b", "B"}},
     {{2, "unterminated string", "a"}, {8, "unknown escape \\x", "c"}}},
    {"empty file", "", {}, {}},
    {"only comments", "# Quindle texts\n#. nothing yet\n\n#, fuzzy\n", {}, {}},
    {"garbage", "\"\n\\\nmsgid\n\xff\xfe msgstr\n\"\"\"\n", {}, {}},
};

TEST(PoSoftly, KeepsTheSoundEntriesAndNamesEveryFault) {
    for (const DamageCase& c : kDamageCases) {
        i18n::PoReading r = parsePoSoftly(c.po);
        // Comes before the garbage row is set apart, so that row must also yield no entries at
        // all.
        EXPECT_EQ(pairsOf(r.entries), c.survivors) << c.name;
        // How many problems garbage gives, and in what words, is left open; there must be at least
        // one. Its empty faults list would otherwise demand none.
        if (std::string(c.name) == "garbage") {
            EXPECT_FALSE(r.problems.empty()) << c.name;
            continue;
        }
        // ASSERT leaves the test on a mismatch, because the loop below indexes r.problems by the
        // size of c.faults.
        ASSERT_EQ(r.problems.size(), c.faults.size()) << c.name;
        for (size_t i = 0; i < c.faults.size(); ++i) {
            const PoProblem& p = r.problems[i];
            EXPECT_EQ(p.line, c.faults[i].line) << c.name;
            // rfind from position 0 can match only at the start, so this is a prefix test and the
            // reader may add detail after the expected words.
            EXPECT_EQ(p.what.rfind(c.faults[i].what, 0), 0u) << c.name << ": got \"" << p.what << "\"";
            EXPECT_EQ(p.droppedKey, c.faults[i].droppedKey) << c.name;
        }
    }
}

TEST(PoSoftly, StrictReadingRefusesWhatTheSoftOneSalvages) {
    for (const DamageCase& c : kDamageCases) {
        // Filled beforehand, so that a refused text can be seen to leave the caller's list as it
        // was.
        std::vector<PoEntry> out{{"kept", "as before"}};
        std::string error;
        bool ok = i18n::parsePo(c.po, out, error);
        // Only the empty file and the row of comments have to be accepted: to the strict reader a
        // dictionary without entries is no error.
        EXPECT_EQ(ok, c.faults.empty() && std::string(c.name) != "garbage") << c.name;
        if (ok) continue;
        EXPECT_EQ(pairsOf(out), (Pairs{{"kept", "as before"}})) << c.name;
        if (!c.faults.empty()) {
            EXPECT_EQ(error.rfind("line " + std::to_string(c.faults[0].line) + ": " + c.faults[0].what, 0),
                      0u)
                << c.name << ": got \"" << error << "\"";
        }
    }
}

// Counts lines, not occurrences: the comparison adds 0 or 1, so a line that holds the part twice
// still counts once.
int linesWith(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(part) != std::string::npos;
    return n;
}

// The log is global and keeps growing, so callers clear it just before the step they measure.
int logLinesWith(const std::string& part) {
    const auto& lines = qe::logLines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// file and locale belong together: the locale selects the language whose dictionary is damaged, so
// the texts are read through the damaged file.
struct ManagerCase {
    const char* name;
    const char* file; // which dictionary is damaged
    const char* locale;
    const char* po;
    std::vector<std::pair<const char*, const char*>> texts; // key, text in the current language
    const char* message;                                    // told once, to the log and to stderr
};

// The expected texts separate four outcomes: a key dropped by a fault reads in English, a key the
// file never had reads as the empty text, a file without entries reads wholly in English, and a
// key dropped from en.po itself has nothing behind it and reads as the empty text.
const ManagerCase kManagerCases[] = {
    {"unterminated string drops one entry",
     "tr.po",
     "tr_TR.UTF-8",
     "msgid \"loading\"\nmsgstr \"Yükleniyor.\n\nmsgid \"yes\"\nmsgstr \"EVET\"\n",
     // "no" was never in this file: a key a dictionary lacks reads as the empty text.
     {{"loading", "Loading."}, {"yes", "EVET"}, {"no", ""}},
     "tr.po: line 2: unterminated string; \"loading\" is dropped and reads in English"},
    {"msgstr without msgid",
     "es.po",
     "es_ES.UTF-8",
     "msgid \"yes\"\nmsgstr \"SÍ\"\n\nmsgstr \"NO\"\n",
     // The broken entry has no key, so nothing is known to fall back.
     {{"yes", "SÍ"}, {"no", ""}, {"loading", ""}},
     "es.po: line 4: msgstr without msgid"},
    {"stray line",
     "ro.po",
     "ro_RO.UTF-8",
     "msgid \"yes\"\nmsgstr \"DA\"\noops\n\nmsgid \"no\"\nmsgstr \"NU\"\n",
     {{"yes", "YES"}, {"no", "NU"}},
     "ro.po: line 3: unknown keyword \"oops\"; \"yes\" is dropped and reads in English"},
    {"bad escape",
     "el.po",
     "el_GR.UTF-8",
     "msgid \"yes\"\nmsgstr \"ΝΑΙ\"\n\nmsgid \"no\"\nmsgstr \"ΟΧΙ\\z\"\n",
     {{"yes", "ΝΑΙ"}, {"no", "NO"}},
     "el.po: line 5: unknown escape \\z; \"no\" is dropped and reads in English"},
    {"empty file",
     "tr.po",
     "tr_TR.UTF-8",
     "",
     {{"yes", "YES"}, {"shop", "SHOP"}},
     "tr.po: holds no entries; every text reads in English"},
    {"only comments",
     "es.po",
     "es_ES.UTF-8",
     "# Quindle texts, Spanish.\n#. to be written\n",
     {{"yes", "YES"}, {"winner", "WINNER"}},
     "es.po: holds no entries; every text reads in English"},
    {"English itself damaged",
     "en.po",
     "en_US.UTF-8",
     "msgid \"loading\"\nmsgstr \"Loading.\n\nmsgid \"yes\"\nmsgstr \"YES\"\n",
     {{"loading", ""}, {"yes", "YES"}, {"no", ""}},
     "en.po: line 2: unterminated string; \"loading\" is dropped and reads as the empty text"},
};

TEST(LanguageManagerDamage, FaultIsToldWithFileAndLineAndTheKeyReadsInEnglish) {
    for (const ManagerCase& c : kManagerCases) {
        DeviceLanguage device(c.locale);
        LanguageWorld w;
        // The temporary stream closes at the end of this statement, so the damaged text is on disk
        // before start() reads the dictionaries.
        std::ofstream(w.content + "/i18n/" + c.file, std::ios::trunc) << c.po;
        qe::clearLog();
        // The capture wraps start() alone and is ended before the first ASSERT, so a failing row
        // does not leave stderr captured.
        testing::internal::CaptureStderr();
        languageManager* lm = w.start();
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(lm, nullptr) << c.name;
        for (auto [key, text] : c.texts)
            EXPECT_EQ(lm->GetText(key), text) << c.name << " " << key;
        EXPECT_EQ(logLinesWith(c.message), 1) << c.name;
        EXPECT_EQ(linesWith(err, c.message), 1) << c.name << ": stderr was\n" << err;
        // Only the damaged file is told about.
        EXPECT_EQ(linesWith(err, "languageManager"), linesWith(err, c.file)) << c.name << "\n" << err;
        // Holds in each row, also where the whole file falls back to English.
        EXPECT_EQ(lm->GetText("name"), "") << c.name;
    }
}

TEST(LanguageManagerDamage, ManyFaultsAreToldUpToALimitThenCounted) {
    DeviceLanguage device("tr_TR.UTF-8");
    LanguageWorld w;
    std::string po = "msgid \"yes\"\nmsgstr \"EVET\"\n";
    for (int i = 0; i < 25; ++i)
        po += "\nbroken" + std::to_string(i) + "\n";
    std::ofstream(w.content + "/i18n/tr.po", std::ios::trunc) << po;
    qe::clearLog();
    testing::internal::CaptureStderr();
    languageManager* lm = w.start();
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(lm->GetText("yes"), "EVET");
    EXPECT_EQ(lm->GetText("no"), "") << "never in the file, so not a dropped entry";
    // The closing count line has no "line " after the file name, so it is not included here. With
    // 25 faults and 5 not shown, the limit has to be 20; a new limit needs new numbers in the
    // expected texts below.
    EXPECT_EQ(linesWith(err, "tr.po: line "), static_cast<int>(languageManager::kMaxToldProblems));
    EXPECT_EQ(linesWith(err, "tr.po: line 4: unknown keyword \"broken0\""), 1);
    EXPECT_EQ(linesWith(err, "tr.po: 5 more problems not shown (25 in all)"), 1) << err;
    EXPECT_EQ(logLinesWith("tr.po: line "), static_cast<int>(languageManager::kMaxToldProblems));
    EXPECT_EQ(logLinesWith("tr.po: 5 more problems not shown (25 in all)"), 1);
}

TEST(LanguageManagerDamage, KeysEnglishHoldsAndALanguageLacksAreCountedOnce) {
    struct Case {
        const char* po;
        std::size_t held; // keys English holds that this file still has or told as dropped
        const char* tail;
    };
    const Case cases[] = {
        // "yes" is held.
        {"msgid \"yes\"\nmsgstr \"EVET\"\n", 1, " keys that en.po holds (such as \"1hour\")"},
        // "loading" is told as dropped, so it is not counted among the absent ones.
        {"msgid \"loading\"\nmsgstr \"Yükleniyor.\n\nmsgid \"yes\"\nmsgstr \"EVET\"\n", 2,
         " keys that en.po holds"},
    };
    for (const Case& c : cases) {
        DeviceLanguage device("tr_TR.UTF-8");
        LanguageWorld w;
        std::ofstream(w.content + "/i18n/tr.po", std::ios::trunc) << c.po;
        qe::clearLog();
        testing::internal::CaptureStderr();
        languageManager* lm = w.start();
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(lm, nullptr);
        // Guards the unsigned subtraction in the next statement, which would wrap to a huge number
        // if English held fewer keys than c.held.
        ASSERT_GT(lm->enDic.size(), c.held);
        // The number comes from the loaded English dictionary, so adding keys to en.po does not
        // break the test. In the second row held is 2: "yes" is present and "loading" is told as
        // dropped.
        const std::string message = "tr.po: lacks " + std::to_string(lm->enDic.size() - c.held) + c.tail;
        EXPECT_EQ(lm->GetText("shop"), "") << "lacked, not damaged: the empty text, told once";
        EXPECT_EQ(linesWith(err, message), 1) << err;
        // Read after the lookup of "shop", so it also shows that asking for a lacking key does not
        // log the message again.
        EXPECT_EQ(logLinesWith(message), 1);
        EXPECT_EQ(linesWith(err, "lacks"), 1) << err;
    }
}

// No dictionary is overwritten here. This is the baseline for the tests above: the messages they
// count come from the damage they write.
TEST(LanguageManagerDamage, ShippedDictionariesAreToldNothing) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    qe::clearLog();
    testing::internal::CaptureStderr();
    ASSERT_NE(w.start(), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesWith(err, "languageManager"), 0) << err;
    EXPECT_EQ(logLinesWith("languageManager"), 0);
}

} // namespace
