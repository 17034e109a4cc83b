/*
 * Adds a bottom banner and showMenuGecis to the shared sub-screen start.
 */
#include "online/multiMyGamesEngine.h"

#include "services/adManager.h"

void multiMyGamesEngine::start() {
    multiSubScreen::start();
    adManager::RequestBanner(AdPosition::Bottom);
    adManager::showMenuGecis();
}
