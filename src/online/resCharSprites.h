#pragma once
// The avatar pictures of every online screen: the pictures of the folder "Char/avatar" under the
// content's pictures, in the order of their file names; picture n is avatar n.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class resCharSprites : public qe::Behaviour {
public:
    static constexpr const char* folder = "Char/avatar";
    std::vector<std::string> sprites; // picture stems ("Char/avatar/<name>")

    static void describe(qe::Describer&) {}
    void awake() override;

    // The picture of the cached avatar; of avatar i (empty when there is none).
    std::string getCharSprite() const;
    std::string getCharSprite(int i) const;
    const std::vector<std::string>& getCharSprites() const { return sprites; }

    // The stems of the pictures in `folder` under contentDir/pictures, sorted by file name.
    static std::vector<std::string> listPictures(const std::string& contentDir, const std::string& folder);
};
