#pragma once
// Sound: one-shot clips at a volume, freely overlapping; one music track; a master volume.
// Every sound played is logged with its game time, so headless tests can read what was heard.
#include <memory>
#include <string>
#include <vector>

namespace qe {

// The device behind the audio player: SDL_mixer in the window, nothing headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playClip(const std::string& path, float volume) = 0;
    virtual void playMusic(const std::string& path, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void setMasterVolume(float volume) = 0;
};

struct AudioSource {
    std::string clip; // file stem under content/sounds
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool music = false; // plays on the music channel
};

struct PlayedSound {
    double time;
    std::string name;
};

class AudioPlayer {
public:
    std::string soundDir;
    std::unique_ptr<AudioDevice> device; // null headless
    std::vector<PlayedSound> played;
    float masterVolume = 1.0f;
    std::string music;

    void playClip(const std::string& clip, float volume, double gameTime);
    void playMusic(const std::string& clip, bool loop, float volume, double gameTime);
    void stopMusic();
    void setMasterVolume(float volume);
    std::string pathOf(const std::string& clip) const;
};

} // namespace qe
