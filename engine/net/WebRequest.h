#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexa {

/// One HTTP request to the outside and, once it is done, its result. It can be made and filled in
/// well before a WebClient starts it. The result is read on the main thread, in the done callback
/// or after `done()` turns true.
class WebRequest {
public:
    enum class Method : std::uint8_t { Get, Head, Post };
    enum class State : std::uint8_t { Created, Running, Done };

    /// A form field or a multipart part; a part with a file name is sent as a file.
    struct Field {
        std::string name;
        std::string value;
        std::string fileName = {};
        std::string contentType = {};
    };

    /// The address is sent as it stands: nothing in it is escaped again or dropped (";" included).
    static std::shared_ptr<WebRequest> get(std::string url);
    /// Asks only for the status; gives up after 60 s unless told otherwise.
    static std::shared_ptr<WebRequest> head(std::string url);
    /// A form in the given order, each value escaped as UTF-8 ("+", "/", "=", "^" and "&" included).
    static std::shared_ptr<WebRequest> postForm(std::string url, std::vector<Field> fields);
    /// A multipart form, parts in the given order.
    static std::shared_ptr<WebRequest> postMultipart(std::string url, std::vector<Field> parts);

    explicit WebRequest(Method method, std::string url);

    // ---- Set before the start -----------------------------------------------------------------
    void setHeader(std::string name, std::string value);
    /// Gives up after this many seconds in all; 0 waits as long as data keeps coming.
    void setTimeout(double seconds) { timeout_ = seconds; }
    /// Runs on the main thread, from WebClient::poll, once the request is done (also on failure).
    void onDone(std::function<void(WebRequest&)> callback) { onDone_ = std::move(callback); }

    Method method() const { return method_; }
    const std::string& url() const { return url_; }  ///< the address asked for
    const std::vector<Field>& fields() const { return fields_; }
    bool multipart() const { return multipart_; }
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    double timeout() const { return timeout_; }

    // ---- The result -----------------------------------------------------------------------------
    State state() const { return state_; }
    bool done() const { return state_ == State::Done; }
    /// Done without a transport error and with a status below 400.
    bool ok() const { return done() && error_.empty(); }
    /// Why the request failed ("HTTP/1.1 404 Not Found", "Couldn't connect to server"); empty if it did not.
    const std::string& error() const { return error_; }
    int status() const { return status_; }  ///< 0 when no answer came
    const std::vector<std::uint8_t>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    /// The address that answered, after redirects.
    const std::string& finalUrl() const { return finalUrl_; }
    /// An answer header by name, any case; empty when absent.
    std::string responseHeader(std::string_view name) const;
    /// Download progress 0..1; 0 while the size is unknown, 1 once done.
    float progress() const;
    std::uint64_t bytesReceived() const { return received_; }
    std::uint64_t bytesExpected() const { return expected_; }  ///< 0 while unknown

private:
    friend class WebClient;
    friend struct WebTransfer;

    /// Runs the done callback once, catching what it throws. The callback is released afterwards,
    /// so that one holding its own request does not keep it alive.
    void runCallback();
    /// Ends a request that its caller gave up: no answer, and the callback runs at once.
    void finishAborted();

    Method method_;
    std::string url_;
    std::vector<Field> fields_;
    bool multipart_ = false;
    std::vector<std::pair<std::string, std::string>> headers_;
    double timeout_ = 0;
    std::function<void(WebRequest&)> onDone_;

    State state_ = State::Created;
    std::string error_;
    int status_ = 0;
    std::string statusLine_;
    std::vector<std::uint8_t> body_;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    std::string finalUrl_;
    std::uint64_t received_ = 0;
    std::uint64_t expected_ = 0;
};

}  // namespace vexa
