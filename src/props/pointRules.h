#pragma once
// Points and their sounds, the way every scoring prop gives them: the running score of the game
// goes up or down by one, and the sound goes through the one sound player (nothing plays when the
// scene has none, or for Sound::none).
#include "props/nameList.h"
#include "scene/Sound.h"

#include <string>

namespace props {

inline constexpr const char* ballPrefix = "BALL_"; // every thrown object's name begins so

// Prefix filters look only at the start of the name; an empty prefix accepts every name.
inline bool startsWith(const std::string& name, const std::string& prefix) {
    return name.compare(0, prefix.size(), prefix) == 0;
}
inline bool isBall(const std::string& name) {
    return startsWith(name, ballPrefix);
}

// score + 1 and score - 1, for the object whose name is given (it goes on the session's record of
// who scored).
void addPoint(const std::string& name);
void takePoint(const std::string& name);
void play(Sound sound);
inline void playValid() {
    play(Sound::valid);
}
inline void playInvalid() {
    play(Sound::invalid);
}

// Scoring on entry or contact: a name that has not scored here yet goes on the list and scores
// one point; true then. The caller plays its own sound and adds its own effects.
bool scoreNewName(nameList& scoredName, const std::string& name);

} // namespace props
