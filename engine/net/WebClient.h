#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

namespace vexa {

/// Runs WebRequests side by side without blocking: the frame loop calls poll() once a frame, and
/// results and callbacks arrive there, on the main thread. Cookies are kept across requests the way
/// a browser keeps them for a session. A failure ends only its own request.
class WebClient {
public:
    struct Settings {
        double connectTimeout = 30;            ///< seconds to reach a server
        double stallTimeout = 60;              ///< seconds without a byte before a transfer counts as dead
        std::size_t maximumBody = 512u << 20;  ///< bytes; a larger answer fails
        std::string userAgent = "Vexa";
    };

    WebClient();
    explicit WebClient(const Settings& settings);
    /// Running requests end as failed, without their callbacks.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// Starts a request that was created and not yet started; one already started is left alone.
    void start(const std::shared_ptr<WebRequest>& request);
    /// Moves every transfer on as far as it can without waiting, then finishes those that are done.
    void poll();
    /// Stops a running request; it ends as failed with "aborted", and its callback runs.
    void abort(WebRequest& request);
    std::size_t running() const;
    /// Forgets every cookie.
    void clearCookies();
    /// Polls until the request is done or `seconds` pass, sleeping in the network wait in between.
    /// For tools and tests only: the game never blocks.
    bool waitFor(const WebRequest& request, double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexa
