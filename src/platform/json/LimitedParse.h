#pragma once
// Parsing files that a player, a bad disk or a bad edit may have damaged: settings, the games
// service's file, scenes and templates. The text is refused, never thrown out of here, when it is
// not JSON, holds a number no double can hold (1e400) or nests deeper than the caller allows, so
// nothing that walks the value later (dumps, readers, destructors) can run out of stack.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace qe {

struct JsonLimits {
    std::size_t maxDepth = 64; // lists and objects inside one another
    bool comments = false;     // content files may carry // and /* */ comments
};

namespace detail {

template <class J> class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<J> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<J>;
    DepthLimitedSax(J& root, std::size_t maxDepth) : Base(root, false), maxDepth(maxDepth) {}

    bool start_object(std::size_t n) { return enter() && Base::start_object(n); }
    bool start_array(std::size_t n) { return enter() && Base::start_array(n); }
    bool end_object() { return --depth, Base::end_object(); }
    bool end_array() { return --depth, Base::end_array(); }
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        error = ex.what();
        return false;
    }

    std::size_t maxDepth;
    std::size_t depth = 0;
    std::string error;

private:
    bool enter() {
        if (++depth <= maxDepth) return true;
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
};

} // namespace detail

// False with the reason in `error` (and `out` null) for text that is not JSON within the limits.
template <class J>
bool parseJsonLimited(const std::string& text, J& out, const JsonLimits& limits, std::string& error) {
    J root;
    detail::DepthLimitedSax<J> sax(root, limits.maxDepth);
    bool ok = false;
    try {
        ok = J::sax_parse(text, &sax, J::input_format_t::json, true, limits.comments);
    } catch (const typename J::exception& e) {
        sax.error = e.what();
    }
    if (!ok) {
        error = sax.error.empty() ? "not valid JSON" : sax.error;
        out = J();
        return false;
    }
    out = std::move(root);
    return true;
}

} // namespace qe
