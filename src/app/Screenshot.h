#pragma once
// PNG pictures of the window, and reading them back (for tests and tools).
#include <cstdint>
#include <string>
#include <vector>

namespace qe {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows top to bottom

    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads the current GL read buffer (the back buffer before the swap) and writes it as an opaque PNG.
bool saveScreenshot(const std::string& path, int width, int height, std::string& error);

bool loadPicture(const std::string& path, Picture& out, std::string& error);
bool savePicture(const std::string& path, const Picture& picture, std::string& error);

} // namespace qe
