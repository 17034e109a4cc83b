/*
 * Ties the life of a Service to that of the HTTP server built on it. start keeps both only once
 * the server has started, and http_ alone then tells whether the service runs, which is why the
 * address, port and base URL are empty or 0 before start and after stop.
 */
#include "server/EmbeddedServer.h"

#include "server/HttpServer.h"
#include "server/Service.h"

namespace server {

EmbeddedServer::EmbeddedServer() = default;

EmbeddedServer::~EmbeddedServer() {
    stop();
}

bool EmbeddedServer::start(const std::string& dataDir, std::string& error) {
    return start(localConfig(dataDir), error);
}

ServerConfig EmbeddedServer::localConfig(const std::string& dataDir) {
    ServerConfig config;
    config.host = "127.0.0.1";
    // Port 0 takes any free port, so callers must ask port() or baseUrl() after start.
    config.port = 0;
    config.dataDir = dataDir;
    config.threads = 2;
    config.logRequests = false;
    config.botWaitSeconds = 20; // one player on one machine: a rival comes soon
    return config;
}

bool EmbeddedServer::start(const ServerConfig& config, std::string& error) {
    if (running()) {
        error = "the service is running already";
        return false;
    }
    // Until both steps succeed the objects are locals, so a failure destroys the server first,
    // then its service, and leaves the members null.
    std::unique_ptr<Service> service = Service::create(config, error);
    if (!service) return false;
    auto http = std::make_unique<HttpServer>(*service, config);
    if (!http->start(error)) return false;
    service_ = std::move(service);
    http_ = std::move(http);
    return true;
}

void EmbeddedServer::beginDrain() {
    if (http_) http_->beginDrain();
}

void EmbeddedServer::stop() {
    if (http_) http_->stop();
    // The server goes before the service it was built on.
    http_.reset();
    service_.reset();
}

bool EmbeddedServer::running() const {
    return http_ != nullptr;
}

std::string EmbeddedServer::address() const {
    return http_ ? http_->address() : std::string();
}

int EmbeddedServer::port() const {
    return http_ ? http_->port() : 0;
}

std::string EmbeddedServer::baseUrl() const {
    return http_ ? "http://" + http_->address() + std::string(operationPrefix) : std::string();
}

} // namespace server
