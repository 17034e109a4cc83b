#pragma once
// The audio device of the window: SDL_mixer at 44.1 kHz stereo with 32 mixing channels. One-shot
// clips are loaded once per path and play on any free channel; music streams from its file.
#include "platform/audio/Audio.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// SDL_mixer's types, declared here so this header needs no SDL include path.
struct Mix_Chunk;
struct _Mix_Music;

namespace qe {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    // Opens the sound card, or returns null (and says why in the log) when there is none: the game
    // then plays on in silence.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    void playClip(const std::string& path, float volume) override;
    void playMusic(const std::string& path, bool loop, float volume) override;
    void stopMusic() override;
    void setMasterVolume(float volume) override;

private:
    SdlAudioDevice() = default;
    std::unordered_map<std::string, Mix_Chunk*> clips_; // null marks a file that would not load
    _Mix_Music* music_ = nullptr;
    float master_ = 1;
    float musicVolume_ = 1;
    std::vector<float> channelVolume_ = std::vector<float>(kChannels, 1.0f);

    Mix_Chunk* clip(const std::string& path);
    static int mixVolume(float v);
};

} // namespace qe
