// Failures a player must know about: the settings store posts them (and says them on stderr), and the
// game shows each once, in the player's language, in a strip that takes no presses.
#include "i18n/LanguageWorld.h"
#include "i18n/noticeToast.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace langtest;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> keysOf(const qe::NoticeBoard& board) {
    std::vector<std::string> keys;
    for (const qe::PlayerNotice& n : board.posted)
        keys.push_back(n.key);
    return keys;
}

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

std::string dictionaryText(const std::string& lang, const std::string& key) {
    i18n::PoReading reading;
    std::string error;
    EXPECT_TRUE(
        i18n::readPoSoftly(std::string(QUINDLE_SOURCE_CONTENT) + "/i18n/" + lang + ".po", reading, error));
    for (const i18n::PoEntry& e : reading.entries)
        if (e.key == key) return e.text;
    return "<no " + key + " in " + lang + ">";
}

} // namespace

TEST(Notices, TheSettingsStorePostsWhatThePlayerMustKnowAndSaysItOnStderr) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> damage;
        std::vector<std::string> keys; // posted by load() and two flushes after a change
    };
    const std::vector<Case> cases = {
        {"a clean file", [](const fs::path& f) { write(f, R"({"a": 1})"); }, {}},
        {"not JSON", [](const fs::path& f) { write(f, "{ broken"); }, {"settingsreset"}},
        {"keys of other types",
         [](const fs::path& f) { write(f, R"({"a": 1, "b": [2], "c": 0.5})"); },
         {"settingsreset"}},
        {"a folder in its place",
         [](const fs::path& f) { fs::create_directories(f); },
         {"settingsunreadable"}},
        // A folder where the temporary file goes fails every write: told once, not at each flush.
        {"a write that fails",
         [](const fs::path& f) { fs::create_directories(f.string() + ".tmp"); },
         {"savefailed"}},
    };
    for (const Case& c : cases) {
        fs::path dir = qetest::tempDir("notices");
        fs::path file = dir / "settings.json";
        c.damage(file);
        qe::NoticeBoard board;
        qe::SettingsStore store(file.string());
        store.notices = &board;
        testing::internal::CaptureStderr();
        store.load();
        store.setInt("x", 1);
        store.flush();
        store.setInt("x", 2);
        store.flush();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(keysOf(board), c.keys) << c.name;
        // Each notice was said on stderr in the same words, without any debug switch.
        std::string said;
        for (const qe::PlayerNotice& n : board.posted)
            said += "quindle: " + n.text + "\n";
        EXPECT_EQ(err, said) << c.name;
        fs::remove_all(dir);
    }
}

TEST(Notices, AFailedSaveIsToldAgainAfterASaveHasWorked) {
    fs::path dir = qetest::tempDir("notices");
    fs::path file = dir / "settings.json";
    qe::NoticeBoard board;
    qe::SettingsStore store(file.string());
    store.notices = &board;
    store.load();
    fs::path blocker = file.string() + ".tmp";
    testing::internal::CaptureStderr();
    for (bool fails : {true, true, false, true}) {
        if (fails) fs::create_directories(blocker);
        store.setInt("x", store.getInt("x") + 1);
        EXPECT_EQ(store.flush(), !fails);
        fs::remove_all(blocker);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(keysOf(board), (std::vector<std::string>{"savefailed", "savefailed"}));
    fs::remove_all(dir);
}

namespace {

struct NoticeWorld : LanguageWorld {
    DeviceLanguage device{"tr_TR.UTF-8"};
    fs::path settingsFile() const { return fs::path(dir) / "data" / "settings.json"; }
    qe::GameObject* strip() { return rt->findPath(std::string(noticeToast::objectName) + "/NoticeStrip"); }
    bool showing() {
        qe::GameObject* s = strip();
        return s && s->activeInHierarchy();
    }
    std::string shownText() {
        return rt->findPath(std::string(noticeToast::objectName) + "/NoticeStrip/NoticeText")->text->value;
    }
    void realSeconds(double s) { frames(static_cast<int>(s / qe::HeadlessRunner::kFrameSeconds) + 1); }
};

} // namespace

TEST(Notices, TheGameShowsEachOnceInThePlayersLanguageOneAfterTheOther) {
    NoticeWorld w;
    write(w.settingsFile(), "{ damaged");
    // One entry of the Turkish dictionary is broken: the player's language lost a text.
    fs::path tr = fs::path(w.content) / "i18n" / "tr.po";
    std::string po;
    {
        std::ifstream in(tr);
        po.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t at = po.find("msgid \"cup1\"");
    ASSERT_NE(at, std::string::npos);
    po.insert(at, "msgid \"broken\nmsgstr \"x\"\n\n");
    write(tr, po);
    testing::internal::CaptureStderr();
    w.restart();
    ASSERT_NE(w.start(), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is kept as"), std::string::npos) << err;
    EXPECT_NE(err.find("tr.po: line"), std::string::npos) << err;

    EXPECT_EQ(keysOf(w.rt->notices), (std::vector<std::string>{"settingsreset", "languagefailed"}));
    ASSERT_TRUE(w.showing());
    EXPECT_EQ(w.shownText(), dictionaryText("tr", "settingsreset"));
    // The strip takes no presses: what lies under it still gets them.
    EXPECT_FALSE(w.strip()->image->raycastTarget);
    EXPECT_EQ(w.rt->pressTargetAt(w.rt->rectOf(*w.strip()).center()), nullptr);

    w.realSeconds(noticeToast::kShowSeconds);
    ASSERT_TRUE(w.showing());
    EXPECT_EQ(w.shownText(), dictionaryText("tr", "languagefailed"));
    w.realSeconds(noticeToast::kShowSeconds);
    EXPECT_FALSE(w.showing());
    // Shown once: nothing comes back on later frames or scenes.
    w.realSeconds(noticeToast::kShowSeconds);
    ASSERT_NE(w.start(), nullptr);
    w.frames(2);
    EXPECT_FALSE(w.showing());
    EXPECT_EQ(w.rt->notices.posted.size(), 2u);
}

TEST(Notices, ANoticeWhoseTextIsMissingShowsTheEnglishLine) {
    NoticeWorld w;
    write(w.settingsFile(), "[1, 2]");
    // No dictionary holds a text for it: the player still reads what happened.
    for (const char* lang : {"en", "tr", "es", "el", "ro"})
        write(fs::path(w.content) / "i18n" / (std::string(lang) + ".po"), "msgid \"yes\"\nmsgstr \"YES\"\n");
    testing::internal::CaptureStderr();
    w.restart();
    ASSERT_NE(w.start(), nullptr);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(w.showing());
    ASSERT_FALSE(w.rt->notices.posted.empty());
    EXPECT_EQ(w.shownText(), w.rt->notices.posted[0].text);
    EXPECT_NE(w.shownText().find("is kept as"), std::string::npos) << w.shownText();
}

// A second copy of the game tells the player in their language why it does not start, reading the
// stored choice and the dictionaries without owning any file.
TEST(Notices, TextsOutsideAGameFollowTheStoredLanguageThenTheDevice) {
    fs::path dir = qetest::tempDir("outside");
    fs::path content = dir / "content";
    fs::create_directories(content / "i18n");
    fs::copy(std::string(QUINDLE_SOURCE_CONTENT) + "/i18n", content / "i18n", fs::copy_options::recursive);
    fs::path data = dir / "data";
    struct Case {
        const char* settings; // nullptr: no file
        const char* device;
        const char* lang;
    };
    for (const Case& c :
         {Case{nullptr, "es_ES.UTF-8", "es"}, Case{R"({"GAMELANGUAGE": 3})", "es_ES.UTF-8", "el"},
          Case{R"({"GAMELANGUAGE": 9})", "tr_TR.UTF-8", "en"}, Case{"{ damaged", "ro_RO.UTF-8", "ro"}}) {
        fs::remove_all(data);
        fs::create_directories(data);
        if (c.settings) write(data / "settings.json", c.settings);
        DeviceLanguage device{c.device};
        EXPECT_EQ(languageManager::textOutsideGame(content.string(), data.string(), "otherinstance"),
                  dictionaryText(c.lang, "otherinstance"))
            << c.lang;
        // Nothing in the data folder was touched: a damaged file stays where it is, none is made.
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), c.settings ? 1 : 0);
    }
    // A dictionary that lacks the text gives the English one.
    write(content / "i18n" / "ro.po", "msgid \"yes\"\nmsgstr \"DA\"\n");
    DeviceLanguage device{"ro_RO.UTF-8"};
    fs::remove_all(data);
    EXPECT_EQ(languageManager::textOutsideGame(content.string(), data.string(), "otherinstance"),
              dictionaryText("en", "otherinstance"));
    fs::remove_all(dir);
}
