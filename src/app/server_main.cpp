// quindle-server: the game web service.
#include "server/ServerMain.h"

int main(int argc, char** argv) {
    return server::serverMain(argc, argv);
}
