// The sound player and the music player on the real runtime: overlapping plays, silent cases, the
// master volume, and the surviving-singleton rule across scene loads.
#include "platform/log/Log.h"
#include "scene/bgSound.h"
#include "scene/soundsEngine.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qetest;

namespace {

// Scores a point for every object that enters its volume, as the scene's triggers do.
class pointVolume : public qe::Behaviour {
public:
    static void describe(qe::Describer&) {}
    // Two objects entering in the same step call this twice, so the volume asks for two sounds and
    // merges nothing. The null check covers a scene that has no player.
    void onTriggerEnter(qe::GameObject&) override {
        if (auto* s = soundsEngine::Instance()) s->PlayValidSound();
    }
};

// Stands in for the sound card: records what reaches it.
class recordingDevice : public qe::AudioDevice {
public:
    struct Play {
        std::string file;
        float volume;
    };
    // Belongs to the test, not to the device, so the recorded plays can still be read after the
    // device has been handed over to the runtime.
    std::vector<Play>* plays;
    explicit recordingDevice(std::vector<Play>* out) : plays(out) {}
    void playClip(const std::string& path, float volume) override { plays->push_back({path, volume}); }
    // Music goes into the same list as clips and the loop flag is dropped.
    void playMusic(const std::string& path, bool, float volume) override { plays->push_back({path, volume}); }
    void stopMusic() override {}
    // Ignored, so a recorded volume is the one passed with the play, with no master volume applied
    // by this device.
    void setMasterVolume(float) override {}
};

// Built on the first call and shared by the tests in this file: the game's own classes plus
// pointVolume, which the inline scenes can then name as a component.
const qe::ClassRegistry& registry() {
    static const qe::ClassRegistry r =
        qetest::gameRegistryWith([](qe::ClassRegistry& own) { own.add<pointVolume>("pointVolume"); });
    return r;
}

// Gives no soundToPlay list, so the clip names the tests expect from it, such as 00_menu, are the
// component's defaults.
const char* const kPlayer = R"({"name": "SoundPlayer", "components": {"audio": {}, "soundsEngine": {}}})";

// Names in the order they were played. Music shows up here too, with a "music:" prefix.
std::vector<std::string> namesPlayed(const qe::Runtime& rt) {
    std::vector<std::string> names;
    for (auto& p : rt.audio.played)
        names.push_back(p.name);
    return names;
}

// Counts matches instead of finding one, because a duplicate that was not discarded would go
// unnoticed by a plain lookup.
int rootsNamed(qe::Runtime& rt, const std::string& name) {
    int n = 0;
    for (auto& r : rt.roots())
        n += r->name == name;
    return n;
}

} // namespace

TEST(SoundsEngine, TwoPointsInOneStepPlayTwoOverlappingSounds) {
    TestWorld w(registry());
    // Two balls already inside the scoring volume: both entries fall on the first physics step.
    ASSERT_TRUE(w.load(std::string(kPlayer) + R"(,
        {"name": "Volume", "components": {"colliders": [{"shape": "box", "size": [2, 2, 2], "trigger": true}],
                                          "pointVolume": {}}},
        {"name": "BALL_0", "position": [-0.3, 0, 0],
         "components": {"body": {"mass": 0.5}, "colliders": [{"shape": "sphere", "radius": 0.1}]}},
        {"name": "BALL_1", "position": [0.3, 0, 0],
         "components": {"body": {"mass": 0.5}, "colliders": [{"shape": "sphere", "radius": 0.1}]}})")
                    .ok);
    // More than one frame, so a sound repeated while the balls stay inside would show up as a
    // third play.
    w.frames(3);
    const auto& played = w.rt->audio.played;
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "02_valid");
    EXPECT_EQ(played[1].name, "02_valid");
    // Equal times show that the second sound neither waited for the first nor was dropped because
    // of it.
    EXPECT_EQ(played[0].time, played[1].time);
}

TEST(SoundsEngine, EachShortcutPlaysItsClipEvenAtMasterVolumeZero) {
    TestWorld w(registry());
    std::vector<recordingDevice::Play> device;
    w.rt->audio.device = std::make_unique<recordingDevice>(&device);
    ASSERT_TRUE(w.load(R"({"name": "SoundPlayer",
                           "components": {"audio": {}, "soundsEngine": {"volume": 0.25}}})")
                    .ok);
    w.frames(1);
    soundsEngine* s = soundsEngine::Instance();
    ASSERT_NE(s, nullptr);
    // Muting must not suppress the plays: they are still recorded, and the device still gets the
    // component's own 0.25, not 0.25 times zero.
    w.rt->audio.setMasterVolume(0);
    struct Case {
        void (soundsEngine::*play)();
        const char* clip;
    };
    // The number that starts a clip name is the sound's position in the list: tires is sound 24
    // and plays 24_tires.
    const Case cases[] = {{&soundsEngine::PlayMenuSound, "00_menu"},
                          {&soundsEngine::PlayValidSound, "02_valid"},
                          {&soundsEngine::PlayInValidSound, "03_invalid"},
                          {&soundsEngine::PlayNotfySound, "23_notfy"}};
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        (s->*c.play)();
        expected.push_back(c.clip);
    }
    s->PlaySound(Sound::tires);
    expected.push_back("24_tires");
    EXPECT_EQ(namesPlayed(*w.rt), expected);
    // Stops the test here on a mismatch, since the loop below indexes both lists together.
    ASSERT_EQ(device.size(), expected.size());
    for (size_t i = 0; i < device.size(); ++i) {
        EXPECT_EQ(device[i].file, w.content + "/sounds/" + expected[i] + ".wav");
        EXPECT_FLOAT_EQ(device[i].volume, 0.25f);
    }
}

TEST(SoundsEngine, NoneAClipOutsideTheListAndNoSourceAreSilent) {
    TestWorld w(registry());
    ASSERT_TRUE(w.load(R"({"name": "SoundPlayer",
                           "components": {"audio": {}, "soundsEngine": {"soundToPlay": ["m", "", "v"]}}})")
                    .ok);
    w.frames(1);
    soundsEngine* s = soundsEngine::Instance();
    // Drops what loading wrote, so the counts below cover just the calls that follow.
    qe::clearLog();
    // With a list of three, tires (24) lies past the end and level is sound 1. Asking for tires
    // twice is what tests that its error is logged once.
    for (Sound sound : {Sound::none, Sound::level, Sound::tires, Sound::tires, Sound::none})
        s->PlaySound(sound);
    EXPECT_TRUE(w.rt->audio.played.empty());
    // The two configuration errors are reported once each, however often they are asked for.
    auto& log = qe::logLines();
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("no clip for sound 24") != std::string::npos; }),
              1);
    // The space after the 1 keeps sounds 10 to 19 from matching.
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("no clip for sound 1 ") != std::string::npos; }),
              1);
    // Sound 2 is the third entry, "v". The earlier errors must not stop a valid sound, and "v"
    // being alone in the list confirms that the others stayed silent.
    s->PlayValidSound();
    EXPECT_EQ(namesPlayed(*w.rt), std::vector<std::string>{"v"});

    // A player whose object has no audio source never plays.
    TestWorld bare(registry());
    ASSERT_TRUE(bare.load(R"({"name": "SoundPlayer", "components": {"soundsEngine": {}}})").ok);
    bare.frames(1);
    ASSERT_NE(soundsEngine::Instance(), nullptr);
    soundsEngine::Instance()->PlayMenuSound();
    EXPECT_TRUE(bare.rt->audio.played.empty());
}

TEST(SoundsEngine, SecondPlayerInALaterSceneIsDiscardedAndSoundsKeepWorking) {
    TestWorld w(registry());
    ASSERT_TRUE(w.load(kPlayer, "one.json").ok);
    w.frames(1);
    soundsEngine* first = soundsEngine::Instance();
    ASSERT_NE(first, nullptr);
    // The copy's first clip is "other", so a menu sound answered by the wrong player would be
    // heard as "other" instead of 00_menu.
    const char* copy =
        R"({"name": "SoundPlayer", "components": {"audio": {}, "soundsEngine": {"soundToPlay": ["other"]}}},
           {"name": "Local"})";
    for (const char* scene : {"two.json", "three.json"}) {
        ASSERT_TRUE(w.load(copy, scene).ok);
        w.frames(2);
        EXPECT_EQ(soundsEngine::Instance(), first);
        EXPECT_EQ(rootsNamed(*w.rt, "SoundPlayer"), 1);
        // Proves that the new scene's objects really arrived, so a single SoundPlayer means the
        // copy was discarded and not that nothing was loaded.
        ASSERT_NE(w.obj("Local"), nullptr);
        // Emptied in each round, so exactly one name is expected after the call below.
        w.rt->audio.played.clear();
        soundsEngine::Instance()->PlayMenuSound();
        EXPECT_EQ(namesPlayed(*w.rt), std::vector<std::string>{"00_menu"});
    }
}

TEST(BgSound, MusicStartsWhenTheObjectWakesAndASecondCopyIsDiscarded) {
    // Both settings must give the same result: no music while the object is inactive, and a single
    // start once it wakes, even when playOnAwake is on as well.
    for (bool playOnAwake : {false, true}) {
        TestWorld w(registry());
        std::string music = std::string(R"({"name": "Music", "active": false, "components": {
            "audio": {"clip": "music", "music": true, "loop": true, "playOnAwake": )") +
                            (playOnAwake ? "true" : "false") + R"(}, "bgSound": {}}})";
        ASSERT_TRUE(w.load(music, "splash.json").ok);
        w.frames(5);
        EXPECT_TRUE(w.rt->audio.played.empty()) << playOnAwake;
        // Also checks, on the second round, that the player from the previous world is no longer
        // the instance.
        EXPECT_EQ(bgSound::Instance(), nullptr);
        w.rt->findPath("Music")->setActive(true);
        w.frames(1);
        bgSound* first = bgSound::Instance();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(namesPlayed(*w.rt), std::vector<std::string>{"music:music"}) << playOnAwake;
        EXPECT_EQ(w.rt->audio.music, "music");

        // A later scene with its own music object: the first player stays and the music is not restarted.
        std::string copy = R"({"name": "Music", "components": {
            "audio": {"clip": "music", "music": true, "loop": true}, "bgSound": {}}})";
        ASSERT_TRUE(w.load(copy, "menu.json").ok);
        w.frames(2);
        EXPECT_EQ(bgSound::Instance(), first);
        EXPECT_EQ(rootsNamed(*w.rt, "Music"), 1);
        // The list was not cleared after the first start, so one entry still means that the second
        // scene started nothing.
        EXPECT_EQ(namesPlayed(*w.rt), std::vector<std::string>{"music:music"}) << playOnAwake;
    }
}
