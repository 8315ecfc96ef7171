/*
 * Drives HTTP transfers through one libcurl multi handle. start() turns a WebRequest into a
 * WebTransfer whose easy handle points back at it; poll() lets libcurl advance the transfers, and
 * the static callbacks write headers, body and sizes straight into the request. Once libcurl
 * reports a transfer complete, finish() fills in the result, detach() takes the transfer out of
 * the list, and the user's callback runs after both. The easy handles share one cookie store, so
 * they have to be gone before the share is cleaned up.
 */
#include "engine/net/WebClient.h"

#include <chrono>

#include <curl/curl.h>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace vexa {

/// One running request: its handle and what libcurl needs to outlive the transfer.
struct WebTransfer {
    // Shared ownership keeps the request alive while libcurl writes into it, even if the caller
    // drops its own pointer.
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    // libcurl does not copy this list, so it has to live as long as the easy handle may use it.
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::size_t maximumBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    WebTransfer() = default;
    // libcurl holds raw pointers to this object and its error buffer, and a copy would free the
    // same handles twice.
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;
    // The easy handle must have left the multi handle by now, or never have joined it.
    ~WebTransfer() {
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    // Appends one piece of the body; returning anything but n tells libcurl to fail. The limit is
    // checked before the insert: with a maximum of 100 and 90 bytes held, 10 more fit and 11 stop
    // the transfer.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<WebTransfer*>(self);
        std::size_t n = size * count;
        auto& body = t.request->body_;
        if (body.size() + n > t.maximumBody) {
            // finish() looks at this flag first; without it the caller would see only a general
            // write error.
            t.tooLarge = true;
            return 0;  // makes libcurl stop with a write error
        }
        body.insert(body.end(), data, data + n);
        t.request->received_ = body.size();
        return n;
    }

    // Gets one header line at a time, status lines included. The data has no terminating zero,
    // hence the view with a length.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& r = *static_cast<WebTransfer*>(self)->request;
        std::size_t n = size * count;
        std::string_view line = text::trim(std::string_view(data, n));
        if (line.substr(0, 5) == "HTTP/") {
            // A new answer: after a redirect only the last one counts.
            r.statusLine_ = std::string(line);
            r.responseHeaders_.clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            // Only the first colon splits, so "Date: 12:30" gives "Date" and "12:30". Repeated
            // names stay separate entries.
            r.responseHeaders_.emplace_back(std::string(text::trim(line.substr(0, colon))),
                                            std::string(text::trim(line.substr(colon + 1))));
        }
        return n;
    }

    static int onProgress(void* self, curl_off_t expected, curl_off_t, curl_off_t, curl_off_t) {
        auto& r = *static_cast<WebTransfer*>(self)->request;
        // libcurl passes 0 while the size is unknown; expected_ then keeps its value.
        if (expected > 0) r.expected_ = static_cast<std::uint64_t>(expected);
        return 0;
    }
};

namespace {

void initialiseLibrary() {
    // A static local runs the global start once per process. A failure is remembered too, so each
    // later client throws as well.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) throw std::runtime_error("HTTP library failed to start");
}

// Fields a=1 and b=2 give "a=1&b=2". The first field leaves at least "=" in the body, so the
// separator test holds even for an empty name and value.
std::string formBody(const std::vector<WebRequest::Field>& fields) {
    std::string body;
    for (const auto& f : fields) {
        if (!body.empty()) body += '&';
        body += text::formEscape(f.name);
        body += '=';
        body += text::formEscape(f.value);
    }
    return body;
}

// 1.5 gives 1500. Zero and negative values give 0, which libcurl takes as its default rather than
// as an instant timeout.
long asMilliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0; }

}  // namespace

struct WebClient::Impl {
    Settings settings;
    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    // Owns the transfers that are in the multi handle; the two must change together, as in start()
    // and detach().
    std::vector<std::unique_ptr<WebTransfer>> transfers;

    std::unique_ptr<WebTransfer> prepare(const std::shared_ptr<WebRequest>& request);
    void finish(WebTransfer& t, CURLcode result);
    std::unique_ptr<WebTransfer> detach(WebRequest& request);
};

// Builds a transfer without starting it. The raw pointers given to libcurl stay valid because the
// WebTransfer sits on the heap and only its unique_ptr moves.
std::unique_ptr<WebTransfer> WebClient::Impl::prepare(const std::shared_ptr<WebRequest>& request) {
    auto t = std::make_unique<WebTransfer>();
    t->request = request;
    t->maximumBody = settings.maximumBody;
    t->easy = curl_easy_init();
    if (!t->easy) throw std::runtime_error("HTTP request could not be made");
    CURL* e = t->easy;
    const WebRequest& r = *request;
    curl_easy_setopt(e, CURLOPT_URL, r.url().c_str());
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);  // the address goes out exactly as given
    // poll() reads this back to get from a finished easy handle to its transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Addresses come from servers and content; only the web's own schemes may be reached.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have a list of their own, so an answer cannot lead on to a scheme such as file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, settings.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_SHARE, share);
    curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");  // cookies on, kept in memory
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, asMilliseconds(settings.connectTimeout));
    // This limit covers the whole transfer, from connecting to the last byte.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, asMilliseconds(r.timeout()));
    if (settings.stallTimeout > 0) {
        // A transfer slower than 1 byte per second for stallTimeout seconds is ended, which
        // catches a dead server even when the request has no timeout.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.stallTimeout));
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebTransfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebTransfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &WebTransfer::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    // libcurl calls the progress function only when this is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    for (const auto& [name, value] : r.headers()) {
        std::string line = name;
        line += ": ";
        line += value;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    switch (r.method()) {
        case WebRequest::Method::Get:
            break;
        case WebRequest::Method::Head:
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            break;
        case WebRequest::Method::Post:
            if (r.multipart()) {
                t->mime = curl_mime_init(e);
                for (const auto& f : r.fields()) {
                    curl_mimepart* part = curl_mime_addpart(t->mime);
                    curl_mime_name(part, f.name.c_str());
                    // The explicit length lets a value contain zero bytes; libcurl copies the
                    // data.
                    curl_mime_data(part, f.value.data(), f.value.size());
                    if (!f.fileName.empty()) curl_mime_filename(part, f.fileName.c_str());
                    if (!f.contentType.empty()) curl_mime_type(part, f.contentType.c_str());
                }
                curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
            } else {
                std::string body = formBody(r.fields());
                // The size must come before COPYPOSTFIELDS, which uses it to know how much to
                // copy. The copy lets the local body go out of scope.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
                curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
                t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
            }
            break;
    }
    // Set after all appends, since the first append is what creates the list's head.
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    return t;
}

// The first cause found becomes the error: the size limit, then a transport error, then a status
// of 400 or more. A 404 that arrived whole is thus still a failure.
void WebClient::Impl::finish(WebTransfer& t, CURLcode result) {
    WebRequest& r = *t.request;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status_ = static_cast<int>(status);
    char* effective = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
        r.finalUrl_ = effective;
    }
    if (t.tooLarge) {
        r.error_ = "answer larger than " + std::to_string(settings.maximumBody) + " bytes";
    } else if (result != CURLE_OK) {
        // The buffer has the more detailed text but may be empty; the general text for the code
        // then stands in.
        r.error_ = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    } else if (status >= 400) {
        r.error_ = r.statusLine_.empty() ? "HTTP status " + std::to_string(status) : r.statusLine_;
    }
    // A failed request keeps neither a partial body nor an error page, and received_ drops to 0
    // with it.
    if (!r.error_.empty()) r.body_.clear();
    r.received_ = r.body_.size();
    r.state_ = WebRequest::State::Done;
}

// Hands the transfer to the caller, whose unique_ptr then frees it. Null means the request is not
// running here, for example because it is already done.
std::unique_ptr<WebTransfer> WebClient::Impl::detach(WebRequest& request) {
    for (auto it = transfers.begin(); it != transfers.end(); ++it) {
        if ((*it)->request.get() == &request) {
            std::unique_ptr<WebTransfer> t = std::move(*it);
            transfers.erase(it);
            curl_multi_remove_handle(multi, t->easy);
            return t;
        }
    }
    return nullptr;
}

WebClient::WebClient() : WebClient(Settings{}) {}

WebClient::WebClient(const Settings& settings) : impl_(std::make_unique<Impl>()) {
    initialiseLibrary();
    impl_->settings = settings;
    impl_->multi = curl_multi_init();
    impl_->share = curl_share_init();
    if (!impl_->multi || !impl_->share) throw std::runtime_error("HTTP client could not start");
    // A share holds nothing until told what to share; without this each easy handle would keep its
    // own cookies.
    curl_share_setopt(impl_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

WebClient::~WebClient() {
    for (auto& t : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, t->easy);
        t->request->error_ = "aborted";
        t->request->state_ = WebRequest::State::Done;
    }
    // Frees the easy handles, which still use the share; libcurl refuses to clean up a share in
    // use.
    impl_->transfers.clear();
    curl_multi_cleanup(impl_->multi);
    curl_share_cleanup(impl_->share);
}

void WebClient::start(const std::shared_ptr<WebRequest>& request) {
    if (!request || request->state_ != WebRequest::State::Created) return;
    std::unique_ptr<WebTransfer> t = impl_->prepare(request);
    // On failure t still owns the easy handle and frees it on return. The callback runs from here,
    // not from poll().
    if (curl_multi_add_handle(impl_->multi, t->easy) != CURLM_OK) {
        request->error_ = "HTTP request could not start";
        request->state_ = WebRequest::State::Done;
        request->runCallback();
        return;
    }
    request->state_ = WebRequest::State::Running;
    impl_->transfers.push_back(std::move(t));
}

void WebClient::poll() {
    if (impl_->transfers.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(impl_->multi, &stillRunning);
    std::vector<std::unique_ptr<WebTransfer>> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebTransfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Copied now, because msg is no longer valid once detach() removes its handle.
        CURLcode result = msg->data.result;
        if (!t) continue;
        impl_->finish(*t, result);
        // Keeps the transfer, and through it the request, alive until the callback has run.
        finished.push_back(impl_->detach(*t->request));
    }
    // Callbacks run last, so that they may start or abort other requests freely.
    for (auto& t : finished) t->request->runCallback();
}

// Does nothing for a request that is not running. t holds a reference, so the request outlives its
// own callback.
void WebClient::abort(WebRequest& request) {
    std::unique_ptr<WebTransfer> t = impl_->detach(request);
    if (!t) return;
    request.finishAborted();
}

std::size_t WebClient::running() const { return impl_->transfers.size(); }

void WebClient::clearCookies() {
    // The cookies live in the share, so a short-lived handle joined to it can erase them for all
    // transfers.
    CURL* e = curl_easy_init();
    if (!e) return;
    curl_easy_setopt(e, CURLOPT_SHARE, impl_->share);
    curl_easy_setopt(e, CURLOPT_COOKIELIST, "ALL");
    curl_easy_cleanup(e);
}

bool WebClient::waitFor(const WebRequest& request, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Polling comes before the deadline check, so even 0 seconds gives the request one chance
        // to finish.
        poll();
        if (request.done()) return true;
        if (request.state() == WebRequest::State::Created) return false;  // never started
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Waits at most 10 ms, less if there is network activity, so the deadline is overrun only
        // slightly.
        curl_multi_poll(impl_->multi, nullptr, 0, 10, nullptr);
    }
}

}  // namespace vexa
