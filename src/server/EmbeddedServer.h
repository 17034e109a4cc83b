#pragma once
// A whole game web service in this process: the database, the routes and the HTTP server. The game
// starts one on 127.0.0.1 when no service is configured, so online play works on one machine; the
// command-line server and the tests run the very same thing.
#include "server/Config.h"

#include <memory>
#include <string>

namespace server {

class Service;
class HttpServer;

class EmbeddedServer {
public:
    EmbeddedServer();
    ~EmbeddedServer(); // stops
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // On 127.0.0.1, a free port, SQLite in `dataDir`, two I/O threads, no request log.
    bool start(const std::string& dataDir, std::string& error);
    // The settings of that one-machine service, for a caller that changes a few (the content folder).
    static ServerConfig localConfig(const std::string& dataDir);
    // With every setting given.
    bool start(const ServerConfig& config, std::string& error);
    // Lets requests in flight finish, then closes everything. Later calls do nothing.
    void stop();
    // Stops taking connections and makes every reply from now on close its connection; returns at
    // once (stop still waits for the requests in flight).
    void beginDrain();
    bool running() const;

    std::string address() const; // "127.0.0.1:PORT"
    int port() const;
    // "http://127.0.0.1:PORT/webservice11.asmx/": operation names are appended to it.
    std::string baseUrl() const;
    Service* service() const { return service_.get(); }

private:
    std::unique_ptr<Service> service_;
    std::unique_ptr<HttpServer> http_;
};

} // namespace server
