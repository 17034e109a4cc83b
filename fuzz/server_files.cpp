// The web service's settings as the program reads them: the input is a secret file's bytes, then,
// after a NUL byte, command-line arguments separated by NUL bytes, given before --secret-file. Reading
// never crashes, and settings it accepts are usable: a port that fits, a thread count in range, and a
// secret that is the file's text without the line end and the spaces after it, never empty.
#include "FuzzSupport.h"

#include "server/ServerMain.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::TempDir dir("server-files");
    static const bool noEnvironment = [] { return unsetenv("QUINDLE_SERVER_SECRET") == 0; }();
    FUZZ_CHECK(noEnvironment);
    std::string_view in(reinterpret_cast<const char*>(data), size);
    auto [secretBytes, rest] = fuzz::splitAt(in, std::string_view("\0", 1));
    std::string secretPath = dir.path + "/secret";
    fuzz::writeFile(secretPath, secretBytes);

    std::vector<std::string> args{"quindle-server"};
    while (!rest.empty()) {
        auto [arg, next] = fuzz::splitAt(rest, std::string_view("\0", 1));
        args.emplace_back(arg);
        if (next.data() == nullptr || next.empty()) break;
        rest = next;
    }
    args.emplace_back("--secret-file");
    args.push_back(secretPath);
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);

    server::ServerConfig config;
    std::string action;
    std::string error;
    bool ok = server::parseServerArgs(static_cast<int>(args.size()), argv.data(), config, action, error);
    if (!ok) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    if (!action.empty()) {
        FUZZ_CHECK(action == "help" || action == "version");
        return 0;
    }
    FUZZ_CHECK(config.port >= 0 && config.port <= 65535);
    FUZZ_CHECK(config.threads >= 0 && config.threads <= 1024);
    FUZZ_CHECK(!config.secret.empty());
    char last = config.secret.back();
    FUZZ_CHECK(last != '\n' && last != '\r' && last != ' ' && last != '\t');
    // The last --secret-file given is ours, so the secret is our file's.
    FUZZ_CHECK(std::string_view(secretBytes).substr(0, config.secret.size()) == config.secret);
    return 0;
}
