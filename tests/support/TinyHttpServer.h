#pragma once
// A one-connection-at-a-time HTTP/1.1 server for tests of what a client does with each way a server
// can answer, or fail to: a reply of any status and body, none at all, a drip, a refusal.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qetest {

using namespace std::chrono_literals;

enum class TinyBehaviour {
    Reply,       // reads the request, answers with the given status and body
    ReplyAtOnce, // answers before reading anything (a plain server under a TLS client)
    Silent,      // reads the request and never answers
    Drip,        // sends headers, then one body byte a second
    Refuse,      // bound but not listening: connections are refused
};

struct ReceivedRequest {
    std::string requestLine;
    std::vector<std::pair<std::string, std::string>> headers; // names lower-cased
    std::string body;

    std::optional<std::string> header(const std::string& lowerName) const {
        for (const auto& [n, v] : headers)
            if (n == lowerName) return v;
        return std::nullopt;
    }
};

inline std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A one-connection-at-a-time HTTP/1.1 server on 127.0.0.1. It listens before the constructor returns,
// so a request posted right after is never refused, and every loop is bounded so it always ends.
class TinyServer {
public:
    explicit TinyServer(TinyBehaviour behaviour, int status = 200, std::string body = {})
        : behaviour_(behaviour), status_(status), body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (behaviour_ == TinyBehaviour::Refuse) return;
        if (::listen(fd_, 8) != 0) return;
        thread_ = std::thread([this] { run(); });
    }

    ~TinyServer() { stop(); }

    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    int port() const { return port_; }
    std::string url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/ws";
    }

    std::vector<ReceivedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    bool clientClosed() const { return clientClosed_; }

private:
    static constexpr auto kLifetime = 30s;
    static constexpr int kStepMs = 20;

    bool readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, kStepMs) > 0;
    }

    bool expired() const { return stop_ || std::chrono::steady_clock::now() > deadline_; }

    void run() {
        while (!expired()) {
            if (!readable(fd_)) continue;
            int conn = ::accept(fd_, nullptr, nullptr);
            if (conn < 0) continue;
            serve(conn);
            ::close(conn);
        }
    }

    void send(int conn, const std::string& data) { ::send(conn, data.data(), data.size(), MSG_NOSIGNAL); }

    // Reads one request; false if the client went away or time ran out first.
    bool readRequest(int conn, ReceivedRequest& out) {
        std::string raw;
        std::size_t headerEnd = std::string::npos;
        std::size_t contentLength = 0;
        char buf[65536];
        while (!expired()) {
            if (!readable(conn)) continue;
            ssize_t n = ::recv(conn, buf, sizeof buf, 0);
            if (n <= 0) {
                clientClosed_ = true;
                return false;
            }
            raw.append(buf, static_cast<std::size_t>(n));
            if (headerEnd == std::string::npos) {
                headerEnd = raw.find("\r\n\r\n");
                if (headerEnd == std::string::npos) continue;
                parseHead(raw.substr(0, headerEnd), out);
                if (auto cl = out.header("content-length")) contentLength = std::stoul(*cl);
            }
            if (raw.size() >= headerEnd + 4 + contentLength) {
                out.body = raw.substr(headerEnd + 4, contentLength);
                return true;
            }
        }
        return false;
    }

    static void parseHead(const std::string& head, ReceivedRequest& out) {
        std::size_t start = 0;
        bool first = true;
        while (start <= head.size()) {
            std::size_t end = head.find("\r\n", start);
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(start, end - start);
            if (first) {
                out.requestLine = line;
                first = false;
            } else if (auto colon = line.find(':'); colon != std::string::npos) {
                std::size_t v = line.find_first_not_of(' ', colon + 1);
                out.headers.emplace_back(lower(line.substr(0, colon)),
                                         v == std::string::npos ? "" : line.substr(v));
            }
            start = end + 2;
        }
    }

    std::string response() const {
        return "HTTP/1.1 " + std::to_string(status_) +
               " Test\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body_.size()) +
               "\r\nConnection: close\r\n\r\n" + body_;
    }

    // Waits until the client hangs up (or the server is stopped), noting that it did.
    void waitForHangUp(int conn) {
        char buf[4096];
        while (!expired()) {
            if (!readable(conn)) continue;
            if (::recv(conn, buf, sizeof buf, 0) <= 0) {
                clientClosed_ = true;
                return;
            }
        }
    }

    void drip(int conn) {
        send(conn, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n");
        auto nextByte = std::chrono::steady_clock::now() + 1s;
        char buf[4096];
        while (!expired()) {
            if (std::chrono::steady_clock::now() >= nextByte) {
                if (::send(conn, "x", 1, MSG_NOSIGNAL) != 1) break;
                nextByte += 1s;
            }
            if (readable(conn) && ::recv(conn, buf, sizeof buf, 0) <= 0) break;
        }
        clientClosed_ = !stop_;
    }

    void serve(int conn) {
        if (behaviour_ == TinyBehaviour::ReplyAtOnce) {
            send(conn, response());
            return;
        }
        ReceivedRequest request;
        if (!readRequest(conn, request)) return;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        switch (behaviour_) {
        case TinyBehaviour::Reply:
            send(conn, response());
            break;
        case TinyBehaviour::Silent:
            waitForHangUp(conn);
            break;
        case TinyBehaviour::Drip:
            drip(conn);
            break;
        default:
            break;
        }
    }

    TinyBehaviour behaviour_;
    int status_;
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> clientClosed_{false};
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + kLifetime;
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
};

} // namespace qetest
