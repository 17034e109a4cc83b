// The web service's request dispatcher: server::Service::route on a Service over a SQLite file of its
// own, with the development secret. The input's first byte picks the operation from the table of
// operations (its low bits) and whether the target signs the form itself (bit 0x80: the request key
// over the body's uuid and the operation's material is appended as "key"), so inputs reach the
// handlers as well as the checks in front of them; the rest is the body. Every request is answered
// with an envelope whose result label matches it, and the database stays healthy.
#include "FuzzSupport.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "server/Form.h"
#include "server/RequestKey.h"
#include "server/Service.h"
#include "server/ops/Ops.h"

#include <memory>

namespace {

struct Fixture {
    fuzz::TempDir dir{"service"};
    std::unique_ptr<server::Service> service;

    Fixture() {
        server::ServerConfig config;
        config.dataDir = dir.path;
        config.contentDir = QUINDLE_SOURCE_CONTENT;
        config.secret = server::defaultSecret();
        config.logRequests = false;
        // Every input comes from one device and one address: the floods the limits stop are the point.
        config.uuidRate = 0;
        config.addressRate = 0;
        std::string error;
        service = server::Service::create(config, error);
        if (!service) std::fprintf(stderr, "fuzz_service: %s\n", error.c_str());
        FUZZ_CHECK(service);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    if (size == 0) return 0;
    qe::clearLog();
    const auto& ops = server::operations();
    const server::Operation& op = ops[data[0] % 0x80 % ops.size()];
    std::string body = fuzz::text(data + 1, size - 1);
    if (data[0] & 0x80) {
        server::Form form;
        if (server::parseForm(body, form) == server::FormProblem::none) {
            std::string key = server::requestKey(form.value("uuid"), fixture.service->config.secret,
                                                 server::keyMaterial(op.name, form), op.name);
            body += (body.empty() ? "key=" : "&key=") + key;
        }
    }
    std::string target = std::string(server::operationPrefix) + std::string(op.name);
    server::HttpReply reply = fixture.service->route("POST", target, body);
    FUZZ_CHECK(reply.status == 200);
    FUZZ_CHECK(reply.operation == op.name);
    qe::Json envelope;
    FUZZ_CHECK(qe::parseJson(reply.body, envelope));
    FUZZ_CHECK(envelope.is_object() && envelope.contains("data") && envelope.contains("error"));
    if (reply.result == "ok") {
        FUZZ_CHECK(envelope["error"].is_null());
    } else {
        FUZZ_CHECK(envelope["data"].is_null() && envelope["error"].is_object());
        FUZZ_CHECK(envelope["error"].value("errCode", "") == reply.result);
    }
    FUZZ_CHECK(fixture.service->db->healthy());
    return 0;
}
