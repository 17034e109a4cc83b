#pragma once
// The body of a request: application/x-www-form-urlencoded, UTF-8. Hostile bodies are refused whole
// before any handler sees them, so a refusal never changes anything.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

inline constexpr size_t maxFormFields = 32;
inline constexpr size_t maxFieldBytes = 256; // a name or a value, after decoding

enum class FormProblem { none, tooManyFields, fieldTooLong, badEscape, invalidUtf8, repeatedField };

struct Form {
    std::vector<std::pair<std::string, std::string>> fields;

    const std::string* find(std::string_view name) const;
    // The value, or the empty text when the field is missing.
    std::string value(std::string_view name) const;
};

FormProblem parseForm(std::string_view body, Form& out);

} // namespace server
