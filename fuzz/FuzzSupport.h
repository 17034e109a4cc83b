#pragma once
// What the fuzz targets share: a throwaway folder for the files an input becomes, and the input as
// text. Each target is fed bytes by libFuzzer; a crash, a sanitizer report or a broken promise
// (FUZZ_CHECK) is a finding, and every finding gets a regression test in the normal suites.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A promise of the code under test that an input broke: aborts, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);              \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Removed with everything in it when the process ends normally.
struct TempDir {
    std::string path;
    explicit TempDir(const std::string& tag) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("quindle-fuzz-" + tag + "-XXXXXX")).string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Empties the folder, so what one input left behind cannot change how the next one reads.
    void clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
};

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Splits the input at the first `separator`: what comes before, and what after (empty when absent).
inline std::pair<std::string_view, std::string_view> splitAt(std::string_view in,
                                                             std::string_view separator) {
    size_t at = in.find(separator);
    if (at == std::string_view::npos) return {in, {}};
    return {in.substr(0, at), in.substr(at + separator.size())};
}

} // namespace fuzz
