// The game web service's cost per request: "wsMain" handled in-process (form, key, SQLite read, JSON
// reply) and the same over HTTP on a kept-alive loopback connection, one request at a time; with
// QUINDLE_BENCH_POSTGRES naming a PostgreSQL database (postgresql://USER@HOST:PORT/NAME), also
// in-process on PostgreSQL.
#include "platform/crypto/Md5.h"
#include "server/EmbeddedServer.h"
#include "server/RateLimit.h"
#include "server/Service.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#ifndef QUINDLE_WS_SECRET
#define QUINDLE_WS_SECRET ""
#endif

namespace {

struct BenchServer {
    std::string dir;
    server::EmbeddedServer server;
    bool ok = false;

    // On SQLite in a throwaway folder, or on the database that `databaseUrl` names.
    explicit BenchServer(const std::string& databaseUrl = "") {
        std::string pattern = (std::filesystem::temp_directory_path() / "quindle-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        server::ServerConfig config;
        config.port = 0;
        config.dataDir = dir;
        config.threads = 2;
        config.logRequests = false;
        // One device asks over and over: the rate limits would answer 429 after its burst.
        config.uuidRate = 0;
        config.addressRate = 0;
        config.database = databaseUrl;
        std::string error;
        ok = server.start(config, error);
    }
    ~BenchServer() {
        server.stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::string mainForm(const std::string& uuid) {
    return "uuid=" + uuid + "&mobile=AND&lang=English&country=TR&version=0.1.0&key=" +
           qe::md5Hex(uuid + QUINDLE_WS_SECRET + "wsMain");
}

void BM_ServiceWsMain(benchmark::State& state) {
    BenchServer b;
    if (!b.ok) return state.SkipWithError("the service did not start");
    std::string body = mainForm("bench-device");
    for (auto _ : state) {
        server::HttpReply r = b.server.service()->route("POST", "/webservice11.asmx/wsMain", body);
        benchmark::DoNotOptimize(r.body);
    }
}
BENCHMARK(BM_ServiceWsMain);

void BM_ServiceWsMainPostgres(benchmark::State& state) {
    const char* url = std::getenv("QUINDLE_BENCH_POSTGRES");
    if (!url) return state.SkipWithError("set QUINDLE_BENCH_POSTGRES to a PostgreSQL database URL");
    BenchServer b(url);
    if (!b.ok) return state.SkipWithError("the service did not start");
    std::string body = mainForm("bench-device");
    for (auto _ : state) {
        server::HttpReply r = b.server.service()->route("POST", "/webservice11.asmx/wsMain", body);
        benchmark::DoNotOptimize(r.body);
    }
}
BENCHMARK(BM_ServiceWsMainPostgres)->UseRealTime();

void BM_HttpWsMainKeepAlive(benchmark::State& state) {
    BenchServer b;
    if (!b.ok) return state.SkipWithError("the service did not start");
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(b.server.port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return state.SkipWithError("no connection");
    }
    std::string body = mainForm("bench-device");
    std::string request = "POST /webservice11.asmx/wsMain HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                          "application/x-www-form-urlencoded\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body;
    std::string reply;
    char buf[8192];
    for (auto _ : state) {
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            break;
        // The reply ends with the envelope's closing brace: read until it is in.
        reply.clear();
        while (reply.empty() || reply.back() != '}') {
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) {
                close(fd);
                return state.SkipWithError("the connection broke");
            }
            reply.append(buf, static_cast<size_t>(n));
        }
    }
    close(fd);
}
BENCHMARK(BM_HttpWsMainKeepAlive)->UseRealTime();

// The cost the device limit adds to a request: one bucket among many players.
void BM_RateLimitTake(benchmark::State& state) {
    server::RateLimit limit;
    limit.rate = 10;
    limit.burst = 40;
    std::vector<std::string> devices;
    for (int i = 0; i < 10'000; ++i)
        devices.push_back("bench-device-" + std::to_string(i));
    size_t i = 0;
    double retry = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(limit.take(devices[i], retry));
        i = (i + 1) % devices.size();
    }
}
BENCHMARK(BM_RateLimitTake);

} // namespace
