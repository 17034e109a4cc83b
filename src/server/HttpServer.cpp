// The one file that compiles the network library: Beast sessions over Asio, run by a fixed pool of
// threads, each with an io_context of its own. A new connection goes to the next thread in turn and
// stays on it, so its handlers never run at the same time and no lock or strand is needed between
// them; the threads never wait on each other's queues either, which a shared io_context made them
// do on every completion.
#include "server/HttpServer.h"

#include "server/Service.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

using Executor = asio::io_context::executor_type;
using Socket = tcp::socket::rebind_executor<Executor>::other;
using Acceptor = asio::basic_socket_acceptor<tcp, Executor>;
using Stream = beast::basic_stream<tcp, Executor>;

namespace {

constexpr size_t maxHeaderBytes = 8 * 1024;
constexpr auto lingerTime = std::chrono::seconds(2);

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

class Session;

// The text a client's rate limit is kept under. An IPv6 client usually holds a whole /64, so that is
// what is limited; an IPv4 address seen through IPv6 counts as itself. Empty when `text` is no address.
std::string clientKey(std::string_view text) {
    beast::error_code ec;
    asio::ip::address a = asio::ip::make_address(std::string(text), ec);
    if (ec) return {};
    if (a.is_v6() && a.to_v6().is_v4_mapped()) a = asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6());
    if (a.is_v4()) return a.to_string();
    asio::ip::address_v6::bytes_type bytes = a.to_v6().to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string() + "/64";
}

// The last address in X-Forwarded-For: the one the proxy in front of us saw. Those before it are
// whatever the client wrote, so they are never believed.
std::string_view lastForwarded(std::string_view header) {
    size_t comma = header.rfind(',');
    std::string_view last = comma == std::string_view::npos ? header : header.substr(comma + 1);
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t'))
        last.remove_prefix(1);
    while (!last.empty() && (last.back() == ' ' || last.back() == '\t'))
        last.remove_suffix(1);
    return last;
}

} // namespace

struct HttpServer::Impl {
    Service& service;
    ServerConfig config;
    std::atomic<bool> draining{false};
    bool started = false;
    bool stopped = false;

    // Declared before the io_context: sessions it still holds at its end unregister themselves.
    std::mutex mutex;
    std::condition_variable allClosed;
    std::map<const void*, std::weak_ptr<Session>> sessions;

    // One per I/O thread, each run by its thread alone (hence the concurrency hint); the acceptor
    // lives on the first.
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::vector<asio::executor_work_guard<Executor>> keepRunning;
    Acceptor acceptor;
    size_t nextContext = 0; // touched by the acceptor's handler only
    std::vector<std::thread> threads;

    static std::vector<std::unique_ptr<asio::io_context>> makeContexts(int threads) {
        int n = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
        std::vector<std::unique_ptr<asio::io_context>> made;
        for (int i = 0; i < std::max(n, 1); ++i)
            made.push_back(std::make_unique<asio::io_context>(1));
        return made;
    }

    Impl(Service& s, const ServerConfig& c)
        : service(s), config(c), contexts(makeContexts(c.threads)),
          acceptor(contexts.front()->get_executor()) {
        for (auto& context : contexts)
            keepRunning.push_back(asio::make_work_guard(context->get_executor()));
    }

    void remember(const void* key, std::weak_ptr<Session> session) {
        std::lock_guard lock(mutex);
        sessions.emplace(key, std::move(session));
    }
    void forget(const void* key) {
        std::lock_guard lock(mutex);
        sessions.erase(key);
        if (sessions.empty()) allClosed.notify_all();
    }

    void accept();

    void logRequest(const HttpReply& r, double ms) const {
        // One line, never the form: no secret, key or uuid can reach the log.
        if (config.logRequests)
            std::fprintf(stderr, "{\"op\":\"%s\",\"status\":%d,\"result\":\"%s\",\"ms\":%.3f}\n",
                         r.operation.c_str(), r.status, r.result.c_str(), ms);
    }
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(Socket&& socket, HttpServer::Impl& server) : stream_(std::move(socket)), server_(server) {}
    ~Session() { server_.forget(this); }

    void start() {
        server_.remember(this, weak_from_this());
        beast::error_code ec;
        tcp::endpoint peer = stream_.socket().remote_endpoint(ec);
        if (!ec) peer_ = clientKey(peer.address().to_string());
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->waitForRequest(); });
    }

    // Closes the connection if it is between requests; one with a request in flight answers it first
    // and then closes (waitForRequest sees the server draining).
    void drain() {
        asio::post(stream_.get_executor(), [self = shared_from_this()] {
            if (!self->busy_) self->close();
        });
    }

private:
    void waitForRequest() {
        busy_ = false;
        if (server_.draining) return close();
        if (buffer_.size() > 0) return readHeader(); // a pipelined request is already here
        // The idle wait of a kept-alive connection, before the next request's first byte.
        stream_.expires_after(seconds(server_.config.idleTimeoutSeconds));
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec, size_t n) {
                                    if (ec) return self->close();
                                    self->buffer_.commit(n);
                                    self->readHeader();
                                });
    }

    void readHeader() {
        parser_.emplace();
        parser_->header_limit(maxHeaderBytes);
        parser_->body_limit(maxBodyBytes);
        stream_.expires_after(seconds(server_.config.headerTimeoutSeconds));
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->onHeader(ec); });
    }

    void onHeader(beast::error_code ec) {
        if (ec == http::error::body_limit) return refuseTooLarge();
        if (ec)
            return ec == beast::error::timeout || ec == http::error::end_of_stream ||
                           ec == asio::error::operation_aborted
                       ? close()
                       : refuseBadRequest();
        busy_ = true;
        started_ = std::chrono::steady_clock::now();
        stream_.expires_after(seconds(server_.config.bodyTimeoutSeconds));
        // A client that waits to hear the header is acceptable before it sends the body is told so.
        if (beast::iequals(parser_->get()[http::field::expect], "100-continue") && !parser_->is_done()) {
            static constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
            return asio::async_write(stream_, asio::buffer(goOn.data(), goOn.size()),
                                     [self = shared_from_this()](beast::error_code ec, size_t) {
                                         if (ec) return self->close();
                                         self->readBody();
                                     });
        }
        readBody();
    }

    void readBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, size_t) { self->onBody(ec); });
    }

    void onBody(beast::error_code ec) {
        if (ec == http::error::body_limit) return refuseTooLarge();
        if (ec) return close();
        const auto& req = parser_->get();
        HttpReply r = server_.service.route(
            std::string_view(req.method_string().data(), req.method_string().size()),
            std::string_view(req.target().data(), req.target().size()), req.body(), client(req));
        send(std::move(r), req.keep_alive() && !server_.draining, false);
    }

    std::string client(const http::request<http::string_body>& req) const {
        if (!server_.config.trustProxy) return peer_;
        auto forwarded = req.find("X-Forwarded-For");
        if (forwarded == req.end()) return peer_;
        std::string key =
            clientKey(lastForwarded(std::string_view(forwarded->value().data(), forwarded->value().size())));
        return key.empty() ? peer_ : key;
    }

    void refuseTooLarge() {
        busy_ = true;
        started_ = std::chrono::steady_clock::now();
        const auto& req = parser_->get();
        send(server_.service.tooLarge(std::string_view(req.target().data(), req.target().size())), false,
             true);
    }

    void refuseBadRequest() {
        busy_ = true;
        started_ = std::chrono::steady_clock::now();
        HttpReply r;
        r.status = 400;
        r.contentType = "text/plain; charset=utf-8";
        r.body = "bad request\n";
        r.operation = "other";
        r.result = "-";
        send(std::move(r), false, true);
    }

    // `linger`: the client may still be sending a body we will not read; reading it away before the
    // close keeps the kernel from resetting the connection before the client has read our reply.
    void send(HttpReply r, bool keepAlive, bool linger) {
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
        server_.service.metrics.record(r.operation, r.status, r.result, ms / 1000.0);
        server_.logRequest(r, ms);

        res_ = {};
        res_.version(parser_ ? parser_->get().version() : 11);
        res_.result(static_cast<http::status>(r.status));
        res_.set(http::field::server, "quindle-server");
        res_.set(http::field::content_type, r.contentType);
        if (!r.allow.empty()) res_.set(http::field::allow, r.allow);
        if (r.retryAfter > 0) res_.set(http::field::retry_after, std::to_string(r.retryAfter));
        res_.body() = std::move(r.body);
        res_.keep_alive(keepAlive);
        res_.prepare_payload();
        stream_.expires_after(seconds(server_.config.bodyTimeoutSeconds));
        http::async_write(stream_, res_,
                          [self = shared_from_this(), keepAlive, linger](beast::error_code ec, size_t) {
                              if (ec) return self->close();
                              if (keepAlive) return self->waitForRequest();
                              if (linger) return self->lingerClose();
                              self->close();
                          });
    }

    void lingerClose() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(lingerTime);
        discard();
    }

    void discard() {
        stream_.async_read_some(asio::buffer(scratch_),
                                [self = shared_from_this()](beast::error_code ec, size_t) {
                                    if (ec) return self->close();
                                    self->discard();
                                });
    }

    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    Stream stream_;
    HttpServer::Impl& server_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> res_;
    std::chrono::steady_clock::time_point started_;
    std::string peer_; // the rate limit's key for the connection's own address
    bool busy_ = false;
    char scratch_[4096];
};

} // namespace

void HttpServer::Impl::accept() {
    asio::io_context& next = *contexts[nextContext++ % contexts.size()];
    acceptor.async_accept(next.get_executor(), [this](beast::error_code ec, Socket socket) {
        if (!acceptor.is_open()) return;
        if (!ec && !draining) {
            // Replies go out whole at once; waiting to coalesce them only adds latency.
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<Session>(std::move(socket), *this)->start();
        }
        accept();
    });
}

HttpServer::HttpServer(Service& service, const ServerConfig& config)
    : impl_(std::make_unique<Impl>(service, config)) {}

HttpServer::~HttpServer() {
    stop();
}

bool HttpServer::start(std::string& error) {
    Impl& s = *impl_;
    if (s.started) return true;
    beast::error_code ec;
    asio::ip::address address = asio::ip::make_address(s.config.host, ec);
    if (ec) {
        error = "'" + s.config.host + "' is not an IP address";
        return false;
    }
    if (s.config.port < 0 || s.config.port > 65535) {
        error = "port " + std::to_string(s.config.port) + " is out of range";
        return false;
    }
    tcp::endpoint endpoint(address, static_cast<unsigned short>(s.config.port));
    auto failed = [&](const char* what) {
        error = std::string("cannot ") + what + " " + s.config.host + ":" + std::to_string(s.config.port) +
                ": " + ec.message();
        beast::error_code ignored;
        s.acceptor.close(ignored);
        return false;
    };
    if (s.acceptor.open(endpoint.protocol(), ec)) return failed("open");
    if (s.acceptor.set_option(asio::socket_base::reuse_address(true), ec)) return failed("set up");
    if (s.acceptor.bind(endpoint, ec)) return failed("listen on");
    if (s.acceptor.listen(asio::socket_base::max_listen_connections, ec)) return failed("listen on");
    s.started = true;
    s.accept();
    for (auto& context : s.contexts)
        s.threads.emplace_back([&ioc = *context] {
            for (;;) {
                try {
                    ioc.run();
                    return;
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "server: a handler failed: %s\n", e.what());
                }
            }
        });
    return true;
}

std::string HttpServer::address() const {
    beast::error_code ec;
    tcp::endpoint e = impl_->acceptor.local_endpoint(ec);
    if (ec) return {};
    std::string host = e.address().to_string();
    if (e.address().is_v6()) host = "[" + host + "]";
    return host + ":" + std::to_string(e.port());
}

int HttpServer::port() const {
    beast::error_code ec;
    tcp::endpoint e = impl_->acceptor.local_endpoint(ec);
    return ec ? 0 : e.port();
}

void HttpServer::beginDrain() {
    Impl& s = *impl_;
    if (!s.started || s.draining.exchange(true)) return;
    asio::post(s.acceptor.get_executor(), [&s] {
        beast::error_code ignored;
        s.acceptor.close(ignored);
    });
    std::vector<std::shared_ptr<Session>> live;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [key, weak] : s.sessions)
            if (auto session = weak.lock()) live.push_back(std::move(session));
    }
    for (auto& session : live)
        session->drain();
}

void HttpServer::stop(double drainSeconds) {
    Impl& s = *impl_;
    if (!s.started || s.stopped) return;
    s.stopped = true;
    beginDrain();
    {
        std::unique_lock lock(s.mutex);
        s.allClosed.wait_for(lock, seconds(drainSeconds), [&s] { return s.sessions.empty(); });
    }
    s.keepRunning.clear();
    for (auto& context : s.contexts)
        context->stop();
    for (std::thread& t : s.threads)
        t.join();
    s.threads.clear();
}

} // namespace server
