#pragma once
// Settings of one game web service: where it listens, where it keeps its data, the shared secret.
#include <string>

namespace server {

// The shared secret of development builds and of the service the game embeds, from the build setting
// QUINDLE_WS_SECRET (the game's client copy is built with the same value).
const char* defaultSecret();
// This build's version text.
const char* serverVersion();

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080; // 0: any free port, told by HttpServer::port()
    std::string dataDir = ".";
    std::string database;   // empty: quindle.sqlite in dataDir; else a SQLite path or a postgresql:// URL
    std::string eventsFile; // the events to run; read by the event operations
    std::string contentDir; // holds server/i18n/*.po; empty: the game's content folder
    std::string secret = defaultSecret();
    std::string minVersion; // clients older than this are asked to update; empty: no minimum
    int threads = 0;        // I/O threads; 0: one per core
    bool logRequests = true;
    double headerTimeoutSeconds = 10;
    double bodyTimeoutSeconds = 10;
    double idleTimeoutSeconds = 60; // a kept-alive connection with no new request is closed

    // Match rules.
    long long matchTimeLimitSeconds = 24 * 3600; // a match not completed by then ends as expired
    long long botWaitSeconds = 600;              // a random match with no human by then gets a bot
    // A result reported sooner than this after "wsGameStart" cannot come from five real games.
    long long minMatchSeconds = 240;
    // Points a player needs to ask for the silver, gold and allstar cups (gameTypes 1 to 3).
    long long silverPoints = 10;
    long long goldPoints = 30;
    long long allstarPoints = 100;
    // Seconds a client waits between notification polls.
    double notificationRepeatSeconds = 20;
    // The random draws of games and bots; 0: from the clock.
    unsigned long long seed = 0;
    // Token buckets, requests per second and the burst on top; a rate or burst of 0 turns one off.
    // Far above what a phone ever sends (see docs/server.md): they stop floods, not players.
    double uuidRate = 10;
    double uuidBurst = 40;
    double addressRate = 200;
    double addressBurst = 400;
    // The client address is the last one in X-Forwarded-For (what the proxy in front added), not
    // the peer's, which is the proxy's own.
    bool trustProxy = false;
};

} // namespace server
