#pragma once
// The one command-line reader of the game and the bot. Each program lists its options (a flag, or a
// name followed by one value) with what to do with them; the reader walks the arguments in order, so
// a later value replaces an earlier one, and stops at the first argument it cannot use.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qe {

struct CommandOption {
    std::string name;  // "--seed"
    std::string alias; // a second spelling ("-h"), or empty
    bool takesValue = false;
    // Takes the value (empty for a flag); false with a message when the value is no good.
    std::function<bool(std::string_view value, std::string& error)> apply;
};

class CommandLine {
public:
    std::vector<CommandOption> options;

    void flag(std::string name, std::function<void()> set) { flag(std::move(name), "", std::move(set)); }
    void flag(std::string name, std::string alias, std::function<void()> set);
    void text(std::string name, std::string& into);
    void value(std::string name, std::function<bool(std::string_view value, std::string& error)> apply);

    // False with "NAME needs a value" or "unknown argument 'ARG' (see --help)", or the message of
    // an option that refused its value.
    bool parse(int argc, const char* const* argv, std::string& error) const;

private:
    const CommandOption* find(std::string_view arg) const;
};

} // namespace qe
