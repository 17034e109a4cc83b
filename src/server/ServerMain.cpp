#include "server/ServerMain.h"

#include "platform/file/TextFile.h"
#include "platform/headless/CommandLine.h"
#include "platform/text/Text.h"
#include "server/EmbeddedServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>

namespace server {
namespace {

bool readSecretFile(const std::string& path, std::string& secret, std::string& error) {
    std::string text;
    std::string why;
    if (!qe::readTextFile(path, text, why)) {
        error = "--secret-file " + path + ": " + why;
        return false;
    }
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    if (text.empty()) {
        error = "--secret-file " + path + ": the file is empty";
        return false;
    }
    secret = std::move(text);
    return true;
}

// "RATE/BURST" (requests per second, a decimal number, and whole requests) or "0" for none.
bool parseLimit(std::string_view text, double& rate, double& burst) {
    if (text == "0") {
        rate = burst = 0;
        return true;
    }
    size_t slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    double r = 0;
    long long b = 0;
    if (!qe::parseFloat(text.substr(0, slash), r) || !(r > 0) || r > 1e9) return false;
    if (!qe::parseInt(text.substr(slash + 1), b) || b < 1 || b > 1'000'000'000) return false;
    rate = r;
    burst = static_cast<double>(b);
    return true;
}

} // namespace

std::string serverHelpText() {
    return R"(quindle-server: the Quindle game web service
usage: quindle-server [options]
  --listen ADDR:PORT   where to listen (default 127.0.0.1:8080; port 0 takes a free port).
                       The bound address is printed on stdout as one line.
  --data-dir DIR       where the service keeps its data (default: the current folder)
  --database WHERE     a SQLite file (default DIR/quindle.sqlite), or a PostgreSQL database as
                       postgresql://USER[:PASSWORD]@HOST[:PORT]/NAME (any number of servers may
                       share one)
  --events FILE        the events to run, a JSON schedule (default: the content's
                       server/events.json); a file that does not read stops the start
  --secret-file FILE   the shared secret of the request key (else $QUINDLE_SERVER_SECRET, else
                       the build's development secret)
  --min-version V      clients older than V are asked to update (default: no minimum)
  --threads N          I/O threads (default: one per core)
  --content DIR        the content folder holding server/i18n (default: the game's)
  --match-hours H      hours a match may take before it ends as expired (default 24)
  --bot-wait S         seconds a random match waits for a human before a bot joins (default 600)
  --min-match-seconds S  a result sooner than S seconds after the start is refused (default 240)
  --cup-points S,G,A   points needed for the silver, gold and allstar cups (default 10,30,100)
  --seed N             the random draws of games and bots (default: from the clock)
  --uuid-limit R/B     requests per second and burst of one device (default 10/40; 0: none)
  --address-limit R/B  the same for one client address (default 200/400; 0: none)
  --trust-proxy        the client address is the last in X-Forwarded-For (behind a proxy only)
  --quiet              no request log on stderr
  --version            print the version and exit
  --help, -h           print this text and exit
Stops cleanly on SIGTERM or SIGINT: requests in flight are answered first.
)";
}

bool parseListen(std::string_view text, std::string& host, int& port) {
    size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view h = text.substr(0, colon);
    if (h.front() == '[') {
        if (h.size() < 3 || h.back() != ']') return false;
        h = h.substr(1, h.size() - 2);
    }
    long long p = 0;
    if (!qe::parseInt(text.substr(colon + 1), p) || p < 0 || p > 65535) return false;
    host = std::string(h);
    port = static_cast<int>(p);
    return true;
}

bool parseServerArgs(int argc, const char* const* argv, ServerConfig& config, std::string& action,
                     std::string& error) {
    std::string secretFile;
    qe::CommandLine cl;
    cl.flag("--help", "-h", [&] { action = "help"; });
    cl.flag("--version", [&] { action = "version"; });
    cl.flag("--quiet", [&] { config.logRequests = false; });
    cl.flag("--trust-proxy", [&] { config.trustProxy = true; });
    auto limit = [](const char* name, double& rate, double& burst) {
        return [name, &rate, &burst](std::string_view v, std::string& e) {
            if (parseLimit(v, rate, burst)) return true;
            e = std::string(name) + " takes RATE/BURST (for example 10/40) or 0, not '" + std::string(v) +
                "'";
            return false;
        };
    };
    cl.value("--uuid-limit", limit("--uuid-limit", config.uuidRate, config.uuidBurst));
    cl.value("--address-limit", limit("--address-limit", config.addressRate, config.addressBurst));
    cl.value("--listen", [&](std::string_view v, std::string& e) {
        if (parseListen(v, config.host, config.port)) return true;
        e = "--listen takes ADDR:PORT (for example 127.0.0.1:8080), not '" + std::string(v) + "'";
        return false;
    });
    cl.text("--data-dir", config.dataDir);
    cl.text("--database", config.database);
    cl.text("--events", config.eventsFile);
    cl.text("--secret-file", secretFile);
    cl.text("--min-version", config.minVersion);
    cl.text("--content", config.contentDir);
    cl.value("--threads", [&](std::string_view v, std::string& e) {
        long long n = 0;
        if (qe::parseInt(v, n) && n >= 1 && n <= 1024) {
            config.threads = static_cast<int>(n);
            return true;
        }
        e = "--threads takes a number from 1 to 1024, not '" + std::string(v) + "'";
        return false;
    });
    auto count = [&](const char* name, long long& out, long long most, long long scale = 1) {
        cl.value(name, [&, name, most, scale](std::string_view v, std::string& e) {
            long long n = 0;
            if (qe::parseInt(v, n) && n >= 0 && n <= most) {
                out = n * scale;
                return true;
            }
            e = std::string(name) + " takes a number from 0 to " + std::to_string(most) + ", not '" +
                std::string(v) + "'";
            return false;
        });
    };
    count("--match-hours", config.matchTimeLimitSeconds, 24 * 365, 3600);
    count("--bot-wait", config.botWaitSeconds, 7 * 24 * 3600);
    count("--min-match-seconds", config.minMatchSeconds, 24 * 3600);
    cl.value("--cup-points", [&](std::string_view text, std::string& e) {
        std::string_view v = text;
        long long p[3] = {0, 0, 0};
        bool good = true;
        for (int i = 0; good && i < 3; ++i) {
            size_t comma = i < 2 ? v.find(',') : v.size();
            good = comma != std::string_view::npos && qe::parseInt(v.substr(0, comma), p[i]) && p[i] >= 0;
            v = good && i < 2 ? v.substr(comma + 1) : v;
        }
        if (good && p[0] <= p[1] && p[1] <= p[2]) {
            config.silverPoints = p[0];
            config.goldPoints = p[1];
            config.allstarPoints = p[2];
            return true;
        }
        e = "--cup-points takes three rising numbers such as 10,30,100, not '" + std::string(text) + "'";
        return false;
    });
    cl.value("--seed", [&](std::string_view v, std::string& e) {
        long long n = 0;
        if (qe::parseInt(v, n) && n >= 0) {
            config.seed = static_cast<unsigned long long>(n);
            return true;
        }
        e = "--seed takes a number, not '" + std::string(v) + "'";
        return false;
    });
    if (!cl.parse(argc, argv, error)) return false;
    if (!action.empty()) return true;
    if (!secretFile.empty()) return readSecretFile(secretFile, config.secret, error);
    if (const char* env = std::getenv("QUINDLE_SERVER_SECRET"); env && *env) config.secret = env;
    return true;
}

int serverMain(int argc, char** argv) {
    ServerConfig config;
    std::string action;
    std::string error;
    if (!parseServerArgs(argc, argv, config, action, error)) {
        std::fprintf(stderr, "quindle-server: %s\n", error.c_str());
        return 2;
    }
    if (action == "help") {
        std::fputs(serverHelpText().c_str(), stdout);
        return 0;
    }
    if (action == "version") {
        std::printf("quindle-server %s\n", serverVersion());
        return 0;
    }
    if (config.secret == defaultSecret())
        std::fprintf(stderr,
                     "quindle-server: using the development secret (give --secret-file in production)\n");

    // The signals wait for the main thread alone: blocked here, before any I/O thread starts, so every
    // thread inherits the mask and sigwait below takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    EmbeddedServer server;
    if (!server.start(config, error)) {
        std::fprintf(stderr, "quindle-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", server.address().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.beginDrain(); // before the line below, so whoever reads it knows new replies close
    std::fprintf(stderr, "quindle-server: %s received, finishing the requests in flight\n",
                 received == SIGTERM ? "SIGTERM" : "SIGINT");
    server.stop();
    std::fprintf(stderr, "quindle-server: stopped\n");
    return 0;
}

} // namespace server
