/*
 * Serves HTTP/1.1 over loopback: an accept thread hands each connection to its own thread, which
 * reads one request, records it, asks the handler for the raw reply and closes the socket. mutex_
 * guards the recorded requests, the open descriptors and, while the accept thread runs, the thread
 * list. Shutdown works by waking whatever blocks: the destructor sets stopping_, shuts the sockets
 * down, signals stopped_ and then joins.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Numbers.h"
#include "engine/base/Text.h"

namespace vexa::testing {

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0) {
        throw std::runtime_error("bind or listen failed");
    }
    // Port 0 let the kernel choose; getsockname() reads back its choice, in network byte order.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    {
        // A hanging thread holds this mutex between testing stopping_ and going to sleep, so
        // taking it after setting the flag means the notify below cannot be missed. The sockets
        // are shut down and not closed, because serve() does the closing.
        std::lock_guard lock(mutex_);
        for (int fd : connections_) ::shutdown(fd, SHUT_RDWR);
    }
    stopped_.notify_all();
    // The acceptor goes first because it adds to threads_. After that the list is fixed and is
    // walked without the lock, which the connection threads need in order to finish.
    acceptor_.join();
    for (auto& t : threads_) t.join();
    ::close(listener_);
}

std::string LoopbackServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string LoopbackServer::answer(int status, const std::string& reason, const std::string& body,
                                   const std::string& extraHeaders) {
    // Content-Length counts bytes, 13 for "hello, мир". Extra headers must end in their own line
    // break, as the blank line follows at once.
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders +
           "\r\n" + body;
}

void LoopbackServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms limit lets an idle loop look at stopping_ again.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.push_back(fd);
        threads_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    Request request;
    for (;;) {
        if (headerEnd == std::string::npos) {
            // The search covers all data so far, so a terminator split over two reads is still
            // found.
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::vector<std::string> lines =
                    text::split(std::string_view(data).substr(0, headerEnd), "\r\n");
                std::vector<std::string> first = text::split(lines[0], ' ');
                request.method = first.at(0);
                request.target = first.at(1);
                for (std::size_t i = 1; i < lines.size(); ++i) {
                    auto colon = lines[i].find(':');
                    if (colon == std::string::npos) continue;
                    request.headers[text::toLower(lines[i].substr(0, colon))] =
                        std::string(text::trim(std::string_view(lines[i]).substr(colon + 1)));
                }
                if (request.headers.count("content-length")) {
                    bodyLength = static_cast<std::size_t>(parseInt64(request.headers["content-length"]));
                }
            }
        }
        // Tested before recv(), which would otherwise block on a client that has sent everything
        // and waits. With headerEnd at 100 and a body of 20 bytes, 124 bytes are needed.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength) break;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;  // the peer left, or the server stops
        data.append(buffer, static_cast<std::size_t>(n));
    }
    if (headerEnd == std::string::npos || data.size() < headerEnd + 4 + bodyLength) {
        std::lock_guard lock(mutex_);
        std::erase(connections_, fd);
        ::close(fd);
        return;
    }
    request.body = data.substr(headerEnd + 4, bodyLength);
    {
        // Recorded before the reply goes out, so a client that has its answer finds the request in
        // requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    std::string reply = handler_(request);
    if (reply == hang) {
        std::unique_lock lock(mutex_);
        stopped_.wait(lock, [this] { return stopping_.load(); });
    } else if (reply != close) {
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // send() may take part of the data, hence the loop. MSG_NOSIGNAL turns a vanished peer
            // into an error instead of a SIGPIPE.
            ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    // Erased and closed under one lock, so the destructor cannot shut down a descriptor number
    // that has been reused.
    std::lock_guard lock(mutex_);
    std::erase(connections_, fd);
    ::close(fd);
}

}  // namespace vexa::testing
