// The browser's side of WebClient: requests go through the browser's fetch. Its answers arrive
// between frames, from the page's event loop; they are only noted there and finished in poll(),
// so callbacks still run where the game expects them.

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/net/WebClient.h"

namespace vexa {

/// One running fetch and the buffers the browser reads while it runs.
struct WebTransfer {
    // Keeps the request alive for the fetch callbacks, which write to it through this transfer.
    std::shared_ptr<WebRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    // Names and values in turn. headerPointers points into these strings, so they must not change
    // once the pointers are taken.
    std::vector<std::string> headerTexts;
    std::vector<const char*> headerPointers;
    // The fetch gets a raw pointer to this text, so it stays here untouched until the transfer
    // ends.
    std::string body;
    std::size_t maximumBody = 0;
    bool finished = false;
    bool failed = false;

    WebTransfer() = default;
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;
    // The destructor's body runs before the members are destroyed, so the buffers still exist
    // while the fetch is closed.
    ~WebTransfer() {
        if (fetch) emscripten_fetch_close(fetch);  // also stops a transfer still running
    }

    // Called from poll() once finished is set. The body is copied only when size, transport and
    // status are all in order; otherwise it stays empty and received_ becomes 0.
    void readAnswer() {
        WebRequest& r = *request;
        r.status_ = fetch->status;
        r.finalUrl_ = r.url();
        std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
        // The extra byte takes the terminating zero that is written after the headers; resize()
        // then drops it again.
        std::string headers(length + 1, '\0');
        if (length > 0) emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
        headers.resize(length);
        for (std::string_view rest = headers; !rest.empty();) {
            std::size_t end = rest.find('\n');
            std::string_view line = text::trim(rest.substr(0, end));
            // A last line without a newline gives npos; rest then becomes empty, which ends the
            // loop.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (auto colon = line.find(':'); colon != std::string_view::npos)
                r.responseHeaders_.emplace_back(std::string(text::trim(line.substr(0, colon))),
                                                std::string(text::trim(line.substr(colon + 1))));
        }
        // The whole answer is already in memory here, so the limit is applied to its final size.
        // Exactly maximumBody bytes still pass.
        if (fetch->numBytes > maximumBody) {
            r.error_ = "answer larger than " + std::to_string(maximumBody) + " bytes";
        } else if (failed || r.status_ == 0) {
            // Status 0 means no answer came. A failed fetch with status 404 gives "HTTP status
            // 404".
            r.error_ = r.status_ ? "HTTP status " + std::to_string(r.status_) : "Couldn't connect to server";
        } else if (r.status_ >= 400) {
            r.error_ = "HTTP status " + std::to_string(r.status_) + " " + fetch->statusText;
        } else if (fetch->data && fetch->numBytes > 0) {
            auto* bytes = reinterpret_cast<const std::uint8_t*>(fetch->data);
            r.body_.assign(bytes, bytes + fetch->numBytes);
        }
        r.received_ = r.body_.size();
        r.state_ = WebRequest::State::Done;
    }

    // userData is the raw transfer pointer that start() put into the attributes.
    static void onSuccess(emscripten_fetch_t* f) { static_cast<WebTransfer*>(f->userData)->finished = true; }
    static void onError(emscripten_fetch_t* f) {
        auto* t = static_cast<WebTransfer*>(f->userData);
        t->finished = true;
        t->failed = true;
    }
    static void onProgress(emscripten_fetch_t* f) {
        auto* t = static_cast<WebTransfer*>(f->userData);
        // A total of 0 means the size is unknown; expected_ then stays as it was.
        if (f->totalBytes > 0) t->request->expected_ = f->totalBytes;
        t->request->received_ = f->dataOffset + f->numBytes;
    }
};

namespace {

// Field order is kept. Names are escaped as well as values, so that neither can be mistaken for a
// separator.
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

/// A multipart form body; the boundary is checked against every part, so no part can end it.
std::string multipartBody(const std::vector<WebRequest::Field>& parts, std::string& boundary) {
    boundary = "vexa-form-boundary";
    // Each added "x" calls for another pass over all values: one containing "vexa-form-boundary"
    // leads to "vexa-form-boundaryx". The loop must end, at the latest when the boundary is longer
    // than the longest value.
    for (bool clash = true; clash;) {
        clash = false;
        for (const auto& p : parts)
            if (p.value.find(boundary) != std::string::npos) clash = true;
        if (clash) boundary += "x";
    }
    std::string body;
    for (const auto& p : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + p.name + "\"";
        if (!p.fileName.empty()) body += "; filename=\"" + p.fileName + "\"";
        body += "\r\n";
        if (!p.contentType.empty()) body += "Content-Type: " + p.contentType + "\r\n";
        // The empty line ends the part's headers. The line break after the value belongs to the
        // next boundary, not to the value.
        body += "\r\n" + p.value + "\r\n";
    }
    // The two trailing dashes mark the end of the form; with no parts this line is the whole body.
    body += "--" + boundary + "--\r\n";
    return body;
}

/// Only the web's own schemes may be reached: addresses come from servers and content.
bool isWebScheme(std::string_view url) {
    // Searching backwards from position 0 can match only at the very start, so a scheme further
    // along in the address does not count.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

struct WebClient::Impl {
    Settings settings;
    // Holds running transfers and also those whose answer has come but waits for the next poll().
    std::vector<std::unique_ptr<WebTransfer>> transfers;

    std::unique_ptr<WebTransfer> detach(WebRequest& request) {
        for (auto it = transfers.begin(); it != transfers.end(); ++it) {
            if ((*it)->request.get() == &request) {
                // Moved out first, because erase() would otherwise destroy the transfer and close
                // its fetch.
                std::unique_ptr<WebTransfer> t = std::move(*it);
                transfers.erase(it);
                return t;
            }
        }
        return nullptr;
    }
};

WebClient::WebClient() : WebClient(Settings{}) {}

WebClient::WebClient(const Settings& settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
}

// Requests are marked done first; clear() then destroys the transfers, which closes their fetches.
WebClient::~WebClient() {
    for (auto& t : impl_->transfers) {
        t->request->error_ = "aborted";
        t->request->state_ = WebRequest::State::Done;
    }
    impl_->transfers.clear();
}

void WebClient::start(const std::shared_ptr<WebRequest>& request) {
    if (!request || request->state_ != WebRequest::State::Created) return;
    // Refused before any transfer exists. The request still ends as done with an error, and its
    // callback runs at once, inside start().
    if (!isWebScheme(request->url())) {
        request->error_ = "not a web address";
        request->state_ = WebRequest::State::Done;
        request->runCallback();
        return;
    }
    auto t = std::make_unique<WebTransfer>();
    t->request = request;
    t->maximumBody = impl_->settings.maximumBody;
    const WebRequest& r = *request;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const char* method = r.method() == WebRequest::Method::Get    ? "GET"
                         : r.method() == WebRequest::Method::Head ? "HEAD"
                                                                  : "POST";
    // requestMethod is an array inside attr, so the text is copied in; the names used here are at
    // most four characters long.
    std::strcpy(attr.requestMethod, method);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Stays valid after the move into transfers, since only the unique_ptr moves and not the
    // object.
    attr.userData = t.get();
    attr.onsuccess = &WebTransfer::onSuccess;
    attr.onerror = &WebTransfer::onError;
    attr.onprogress = &WebTransfer::onProgress;
    // Seconds become whole milliseconds: 60 gives 60000. 0 sets no limit.
    attr.timeoutMSecs = r.timeout() > 0 ? static_cast<unsigned>(r.timeout() * 1000.0) : 0;
    for (const auto& [name, value] : r.headers()) {
        t->headerTexts.push_back(name);
        t->headerTexts.push_back(value);
    }
    if (r.method() == WebRequest::Method::Post) {
        if (r.multipart()) {
            std::string boundary;
            t->body = multipartBody(r.fields(), boundary);
            t->headerTexts.push_back("Content-Type");
            t->headerTexts.push_back("multipart/form-data; boundary=" + boundary);
        } else {
            t->body = formBody(r.fields());
            t->headerTexts.push_back("Content-Type");
            t->headerTexts.push_back("application/x-www-form-urlencoded");
        }
        // Points into the transfer rather than at a local, because the fetch goes on after start()
        // has returned.
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    // Taken only after the last push_back: a growing headerTexts moves its strings, which would
    // leave earlier pointers dangling.
    for (const std::string& h : t->headerTexts) t->headerPointers.push_back(h.c_str());
    // The list has no count; this null marks its end.
    t->headerPointers.push_back(nullptr);
    attr.requestHeaders = t->headerPointers.data();

    request->state_ = WebRequest::State::Running;
    // t is empty after the move, so the raw pointer is what reaches the transfer to store its
    // fetch.
    WebTransfer* raw = t.get();
    impl_->transfers.push_back(std::move(t));
    raw->fetch = emscripten_fetch(&attr, r.url().c_str());
}

void WebClient::poll() {
    std::vector<std::unique_ptr<WebTransfer>> finished;
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
        if ((*it)->finished) {
            (*it)->readAnswer();
            // Once moved out, the transfer can't be found by detach(), so a callback that aborts a
            // request finished in this same round changes nothing and no callback runs twice.
            finished.push_back(std::move(*it));
            it = impl_->transfers.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run last, so that they may start or abort other requests freely.
    for (auto& t : finished) t->request->runCallback();
}

// The callback runs while t still holds the request and the open fetch; the fetch is closed when t
// goes out of scope.
void WebClient::abort(WebRequest& request) {
    std::unique_ptr<WebTransfer> t = impl_->detach(request);
    if (!t) return;
    request.finishAborted();
}

std::size_t WebClient::running() const { return impl_->transfers.size(); }

// clang-format off
EM_JS(void, vexa_clear_cookies, (), {
    document.cookie.split(";").forEach(function(c) {
        var name = c.split("=")[0].trim();
        // A cookie is removed by setting it again with a date in the past. The trim matters
        // because pairs are separated by "; ", which leaves a space before the second name.
        if (name) document.cookie = name + "=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/";
    });
});
// clang-format on

void WebClient::clearCookies() { vexa_clear_cookies(); }

bool WebClient::waitFor(const WebRequest& request, double) {
    // The page cannot wait: answers come only once the frame has returned to the browser.
    poll();
    // True only if the answer had been noted before this call or the request was done already.
    return request.done();
}

}  // namespace vexa
