// The PO dictionaries: the input is a PO file's text. The strict reader (the web service's) and the
// soft one (the game's) never crash and agree: the strict one accepts exactly the texts in which the
// soft one finds no fault, with the same entries. The web service's dictionaries are then read with
// an accepted input in place of one language's file (the first byte picks which): a load that works
// gives the input's texts.
#include "FuzzSupport.h"

#include "i18n/PoFile.h"
#include "server/Dictionary.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::text(data, size);
    i18n::PoReading soft = i18n::parsePoSoftly(text);
    std::vector<i18n::PoEntry> strict{{"before", "kept"}};
    std::string error;
    bool ok = i18n::parsePo(text, strict, error);
    FUZZ_CHECK(ok == soft.problems.empty());
    if (ok) {
        FUZZ_CHECK(strict.size() == soft.entries.size());
        for (size_t i = 0; i < strict.size(); ++i)
            FUZZ_CHECK(strict[i].key == soft.entries[i].key && strict[i].text == soft.entries[i].text);
    } else {
        FUZZ_CHECK(strict.size() == 1 && strict[0].key == "before");
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
    }
    std::set<std::string> keys;
    for (const i18n::PoEntry& e : soft.entries) {
        FUZZ_CHECK(!e.key.empty());
        FUZZ_CHECK(keys.insert(e.key).second); // of two entries with one key the first stays
    }
    for (const i18n::PoProblem& p : soft.problems)
        FUZZ_CHECK(p.line >= 1);

    // A text the strict reader refuses makes the service's load fail before anything else: the
    // file work below is only worth it for the texts it accepts.
    if (!ok) return 0;
    // The shipped dictionaries, each also kept as NAME.shipped to put back after an input replaced it.
    static fuzz::TempDir dir("po");
    auto fileOf = [](int language) {
        return dir.path + "/" + server::languageFileCode(static_cast<server::Language>(language)) + ".po";
    };
    static const bool copied = [&] {
        for (int i = 0; i < server::languageCount; ++i) {
            std::string shipped = std::string(QUINDLE_SOURCE_CONTENT) + "/server/i18n/" +
                                  server::languageFileCode(static_cast<server::Language>(i)) + ".po";
            std::filesystem::copy_file(shipped, fileOf(i));
            std::filesystem::copy_file(shipped, fileOf(i) + ".shipped");
        }
        return true;
    }();
    (void)copied;
    int replaced = size ? data[0] % server::languageCount : 0;
    fuzz::writeFile(fileOf(replaced), text);
    server::Dictionary dictionary;
    std::string why;
    if (dictionary.load(dir.path, why)) {
        for (const i18n::PoEntry& e : strict)
            FUZZ_CHECK(dictionary.text(static_cast<server::Language>(replaced), e.key) == e.text);
    } else {
        FUZZ_CHECK(!why.empty());
    }
    std::filesystem::copy_file(fileOf(replaced) + ".shipped", fileOf(replaced),
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
