// The room transport over TLS: a loopback WebSocket echo server with a certificate made here,
// and the real room server behind a TLS-ending proxy.

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/rooms/RoomTransport.h"
#include "tests/engine/rooms/TestRoom.h"

namespace vexa {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

/// A self-signed certificate for 127.0.0.1 and "localhost", with its key, in PEM.
struct Certificate {
    std::string certificatePem;
    std::string keyPem;
};

// Runs one of OpenSSL's PEM writers against a memory BIO and returns what it wrote. The void
// pointer lets the same helper serve certificates and keys; each caller's lambda casts it back to
// the real type.
std::string pemOf(int (*write)(BIO*, void*), void* thing) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio, thing);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    // The pointer from BIO_get_mem_data refers to memory the BIO owns, so the text has to be
    // copied out before BIO_free releases it.
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

Certificate makeCertificate(const char* subjectAltNames) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Validity starts a minute in the past, so the certificate already counts as valid when a test
    // uses it at once, and it ends an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("vexa test"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Names the certificate as both issuer and subject for the extension code, matching the issuer
    // name set above.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, subjectAltNames},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        // X509_add_ext stores a copy, so the extension made here is still ours to free. The -1
        // appends it after those already present.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes after every field and extension is in place, because the signature covers them
    // all and a later change would invalidate it.
    X509_sign(cert, key, EVP_sha256());
    Certificate out;
    // A lambda without captures converts to the plain function pointer that pemOf takes.
    out.certificatePem =
        pemOf([](BIO* b, void* c) { return PEM_write_bio_X509(b, static_cast<X509*>(c)); }, cert);
    out.keyPem = pemOf(
        [](BIO* b, void* k) {
            return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0, nullptr,
                                            nullptr);
        },
        key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

/// Accepts TLS WebSocket connections on a free loopback port and echoes every message.
/// A TLS listener on a free loopback port, served by a thread of its own. A subclass starts
/// accepting and then calls run(), and calls stop() in its destructor, before its own members go.
class TlsListener {
public:
    // Loads the certificate and key, then binds and listens. From listen() on, the system queues
    // incoming connections, so a client may dial before the first accept has been handled.
    explicit TlsListener(const Certificate& certificate) {
        tls_.use_certificate_chain(asio::buffer(certificate.certificatePem));
        tls_.use_private_key(asio::buffer(certificate.keyPem), ssl::context::pem);
        acceptor_.open(tcp::v4());
        // Port 0 lets the system pick a free port, so tests running side by side do not collide;
        // port() reads back the choice.
        acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
        acceptor_.listen();
    }
    unsigned short port() const { return acceptor_.local_endpoint().port(); }

protected:
    // io_.run() returns as soon as the context has no work. A subclass must therefore have an
    // accept pending before it calls this, or the thread would end at once.
    void run() {
        thread_ = std::thread([this] { io_.run(); });
    }
    // The close is posted so that it runs on the thread that handles the acceptor's callbacks, not
    // beside them. Stopping the context makes run() return even with sessions still open, and the
    // join guarantees that no handler runs after this returns.
    void stop() {
        asio::post(io_, [this] {
            acceptor_.close();
            io_.stop();
        });
        thread_.join();
    }

    // Declared first because acceptor_ is built from it. Handlers still pending after stop() are
    // destroyed along with it, which releases the sessions they hold.
    asio::io_context io_;
    ssl::context tls_{ssl::context::tls_server};
    tcp::acceptor acceptor_{io_};
    // Has to be joined through stop() before destruction, as destroying a joinable std::thread
    // terminates the program.
    std::thread thread_;
};

class EchoServer : public TlsListener {
public:
    explicit EchoServer(const Certificate& certificate) : TlsListener(certificate) {
        accept();
        run();
    }
    // The handlers capture this and call members of this class, so the thread must end here and
    // not in the base destructor, which runs after this part of the object has gone.
    ~EchoServer() { stop(); }

private:
    using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
    // One connection. Each pending handler holds a shared pointer to it, so it lives as long as
    // some operation is outstanding and closes its socket when a handler returns without starting
    // another.
    struct Session {
        explicit Session(tcp::socket socket, ssl::context& tls) : ws(std::move(socket), tls) {}
        Stream ws;
        beast::flat_buffer buffer;
    };

    // Takes a connection through its layers in order: TCP accept, TLS handshake, WebSocket
    // handshake, then the echo loop. Each step starts in the handler of the one before, since it
    // reads and writes through the layer below.
    void accept() {
        acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
            // Closing the acceptor in stop() also lands here, and returning without a new accept
            // ends the loop.
            if (ec) return;
            auto session = std::make_shared<Session>(std::move(socket), tls_);
            session->ws.next_layer().async_handshake(
                ssl::stream_base::server, [this, session](beast::error_code e) {
                    // A client that rejects the certificate ends only its own session; the accept
                    // loop is already waiting for the next client.
                    if (e) return;
                    session->ws.async_accept([this, session](beast::error_code a) {
                        if (!a) echo(session);
                    });
                });
            accept();
        });
    }
    // Reads one message, writes it back and calls itself from the write handler. Only one read or
    // write is outstanding at a time, so the buffer is never refilled while it is being sent.
    void echo(std::shared_ptr<Session> session) {
        session->ws.async_read(session->buffer, [this, session](beast::error_code ec, std::size_t) {
            if (ec) return;
            session->ws.binary(true);
            session->ws.async_write(session->buffer.data(),
                                    [this, session](beast::error_code e, std::size_t) {
                                        if (e) return;
                                        // async_read appends to the buffer, so the echoed bytes
                                        // must go first. Left in place, the four bytes 1, 2, 3,
                                        // 250 would be sent again in front of the next reply.
                                        session->buffer.consume(session->buffer.size());
                                        echo(session);
                                    });
        });
    }
};

/// Ends TLS on a free loopback port and passes the bytes on to a plain server on another port,
/// as a proxy in front of the room server does.
class TlsProxy : public TlsListener {
public:
    TlsProxy(const Certificate& certificate, unsigned short target)
        : TlsListener(certificate), target_(target) {
        accept();
        run();
    }
    ~TlsProxy() { stop(); }

private:
    using Buffer = std::array<char, 16384>;
    // The two ends of one proxied connection. Both pumps hold a shared pointer to it, so the
    // sockets and buffers stay valid until the last of them stops.
    struct Link : std::enable_shared_from_this<Link> {
        Link(tcp::socket socket, ssl::context& tls, asio::io_context& io)
            : outside(std::move(socket), tls), inside(io) {}
        ssl::stream<tcp::socket> outside;
        tcp::socket inside;
        // One buffer for each direction, because both pumps run at the same time.
        Buffer up{}, down{};

        // Closing both sockets makes the other pump's pending operation fail, so it stops too.
        // That pump then calls this again, which is harmless because the error_code overloads do
        // not throw on a closed socket.
        void shut() {
            beast::error_code ec;
            inside.close(ec);
            outside.lowest_layer().close(ec);
        }
    };

    // Moves bytes one way until either side fails. The next read starts only after the whole write
    // has finished, so the buffer is not overwritten while in use and a slow receiver holds back
    // its sender. The references point into the link, which the captured pointer keeps alive.
    template <class From, class To>
    static void pump(From& from, To& to, Buffer& buffer, std::shared_ptr<Link> link) {
        // Passes on whatever has arrived instead of waiting for a full buffer, which would stall
        // small messages. async_write, by contrast, finishes only once all n bytes are written or
        // an error occurs.
        from.async_read_some(
            asio::buffer(buffer), [&from, &to, &buffer, link](beast::error_code ec, std::size_t n) {
                if (ec) return link->shut();
                asio::async_write(to, asio::buffer(buffer.data(), n),
                                  [&from, &to, &buffer, link](beast::error_code e, std::size_t) {
                                      if (e) return link->shut();
                                      pump(from, to, buffer, link);
                                  });
            });
    }

    void accept() {
        acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            auto link = std::make_shared<Link>(std::move(socket), tls_, io_);
            link->outside.async_handshake(ssl::stream_base::server, [this, link](beast::error_code e) {
                if (e) return;
                // The plain server is dialled only after the TLS handshake succeeds, so a client
                // that fails it never reaches the server.
                link->inside.async_connect({asio::ip::make_address("127.0.0.1"), target_},
                                           [link](beast::error_code c) {
                                               if (c) return link->shut();
                                               pump(link->outside, link->inside, link->up, link);
                                               pump(link->inside, link->outside, link->down, link);
                                           });
            });
            accept();
        });
    }

    unsigned short target_;
};

/// Polls until an event of that kind arrives or five seconds pass; every event seen is kept.
bool waitFor(RoomTransport& transport, TransportEvent::Kind kind, std::vector<TransportEvent>& seen) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        std::vector<TransportEvent> events;
        transport.poll(events);
        for (auto& e : events) {
            seen.push_back(e);
            // Returning here leaves the matching event last in seen, which is why the tests read
            // its details through seen.back().
            if (e.kind == kind) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(SecureTransport, TalksToATrustedServerAndRefusesAnUntrustedOne) {
    const Certificate certificate = makeCertificate("IP:127.0.0.1,DNS:localhost");
    EchoServer server(certificate);
    const std::string url = "wss://127.0.0.1:" + std::to_string(server.port()) + "/";

    // The server's own certificate trusted: the connection opens and carries messages both ways.
    auto trusting = makeTrustingWebSocketTransport(certificate.certificatePem);
    trusting->open(url);
    std::vector<TransportEvent> seen;
    ASSERT_TRUE(waitFor(*trusting, TransportEvent::Kind::Opened, seen));
    // The byte 250 cannot occur in UTF-8, so this content only passes as a binary message.
    const std::vector<std::uint8_t> message = {1, 2, 3, 250};
    trusting->send(message);
    ASSERT_TRUE(waitFor(*trusting, TransportEvent::Kind::Message, seen));
    EXPECT_EQ(seen.back().data, message);
    trusting->close();

    // Only the system's roots: the handshake fails before anything is sent.
    auto plain = makeWebSocketTransport();
    plain->open(url);
    // Cleared so that the first entry below belongs to the second transport. Closed being first
    // shows that no Opened event came before it.
    seen.clear();
    ASSERT_TRUE(waitFor(*plain, TransportEvent::Kind::Closed, seen));
    EXPECT_EQ(seen.front().kind, TransportEvent::Kind::Closed);
    EXPECT_NE(seen.back().reason.find("secure handshake failed"), std::string::npos) << seen.back().reason;
}

TEST(SecureTransport, RefusesACertificateForAnotherHost) {
    // Trusted, but issued for another name than the address dialled.
    const Certificate certificate = makeCertificate("DNS:rooms.example");
    EchoServer server(certificate);
    auto transport = makeTrustingWebSocketTransport(certificate.certificatePem);
    transport->open("wss://127.0.0.1:" + std::to_string(server.port()) + "/");
    std::vector<TransportEvent> seen;
    ASSERT_TRUE(waitFor(*transport, TransportEvent::Kind::Closed, seen));
    EXPECT_EQ(seen.front().kind, TransportEvent::Kind::Closed);
}

TEST(SecureTransport, RoomClientsPlayThroughATlsProxyInFrontOfTheServer) {
    testing::ServerProcess server;
    const Certificate certificate = makeCertificate("IP:127.0.0.1,DNS:localhost");
    TlsProxy proxy(certificate, static_cast<unsigned short>(server.port()));
    // Holds its own copy of the PEM text, so both clients can be given the same factory and each
    // call builds a fresh transport.
    auto trusting = [pem = certificate.certificatePem] { return makeTrustingWebSocketTransport(pem); };
    testing::TestClient a(server, 1, {}, trusting), b(server, 2, {}, trusting);
    a.url = b.url = "wss://127.0.0.1:" + std::to_string(proxy.port()) + "/rooms";
    a.connect();
    b.connect();
    ASSERT_TRUE(testing::runUntil({&a, &b}, [&] { return a.client.inLobby() && b.client.inLobby(); }));
    a.client.createRoom("tls", RoomOptions{}, "secret");
    ASSERT_TRUE(testing::runUntil({&a, &b}, [&] { return a.client.inRoom(); }));
    b.client.joinRoom("tls", "secret");
    // Waits for both views of the join: b is in the room and a has been told so. Only then is
    // there another player for a's message to reach.
    ASSERT_TRUE(testing::runUntil(
        {&a, &b}, [&] { return b.client.inRoom() && a.recorder.has("player joined " + b.id()); }));
    const RoomView* hub = a.client.instantiate("Hub", {}, {});
    ASSERT_NE(hub, nullptr);
    a.client.sendMessage(hub->id, "_Secure", Target::Others, {Value(std::int32_t(7))});
    // The text is what Recorder::onMessage builds from the message name, the view's template name
    // and the described arguments.
    EXPECT_TRUE(testing::runUntil({&a, &b}, [&] { return b.recorder.has("message _Secure on Hub 7"); }));
    EXPECT_NE(b.client.view(hub->id), nullptr);
}

TEST(SecureTransport, RefusesAddressesOfOtherSchemes) {
    auto transport = makeWebSocketTransport();
    transport->open("http://127.0.0.1:1/");
    std::vector<TransportEvent> seen;
    ASSERT_TRUE(waitFor(*transport, TransportEvent::Kind::Closed, seen));
    EXPECT_NE(seen.back().reason.find("wss://"), std::string::npos);
}

}  // namespace
}  // namespace vexa
