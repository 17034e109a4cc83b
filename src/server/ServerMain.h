#pragma once
// The quindle-server program: its command line, start-up and clean shutdown on SIGTERM or SIGINT.
#include "server/Config.h"

#include <string>

namespace server {

std::string serverHelpText();

// Reads the command line into `config`. `action` becomes "help" or "version" when those were
// asked for. False with the reason for a bad argument.
bool parseServerArgs(int argc, const char* const* argv, ServerConfig& config, std::string& action,
                     std::string& error);

// "127.0.0.1:8080", "[::1]:0", "0.0.0.0:80" into host and port.
bool parseListen(std::string_view text, std::string& host, int& port);

int serverMain(int argc, char** argv);

} // namespace server
