#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vexa::testing {

/// A tiny HTTP server on a free loopback port, one thread per connection, for client tests.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string target;                          ///< exactly as it came on the request line
        std::map<std::string, std::string> headers;  ///< names in lower case
        std::string body;
    };
    /// What to do with a request: the raw answer to send, or one of the markers below.
    using Handler = std::function<std::string(const Request&)>;
    static inline const std::string hang = "\x01hang";    ///< never answer (until the server stops)
    static inline const std::string close = "\x01close";  ///< close the connection without answering

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();

    int port() const { return port_; }
    std::string url(const std::string& target) const;
    std::vector<Request> requests() const;

    /// A complete answer with a length and "Connection: close".
    static std::string answer(int status, const std::string& reason, const std::string& body,
                              const std::string& extraHeaders = "");

private:
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::vector<Request> requests_;
    std::vector<int> connections_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace vexa::testing
