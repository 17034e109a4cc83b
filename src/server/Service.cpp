/*
 * Takes a request from its path to its reply: the path gives a label, the label picks a health,
 * metrics or game answer, and a game operation passes a fixed row of checks before its handler
 * runs. route owns the HTTP side (status codes, address limit), handle the form side (key, device
 * limit, client version, player). Both lean on what create sets up once: config, texts, limits,
 * events and the database. Requests therefore need a Service made by create, and they share it,
 * with an atomic counter giving each its own seed.
 */
#include "server/Service.h"

#include "platform/headless/Options.h"
#include "server/Form.h"
#include "server/RequestKey.h"
#include "server/Text.h"
#include "server/ops/Ops.h"
#include "server/store/Bots.h"

#include <cmath>
#include <filesystem>
#include <random>

namespace server {
namespace {

std::string_view pathOf(std::string_view target) {
    size_t q = target.find('?');
    return q == std::string_view::npos ? target : target.substr(0, q);
}

// The dotted numbers of a version text; a part that does not start with digits ends the list.
std::vector<long long> versionParts(std::string_view v) {
    std::vector<long long> parts;
    size_t i = 0;
    while (i < v.size()) {
        long long n = 0;
        size_t start = i;
        // The bound stops the reading once n has reached 1'000'000'000, so n * 10 cannot overflow;
        // the digits left over are skipped with the rest of the part. "12345678901" gives
        // 1234567890.
        while (i < v.size() && v[i] >= '0' && v[i] <= '9' && n < 1'000'000'000)
            n = n * 10 + (v[i++] - '0');
        if (i == start) break;
        parts.push_back(n);
        // Whatever follows the digits is dropped up to the next dot: "1.2-beta.3" gives 1, 2, 3,
        // while "1..2" gives 1 alone because its second part is empty.
        while (i < v.size() && v[i] != '.')
            ++i;
        if (i < v.size()) ++i;
    }
    return parts;
}

// What --database names, or quindle.sqlite in the data folder when it names nothing.
std::unique_ptr<db::Database> openDatabase(const ServerConfig& config, std::string& error) {
    const std::string& url = config.database;
    if (url.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(config.dataDir, ec);
        if (ec) {
            error = "cannot make the data folder " + config.dataDir + ": " + ec.message();
            return nullptr;
        }
        return db::open((std::filesystem::path(config.dataDir) / "quindle.sqlite").string(), error);
    }
    return db::open(url, error);
}

HttpReply plain(int status, std::string body, std::string operation) {
    HttpReply r;
    r.status = status;
    r.contentType = "text/plain; charset=utf-8";
    r.body = std::move(body);
    r.operation = std::move(operation);
    r.result = "-";
    return r;
}

HttpReply tooMany(std::string operation, const char* limit, double retryAfter) {
    HttpReply r = plain(429, "too many requests\n", std::move(operation));
    r.result = limit;
    // Retry-After counts whole seconds; rounding down would send the client back too early.
    r.retryAfter = std::max(1, static_cast<int>(std::ceil(retryAfter)));
    return r;
}

} // namespace

bool versionOlder(std::string_view version, std::string_view minimum) {
    std::vector<long long> have = versionParts(version);
    std::vector<long long> need = versionParts(minimum);
    // An empty minimum switches the check off, and it is tested first so that even a version
    // without a number then passes.
    if (need.empty()) return false;
    if (have.empty()) return true;
    for (size_t i = 0; i < std::max(have.size(), need.size()); ++i) {
        // "1.9" against "1.10" is settled at the second part, 9 < 10; "2" against "2.0" runs
        // through as equal and is not older.
        long long a = i < have.size() ? have[i] : 0;
        long long b = i < need.size() ? need[i] : 0;
        if (a != b) return a < b;
    }
    return false;
}

// Reads the content files before it touches the database, so a broken one stops the start without
// leaving a new data folder or database behind. On failure the half-built service is dropped.
std::unique_ptr<Service> Service::create(const ServerConfig& config, std::string& error) {
    if (!unicodeTablesLoaded()) {
        error =
            "the Unicode character tables (the C.UTF-8 locale) are missing: player names cannot be checked";
        return nullptr;
    }
    auto service = std::make_unique<Service>();
    service->config = config;
    // A seed of 0 counts as none given: two random draws are then joined into one 64-bit base.
    service->seedBase = config.seed ? config.seed
                                    : (static_cast<unsigned long long>(std::random_device{}()) << 32) ^
                                          std::random_device{}();
    service->uuidLimit.rate = config.uuidRate;
    service->uuidLimit.burst = config.uuidBurst;
    service->addressLimit.rate = config.addressRate;
    service->addressLimit.burst = config.addressBurst;
    std::string content = config.contentDir.empty() ? qe::findContentDir() : config.contentDir;
    if (!service->texts.load(content + "/server/i18n", error)) return nullptr;
    if (!service->limits.load(content + "/game_ceilings.json", error)) return nullptr;
    if (!botRoster(content, error)) return nullptr;
    // A schedule that does not read stops the start: running without the events would be silent.
    std::string schedule = config.eventsFile.empty() ? content + "/server/events.json" : config.eventsFile;
    if (!loadSchedule(schedule, service->events, error)) return nullptr;
    service->db = openDatabase(config, error);
    if (!service->db) return nullptr;
    return service;
}

// The name comes from the operation table and not from the request, so paths that match nothing
// share "other" and cannot grow the set of labels.
std::string Service::label(std::string_view path) const {
    if (path == "/health") return "health";
    if (path == "/metrics") return "metrics";
    if (path.substr(0, operationPrefix.size()) == operationPrefix)
        if (const Operation* op = findOperation(path.substr(operationPrefix.size())))
            return std::string(op->name);
    return "other";
}

HttpReply Service::tooLarge(std::string_view target) const {
    return plain(413, "request body too large\n", label(pathOf(target)));
}

HttpReply Service::route(std::string_view method, std::string_view target, std::string_view body,
                         std::string_view client) {
    std::string_view path = pathOf(target);
    std::string op = label(path);
    auto onlyMethod = [&](std::string_view allowed) {
        HttpReply r = plain(405, "method not allowed\n", op);
        r.allow = allowed;
        return r;
    };
    if (op == "health") {
        if (method != "GET") return onlyMethod("GET");
        return db->healthy() ? plain(200, "ok\n", op) : plain(503, "database unreachable\n", op);
    }
    if (op == "metrics") {
        if (method != "GET") return onlyMethod("GET");
        HttpReply r = plain(200, metrics.prometheusText(), op);
        r.contentType = "text/plain; version=0.0.4; charset=utf-8";
        return r;
    }
    // Health checks and scrapes come from the operators' own machines and stay out of the limits.
    double retryAfter = 0;
    // Placed before the 404 and 405 answers below, so unknown paths and wrong methods spend the
    // address's tokens too.
    if (!client.empty() && !addressLimit.take(client, retryAfter)) return tooMany(op, "address", retryAfter);
    if (op == "other") return plain(404, "not found\n", op);
    if (method != "POST") return onlyMethod("POST");
    HttpReply r;
    r.operation = op;
    Envelope answer = handle(op, body, r.result, &retryAfter);
    // Above 0 means that handle stopped at the device limit; its empty envelope is thrown away and
    // a 429 goes out in its place.
    if (retryAfter > 0) return tooMany(op, "uuid", retryAfter);
    r.body = answer.text();
    return r;
}

Envelope Service::handle(std::string_view operation, std::string_view body, std::string& result,
                         double* retryAfter) {
    const Operation* op = findOperation(operation);
    Form form;
    FormProblem problem = op ? parseForm(body, form) : FormProblem::none;
    Request request{operation, form, languageFromName(form.value("lang")), Player{}, *db, texts, config};
    request.now = db::nowSeconds();
    request.limits = &limits;
    request.events = &events;
    // Distinct per request; repeatable from --seed (in the order the requests arrive).
    request.drawSeed = seedBase * 0x9E3779B97F4A7C15ull + draws.fetch_add(1, std::memory_order_relaxed);
    auto finish = [&](Envelope e) {
        result = e.error ? e.error->errCode : "ok";
        return e;
    };
    if (!op) return finish(request.refuse(refusal::missing, "refuse_missing"));
    if (problem != FormProblem::none) return finish(request.refuse(refusal::form, "refuse_form"));
    if (!keyMatches(operation, form, config.secret))
        return finish(request.refuse(refusal::key, "refuse_key"));
    if (form.value("uuid").empty()) return finish(request.refuse(refusal::missing, "refuse_missing"));
    // A null retryAfter leaves the limit out. This return goes round finish, so `result` is not
    // set here; route puts "uuid" in its reply instead.
    if (retryAfter && !uuidLimit.take(form.value("uuid"), *retryAfter)) return {};
    // Checked before the player lookup, so an outdated client gets its update notice without a
    // player being created for it.
    if (versionOlder(form.value("version"), config.minVersion)) {
        ErrorModel e;
        e.title = request.text("update_title");
        e.message = request.text("update_message");
        e.btnText = request.text("update_button");
        e.errCode = refusal::update;
        return finish(Envelope::refusal(std::move(e)));
    }
    if (!findOrCreatePlayer(*db, form.value("uuid"), request.player))
        return finish(request.refuse(refusal::busy, "refuse_busy"));
    // Bots play through the service itself, never through a device.
    if (request.player.isBot) return finish(request.refuse(refusal::key, "refuse_key"));
    return finish(op->handler(request));
}

} // namespace server
