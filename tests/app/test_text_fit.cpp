// Texts that must fit their labels in every language, measured with the font the window draws with
// (DejaVu Sans at the label's type size): one line where a label does not wrap, at most so many
// lines where it does.
#include "i18n/PoFile.h"
#include "i18n/gameTexts.h"
#include "run/GameCatalogue.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each code is also the name of a .po file in the content's i18n folder.
const char* const kLanguages[] = {"en", "tr", "es", "el", "ro"};

// Reads one language into a key-to-text map. A failed read is reported but does not stop the test,
// because a fatal assertion cannot be used in a function that returns a value. If a key occurs
// twice, the later entry wins.
std::map<std::string, std::string> dictionary(const std::string& lang) {
    std::vector<i18n::PoEntry> entries;
    std::string error;
    EXPECT_TRUE(i18n::readPo(std::string(QUINDLE_SOURCE_CONTENT) + "/i18n/" + lang + ".po", entries, error))
        << error;
    std::map<std::string, std::string> out;
    for (const i18n::PoEntry& e : entries)
        out[e.key] = e.text;
    return out;
}

// Opens each weight and size once and keeps it until the object goes. Pass it by reference: a copy
// would close the same fonts a second time. SDL_ttf itself is left running, which is why the next
// test's object first asks whether it is already initialised.
struct Fonts {
    bool ok = TTF_WasInit() || TTF_Init() == 0;
    std::map<std::pair<bool, int>, TTF_Font*> open;
    ~Fonts() {
        for (auto& [key, font] : open)
            TTF_CloseFont(font);
    }
    TTF_Font* get(bool bold, int size) {
        // A reference into the map, so the font opened below is stored for the next call. A failed
        // open leaves null there and is tried again next time.
        TTF_Font*& f = open[{bold, size}];
        if (!f)
            f = TTF_OpenFont(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             size);
        return f;
    }
};

int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Lines a greedy word wrap to `width` needs; a word wider than the line counts as overflowing (99).
int linesFor(TTF_Font* font, const std::string& text, int width) {
    // Splits on any whitespace, so a line break inside a text counts as a plain space.
    std::istringstream words(text);
    std::string word, line;
    int lines = 0;
    while (words >> word) {
        // The joined line is measured as a whole, so the space between the words counts too.
        std::string longer = line.empty() ? word : line + " " + word;
        if (widthOf(font, longer) <= width) {
            line = longer;
            continue;
        }
        // Reached with an empty line only when the word alone is too wide, which returns here;
        // past this point there is a filled line to count. 99 is above the line limit of every
        // label in these tests, the largest being 9.
        if (widthOf(font, word) > width) return 99;
        ++lines;
        // With width 100, a space of 10 and words of 60, 50 and 30: the second would make 120, so
        // one line is counted and 50 starts the next; 50 + 10 + 30 = 90 still fits, and the result
        // is 2.
        line = word;
    }
    // The loop counts a line only when the next one starts, so the last is added here. Empty text
    // needs 0 lines.
    return lines + (line.empty() ? 0 : 1);
}

// A label: its type, its width in reference pixels, and how many lines it holds.
struct Label {
    const char* where;
    bool bold;
    int fontSize;
    int width;
    // 1 means the label does not wrap, so the text is measured unbroken.
    int lines;
};

// Lang and key serve only the failure message; what is measured is the text passed in, which may
// be composed of several entries.
void expectFits(Fonts& fonts, const Label& l, const std::string& lang, const std::string& key,
                const std::string& text) {
    TTF_Font* font = fonts.get(l.bold, l.fontSize);
    // Ends only this call, so the caller goes on to the remaining labels.
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // A single-line label skips the word wrap and gets 1 or 99, so both kinds compare with the
    // limit in the same way.
    const int need = l.lines == 1 ? (widthOf(font, text) <= l.width ? 1 : 99) : linesFor(font, text, l.width);
    EXPECT_LE(need, l.lines) << l.where << ", " << lang << " " << key << ": \"" << text << "\"";
}

} // namespace

TEST(TextFit, GameNamesAndGoalsFitTheLadderAndThePracticePage) {
    Fonts fonts;
    ASSERT_TRUE(fonts.ok) << TTF_GetError();
    // The same name appears at two sizes and widths, and passing one does not imply passing the
    // other: 56 in 940 pixels, 50 in 880.
    const Label names[] = {{"ladder name", true, 56, 940, 1}, {"practice name", true, 50, 880, 1}};
    const Label goals[] = {{"ladder goal", false, 40, 932, 2}, {"practice goal", false, 34, 880, 2}};
    for (const char* lang : kLanguages) {
        std::map<std::string, std::string> dic = dictionary(lang);
        for (int i = 0; i < gameCount; ++i) {
            for (const Label& l : names)
                expectFits(fonts, l, lang, gameTexts::nameKey(i), dic[gameTexts::nameKey(i)]);
            for (const Label& l : goals)
                expectFits(fonts, l, lang, gameTexts::goalKey(i), dic[gameTexts::goalKey(i)]);
        }
    }
}

// Labels of the game scene and the service overlays, with the type and room each one has.
TEST(TextFit, PanelTextsFitTheirLabelsInEveryLanguage) {
    Fonts fonts;
    ASSERT_TRUE(fonts.ok) << TTF_GetError();
    // A list rather than a map, since one key can fill several labels: adtag has one line of 480
    // pixels at size 40, and two lines of 150 at size 26.
    const struct {
        const char* key;
        Label label;
    } labels[] = {
        {"rewardoffer", {"reward offer", true, 46, 740, 2}},
        {"prizemissed", {"lose panel", true, 44, 760, 1}},
        {"swipehint", {"first-launch hint", true, 48, 920, 1}},
        {"tospend", {"shop", true, 32, 420, 1}},
        {"totalscore", {"shop", true, 32, 420, 1}},
        // The game scene's fixed labels.
        {"wintext", {"win ribbon", true, 50, 660, 1}},
        {"losetext", {"lose ribbon", true, 50, 660, 1}},
        {"shot", {"end panel tile", true, 36, 320, 1}},
        {"ratio", {"end panel tile", true, 36, 320, 1}},
        {"continue", {"reward button", true, 64, 604, 1}},
        {"homeask", {"home question", true, 48, 740, 2}},
        {"loading", {"loading cover", true, 56, 900, 1}},
        {"target", {"score panel title", true, 32, 232, 1}},
        {"score", {"score panel title", true, 32, 232, 1}},
        // The consent dialog.
        {"consenttitle", {"consent title", true, 60, 900, 1}},
        {"consentbody", {"consent question", false, 42, 860, 9}},
        {"consentyes", {"consent button", true, 48, 760, 1}},
        {"consentno", {"consent button", true, 48, 760, 1}},
        // The house ads.
        {"adtag", {"ad tag", false, 40, 480, 1}},
        {"adtag", {"banner tag", false, 26, 150, 2}},
        {"adtagtest", {"banner tag", false, 26, 150, 2}},
        {"adtagtest", {"ad tag", false, 40, 480, 1}},
        {"adfrom", {"ad footer", false, 36, 860, 1}},
        {"adclose", {"ad close button", true, 48, 300, 1}},
        {"adskip", {"ad skip button", true, 48, 300, 1}},
        {"adrewarded", {"ad countdown", true, 60, 960, 1}},
        {"adclosehint", {"ad hint", false, 36, 960, 2}},
        {"adskiphint", {"ad hint", false, 36, 960, 2}},
        // The games-service screen and its sign-in note.
        {"gamestitle", {"games title", true, 72, 1000, 1}},
        {"gamessignedin", {"games status", false, 32, 1000, 2}},
        {"gamessignedout", {"games status", false, 32, 1000, 2}},
        {"gamesboards", {"games heading", true, 48, 940, 1}},
        {"gamesachievements", {"games heading", true, 48, 940, 1}},
        {"gamesunlocked", {"games value", true, 34, 300, 1}},
        {"gameslocked", {"games value", true, 34, 300, 1}},
        {"gamesclose", {"games close button", true, 48, 420, 1}},
        {"signedintoast", {"sign-in note", false, 40, 760, 1}},
    };
    // The refusal with its amount filled in, the largest price missing whole.
    for (const char* lang : kLanguages) {
        // Copied out, because the map is a temporary that ends with this statement.
        std::string refused = dictionary(lang)["shopneedmore"];
        // A missing entry arrives as empty text and stops here too. The replace below depends on
        // this check, as it would throw if the placeholder were not found.
        ASSERT_NE(refused.find("{0}"), std::string::npos) << lang;
        // 3 is the length of the placeholder.
        refused.replace(refused.find("{0}"), 3, "80.000.000");
        expectFits(fonts, {"shop refusal", true, 34, 860, 1}, lang, "shopneedmore", refused);
    }
    for (const char* lang : kLanguages) {
        std::map<std::string, std::string> dic = dictionary(lang);
        for (const auto& l : labels) {
            // Checked before the lookup by brackets, which would quietly add an empty text that
            // fits any label.
            ASSERT_TRUE(dic.count(l.key)) << lang << " " << l.key;
            expectFits(fonts, l.label, lang, l.key, dic[l.key]);
        }
    }
}

// Texts made of pieces: the house ads, the countdown, and the games screen's rows.
TEST(TextFit, ComposedServiceTextsFitInEveryLanguage) {
    Fonts fonts;
    ASSERT_TRUE(fonts.ok) << TTF_GetError();
    // Fills the first placeholder in its own copy of the text: "a {0} b" with "10" gives "a 10 b".
    // Text without a placeholder comes back unchanged.
    auto with = [](std::string text, const std::string& value) {
        const std::size_t at = text.find("{0}");
        if (at != std::string::npos) text.replace(at, 3, value);
        return text;
    };
    for (const char* lang : kLanguages) {
        std::map<std::string, std::string> dic = dictionary(lang);
        for (int i = 0; i < 7; ++i) {
            const std::string n = std::to_string(i);
            const std::string title = dic["houseadtitle" + n], body = dic["houseadbody" + n];
            // Empty text has no width and would pass the checks below, so it is refused first.
            ASSERT_FALSE(title.empty() || body.empty()) << lang << " house ad " << i;
            expectFits(fonts, {"ad title", true, 60, 900, 2}, lang, "houseadtitle" + n, title);
            expectFits(fonts, {"ad body", false, 48, 860, 5}, lang, "houseadbody" + n, body);
            // Title and body wrap as one run, so together they must fit three lines even where
            // each fits its own label. The key given here is only a name for the message, not a
            // dictionary entry.
            expectFits(fonts, {"banner", false, 32, 880, 3}, lang, "banner " + n, title + ": " + body);
        }
        expectFits(fonts, {"ad countdown", true, 60, 960, 1}, lang, "adrewardin",
                   with(dic["adrewardin"], "10"));
        // Each pair is a board's name and its description, shown in one row as "name
        // (description)".
        const std::string boards[][2] = {{"boardrichest", "boardrichestinfo"},
                                         {"boardbest", "boardbestinfo"}};
        for (const auto& b : boards)
            expectFits(fonts, {"games row", false, 32, 620, 2}, lang, b[0],
                       dic[b[0]] + " (" + dic[b[1]] + ")");
        expectFits(fonts, {"games row", false, 32, 620, 2}, lang, "achievewin",
                   with(dic["achievewin"], "1.000.000") + " - " + dic["achieveall"]);
        // Uses the same opening entry as the row above with another amount, then an ending that
        // has a placeholder of its own; each is filled before they are joined, since only the
        // first placeholder in a text is replaced.
        expectFits(fonts, {"games row", false, 32, 620, 2}, lang, "achievelevel",
                   with(dic["achievewin"], "500.000") + " - " + with(dic["achievelevel"], "9"));
    }
}
