// The window's audio device on SDL's dummy driver, which mixes without a sound card.
#include "app/SdlAudioDevice.h"
#include "platform/log/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One second of a quiet 440 Hz tone as 16-bit mono PCM.
void writeWav(const fs::path& file) {
    const std::uint32_t rate = 22050, samples = rate;
    std::vector<std::int16_t> pcm(samples);
    // The sign flips every 25 samples, so one period is 50 samples and 22050 / 50 gives 441 Hz.
    for (std::uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>(3000 * ((i / 25) % 2 ? 1 : -1));
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = samples * 2;
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk and 8 of
    // the data chunk's header, then the samples. Here that is 36 + 44100.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree
    // with 16-bit mono.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// Asks the mixer itself rather than the device object, so the tests see what would be heard. A
// volume of -1 only queries. Finished channels are left out.
std::vector<int> playingChannelVolumes() {
    std::vector<int> v;
    for (int ch = 0; ch < qe::SdlAudioDevice::kChannels; ++ch)
        if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
    return v;
}

// Puts the dummy driver in the environment before a test opens its device. The device is local to
// the test body, so it is gone before TearDown restores the variable and deletes the files.
class SdlAudio : public testing::Test {
protected:
    fs::path dir;
    std::string oldDriver;
    // Tells a variable that was unset from one set to an empty string, so that TearDown can
    // restore either.
    bool hadDriver = false;
    void SetUp() override {
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) {
            hadDriver = true;
            oldDriver = d;
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // mkdtemp writes the final name over the X characters, so it needs a writable string.
        std::string tmpl = (fs::temp_directory_path() / "quindle-audio-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        writeWav(dir / "tone.wav");
    }
    void TearDown() override {
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        // With an error code the removal does not throw, so a failed cleanup cannot fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(SdlAudio, ClipsOverlapAtTheirVolumeTimesMaster) {
    auto dev = qe::SdlAudioDevice::open();
    ASSERT_TRUE(dev) << "the dummy driver should always open";
    std::string tone = (dir / "tone.wav").string();
    dev->setMasterVolume(0.5f);
    dev->playClip(tone, 1.0f);
    dev->playClip(tone, 0.5f);
    auto volumes = playingChannelVolumes();
    ASSERT_EQ(volumes.size(), 2u); // the same clip twice plays on two channels
    // Sorted because which clip gets which channel is not part of the check.
    std::sort(volumes.begin(), volumes.end());
    // 128 x 0.5 x 0.5 = 32 for the quieter clip and 128 x 1.0 x 0.5 = 64 for the other.
    EXPECT_EQ(volumes[0], MIX_MAX_VOLUME / 4);
    EXPECT_EQ(volumes[1], MIX_MAX_VOLUME / 2);

    // Muting reaches sounds already playing; unmuting brings each back to its own volume.
    dev->setMasterVolume(0);
    for (int v : playingChannelVolumes())
        EXPECT_EQ(v, 0);
    // A channel muted to 0 no longer tells its clip's volume, so the device has to remember it
    // apart from the master to reach 64 and 128 here.
    dev->setMasterVolume(1);
    volumes = playingChannelVolumes();
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<int>{MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME}));
}

TEST_F(SdlAudio, MusicFollowsMasterVolumeAndStops) {
    auto dev = qe::SdlAudioDevice::open();
    ASSERT_TRUE(dev);
    dev->playMusic((dir / "tone.wav").string(), true, 0.8f);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 102); // 0.8 of 128
    dev->setMasterVolume(0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    dev->stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudio, MissingOrDamagedFilesAreLoggedAndSilent) {
    std::ofstream(dir / "broken.wav") << "RIFF not really";
    auto dev = qe::SdlAudioDevice::open();
    ASSERT_TRUE(dev);
    // Cleared after opening, so that anything logged by the open does not count towards the totals
    // below.
    qe::clearLog();
    dev->playClip((dir / "absent.wav").string(), 1);
    dev->playClip((dir / "broken.wav").string(), 1);
    dev->playClip((dir / "absent.wav").string(), 1); // said once per file
    dev->playMusic((dir / "absent.ogg").string(), false, 1);
    EXPECT_TRUE(playingChannelVolumes().empty());
    EXPECT_FALSE(Mix_PlayingMusic());
    int mentions = 0;
    for (const auto& line : qe::logLines())
        if (line.find("absent.wav") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
    // One line each for absent.wav, broken.wav and absent.ogg; the repeated clip adds none.
    EXPECT_EQ(qe::logLines().size(), 3u);
}

} // namespace
