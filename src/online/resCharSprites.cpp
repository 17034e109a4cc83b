#include "online/resCharSprites.h"

#include "online/WSMain.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <filesystem>

// Lists the avatar pictures once on awake and answers lookups by index from that list.
void resCharSprites::awake() {
    sprites = listPictures(runtime().config.contentDir, folder);
}

std::string resCharSprites::getCharSprite() const {
    return getCharSprite(WSMain::cache().userChar);
}

std::string resCharSprites::getCharSprite(int i) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (i < 0 || i >= static_cast<int>(sprites.size())) return {};
    return sprites[static_cast<size_t>(i)];
}

std::vector<std::string> resCharSprites::listPictures(const std::string& contentDir,
                                                      const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(contentDir) / "pictures" / folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".png")
            names.push_back(it->path().stem().string());
    // Directory order is unspecified, and the index of a picture is its avatar number. Names
    // compare as text, so "a10" comes before "a2"; adding or renaming a picture can shift the
    // numbers after it.
    std::sort(names.begin(), names.end());
    for (std::string& n : names)
        n = folder + "/" + n;
    return names;
}
