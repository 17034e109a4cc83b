// A competition game played in the real window the way a player plays it: the program runs on a
// virtual display of its own and is driven only through the pointer (xdotool), from the splash
// through the main menu, the start of a competition, the ladder, a game of real swipes and its win
// panel back to the main menu. Each step is recognised in pictures of the window (import); the
// settings file in the data folder tells the rest. In the content folder used here every one of
// the ninety game scenes is the template's basket stall, so whichever game the run draws, a
// straight swipe scores. Set QUINDLE_SCREENSHOT_DIR to keep the splash, the game in play and the
// win panel (docs/screenshots holds the shipped ones).
#include "app/Letterbox.h"
#include "app/Screenshot.h"
#include "scene/TemplateWorld.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

#ifdef QUINDLE_BINARY
const char* const kGame = QUINDLE_BINARY;
#else
const char* const kGame = nullptr;
#endif

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}
void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The full path of a program on PATH, or "" when there is none.
std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path p = fs::path(dir.empty() ? "." : dir) / name;
        if (::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

// The environment of this process with some variables replaced.
struct Environment {
    std::vector<std::string> entries;

    explicit Environment(const std::vector<std::pair<std::string, std::string>>& overrides = {}) {
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            bool replaced = false;
            for (const auto& [name, value] : overrides)
                replaced = replaced || entry.rfind(name + "=", 0) == 0;
            if (!replaced) entries.push_back(entry);
        }
        for (const auto& [name, value] : overrides)
            entries.push_back(name + "=" + value);
    }
};

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const std::string& s : strings)
        out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// A program started in the background. It is ended (SIGTERM, then SIGKILL) when the object goes,
// so no path out of the test leaves it running.
struct Child {
    pid_t pid = -1;
    int status = 0;

    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    // Output goes to `log` (or is dropped); `keepFd` stays open in the child. Everything is prepared
    // before the fork, so the child only redirects and executes.
    bool start(const std::vector<std::string>& argv, const Environment& env, const std::string& log,
               int keepFd = -1, int stdoutFd = -1) {
        std::vector<char*> args = pointers(argv), envp = pointers(env.entries);
        int out =
            ::open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (out < 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(stdoutFd >= 0 ? stdoutFd : out, 1);
            ::dup2(out, 2);
            if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
            ::execve(args[0], args.data(), envp.data());
            ::_exit(127);
        }
        ::close(out);
        return pid > 0;
    }

    // True once the program has ended, waiting at most `seconds` for it.
    bool ended(double seconds) {
        if (pid <= 0) return true;
        Clock::time_point t = Clock::now();
        for (;;) {
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid || r < 0) {
                pid = -1;
                return true;
            }
            if (secondsSince(t) > seconds) return false;
            sleepFor(0.02);
        }
    }

    void stop() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        if (ended(3)) return;
        ::kill(pid, SIGKILL);
        ended(3);
    }
};

// Runs a short tool to its end (at most `seconds`) and returns its exit status, -1 if it failed
// to start or had to be stopped; its standard output lands in `out`.
int runTool(const std::vector<std::string>& argv, const Environment& env, std::string* out = nullptr,
            double seconds = 10) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    Child c;
    bool started = c.start(argv, env, "", -1, pipeFds[1]);
    ::close(pipeFds[1]);
    if (!started) {
        ::close(pipeFds[0]);
        return -1;
    }
    Clock::time_point t = Clock::now();
    char buffer[4096];
    for (;;) {
        double left = seconds - secondsSince(t);
        if (left <= 0) break;
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
        ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        if (out) out->append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    if (!c.ended(std::max(0.0, seconds - secondsSince(t)))) return -1; // the destructor stops it
    return WIFEXITED(c.status) ? WEXITSTATUS(c.status) : -1;
}

// ---- what the window shows ----

// A box on the reference screen (1080 x 1920, origin bottom left, y up).
struct RefBox {
    float x0, y0, x1, y1;
};
struct Rgb {
    int r, g, b;
};

// The share of the box's pixels within a colour distance of c; `pick` replaces the colour test.
float share(const qe::Picture& p, const qe::Viewport& vp, RefBox box, Rgb c, int tolerance,
            const std::function<bool(const std::uint8_t*)>& pick = nullptr) {
    qe::Vec2 a = qe::referenceToWindow(vp, {box.x0, box.y1}), b = qe::referenceToWindow(vp, {box.x1, box.y0});
    int x0 = std::max(0, static_cast<int>(a.x)), y0 = std::max(0, static_cast<int>(a.y));
    int x1 = std::min(p.width, static_cast<int>(b.x)), y1 = std::min(p.height, static_cast<int>(b.y));
    if (x1 <= x0 || y1 <= y0) return 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* px = p.pixel(x, y);
            bool hit =
                pick ? pick(px)
                     : std::abs(px[0] - c.r) + std::abs(px[1] - c.g) + std::abs(px[2] - c.b) <= tolerance;
            n += hit;
        }
    return static_cast<float>(n) / static_cast<float>((x1 - x0) * (y1 - y0));
}

// Colours of content/pictures/STYLE.md and of the service overlays.
constexpr Rgb kRed{0xe6, 0x39, 0x46}, kTeal{0x2a, 0x9d, 0x8f}, kCream{0xfd, 0xf3, 0xe1},
    kGrass{0x60, 0xaf, 0x42}, kAccept{51, 158, 82}, kNeutral{92, 102, 133}, kDimmed{34, 42, 59};

// Where things are on the reference screen, from the scene files and the service overlays.
constexpr RefBox kMenuStart{216, 1000, 864, 1150};    // BtnCompetition, 720 x 180 at (540, 1060)
constexpr RefBox kGrassStrip{0, 60, 1080, 190};       // the splash's lawn; the menu's banner sits there
constexpr RefBox kConsentAgree{200, 610, 880, 710};   // ConsentAgree, 760 x 130 at (540, 660)
constexpr RefBox kAdClose{760, 1775, 1020, 1865};     // the full-screen ad's close button
constexpr RefBox kLadderRungs{180, 300, 900, 560};    // Rung02 and Rung03, the teal ones
constexpr RefBox kLadderSide{0, 300, 150, 1500};      // beside the rungs: the stall under the dim
constexpr RefBox kPauseButton{880, 1720, 1020, 1860}; // BtnPause, 180 x 180 in the top right corner
constexpr RefBox kWinRibbon{216, 1440, 864, 1630};    // the banner over the win card
constexpr RefBox kWinCard{162, 770, 918, 1340};       // the card itself
constexpr RefBox kHomeButton{310, 240, 490, 420};     // PanelEndWin/BtnHome, 210 x 210 at (400, 330)
constexpr RefBox kBallAtStart{440, 580, 640, 780};    // the ball waiting at the start point
constexpr qe::Vec2 kAgreeAt{540, 660}, kStartAt{540, 1060}, kAdCloseAt{890, 1820}, kHomeAt{400, 330};

enum class Screen { unknown, splash, consent, menu, ladder, playing, ad, win, lose };

const char* name(Screen s) {
    static const char* const names[] = {"unknown", "splash", "consent", "menu", "ladder",
                                        "playing", "ad",     "win",     "lose"};
    return names[static_cast<int>(s)];
}

struct Reading {
    Screen screen = Screen::unknown;
    bool ballWaiting = false;
    std::string detail;
};

// Lit orange of the basketball: the wall's red stripes are as red but far less green.
bool ballOrange(const std::uint8_t* px) {
    return px[0] > 170 && px[1] > 80 && px[1] < 160 && px[2] < 90 && px[0] - px[1] > 60;
}

Reading look(const qe::Picture& p, const qe::Viewport& vp) {
    float ad = share(p, vp, kAdClose, kNeutral, 40), agree = share(p, vp, kConsentAgree, kAccept, 50);
    float start = share(p, vp, kMenuStart, kRed, 60), grass = share(p, vp, kGrassStrip, kGrass, 60);
    float rungs = share(p, vp, kLadderRungs, kTeal, 90), dim = share(p, vp, kLadderSide, kDimmed, 40);
    float pause = share(p, vp, kPauseButton, kTeal, 70);
    float ribbon = share(p, vp, kWinRibbon, kRed, 90), card = share(p, vp, kWinCard, kCream, 30);
    float home = share(p, vp, kHomeButton, kTeal, 70), ball = share(p, vp, kBallAtStart, {}, 0, ballOrange);
    Reading r;
    char detail[256];
    std::snprintf(detail, sizeof detail,
                  "ad %.2f agree %.2f start %.2f grass %.2f rungs %.2f dim %.2f pause %.2f ribbon %.2f "
                  "card %.2f home %.2f ball %.2f",
                  ad, agree, start, grass, rungs, dim, pause, ribbon, card, home, ball);
    r.detail = detail;
    if (ad > 0.4f)
        r.screen = Screen::ad;
    else if (agree > 0.5f)
        r.screen = Screen::consent;
    else if (card > 0.15f && home > 0.2f && pause < 0.05f)
        r.screen = ribbon > 0.1f ? Screen::win : Screen::lose; // the other banner is slate blue
    else if (rungs > 0.08f && dim > 0.7f && pause < 0.05f)
        r.screen = Screen::ladder;
    else if (pause > 0.3f)
        r.screen = Screen::playing;
    else if (start > 0.3f)
        r.screen = Screen::menu;
    else if (grass > 0.5f && start < 0.02f)
        r.screen = Screen::splash;
    r.ballWaiting = r.screen == Screen::playing && ball > 0.3f;
    return r;
}

// ---- the program in its window ----

struct WindowRun {
    fs::path dir = qetest::tempDir("window-competition");
    fs::path content = dir / "content", data = dir / "data", shots = dir / "shots";
    std::string xdotool = onPath("xdotool"), import = onPath("import"), xvfb = onPath("Xvfb");
    std::string display, window;
    qe::Viewport vp;
    Environment env;
    std::ostringstream journal; // what was seen and done, for the failure messages
    Clock::time_point begun = Clock::now();
    int adsClosed = 0;
    Reading lastSeen;
    // Declared last: the game ends before the display it draws on.
    Child server, game;

    WindowRun() {
        fs::create_directories(data);
        fs::create_directories(shots);
    }
    ~WindowRun() {
        game.stop();
        server.stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The shipped content with the ninety game scenes all pointing at one copy of the stall.
    void makeContent() {
        fs::create_directories(content / "scenes");
        for (const char* sub : {"i18n", "pictures", "sounds", "templates"})
            fs::create_directory_symlink(fs::path(QUINDLE_SOURCE_CONTENT) / sub, content / sub);
        for (const char* scene : {"000_splash.json", "001_main_menu.json", "002_winner.json"})
            fs::create_symlink(fs::path(QUINDLE_SOURCE_CONTENT) / "scenes" / scene,
                               content / "scenes" / scene);
        fs::copy_file(fs::path(QUINDLE_TEST_FIXTURES) / "scenes" / "template_basket.json",
                      dir / "stall.json");
        for (int index = 7; index <= 96; ++index) {
            char file[32];
            std::snprintf(file, sizeof file, "%03d_stall.json", index);
            fs::create_symlink(dir / "stall.json", content / "scenes" / file);
        }
    }

    // A display of our own: the pointer is shared by everything on a display, so a parallel window
    // test would feel our drags. Xvfb picks a free number and reports it through a pipe.
    bool startDisplay() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        bool started = server.start(
            {xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            Environment(), (dir / "xvfb.log").string(), fds[1]);
        ::close(fds[1]);
        std::string number;
        Clock::time_point t = Clock::now();
        char c = 0;
        while (started && secondsSince(t) < 20) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) return false;
        display = ":" + number;
        env = Environment({{"DISPLAY", display}});
        return true;
    }

    bool startGame() {
        // English whatever the machine's language, and the game's own log for the failure messages.
        Environment gameEnv({{"DISPLAY", display}, {"LANGUAGE", "en"}, {"QUINDLE_LOG", "1"}});
        return game.start({kGame, "--content", content.string(), "--data-dir", data.string(), "--seed", "11",
                           "--size", "540x960"},
                          gameEnv, (dir / "game.log").string());
    }

    bool xdo(const std::vector<std::string>& args, std::string* out = nullptr) {
        std::vector<std::string> argv{xdotool};
        argv.insert(argv.end(), args.begin(), args.end());
        return runTool(argv, env, out) == 0;
    }

    // The game's window and where the reference screen sits in it.
    bool findWindow(double seconds) {
        Clock::time_point t = Clock::now();
        std::string out;
        while (secondsSince(t) < seconds) {
            out.clear();
            if (xdo({"search", "--onlyvisible", "--pid", std::to_string(game.pid)}, &out) && !out.empty())
                break;
            if (game.ended(0)) return false;
            sleepFor(0.05);
        }
        std::istringstream ids(out);
        if (!(ids >> window)) return false;
        out.clear();
        if (!xdo({"getwindowgeometry", "--shell", window}, &out)) return false;
        int w = 0, h = 0;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("WIDTH=", 0) == 0) w = std::atoi(line.c_str() + 6);
            if (line.rfind("HEIGHT=", 0) == 0) h = std::atoi(line.c_str() + 7);
        }
        vp = qe::letterbox(static_cast<float>(w), static_cast<float>(h));
        journal << "window " << window << " " << w << "x" << h << " scale " << vp.scale << "\n";
        return vp.scale > 0;
    }

    std::string at(qe::Vec2 reference, char axis) const {
        qe::Vec2 p = qe::referenceToWindow(vp, reference);
        return std::to_string(static_cast<int>(std::lround(axis == 'x' ? p.x : p.y)));
    }

    // A press and a release a few frames apart, as a finger would.
    void click(qe::Vec2 reference, const char* what) {
        journal << secondsSince(begun) << " click " << what << "\n";
        xdo({"mousemove", "--window", window, at(reference, 'x'), at(reference, 'y'), "mousedown", "1",
             "sleep", "0.08", "mouseup", "1"});
    }

    // A drag in steps from one reference point to another.
    void swipe(qe::Vec2 from, qe::Vec2 to) {
        std::vector<std::string> args{"mousemove",   "--window",  window, at(from, 'x'),
                                      at(from, 'y'), "mousedown", "1"};
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            float f = static_cast<float>(i) / steps;
            qe::Vec2 p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
            args.insert(args.end(),
                        {"sleep", "0.02", "mousemove", "--window", window, at(p, 'x'), at(p, 'y')});
        }
        args.insert(args.end(), {"sleep", "0.03", "mouseup", "1"});
        xdo(args);
    }

    // A picture of the window as the X server has it.
    bool shoot(qe::Picture& p, const std::string& file = "last.png") {
        std::string path = (shots / file).string();
        if (runTool({import, "-window", window, path}, env) != 0) return false;
        std::string error;
        return qe::loadPicture(path, p, error);
    }

    // One picture of the window, read; changes of what it shows go to the journal. A full-screen ad
    // is closed as a player would, unless `keepAds`.
    bool see(qe::Picture& p, Reading& r, bool keepAds = false) {
        if (!shoot(p)) return false;
        r = look(p, vp);
        if (r.screen != lastSeen.screen || r.ballWaiting != lastSeen.ballWaiting)
            journal << secondsSince(begun) << " sees " << name(r.screen)
                    << (r.ballWaiting ? " (ball waiting)" : "") << ": " << r.detail << "\n";
        lastSeen = r;
        if (r.screen == Screen::ad && !keepAds) closeAd();
        return true;
    }

    // Pictures until the window shows `wanted`; false after `seconds`. The last stays in `p`.
    bool waitFor(Screen wanted, double seconds, qe::Picture& p, Reading& r) {
        Clock::time_point t = Clock::now();
        while (secondsSince(t) < seconds) {
            if (game.ended(0)) {
                journal << "the game ended\n";
                return false;
            }
            if (see(p, r, wanted == Screen::ad) && r.screen == wanted) return true;
            sleepFor(0.05);
        }
        journal << "waited " << seconds << " s for " << name(wanted) << "\n";
        return false;
    }

    void closeAd() {
        ++adsClosed;
        click(kAdCloseAt, "ad close");
        sleepFor(0.3);
    }

    // Keeps the named picture; with QUINDLE_SCREENSHOT_DIR set, there as well.
    void keep(const std::string& name) {
        fs::copy_file(shots / "last.png", shots / (name + ".png"), fs::copy_options::overwrite_existing);
        if (const char* out = std::getenv("QUINDLE_SCREENSHOT_DIR"))
            fs::copy_file(shots / "last.png", fs::path(out) / (name + ".png"),
                          fs::copy_options::overwrite_existing);
    }

    std::string report() {
        std::ifstream log(dir / "game.log");
        std::string tail, line;
        std::vector<std::string> lines;
        while (std::getline(log, line))
            if (line.rfind("ALSA", 0) != 0) lines.push_back(line);
        for (size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i)
            tail += lines[i] + "\n";
        return journal.str() + "--- game log (last lines)\n" + tail;
    }
};

} // namespace

TEST(WindowCompetition, SplashMenuLadderGameOfSwipesWinPanelAndHome) {
    if (!kGame) GTEST_SKIP() << "no quindle binary in this build";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    WindowRun w;
    if (w.xdotool.empty() || w.import.empty() || w.xvfb.empty())
        GTEST_SKIP() << "needs xdotool, import (imagemagick) and Xvfb on PATH";
    w.makeContent();
    ASSERT_TRUE(w.startDisplay()) << "Xvfb did not start";
    ASSERT_TRUE(w.startGame());
    ASSERT_TRUE(w.findWindow(30)) << w.report();
    qe::Picture p;
    Reading r;

    // The splash lasts two game seconds (one at the time scale of 2), then the menu opens, where a
    // first launch asks about ads.
    ASSERT_TRUE(w.waitFor(Screen::splash, 15, p, r)) << w.report();
    w.keep("splash");
    ASSERT_TRUE(w.waitFor(Screen::consent, 20, p, r)) << w.report();
    w.click(kAgreeAt, "ConsentAgree");
    ASSERT_TRUE(w.waitFor(Screen::menu, 15, p, r)) << w.report();

    // Competition: the ladder with the first rung, then the game.
    w.click(kStartAt, "BtnCompetition");
    ASSERT_TRUE(w.waitFor(Screen::ladder, 20, p, r)) << w.report();
    ASSERT_TRUE(w.waitFor(Screen::playing, 20, p, r)) << w.report();

    // Throw whenever a ball waits at the start point, until the target is met and the game ends.
    // A game is 122 game seconds (61 s here); the turn's target is at most 29 balls.
    const qe::Vec2 from = scenetest::kSwipeFrom, to{from.x, from.y + scenetest::kScoringSwipe};
    // A ball counts as thrown once the start point is empty after its swipe; a swipe the game did
    // not take (the ball still there a while later) is made again.
    int swipes = 0, thrown = 0;
    bool won = false, inFlightKept = false, swiped = false;
    Clock::time_point gameStart = Clock::now(), lastSwipe = gameStart;
    while (secondsSince(gameStart) < 90 && !w.game.ended(0)) {
        if (!w.see(p, r)) continue;
        if (r.screen == Screen::win || r.screen == Screen::lose) {
            won = r.screen == Screen::win;
            break;
        }
        if (swiped && r.screen == Screen::playing && !r.ballWaiting) {
            swiped = false;
            ++thrown;
            if (thrown == 3) {
                // The third ball on its way to the hoop.
                inFlightKept = true;
                w.keep("game_play");
            }
        }
        if (!r.ballWaiting || (swiped && secondsSince(lastSwipe) < 1.5)) {
            sleepFor(0.05);
            continue;
        }
        w.swipe(from, to);
        ++swipes;
        swiped = true;
        lastSwipe = Clock::now();
        w.journal << secondsSince(w.begun) << " swipe " << swipes << "\n";
    }
    w.journal << secondsSince(w.begun) << " game over: " << thrown << " balls thrown, " << swipes
              << " swipes, " << secondsSince(gameStart) << " s\n";
    ASSERT_TRUE(won) << w.report();
    EXPECT_TRUE(inFlightKept) << w.report();
    // Each straight swipe scores, so no more balls are thrown than the turn's target (60% of the
    // game's base target, 29 at most).
    EXPECT_GE(thrown, 1);
    EXPECT_LE(thrown, 29) << w.report();

    // An ad comes half a second after the panel; once it is closed the panel shows again.
    sleepFor(1.5);
    ASSERT_TRUE(w.waitFor(Screen::win, 15, p, r)) << w.report();
    w.keep("end_panel");
    w.click(kHomeAt, "BtnHome");
    ASSERT_TRUE(w.waitFor(Screen::menu, 20, p, r)) << w.report();

    // Closing the window the way a desktop asks a program to end; it saves on the way out.
    ::kill(w.game.pid, SIGTERM);
    ASSERT_TRUE(w.game.ended(15)) << w.report();
    EXPECT_TRUE(WIFEXITED(w.game.status) && WEXITSTATUS(w.game.status) == 0) << w.report();
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(w.data / "settings.json"), nullptr, false);
    ASSERT_TRUE(settings.is_object()) << w.report();
    EXPECT_EQ(settings.value("GAMEBUCKS", -1), 1000) << "the first rung's prize";
    EXPECT_EQ(settings.value("GAMEOPENCOUNT", -1), 1);
    EXPECT_EQ(settings.value("ADS_CONSENT", -1), 1) << "the answer given by the click";
    std::printf("window competition: %d balls thrown, %d swipes, %d ads closed, %.1f s in all\n", thrown,
                swipes, w.adsClosed, secondsSince(w.begun));
}

namespace {

// A competition turn played through the window until its end panel, throwing with `gesture`
// whenever a ball waits; how many balls left the start point, how many gestures were made.
struct Turn {
    bool won = false;
    int thrown = 0, gestures = 0;
};

Turn playTurn(WindowRun& w, const std::function<void(qe::Vec2, qe::Vec2)>& gesture) {
    Turn t;
    qe::Picture p;
    Reading r;
    if (!w.startDisplay() || !w.startGame() || !w.findWindow(30) || !w.waitFor(Screen::consent, 30, p, r))
        return t;
    w.click(kAgreeAt, "ConsentAgree");
    if (!w.waitFor(Screen::menu, 15, p, r)) return t;
    w.click(kStartAt, "BtnCompetition");
    if (!w.waitFor(Screen::playing, 30, p, r)) return t;
    const qe::Vec2 from = scenetest::kSwipeFrom, to{from.x, from.y + scenetest::kScoringSwipe};
    bool made = false;
    Clock::time_point start = Clock::now(), last = start;
    while (secondsSince(start) < 90 && !w.game.ended(0)) {
        if (!w.see(p, r)) continue;
        if (r.screen == Screen::win || r.screen == Screen::lose) {
            t.won = r.screen == Screen::win;
            break;
        }
        if (made && r.screen == Screen::playing && !r.ballWaiting) {
            made = false;
            ++t.thrown;
        }
        if (!r.ballWaiting || (made && secondsSince(last) < 1.5)) {
            sleepFor(0.05);
            continue;
        }
        gesture(from, to);
        ++t.gestures;
        made = true;
        last = Clock::now();
    }
    w.journal << "turn over: " << t.thrown << " balls thrown, " << t.gestures << " gestures\n";
    return t;
}

} // namespace

// The same competition turn (the same seed draws the same game and target) played twice: with slow
// drags, and with flicks whose press, drag and release reach the game within a frame or two. Each
// straight throw in the stall scores, so a turn takes as many balls as its target unless throws
// go short: the flicks must need no more balls than the drags. (Gestures are not compared: one made
// while the ladder or countdown still holds the game is simply made again, however it is shaped.)
TEST(WindowCompetition, FastFlicksScoreAsOftenAsSlowDrags) {
    if (!kGame) GTEST_SKIP() << "no quindle binary in this build";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    WindowRun slow, fast;
    if (slow.xdotool.empty() || slow.import.empty() || slow.xvfb.empty())
        GTEST_SKIP() << "needs xdotool, import (imagemagick) and Xvfb on PATH";
    slow.makeContent();
    fast.makeContent();
    Turn drags = playTurn(slow, [&slow](qe::Vec2 from, qe::Vec2 to) { slow.swipe(from, to); });
    ASSERT_TRUE(drags.won) << slow.report();
    Turn flicks = playTurn(fast, [&fast](qe::Vec2 from, qe::Vec2 to) {
        const qe::Vec2 mid{from.x, (from.y + to.y) / 2};
        fast.xdo({"mousemove",
                  "--window",
                  fast.window,
                  fast.at(from, 'x'),
                  fast.at(from, 'y'),
                  "mousedown",
                  "1",
                  "mousemove",
                  "--window",
                  fast.window,
                  fast.at(mid, 'x'),
                  fast.at(mid, 'y'),
                  "sleep",
                  "0.01",
                  "mousemove",
                  "--window",
                  fast.window,
                  fast.at(to, 'x'),
                  fast.at(to, 'y'),
                  "mouseup",
                  "1"});
    });
    ASSERT_TRUE(flicks.won) << fast.report();
    EXPECT_LE(flicks.thrown, drags.thrown) << fast.report() << "--- the drags\n" << slow.report();
    std::printf("window flicks: %d balls in %d flicks; drags: %d balls in %d drags\n", flicks.thrown,
                flicks.gestures, drags.thrown, drags.gestures);
}
