// The web service's form parser: the input is a request body. It never crashes; a form it accepts
// keeps its limits (field count, field size, valid UTF-8, no name twice), and one it refuses leaves
// the caller's form as it was.
#include "FuzzSupport.h"

#include "server/Form.h"
#include "server/Text.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    server::Form form;
    form.fields = {{"before", "kept"}};
    server::FormProblem problem = server::parseForm(fuzz::text(data, size), form);
    if (problem != server::FormProblem::none) {
        FUZZ_CHECK(form.fields.size() == 1 && form.value("before") == "kept");
        return 0;
    }
    FUZZ_CHECK(form.fields.size() <= server::maxFormFields);
    std::set<std::string> names;
    for (const auto& [name, value] : form.fields) {
        FUZZ_CHECK(name.size() <= server::maxFieldBytes && value.size() <= server::maxFieldBytes);
        FUZZ_CHECK(server::validUtf8(name) && server::validUtf8(value));
        FUZZ_CHECK(names.insert(name).second);
        FUZZ_CHECK(form.find(name) && *form.find(name) == value);
    }
    return 0;
}
