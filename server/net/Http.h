#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexa::server {

/// One HTTP request as the front hands it to a handler, free of any networking library's types.
struct HttpRequest {
    std::string method;  ///< "GET", "POST", "HEAD"
    std::string target;  ///< path and query exactly as sent, e.g. "/mainScript.php?id=3&a=b"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;

    /// The value of a header, matched without regard to case, or nullptr.
    const std::string* header(std::string_view name) const;
    std::string_view path() const;   ///< target up to '?'
    std::string_view query() const;  ///< target after '?', or empty
};

/// One HTTP answer.
struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

/// Answers the requests it owns; returns nullopt for a request that is not its own, so that the
/// next handler is asked. Handlers run on the front's worker threads, never on the relay's thread,
/// and may block on disk.
using HttpHandler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

}  // namespace vexa::server
