/*
 * Builds requests and answers questions about their results; it does no networking itself. The
 * factories fill in what the client reads at the start, the client and its transfers write the
 * result fields, and runCallback() reports the end to the owner.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace vexa {
namespace {

// How long a status probe may take before it counts as failed.
constexpr double headTimeout = 60;

// Compares byte by byte after lowering case. The sizes must match first, since std::equal reads as
// many bytes from b as a has. The unsigned char cast keeps bytes above 127 from turning into huge
// code points.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return text::toLower(static_cast<char32_t>(static_cast<unsigned char>(x))) ==
                      text::toLower(static_cast<char32_t>(static_cast<unsigned char>(y)));
           });
}

}  // namespace

WebRequest::WebRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
    return std::make_shared<WebRequest>(Method::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::head(std::string url) {
    auto r = std::make_shared<WebRequest>(Method::Head, std::move(url));
    r->timeout_ = headTimeout;
    return r;
}

std::shared_ptr<WebRequest> WebRequest::postForm(std::string url, std::vector<Field> fields) {
    auto r = std::make_shared<WebRequest>(Method::Post, std::move(url));
    r->fields_ = std::move(fields);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::postMultipart(std::string url, std::vector<Field> parts) {
    auto r = std::make_shared<WebRequest>(Method::Post, std::move(url));
    r->fields_ = std::move(parts);
    r->multipart_ = true;
    return r;
}

void WebRequest::setHeader(std::string name, std::string value) {
    // Appends without replacing, so setting a name twice keeps both entries.
    headers_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::runCallback() {
    std::function<void(WebRequest&)> callback = std::move(onDone_);
    // A moved-from std::function may still hold something, so it is emptied explicitly; a second
    // call then does nothing.
    onDone_ = nullptr;
    if (!callback) return;
    try {
        callback(*this);
    } catch (const std::exception& e) {
        log::error("HTTP callback for {}: {}", url(), e.what());
    }
}

void WebRequest::finishAborted() {
    error_ = "aborted";
    body_.clear();
    state_ = State::Done;
    runCallback();
}

std::string WebRequest::responseHeader(std::string_view name) const {
    for (const auto& [key, value] : responseHeaders_) {
        // The first match wins when a header was sent more than once.
        if (sameName(key, name)) return value;
    }
    return {};
}

float WebRequest::progress() const {
    if (done()) return 1;
    if (expected_ == 0) return 0;
    // 256 of 1024 bytes gives 0.25; the cap holds if more arrives than was announced.
    return std::min(1.0f,
                    static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_)));
}

}  // namespace vexa
