/*
 * Logs each named sound and passes it to the device if there is one. The log entry is made before
 * the device is consulted, so it does not depend on a file being found. An empty clip name is
 * ignored and leaves music that is already playing alone.
 */
#include "platform/audio/Audio.h"

#include <filesystem>

namespace qe {

std::string AudioPlayer::pathOf(const std::string& clip) const {
    namespace fs = std::filesystem;
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path p = fs::path(soundDir) / (clip + ext);
        if (fs::exists(p)) return p.string();
    }
    // When neither file exists the .wav path is returned anyway, so callers get a path that may
    // not open.
    return (fs::path(soundDir) / (clip + ".wav")).string();
}

void AudioPlayer::playClip(const std::string& clip, float volume, double gameTime) {
    if (clip.empty()) return;
    played.push_back({gameTime, clip});
    if (device) device->playClip(pathOf(clip), volume);
}

void AudioPlayer::playMusic(const std::string& clip, bool loop, float volume, double gameTime) {
    if (clip.empty()) return;
    music = clip;
    played.push_back({gameTime, "music:" + clip});
    if (device) device->playMusic(pathOf(clip), loop, volume);
}

void AudioPlayer::stopMusic() {
    music.clear();
    if (device) device->stopMusic();
}

void AudioPlayer::setMasterVolume(float volume) {
    masterVolume = volume;
    if (device) device->setMasterVolume(volume);
}

} // namespace qe
