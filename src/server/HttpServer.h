#pragma once
// HTTP/1.1 in front of a Service: asynchronous, keep-alive, a fixed pool of I/O threads and no
// thread per connection. Bodies over 16 KiB get 413, and a client that is too slow to send its
// header or body is cut off. Nothing of the network library shows in this header, so handlers and
// their tests never compile it.
#include "server/Config.h"

#include <memory>
#include <string>

namespace server {

class Service;

class HttpServer {
public:
    HttpServer(Service& service, const ServerConfig& config);
    ~HttpServer(); // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds, listens and starts the I/O threads. False with the reason when the address is no good
    // or taken.
    bool start(std::string& error);
    // "HOST:PORT" as bound (the real port when 0 was asked for).
    std::string address() const;
    int port() const;
    // Stops taking connections, lets requests in flight finish and answer (for at most
    // `drainSeconds`), closes idle connections and joins the threads. Later calls do nothing.
    void stop(double drainSeconds = 10);
    // The first half of stop, which returns at once: no new connections, and every reply from now
    // on closes its connection. stop() still waits for the requests in flight.
    void beginDrain();

    struct Impl; // the sessions of HttpServer.cpp reach it; nothing else can, it is defined there only

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace server
