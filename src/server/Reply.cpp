#include "server/Reply.h"

namespace server {

Envelope Envelope::success(qe::Json data) {
    Envelope e;
    e.data = std::move(data);
    return e;
}

Envelope Envelope::success(const SuccessModel& model) {
    return success(qe::Json{{"result", model.result}, {"message", model.message}});
}

Envelope Envelope::refusal(ErrorModel error) {
    Envelope e;
    e.error = std::move(error);
    return e;
}

std::string Envelope::text() const {
    // Texts are valid UTF-8 (the form refuses anything else), so dump cannot throw on them; replace
    // keeps that true should a stored text ever not be.
    auto dump = [](const qe::Json& j) { return j.dump(-1, ' ', false, qe::Json::error_handler_t::replace); };
    // Written around the two members rather than built as one object, which would copy the whole
    // of "data" first; the text is the same ("data" comes before "error" either way).
    std::string out = "{\"data\":" + dump(data) + ",\"error\":";
    if (error)
        out += dump({{"title", error->title},
                     {"message", error->message},
                     {"btnText", error->btnText},
                     {"action", error->action},
                     {"errCode", error->errCode}});
    else
        out += "null";
    out += '}';
    return out;
}

} // namespace server
