#pragma once
// Facts of this build that are not gameplay: where the two store links point. The identifier and
// the publisher are CMake settings (cmake -DQUINDLE_STORE_ID=org.example.quindle
// -DQUINDLE_PUBLISHER="Example Games"); the URL patterns can be overridden as compile definitions.
//
// The URL patterns take the store identifier for "{id}" and the percent-encoded publisher name for
// "{publisher}". The defaults are placeholders on a reserved domain, so an unconfigured build never
// sends a player to somebody else's page.

#ifndef QUINDLE_STORE_ID
#define QUINDLE_STORE_ID "com.quindle.game"
#endif

#ifndef QUINDLE_PUBLISHER
#define QUINDLE_PUBLISHER "Quindle Games"
#endif

#ifndef QUINDLE_STORE_PAGE_URL
#define QUINDLE_STORE_PAGE_URL "https://store.quindle.example/apps/details?id={id}"
#endif

#ifndef QUINDLE_STORE_SEARCH_URL
#define QUINDLE_STORE_SEARCH_URL "https://store.quindle.example/apps/search?publisher={publisher}"
#endif

namespace buildConfig {
inline constexpr const char* storeId = QUINDLE_STORE_ID;
inline constexpr const char* publisher = QUINDLE_PUBLISHER;
inline constexpr const char* storePageUrl = QUINDLE_STORE_PAGE_URL;
inline constexpr const char* storeSearchUrl = QUINDLE_STORE_SEARCH_URL;
} // namespace buildConfig
