/*
 * Plays clips and music through SDL_mixer. Clips go from path to cached chunk to a free channel,
 * while music has a single slot that is freed before the next track loads. The volumes asked for
 * are stored without the master factor, so that a change of master volume can recompute what is
 * already playing.
 */
#include "app/SdlAudioDevice.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace qe {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("audio: no sound device, playing silently (") + SDL_GetError() + ")");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // Buffers of 1024 sample frames at 44100 Hz hold about 23 ms of sound each.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logLine(std::string("audio: cannot open the sound device, playing silently (") + Mix_GetError() +
                ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so an object exists only once the mixer is open and the
    // destructor can close it unconditionally.
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops before the music and chunks are freed, and they are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too, where
// SDL_mixer would only query the volume.
int SdlAudioDevice::mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudioDevice::clip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logLine("audio: cannot load " + path + " (" + Mix_GetError() + ")");
    // A failed load is stored as null, so it is logged once and not tried again.
    clips_.emplace(path, chunk);
    return chunk;
}

void SdlAudioDevice::playClip(const std::string& path, float volume) {
    Mix_Chunk* chunk = clip(path);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels) return; // every channel busy: this one is dropped
    channelVolume_[static_cast<size_t>(channel)] = volume;
    // A channel keeps its volume from clip to clip, so it is set for every play: 0.5 at master 0.5
    // gives 32.
    Mix_Volume(channel, mixVolume(volume * master_));
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop, float volume) {
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logLine("audio: cannot load music " + path + " (" + Mix_GetError() + ")");
        return;
    }
    musicVolume_ = volume;
    Mix_VolumeMusic(mixVolume(musicVolume_ * master_));
    // A loop count of -1 repeats without end; 1 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) logLine(std::string("audio: music: ") + Mix_GetError());
}

void SdlAudioDevice::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioDevice::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (int ch = 0; ch < kChannels; ++ch)
        Mix_Volume(ch, mixVolume(channelVolume_[static_cast<size_t>(ch)] * master_));
    Mix_VolumeMusic(mixVolume(musicVolume_ * master_));
}

} // namespace qe
