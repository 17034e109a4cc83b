#pragma once
// Our own analytics module. Each custom event is appended as one JSON line to the queue file
// analytics_queue.jsonl in the data directory, ready for an uploader to send and trim:
//
//     {"name":"eventGameFinish","data":"rank: 3scene: 12, isWin: False, enjoyMode:
//     False","time":"2025-03-01T12:00:00Z"}
//
// "data" is null for an event without a parameter map; "time" is the wall clock in UTC. The event
// also goes to the runtime's list of sent events (what the headless dump reports). Sending never
// fails visibly: a file that cannot be written costs one log line per event and nothing else.
#include <optional>
#include <string>

class LocalAnalytics {
public:
    static constexpr const char* fileName = "analytics_queue.jsonl";
    static void send(const std::string& name, const std::optional<std::string>& data);
    static std::string queuePath(); // of the live runtime; empty without one
};
