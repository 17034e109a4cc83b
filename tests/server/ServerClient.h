#pragma once
// What the web service's tests need to talk to a real server: a throwaway data folder, a small
// blocking HTTP/1.1 client on a plain socket (so a test can send any method, body or byte it likes,
// and keep one connection for several requests), and forms signed like the game signs them.
#include "platform/crypto/Md5.h"
#include "platform/json/Json.h"
#include "platform/text/Text.h"
#include "server/EmbeddedServer.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace servertest {

struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quindle-server-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The PostgreSQL server the service tests run against as well, from QUINDLE_TEST_POSTGRES
// (for example postgresql://postgres@127.0.0.1:5432/postgres); empty: SQLite only.
inline std::string testPostgres() {
    const char* url = std::getenv("QUINDLE_TEST_POSTGRES");
    return url ? url : "";
}

// `url` naming the database `name` instead of its own.
inline std::string withDatabaseName(const std::string& url, const std::string& name) {
    size_t hostStart = url.find("://");
    hostStart = hostStart == std::string::npos ? 0 : hostStart + 3;
    size_t path = url.find('/', hostStart);
    size_t query = url.find('?', hostStart);
    if (path == std::string::npos || (query != std::string::npos && query < path))
        path = query == std::string::npos ? url.size() : query;
    size_t pathEnd = url.find('?', path);
    if (pathEnd == std::string::npos) pathEnd = url.size();
    return url.substr(0, path) + "/" + name + url.substr(pathEnd);
}

// Runs one command on the test PostgreSQL's own database; "" or the reason it failed.
inline std::string postgresCommand(const std::string& sql) {
    PGconn* conn = PQconnectdb(testPostgres().c_str());
    std::string error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        PGresult* r = PQexec(conn, sql.c_str());
        ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) error = PQresultErrorMessage(r);
        PQclear(r);
    }
    PQfinish(conn);
    return error;
}

// A database of the test's own: on PostgreSQL a new empty database, made here and dropped at the end,
// when QUINDLE_TEST_POSTGRES is set; else nothing (`url` empty: the service's SQLite file).
struct TestDatabase {
    std::string url;
    std::string name;
    std::string error; // why the PostgreSQL database could not be made

    TestDatabase() {
        if (testPostgres().empty()) return;
        static std::atomic<int> made{0};
        name = "quindle_test_" + std::to_string(getpid()) + "_" + std::to_string(made++);
        error = postgresCommand("CREATE DATABASE " + name);
        if (error.empty()) url = withDatabaseName(testPostgres(), name);
    }
    ~TestDatabase() {
        if (!url.empty()) postgresCommand("DROP DATABASE " + name + " WITH (FORCE)");
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool postgres() const { return !testPostgres().empty(); }
};

struct Response {
    int status = 0;                                           // 0: no reply (refused, closed or timed out)
    std::vector<std::pair<std::string, std::string>> headers; // names lower-cased
    std::string body;

    std::string header(const std::string& lowerName) const {
        for (const auto& [n, v] : headers)
            if (n == lowerName) return v;
        return {};
    }
    qe::Json json() const { return qe::Json::parse(body, nullptr, false); }
};

// One connection to 127.0.0.1:port. Every read waits at most `timeoutSeconds`, so no test can hang.
class Connection {
public:
    explicit Connection(int port, double timeoutSeconds = 5) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{static_cast<long>(timeoutSeconds),
                   static_cast<long>((timeoutSeconds - long(timeoutSeconds)) * 1e6)};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~Connection() {
        if (fd_ >= 0) close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool connected() const { return connected_; }

    bool sendRaw(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    Response request(const std::string& method, const std::string& target, const std::string& body = {},
                     const std::string& contentType = "application/x-www-form-urlencoded") {
        std::string head = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!body.empty() || method == "POST")
            head += "Content-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\n";
        if (!sendRaw(head + "\r\n" + body)) return {};
        return readResponse();
    }

    // Reads one reply (headers, then Content-Length bytes of body).
    Response readResponse() {
        Response r;
        size_t end;
        while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!fill()) return {};
        std::string head = buffer_.substr(0, end);
        buffer_.erase(0, end + 4);
        size_t lineEnd = head.find("\r\n");
        std::string statusLine = head.substr(0, lineEnd);
        if (statusLine.size() < 12) return {};
        r.status = std::atoi(statusLine.c_str() + 9);
        size_t length = 0;
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t next = head.find("\r\n", pos);
            if (next == std::string::npos) next = head.size();
            std::string line = head.substr(pos, next - pos);
            size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ')
                value.erase(0, 1);
            if (name == "content-length") length = static_cast<size_t>(std::atoll(value.c_str()));
            r.headers.emplace_back(name, value);
            pos = next + 2;
        }
        while (buffer_.size() < length)
            if (!fill()) return {};
        r.body = buffer_.substr(0, length);
        buffer_.erase(0, length);
        return r;
    }

    // True when the server has closed the connection (a read sees the end) before the time-out.
    bool closedByServer() {
        char c;
        return recv(fd_, &c, 1, 0) == 0;
    }

private:
    bool fill() {
        char chunk[4096];
        ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::string buffer_;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string encodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += qe::percentEncode(name) + "=" + qe::percentEncode(value);
    }
    return body;
}

// What the game sends: the common fields, the key over the operation's material, then the extras.
struct Client {
    std::string uuid = "device-1";
    std::string lang = "English";
    std::string version = "0.1.0";
    std::string secret = QUINDLE_WS_SECRET;

    Fields form(const std::string& operation, const std::string& material, const Fields& extra = {}) const {
        Fields f = {{"uuid", uuid},       {"mobile", "AND"},
                    {"lang", lang},       {"country", "TR"},
                    {"version", version}, {"key", qe::md5Hex(uuid + secret + material + operation)}};
        f.insert(f.end(), extra.begin(), extra.end());
        return f;
    }
};

inline Response post(int port, const std::string& operation, const std::string& body) {
    Connection c(port);
    return c.request("POST", "/webservice11.asmx/" + operation, body);
}

// Posts the game's form and reads the envelope; a non-200 reply or a body that is not JSON reads as
// a discarded JSON value.
inline qe::Json call(int port, const Client& client, const std::string& operation,
                     const std::string& material, const Fields& extra = {}) {
    Response r = post(port, operation, encodeForm(client.form(operation, material, extra)));
    if (r.status != 200) return qe::Json(qe::Json::value_t::discarded);
    return r.json();
}

// "" for a success (an envelope whose "error" is null), the refusal's errCode, or "not an envelope".
inline std::string errCode(const qe::Json& envelope) {
    if (!envelope.is_object() || !envelope.contains("error") || !envelope.contains("data"))
        return "not an envelope";
    const qe::Json& error = envelope["error"];
    if (error.is_null()) return envelope["data"].is_null() ? "no data" : "";
    return error.is_object() ? error.value("errCode", "no errCode") : "not an envelope";
}

// A running service on a free loopback port, with SQLite in its own throwaway folder, or on a
// PostgreSQL database of its own when QUINDLE_TEST_POSTGRES is set.
struct RunningServer {
    TempDir dir;
    TestDatabase database; // outlives the server
    server::ServerConfig config;
    server::EmbeddedServer server;
    std::string error;

    RunningServer() {
        config.host = "127.0.0.1";
        config.port = 0;
        config.dataDir = dir.path;
        config.database = database.url;
        config.threads = 2;
        config.logRequests = false;
    }
    bool start() {
        if (!database.error.empty()) {
            error = "cannot make the test's PostgreSQL database: " + database.error;
            return false;
        }
        return server.start(config, error);
    }
    int port() const { return server.port(); }
};

} // namespace servertest
