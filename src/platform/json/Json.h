#pragma once
// Reading reply models: plain structs filled by member name. A member the text lacks, or holds as
// null or as the wrong type, leaves the field as it was (its default), and the rest of the model
// still reads; only text that is not JSON at all fails. Declare a model's members once:
//
//     struct Friend { int id = 0; std::optional<std::string> name; };
//     struct Reply { std::vector<Friend> friends; bool more = false; };
//     QE_JSON_MODEL(Friend, id, name)
//     QE_JSON_MODEL(Reply, friends, more)   // at namespace scope, in the structs' namespace
//
//     Reply r;
//     if (!qe::fromJsonText(body, r)) ...   // not JSON, or not an object
//
// Field types: int, long long, bool, float, double, std::string, std::optional<T> (absent text is
// nullopt), std::vector<T> and declared models, nested freely. Types are strict: an int field takes
// only a JSON integer that fits, bool only true/false, a string only a string; float and double take
// any number. A list element of the wrong type stays default-constructed, so a list keeps its length.
// fromJsonTextExact refuses the whole text instead when anything had the wrong type.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace qe {

using Json = nlohmann::json;

// False for invalid JSON (with a short reason in *error); never throws.
bool parseJson(const std::string& text, Json& out, std::string* error = nullptr);

// Each readValue takes `in` into `out` when it fits and returns true; otherwise `out` is untouched.
bool readValue(const Json& in, int& out);
bool readValue(const Json& in, long long& out);
bool readValue(const Json& in, bool& out);
bool readValue(const Json& in, float& out);
bool readValue(const Json& in, double& out);
bool readValue(const Json& in, std::string& out);

// QE_JSON_MODEL defines this hook for a model; it is found by argument-dependent lookup.
template <class T>
concept JsonModel = requires(const Json& in, T& out) {
    qeReadJsonModel(in, out);
};

template <JsonModel T> bool readValue(const Json& in, T& out);
template <class T> bool readValue(const Json& in, std::optional<T>& out);
template <class T> bool readValue(const Json& in, std::vector<T>& out);

namespace detail {
// Members and list elements on this thread that held a value of the wrong type (null is no value).
inline thread_local int jsonMismatches = 0;
} // namespace detail

template <class T> bool readMember(const Json& object, const char* name, T& field) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return false;
    if (readValue(*it, field)) return true;
    ++detail::jsonMismatches;
    return false;
}

template <JsonModel T> bool readValue(const Json& in, T& out) {
    if (!in.is_object()) return false;
    qeReadJsonModel(in, out);
    return true;
}

template <class T> bool readValue(const Json& in, std::optional<T>& out) {
    T value{};
    if (!readValue(in, value)) return false;
    out = std::move(value);
    return true;
}

template <class T> bool readValue(const Json& in, std::vector<T>& out) {
    if (!in.is_array()) return false;
    std::vector<T> items;
    items.reserve(in.size());
    for (const Json& element : in) {
        T item{};
        if (!readValue(element, item) && !element.is_null()) ++detail::jsonMismatches;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

// Reads a model (or any readable type, e.g. a list of models) from text. False when the text is not
// JSON or its top level does not fit `out` (a model needs an object); `out` is then untouched.
template <class T> bool fromJsonText(const std::string& text, T& out, std::string* error = nullptr) {
    Json root;
    if (!parseJson(text, root, error)) return false;
    if (readValue(root, out)) return true;
    if (error) *error = "the top level has the wrong type";
    return false;
}

// Like fromJsonText, and false too when any member or list element, at any depth, held a value of
// the wrong type: for replies that must be read whole or not at all.
template <class T> bool fromJsonTextExact(const std::string& text, T& out, std::string* error = nullptr) {
    int before = detail::jsonMismatches;
    T read{};
    if (!fromJsonText(text, read, error)) return false;
    if (detail::jsonMismatches != before) {
        if (error) *error = "a member has the wrong type";
        return false;
    }
    out = std::move(read);
    return true;
}

} // namespace qe

// A for-each over the member names (C++20 __VA_OPT__ recursion; up to 256 members).
#define QE_JSON_PARENS ()
#define QE_JSON_EXPAND(...) QE_JSON_EXPAND4(QE_JSON_EXPAND4(QE_JSON_EXPAND4(QE_JSON_EXPAND4(__VA_ARGS__))))
#define QE_JSON_EXPAND4(...) QE_JSON_EXPAND3(QE_JSON_EXPAND3(QE_JSON_EXPAND3(QE_JSON_EXPAND3(__VA_ARGS__))))
#define QE_JSON_EXPAND3(...) QE_JSON_EXPAND2(QE_JSON_EXPAND2(QE_JSON_EXPAND2(QE_JSON_EXPAND2(__VA_ARGS__))))
#define QE_JSON_EXPAND2(...) QE_JSON_EXPAND1(QE_JSON_EXPAND1(QE_JSON_EXPAND1(QE_JSON_EXPAND1(__VA_ARGS__))))
#define QE_JSON_EXPAND1(...) __VA_ARGS__
#define QE_JSON_FOR_EACH(macro, ...) __VA_OPT__(QE_JSON_EXPAND(QE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define QE_JSON_FOR_EACH_STEP(macro, first, ...)                                                             \
    macro(first) __VA_OPT__(QE_JSON_FOR_EACH_AGAIN QE_JSON_PARENS(macro, __VA_ARGS__))
#define QE_JSON_FOR_EACH_AGAIN() QE_JSON_FOR_EACH_STEP
#define QE_JSON_READ_MEMBER(member) ::qe::readMember(in, #member, out.member);

#define QE_JSON_MODEL(Type, ...)                                                                             \
    [[maybe_unused]] inline void qeReadJsonModel(const ::qe::Json& in, Type& out) {                          \
        QE_JSON_FOR_EACH(QE_JSON_READ_MEMBER, __VA_ARGS__)                                                   \
    }
