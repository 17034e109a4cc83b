/*
 * Keeps a list of options, each with a callback, and walks argv against it. A flag's setter and a
 * text option's target are wrapped into the same `apply` form that value options bring themselves,
 * so parse treats them alike. Callbacks run as the arguments are met, so those before a bad
 * argument have already taken effect.
 */
#include "platform/headless/CommandLine.h"

#include <utility>

namespace qe {

void CommandLine::flag(std::string name, std::string alias, std::function<void()> set) {
    options.push_back(
        {std::move(name), std::move(alias), false, [set = std::move(set)](std::string_view, std::string&) {
             set();
             return true;
         }});
}

void CommandLine::text(std::string name, std::string& into) {
    // The callback keeps a reference, so `into` must outlive every call of parse.
    options.push_back({std::move(name), "", true, [&into](std::string_view v, std::string&) {
                           into = std::string(v);
                           return true;
                       }});
}

void CommandLine::value(std::string name,
                        std::function<bool(std::string_view value, std::string& error)> apply) {
    options.push_back({std::move(name), "", true, std::move(apply)});
}

const CommandOption* CommandLine::find(std::string_view arg) const {
    for (const CommandOption& o : options)
        if (arg == o.name || (!o.alias.empty() && arg == o.alias)) return &o;
    return nullptr;
}

bool CommandLine::parse(int argc, const char* const* argv, std::string& error) const {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const CommandOption* o = find(arg);
        if (!o) {
            error = "unknown argument '" + std::string(arg) + "' (see --help)";
            return false;
        }
        std::string_view value;
        if (o->takesValue) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like: after `--script`, `--dump` is a
            // value.
            value = argv[++i];
        }
        if (!o->apply(value, error)) return false;
    }
    return true;
}

} // namespace qe
