/*
 * Runs form POSTs side by side on libcurl's multi interface, one step per call. post() files a
 * Transfer under a fresh id and adds it to the multi handle; the network work happens only inside
 * poll(), so the owner has to keep calling it. During poll(), reply bytes arrive through onBody(),
 * and finish() settles the outcome and frees the libcurl side. The result stays readable under its
 * id until release(), whether the transfer succeeded, failed or was cancelled.
 */
#include "platform/net/HttpClient.h"

#include "platform/log/Log.h"

#include <climits>
#include <csignal>
#include <curl/curl.h>
#include <mutex>
#include <optional>
#include <unordered_map>

#ifndef QUINDLE_VERSION
#define QUINDLE_VERSION "dev"
#endif

namespace qe {
namespace {

// A reply this large is not one of ours; stop reading rather than let a broken server fill memory.
constexpr std::size_t kMaxBodyBytes = 16u * 1024u * 1024u;

// libcurl takes the length as an int, so longer text is refused rather than cut by the cast. The
// returned buffer belongs to libcurl and must go back through curl_free.
std::optional<std::string> escape(CURL* easy, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (!escaped) return std::nullopt;
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

// Names and values are escaped separately, so only the separators added here remain as '&' and
// '='. For example, {a: "1 2"}, {b: "x&y"} gives "a=1%202&b=x%26y". One field that cannot be
// escaped fails the whole body.
std::optional<std::string> encodeFields(CURL* easy, const FormFields& fields) {
    std::string body;
    bool first = true;
    for (const auto& [name, value] : fields) {
        auto n = escape(easy, name);
        auto v = escape(easy, value);
        if (!n || !v) return std::nullopt;
        if (!first) body += '&';
        first = false;
        body += *n;
        body += '=';
        body += *v;
    }
    return body;
}

// libcurl keeps raw pointers to this object, its error buffer and its body text while the transfer
// runs, so it must not move or be copied; the map therefore holds it by unique_ptr.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool inMulti = false;
    bool tooLarge = false;
    std::string requestBody; // libcurl reads the POST data from here, so it lives as long as the transfer
    HttpResult result;
    char errorText[CURL_ERROR_SIZE] = {};

    void fail(std::string why) {
        result.done = true;
        result.ok = false;
        result.error = std::move(why);
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The check comes before the append, so a body of exactly 16 MiB passes, while a chunk that
    // would go one byte over is dropped whole.
    if (t->result.body.size() + n > kMaxBodyBytes) {
        t->tooLarge = true;
        return 0; // makes libcurl end the transfer with a write error
    }
    // An exception must not unwind through libcurl's C frames. Returning 0 ends the transfer, and
    // with tooLarge still false finish() reports libcurl's own error.
    try {
        t->result.body.append(data, n);
    } catch (...) {
        return 0;
    }
    return n;
}

} // namespace

struct HttpClient::Impl {
    HttpTimeouts timeouts;
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    // Equals the number of transfers whose inMulti is set; post() and detach() change the two
    // together.
    int inFlight = 0;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> requests;

    explicit Impl(HttpTimeouts t) : timeouts(t), multi(curl_multi_init()) {
        if (!multi) logLine("http: could not create the transfer set; every request will fail");
    }

    // Easy handles have to leave the multi handle and be freed before it is cleaned up.
    ~Impl() {
        for (auto& [id, t] : requests)
            detach(*t);
        if (multi) curl_multi_cleanup(multi);
    }

    // Skips 0 and every id still in the map, so an id can come round again only after its entry
    // was released.
    RequestId newId() {
        RequestId id = nextId;
        while (id == 0 || requests.count(id))
            ++id;
        nextId = id + 1;
        return id;
    }

    Transfer* find(RequestId id) const {
        auto it = requests.find(id);
        return it == requests.end() ? nullptr : it->second.get();
    }

    // Frees everything libcurl holds for the transfer; the result stays.
    void detach(Transfer& t) {
        // The handle leaves the multi set before it is freed, and the headers and body go only
        // after the handle that points at them. Clearing the pointers and the flag makes a second
        // call harmless, which release() relies on for finished transfers.
        if (t.easy) {
            if (t.inMulti) {
                curl_multi_remove_handle(multi, t.easy);
                --inFlight;
            }
            curl_easy_cleanup(t.easy);
        }
        t.easy = nullptr;
        t.inMulti = false;
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
        // Swapping gives the memory back at once; clear() could keep the capacity.
        std::string().swap(t.requestBody);
    }

    // Returns an error text, or nothing when the transfer is ready to run.
    std::optional<std::string> configure(Transfer& t, const std::string& url, const FormFields& fields) {
        auto body = encodeFields(t.easy, fields);
        if (!body) return "could not encode the form";
        t.requestBody = std::move(*body);

        // An empty Expect: stops libcurl from waiting for a "100 Continue" on large bodies.
        for (const char* h : {"Expect:", "Content-Type: application/x-www-form-urlencoded"}) {
            // On failure the append returns null and leaves the old list alone, so t.headers still
            // holds it for detach() to free.
            curl_slist* grown = curl_slist_append(t.headers, h);
            if (!grown) return "out of memory";
            t.headers = grown;
        }

        // The first failing option sticks in rc and the later ones are skipped, so one check at
        // the end covers them all.
        CURLcode rc = CURLE_OK;
        auto set = [&](CURLoption option, auto value) {
            if (rc == CURLE_OK) rc = curl_easy_setopt(t.easy, option, value);
        };
        set(CURLOPT_ERRORBUFFER, t.errorText);
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, t.requestBody.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
        set(CURLOPT_HTTPHEADER, t.headers);
        set(CURLOPT_USERAGENT, "quindle/" QUINDLE_VERSION);
        set(CURLOPT_ACCEPT_ENCODING, "");
        // Signals would hit whichever thread is running a frame; time-outs work without them.
        set(CURLOPT_NOSIGNAL, 1L);
        // The system's CA bundle is libcurl's built-in default here; verification is never relaxed.
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
        set(CURLOPT_LOW_SPEED_LIMIT, timeouts.lowSpeedBytesPerSecond);
        set(CURLOPT_LOW_SPEED_TIME, timeouts.lowSpeedSeconds);
        set(CURLOPT_TIMEOUT, timeouts.totalSeconds);
        set(CURLOPT_WRITEFUNCTION, &onBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
        set(CURLOPT_PRIVATE, static_cast<void*>(&t));
        if (rc != CURLE_OK) return std::string(curl_easy_strerror(rc));
        return std::nullopt;
    }

    // Always returns an id with an entry; a failure to start shows up as a finished result, so
    // callers handle it just like a network error.
    RequestId post(const std::string& url, const FormFields& fields) {
        const RequestId id = newId();
        auto owned = std::make_unique<Transfer>();
        Transfer& t = *owned;
        requests.emplace(id, std::move(owned));

        if (!multi) {
            t.fail("HTTP client not available");
            return id;
        }
        t.easy = curl_easy_init();
        if (!t.easy) {
            t.fail("could not start the transfer");
            return id;
        }
        if (auto error = configure(t, url, fields)) {
            detach(t);
            t.fail(*error);
            return id;
        }
        // inMulti is not yet set if this fails, so detach() frees the handle without lowering
        // inFlight.
        if (CURLMcode mc = curl_multi_add_handle(multi, t.easy); mc != CURLM_OK) {
            detach(t);
            t.fail(curl_multi_strerror(mc));
            return id;
        }
        t.inMulti = true;
        ++inFlight;
        return id;
    }

    void finish(Transfer& t, CURLcode code) {
        long status = 0;
        // The status must be read before detach() frees the handle.
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.result.done = true;
        t.result.status = status;
        // Success needs both a complete transfer and a status from 1 to 399: 204 and 302 pass,
        // while 404 gives "HTTP status 404". The body is kept either way.
        t.result.ok = code == CURLE_OK && status > 0 && status < 400;
        if (t.result.ok) {
            t.result.error.clear();
        } else if (code == CURLE_OK) {
            t.result.error = "HTTP status " + std::to_string(status);
        } else if (t.tooLarge) {
            t.result.error = "reply larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else {
            // libcurl does not fill the error buffer for every failure, so the generic text for
            // the code stands in.
            t.result.error = t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(code);
        }
        detach(t);
    }

    void poll() {
        if (!multi || inFlight == 0) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message dies with the handle, so take what we need before finishing.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            char* owner = nullptr;
            // Gets back the Transfer that configure() stored with CURLOPT_PRIVATE, which saves a
            // search through the map.
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
            if (owner) finish(*reinterpret_cast<Transfer*>(owner), code);
        }
    }
};

void HttpClient::globalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A peer closing a socket mid-write must not kill the game.
        std::signal(SIGPIPE, SIG_IGN);
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) logLine("http: libcurl global init failed");
        if (!hasAsyncResolver()) logLine("http: libcurl resolves names synchronously; DNS may stall frames");
    });
}

bool HttpClient::hasAsyncResolver() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && (info->features & CURL_VERSION_ASYNCHDNS) != 0;
}

HttpClient::HttpClient(HttpTimeouts timeouts) {
    // Has to come before Impl, whose constructor already calls into libcurl.
    globalInit(); // normally done already by main(); harmless then
    impl_ = std::make_unique<Impl>(timeouts);
}

HttpClient::~HttpClient() = default;

RequestId HttpClient::post(const std::string& url, const FormFields& fields) {
    return impl_->post(url, fields);
}

void HttpClient::poll() {
    impl_->poll();
}

// Null for an unknown id. Otherwise the pointer stays good until release(), even as other requests
// are added, and poll() updates what it points to.
const HttpResult* HttpClient::result(RequestId id) const {
    const Transfer* t = impl_->find(id);
    return t ? &t->result : nullptr;
}

// An unknown or released id counts as done, so a routine waiting on it goes on instead of waiting
// forever.
bool HttpClient::isDone(RequestId id) const {
    const Transfer* t = impl_->find(id);
    return !t || t->result.done;
}

// Leaves a finished result untouched. A running transfer loses its partial body and becomes a
// failed result, which still needs release().
void HttpClient::cancel(RequestId id) {
    Transfer* t = impl_->find(id);
    if (!t || t->result.done) return;
    impl_->detach(*t);
    t->result.body.clear();
    t->fail("cancelled");
}

// Also stops a transfer that is still running. Pointers from result() for this id are dangling
// afterwards.
void HttpClient::release(RequestId id) {
    auto it = impl_->requests.find(id);
    if (it == impl_->requests.end()) return;
    impl_->detach(*it->second);
    impl_->requests.erase(it);
}

int HttpClient::pending() const {
    return impl_->inFlight;
}

// Needs no client object, only a temporary handle. An empty result means either no fields or a
// failed encoding.
std::string HttpClient::formEncode(const FormFields& fields) {
    globalInit();
    CURL* easy = curl_easy_init();
    auto body = encodeFields(easy, fields);
    if (easy) curl_easy_cleanup(easy);
    return body.value_or(std::string());
}

} // namespace qe
