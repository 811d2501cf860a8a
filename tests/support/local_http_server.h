// A small HTTP server on 127.0.0.1 for tests of the game's web requests. Each path (the part
// before '?') answers with its route, possibly late, or holds the connection without answering
// and counts the clients that hang up on it. Unknown paths answer 404.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// Runs a background thread that accepts connections, reads each request, looks up its route and
// then either parks the socket or queues a response to be sent once it is due. The test's thread
// sets routes and reads back the recorded requests under a mutex, and polls atomic counters for
// progress. Routes can be set or replaced while the server runs, and must be in place before the
// request that needs them arrives. Sockets belong to the server thread until the destructor has
// joined it.
class LocalHttpServer {
public:
    struct Route {
        std::string body = {};
        int status = 200;
        std::chrono::milliseconds delay{0};
        bool hold = false;           // read the request and never answer
        std::string headers = {};    // extra header lines, each ending in "\r\n"
        bool announceLength = true;  // without it the body ends when the connection closes
    };

    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so several servers can run at once; getsockname
        // below reads back the one chosen.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, so the thread finds a listening socket and url() already has its port.
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() {
        // The thread sees the flag at its next round. Only after the join may its lists be touched
        // here; answers not yet due are dropped and their sockets closed.
        stop_ = true;
        thread_.join();
        for (auto& l : late_) ::close(l.fd);
        for (int fd : held_) ::close(fd);
        ::close(listener_);
    }
    // The thread holds `this`, so the object must stay where it was built.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void route(const std::string& path, Route r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }
    // Request lines ("GET /path?query HTTP/1.1") whose path is `path`, in arrival order.
    std::vector<std::string> requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [p, line] : lines_)
            if (p == path) out.push_back(line);
        return out;
    }
    std::vector<std::string> rawRequests() const {
        std::lock_guard lock(mutex_);
        return raw_;
    }
    // Clears the recorded requests only: the routes stay, and the counters keep running.
    void forget() {
        std::lock_guard lock(mutex_);
        lines_.clear();
        raw_.clear();
    }
    // Requests read so far, answered or not.
    int served() const { return served_; }
    // Counts every request ever held; it does not fall when a client hangs up.
    int held() const { return heldCount_; }
    int hungUp() const { return hungUp_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Late {
        int fd;
        Clock::time_point due;
        std::string response;
    };

    void serve() {
        while (!stop_) {
            // Rebuilt each round, with the listener at index 0 and held clients from 1. The 5 ms
            // poll timeout bounds how long an idle round delays a due answer or a stop.
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (int fd : held_) fds.push_back({fd, POLLIN, 0});
            ::poll(fds.data(), fds.size(), 5);
            if (fds[0].revents & POLLIN) {
                int fd = ::accept(listener_, nullptr, nullptr);
                if (fd >= 0) answer(fd);
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char c;
                // Zero or less means the client closed or the connection failed. A byte that does
                // arrive is discarded and the connection stays held.
                if (::recv(fds[i].fd, &c, 1, MSG_DONTWAIT) <= 0) {
                    ++hungUp_;
                    ::close(fds[i].fd);
                    std::erase(held_, fds[i].fd);
                }
            }
            // Walks the whole list, so a long delay on one answer does not keep back another that
            // is due sooner.
            for (auto it = late_.begin(); it != late_.end();) {
                if (Clock::now() < it->due) {
                    ++it;
                    continue;
                }
                finish(it->fd, it->response);
                it = late_.erase(it);
            }
        }
    }

    static std::string readRequest(int fd) {
        std::string req;
        char buf[1024];
        // Reads up to the blank line that ends the headers; body bytes are kept only if they came
        // along in the same read. Two seconds of silence ends the wait with whatever has arrived.
        while (req.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            req.append(buf, size_t(n));
        }
        return req;
    }

    static void finish(int fd, const std::string& response) {
        size_t done = 0;
        while (done < response.size()) {
            // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
            // client into an error instead of a SIGPIPE that would end the test process.
            ssize_t n = ::send(fd, response.data() + done, response.size() - done, MSG_NOSIGNAL);
            if (n <= 0) break;
            done += size_t(n);
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    static std::string reasonOf(int status) {
        switch (status) {
            case 200: return "OK";
            case 302: return "Found";
            case 404: return "Not Found";
            default: return "Status";
        }
    }

    static std::string response(const Route& r) {
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + reasonOf(r.status) + "\r\n";
        if (r.announceLength) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
        return head + r.headers + "Connection: close\r\n\r\n" + r.body;
    }

    void answer(int fd) {
        std::string req = readRequest(fd);
        std::string line = req.substr(0, req.find("\r\n"));
        // For "GET /ad?x=1 HTTP/1.1" the spaces are at 3 and 11, giving the target "/ad?x=1" and
        // the path "/ad". A line without a space gives an empty path.
        size_t sp = line.find(' '), sp2 = line.find(' ', sp + 1);
        std::string target = sp == std::string::npos ? "" : line.substr(sp + 1, sp2 - sp - 1);
        std::string path = target.substr(0, target.find('?'));
        Route r;
        {
            // The route is copied under the lock, so replacing it later does not alter this
            // answer.
            std::lock_guard lock(mutex_);
            lines_.emplace_back(path, line);
            raw_.push_back(req);
            auto it = routes_.find(path);
            if (it != routes_.end())
                r = it->second;
            else
                r.status = 404;
        }
        // Raised after the request is recorded, so a test that sees the count rise also finds the
        // line in requests().
        ++served_;
        // Holding wins over any delay, status or body the route has.
        if (r.hold) {
            held_.push_back(fd);
            ++heldCount_;
            return;
        }
        // An answer without delay goes through the queue too, and leaves in the same round of
        // serve().
        late_.push_back({fd, Clock::now() + r.delay, response(r)});
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0}, heldCount_{0}, hungUp_{0};
    // Guards the routes and both request records, which the two threads share; mutable so the
    // const readers can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::pair<std::string, std::string>> lines_;
    std::vector<std::string> raw_;
    std::vector<int> held_;   // server thread only
    std::vector<Late> late_;  // server thread only
    std::thread thread_;
};

}  // namespace testing_support
