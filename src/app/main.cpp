// quindle: the game in a window, or headless for tests, bots and benchmarks.
#include "app/Desktop.h"
#include "app/DesktopScript.h"
#include "bot/Bot.h"
#include "i18n/languageManager.h"
#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/file/DataDirLock.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Options.h"
#include "platform/loader/Describe.h"
#include "platform/net/HttpClient.h"
#include "platform/settings/SettingsStore.h"
#include "registry/Registry.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--bot") {
        qe::HttpClient::globalInit();
        return bot::botMain(argc - 1, argv + 1); // the bot's own options follow --bot
    }
    qe::LaunchOptions o;
    std::string error;
    if (!qe::parseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "quindle: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(qe::helpText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("quindle %s\n", qe::applicationVersion().c_str());
        return 0;
    }
    // Before anything starts threads (SDL does).
    qe::HttpClient::globalInit();

    qe::RuntimeConfig cfg;
    cfg.contentDir = o.contentDir.empty() ? qe::findContentDir() : o.contentDir;
    cfg.dataDir = o.dataDir.empty() ? qe::SettingsStore::defaultDataDir() : o.dataDir;
    // One game per data directory: a second would load the same progress and save over the first's.
    qe::DataDirLock lock;
    switch (lock.acquire(cfg.dataDir, error)) {
    case qe::DataDirLock::Result::Locked:
        break;
    case qe::DataDirLock::Result::HeldElsewhere: {
        std::fprintf(stderr, "quindle: another quindle is already running with the data directory %s\n",
                     cfg.dataDir.c_str());
        // A player who started it from a menu sees no terminal. Scripted runs never wait on a dialog.
        bool attended = !o.headless && o.screenshot.empty() && o.script.empty() && o.frames == 0;
        if (attended) {
            std::string text = languageManager::textOutsideGame(cfg.contentDir, cfg.dataDir, "otherinstance");
            qe::showMessageWindow("Quindle", text.empty() ? "Quindle is already running." : text);
        }
        return 1;
    }
    case qe::DataDirLock::Result::Failed:
        std::fprintf(stderr, "quindle: cannot use the data directory %s (%s)\n", cfg.dataDir.c_str(),
                     error.c_str());
        return 1;
    }

    qe::ClassRegistry registry;
    registerBehaviours(registry);
    // Without --seed every launch plays differently (its first competition, the ads' chances); the
    // log names the seed, so a launch seen going wrong can be played again with --seed.
    cfg.seed = o.seed ? *o.seed : qe::freshSeed();
    cfg.registry = &registry;
    qe::Runtime rt(cfg);
    qe::logLine("SS! random seed " + std::to_string(cfg.seed));

    qe::LoadResult r = o.sceneFile.empty() ? rt.loadSceneNow(o.sceneIndex) : rt.loadSceneFileNow(o.sceneFile);
    if (!r.ok) {
        std::fprintf(stderr, "quindle: %s\n", r.error.c_str());
        return 1;
    }
    // What the player changed without an explicit save (the section last visited) is kept when the
    // program ends, as a phone engine keeps its preferences when the app goes away.
    auto saveAtExit = [&rt](int code) {
        if (rt.settings) rt.settings->flush();
        return code;
    };
    if (o.headless) return saveAtExit(qe::runHeadless(rt, o.script, o.seconds, o.dump));

    qe::DesktopOptions d;
    d.width = o.width;
    d.height = o.height;
    d.fullscreen = o.fullscreen;
    d.screenshot = o.screenshot;
    d.frames = o.frames > 0 ? o.frames : (o.screenshot.empty() ? 0 : 30);
    d.stats = o.stats;
    d.noUi = o.noUi;
    std::filesystem::path icon = std::filesystem::path(cfg.contentDir) / "pictures" / "icon.png";
    if (std::filesystem::exists(icon)) d.iconPath = icon.string();
    std::vector<qe::ScriptLine> lines;
    if (!o.script.empty() && !qe::loadScriptFile(o.script, lines, error)) {
        std::fprintf(stderr, "quindle: %s\n", error.c_str());
        return 2;
    }
    qe::DesktopScript script(rt, std::move(lines));
    d.onFrame = [&script](int) { script.onFrame(); };
    // Escape is the back button: it closes the top-most panel of a menu or pauses a game.
    d.onEscape = [&rt] { rt.back(); };
    return saveAtExit(qe::runDesktop(rt, d));
}
