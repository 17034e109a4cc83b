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
#include "run/SettingKeys.h"
#include "server/EmbeddedServer.h"
#include "server/Service.h"
#include "session/GameSession.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An address as a player writes it ("https://games.example.org") or whole, with the operations'
// path: the client appends operation names to a base whose path ends in that prefix.
std::string serviceBase(std::string url) {
    std::string prefix(server::operationPrefix);
    if (url.size() >= prefix.size() && url.compare(url.size() - prefix.size(), prefix.size(), prefix) == 0)
        return url;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    if (url.size() >= prefix.size() - 1 &&
        url.compare(url.size() - (prefix.size() - 1), prefix.size() - 1, prefix, 0, prefix.size() - 1) == 0)
        return url + "/";
    return url + prefix;
}

// Where the online screens find the game web service: --server, else the stored "MULTISERVER", else
// a service of the game's own on 127.0.0.1 (SQLite in <dataDir>/service), which `local` runs until
// the program ends. False when that service cannot start (the online screens then offer retries).
bool connectService(qe::Runtime& rt, const std::string& given, server::EmbeddedServer& local) {
    std::string url = given;
    if (url.empty() && rt.settings) url = rt.settings->getString(settingKeys::multiServer);
    if (!url.empty()) {
        GameSession::of(rt).online.uri = serviceBase(url);
        return true;
    }
    std::filesystem::path dir = std::filesystem::path(rt.config.dataDir) / "service";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    server::ServerConfig config = server::EmbeddedServer::localConfig(dir.string());
    config.contentDir = rt.config.contentDir;
    std::string error;
    if (!local.start(config, error)) {
        std::fprintf(stderr, "quindle: the game's own web service did not start: %s\n", error.c_str());
        qe::logLine("SS! embedded service failed: " + error);
        return false;
    }
    GameSession::of(rt).online.uri = local.baseUrl();
    qe::logLine("SS! embedded service at " + local.address());
    return true;
}

} // namespace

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
    // Made before the runtime, so it stops after it: the runtime's transfers end before the service.
    server::EmbeddedServer localService;
    qe::Runtime rt(cfg);
    qe::logLine("SS! random seed " + std::to_string(cfg.seed));
    connectService(rt, o.server, localService);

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
