// The room relay under load. The relay runs in a child process, exactly as the game server
// wires it (front and relay; every credential accepted), so that its CPU time can be read apart
// from the clients'. The clients are plain WebSocket connections driven from a few threads: each
// signs in, creates or joins its room, makes one object and then sends its observed state at a
// fixed rate. Every state carries its sending time, so each receiver knows the delay.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include <fmt/core.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "common/rooms/Frames.h"
#include "server/net/Front.h"
#include "server/rooms/Relay.h"
#include "tools/bench/Bench.h"

namespace vexa::bench {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

double nowSeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

class AcceptAll : public server::TokenChecker {
public:
    bool check(const server::RoomCredentials&) override { return true; }
};

/// Runs the relay until its parent closes the pipe; writes the port first.
[[noreturn]] void serveRelay(int portPipe, int stopPipe, int relayThreads) {
    AcceptAll tokens;
    server::RelaySettings settings;
    settings.threads = relayThreads;
    server::Relay relay(settings, tokens);
    server::FrontSettings frontSettings;
    frontSettings.maxMessageBytes = settings.wire.maxMessageBytes;
    frontSettings.socketThreads = settings.threads;
    server::Front front(frontSettings, {}, relay);
    relay.attach(front);
    front.start();
    std::uint16_t port = front.port();
    if (::write(portPipe, &port, sizeof port) != sizeof port) ::_exit(1);
    ::close(portPipe);
    char c;
    while (::read(stopPipe, &c, 1) > 0) {
    }
    front.stop();
    relay.closeAll();
    ::_exit(0);
}

/// CPU seconds, user and system, that a process has used so far.
double cpuSecondsOf(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Load {
    int rooms = 8;
    int perRoom = 12;
    double rate = 20;  ///< frames a second from each client
    int bytes = 100;   ///< encoded size of each frame
    double warmSeconds = 2;
    double seconds = 10;
};

struct Shared {
    std::atomic<int> joined{0};
    std::atomic<int> creatorsJoined{0};
    std::atomic<bool> measuring{false};
    std::atomic<bool> stop{false};
    std::atomic<long long> deliveries{0};
    std::atomic<int> failures{0};
    std::mutex mutex;
    std::vector<float> delaysMs;
};

class Client : public std::enable_shared_from_this<Client> {
public:
    Client(asio::io_context& io, Shared& shared, const Load& load, int room, int seat)
        : ws_(io), timer_(io), shared_(shared), load_(load), room_(room), seat_(seat) {}

    void start(std::uint16_t port) {
        auto self = shared_from_this();
        beast::get_lowest_layer(ws_).async_connect(
            tcp::endpoint(asio::ip::address_v4::loopback(), port), [self](beast::error_code ec) {
                if (ec) return self->fail();
                beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true));
                self->ws_.async_handshake("127.0.0.1", "/rooms", [self](beast::error_code ec2) {
                    if (ec2) return self->fail();
                    self->ws_.binary(true);
                    self->send(rooms::makeFrame(
                        rooms::FrameKind::Hello,
                        {Value("bench"), Value(std::int64_t(1000000 + self->room_ * 100 + self->seat_)),
                         Value(fmt::format("p{}-{}", self->room_, self->seat_)), Value("t"),
                         Value("bench")}));
                    self->read();
                });
            });
    }

    void close() {
        timer_.cancel();
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    /// The others join once their room exists.
    void join() {
        send(rooms::makeFrame(rooms::FrameKind::JoinRoom,
                              {Value(roomName()), Value(""), Value(Value::List{})}));
    }

    std::string roomName() const { return fmt::format("room{}", room_); }

    void fail() {
        if (!failed_ && !shared_.stop) ++shared_.failures;
        failed_ = true;
    }

    void send(const rooms::Frame& frame) {
        out_.push_back(rooms::encodeFrame(frame));
        if (!writing_) pump();
    }
    void pump() {
        if (out_.empty() || failed_) {
            writing_ = false;
            return;
        }
        writing_ = true;
        auto self = shared_from_this();
        ws_.async_write(asio::buffer(out_.front()), [self](beast::error_code ec, std::size_t) {
            self->out_.pop_front();
            if (ec) return self->fail();
            self->pump();
        });
    }

    void read() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) {
            if (ec) return self->fail();
            auto data = self->buffer_.cdata();
            self->handle({static_cast<const std::uint8_t*>(data.data()), data.size()});
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    void handle(std::span<const std::uint8_t> message) {
        double now = nowSeconds();
        for (const auto& frame : rooms::decodeMessage(message)) {
            switch (frame.kind) {
                case rooms::FrameKind::Welcome:
                    if (seat_ != 0)
                        join();
                    else
                        send(rooms::makeFrame(rooms::FrameKind::CreateRoom,
                                              {Value(roomName()), Value(std::uint8_t(load_.perRoom)),
                                               Value(Value::List{}), Value(Value::List{}), Value(""),
                                               Value(true), Value(true), Value(Value::List{})}));
                    break;
                case rooms::FrameKind::Joined: {
                    actor_ = frame.at<std::int32_t>(1);
                    view_ = actor_ * rooms::kViewIdsPerActor + 1;
                    send(rooms::makeFrame(
                        rooms::FrameKind::Instantiate,
                        {Value(view_), Value("Bench"), Value(glm::vec3(0)), Value(glm::quat(1, 0, 0, 0)),
                         Value(std::uint8_t(0)), Value(Value::List{}), Value(false)}));
                    if (seat_ == 0) ++shared_.creatorsJoined;
                    ++shared_.joined;
                    startSending();
                    break;
                }
                case rooms::FrameKind::JoinFailed:
                case rooms::FrameKind::CreateFailed:
                case rooms::FrameKind::AuthFailed:
                    fail();
                    break;
                case rooms::FrameKind::ObservedArrived: {
                    if (!shared_.measuring) break;
                    const auto& values = frame.at<Value::List>(2);
                    if (values.empty()) break;
                    const double* sent = values[0].tryGet<double>();
                    if (!sent) break;
                    ++shared_.deliveries;
                    delays_.push_back(static_cast<float>((now - *sent) * 1000));
                    if (delays_.size() >= 4096) flushDelays();
                    break;
                }
                default:
                    break;
            }
        }
    }

public:
    void flushDelays() {
        std::lock_guard lock(shared_.mutex);
        shared_.delaysMs.insert(shared_.delaysMs.end(), delays_.begin(), delays_.end());
        delays_.clear();
    }

private:
    void startSending() {
        // Frames of equal encoded size: the padding makes up what the header and time take.
        padding_.assign(1, 'x');
        auto probe = rooms::encodeFrame(observe(0));
        int missing = load_.bytes - static_cast<int>(probe.size());
        if (missing > 0) padding_.assign(static_cast<std::size_t>(missing) + 1, 'x');
        std::mt19937 random(static_cast<unsigned>(room_ * 1000 + seat_));
        next_ = Clock::now() + std::chrono::microseconds(random() % 1000000);
        tick();
    }
    rooms::Frame observe(double time) const {
        return rooms::makeFrame(rooms::FrameKind::Observe,
                                {Value(view_), Value(Value::List{Value(time), Value(padding_)})});
    }
    void tick() {
        timer_.expires_at(next_);
        auto self = shared_from_this();
        timer_.async_wait([self](beast::error_code ec) {
            if (ec || self->shared_.stop || self->failed_) return;
            self->send(self->observe(nowSeconds()));
            self->next_ += std::chrono::microseconds(static_cast<long long>(1e6 / self->load_.rate));
            self->tick();
        });
    }

    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    asio::steady_timer timer_;
    Shared& shared_;
    const Load& load_;
    int room_, seat_;
    std::int32_t actor_ = 0, view_ = 0;
    std::deque<std::vector<std::uint8_t>> out_;
    bool writing_ = false;
    bool failed_ = false;
    std::string padding_;
    Clock::time_point next_;
    std::vector<float> delays_;
};

struct Outcome {
    double deliveriesPerCpuSecond = 0;
    double deliveriesPerSecond = 0;
    double p99Ms = 0;
    double medianMs = 0;
    int failures = 0;
};

Outcome runLoad(const Load& load, int threads, int relayThreads) {
    int portPipe[2], stopPipe[2];
    if (::pipe(portPipe) != 0 || ::pipe(stopPipe) != 0) throw std::runtime_error("no pipe");
    int pid = ::fork();
    if (pid < 0) throw std::runtime_error("no fork");
    if (pid == 0) {
        ::close(portPipe[0]);
        ::close(stopPipe[1]);
        serveRelay(portPipe[1], stopPipe[0], relayThreads);
    }
    ::close(portPipe[1]);
    ::close(stopPipe[0]);
    std::uint16_t port = 0;
    if (::read(portPipe[0], &port, sizeof port) != sizeof port)
        throw std::runtime_error("the relay did not start");
    ::close(portPipe[0]);

    Shared shared;
    std::vector<std::unique_ptr<asio::io_context>> ios;
    ios.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) ios.push_back(std::make_unique<asio::io_context>());
    std::vector<std::shared_ptr<Client>> clients;
    for (int r = 0; r < load.rooms; ++r)
        for (int s = 0; s < load.perRoom; ++s)
            clients.push_back(
                std::make_shared<Client>(*ios[static_cast<std::size_t>(r % threads)], shared, load, r, s));
    std::vector<std::thread> workers;
    std::vector<std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>>> guards;
    for (auto& io : ios) {
        guards.push_back(
            std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(io->get_executor()));
        workers.emplace_back([&io] { io->run(); });
    }
    auto post = [&](std::size_t i, auto task) {
        asio::post(*ios[(i / static_cast<std::size_t>(load.perRoom)) % ios.size()], task);
    };
    for (std::size_t i = 0; i < clients.size(); i += static_cast<std::size_t>(load.perRoom))
        post(i, [c = clients[i], port] { c->start(port); });
    auto waitFor = [&](auto condition, double seconds) {
        auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return condition();
    };
    bool ready = waitFor([&] { return shared.creatorsJoined == load.rooms; }, 60);
    if (ready) {
        for (std::size_t i = 0; i < clients.size(); ++i)
            if (i % static_cast<std::size_t>(load.perRoom) != 0)
                post(i, [c = clients[i], port] { c->start(port); });
        ready = waitFor([&] { return shared.joined == load.rooms * load.perRoom; }, 120);
    }
    Outcome outcome;
    if (ready) {
        std::this_thread::sleep_for(std::chrono::duration<double>(load.warmSeconds));
        double cpu0 = cpuSecondsOf(pid);
        auto t0 = Clock::now();
        shared.measuring = true;
        std::this_thread::sleep_for(std::chrono::duration<double>(load.seconds));
        shared.measuring = false;
        double cpu = cpuSecondsOf(pid) - cpu0;
        double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        outcome.deliveriesPerCpuSecond = cpu > 0 ? static_cast<double>(shared.deliveries) / cpu : 0;
        outcome.deliveriesPerSecond = static_cast<double>(shared.deliveries) / wall;
    }
    shared.stop = true;
    for (std::size_t i = 0; i < clients.size(); ++i)
        post(i, [c = clients[i]] {
            c->flushDelays();
            c->close();
        });
    guards.clear();
    for (auto& w : workers) w.join();
    ::close(stopPipe[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.failures = shared.failures + (ready ? 0 : 1);
    auto& d = shared.delaysMs;
    if (!d.empty()) {
        auto at = [&](double q) {
            auto k = static_cast<std::size_t>(q * static_cast<double>(d.size() - 1));
            std::nth_element(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(k), d.end());
            return static_cast<double>(d[k]);
        };
        outcome.p99Ms = at(0.99);
        outcome.medianMs = at(0.5);
    }
    return outcome;
}

}  // namespace

std::vector<Figure> relayBench(bool quick, int relayThreads) {
    ::signal(SIGPIPE, SIG_IGN);
    Load deliveries;
    deliveries.seconds = quick ? 1 : 10;
    deliveries.warmSeconds = quick ? 0.5 : 2;
    Outcome a = runLoad(deliveries, 2, relayThreads);

    // The game's rates: each client sends its messages ten times a second.
    Load crowd;
    crowd.rooms = quick ? 20 : 200;
    crowd.rate = 10;
    crowd.seconds = quick ? 1 : 10;
    crowd.warmSeconds = quick ? 0.5 : 3;
    Outcome b = runLoad(crowd, 4, relayThreads);
    return {{"relay_deliveries_per_cpu_s", a.deliveriesPerCpuSecond},
            {"relay_deliveries_per_s", a.deliveriesPerSecond},
            {"relay_p99_ms", b.p99Ms},
            {"relay_median_ms", b.medianMs},
            {"relay_failures", static_cast<double>(a.failures + b.failures)}};
}

}  // namespace vexa::bench
