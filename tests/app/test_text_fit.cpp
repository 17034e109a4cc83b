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

const char* const kLanguages[] = {"en", "tr", "es", "el", "ro"};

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

struct Fonts {
    bool ok = TTF_WasInit() || TTF_Init() == 0;
    std::map<std::pair<bool, int>, TTF_Font*> open;
    ~Fonts() {
        for (auto& [key, font] : open)
            TTF_CloseFont(font);
    }
    TTF_Font* get(bool bold, int size) {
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
    std::istringstream words(text);
    std::string word, line;
    int lines = 0;
    while (words >> word) {
        std::string longer = line.empty() ? word : line + " " + word;
        if (widthOf(font, longer) <= width) {
            line = longer;
            continue;
        }
        if (widthOf(font, word) > width) return 99;
        ++lines;
        line = word;
    }
    return lines + (line.empty() ? 0 : 1);
}

// A label: its type, its width in reference pixels, and how many lines it holds.
struct Label {
    const char* where;
    bool bold;
    int fontSize;
    int width;
    int lines;
};

void expectFits(Fonts& fonts, const Label& l, const std::string& lang, const std::string& key,
                const std::string& text) {
    TTF_Font* font = fonts.get(l.bold, l.fontSize);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const int need = l.lines == 1 ? (widthOf(font, text) <= l.width ? 1 : 99) : linesFor(font, text, l.width);
    EXPECT_LE(need, l.lines) << l.where << ", " << lang << " " << key << ": \"" << text << "\"";
}

} // namespace

TEST(TextFit, GameNamesAndGoalsFitTheLadderAndThePracticePage) {
    Fonts fonts;
    ASSERT_TRUE(fonts.ok) << TTF_GetError();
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
    const struct {
        const char* key;
        Label label;
    } labels[] = {
        {"rewardoffer", {"reward offer", true, 46, 740, 2}},
        {"prizemissed", {"lose panel", true, 44, 760, 1}},
        {"swipehint", {"first-launch hint", true, 48, 920, 1}},
        {"tospend", {"shop", true, 32, 420, 1}},
        {"totalscore", {"shop", true, 32, 420, 1}},
    };
    // The refusal with its amount filled in, the largest price missing whole.
    for (const char* lang : kLanguages) {
        std::string refused = dictionary(lang)["shopneedmore"];
        ASSERT_NE(refused.find("{0}"), std::string::npos) << lang;
        refused.replace(refused.find("{0}"), 3, "80.000.000");
        expectFits(fonts, {"shop refusal", true, 34, 860, 1}, lang, "shopneedmore", refused);
    }
    for (const char* lang : kLanguages) {
        std::map<std::string, std::string> dic = dictionary(lang);
        for (const auto& l : labels) {
            ASSERT_TRUE(dic.count(l.key)) << lang << " " << l.key;
            expectFits(fonts, l.label, lang, l.key, dic[l.key]);
        }
    }
}
