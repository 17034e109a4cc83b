// quindle-bot: plays game scenes headless and reports what a searching player scores.
#include "bot/Bot.h"
#include "platform/net/HttpClient.h"

int main(int argc, char** argv) {
    qe::HttpClient::globalInit();
    return bot::botMain(argc, argv);
}
