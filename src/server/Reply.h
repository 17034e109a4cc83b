#pragma once
// The reply envelope every operation answers with: {"data": ..., "error": ...}. A refusal fills
// "error" (its "message" is what marks the reply as failed) and leaves "data" null; a success leaves
// "error" null.
#include "platform/json/Json.h"

#include <string>

namespace server {

struct ErrorModel {
    std::string title;
    std::string message;
    std::string btnText;
    std::string action;
    std::string errCode;
};

struct SuccessModel {
    int result = 1;
    std::string message;
};

struct Envelope {
    qe::Json data;                   // null unless the operation succeeded
    std::optional<ErrorModel> error; // set for a refusal

    static Envelope success(qe::Json data);
    static Envelope success(const SuccessModel& model);
    static Envelope refusal(ErrorModel error);

    std::string text() const;
};

} // namespace server
