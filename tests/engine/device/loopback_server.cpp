/*
 * Serves canned HTTP answers on a loopback socket. One thread accepts connections and starts
 * another for each, which reads a request, waits while its path is held, sends the bytes set for
 * that path, then closes or stalls. The routes, held paths, request counts and connection threads
 * are shared under one mutex. The waiting loops wake every 10 or 20 ms to check the atomic stop
 * flag, so stopping needs no wake-up signal.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cassert>

namespace engine::test {

LoopbackServer::LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    assert(listener_ >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    [[maybe_unused]] int bound =
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    assert(bound == 0);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last because the thread uses listener_. Clients may connect even before it runs, as
    // the kernel queues them from listen() on.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // Once the acceptor has ended, nothing polls listener_ or adds to connections_, so both can be
    // taken down.
    acceptor_.join();
    ::close(listener_);
    std::vector<std::thread> connections;
    {
        // The threads are moved out and joined without the lock, since serve() takes mutex_ itself
        // and joining under it could deadlock.
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& connection : connections) connection.join();
}

void LoopbackServer::route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

void LoopbackServer::hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_.insert(path);
}

void LoopbackServer::release(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_.erase(path);
}

int LoopbackServer::requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    return requests_[path];
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackServer::ok(const std::string& body, const std::string& type) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

void LoopbackServer::acceptLoop() {
    while (!stopping_) {
        pollfd waiting{.fd = listener_, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, client] { serve(client); });
    }
}

void LoopbackServer::serve(int client) {
    std::string request;
    char buffer[4096];
    // The blank line ending the headers may be split between two reads, so the whole text so far
    // is searched.
    while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
        pollfd waiting{.fd = client, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::size_t start = request.find(' ') + 1;
    // For "GET /a.xml HTTP/1.1" start is 4 and the next space is at 10, giving "/a.xml". With no
    // request at all, npos + 1 wraps to 0 and the path is empty.
    std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{
        .bytes =
            "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found",
        .then = Then::Close};
    {
        std::lock_guard lock(mutex_);
        // Counted before the hold, so a test can see that a held request has arrived.
        ++requests_[path];
    }
    for (;;) {
        {
            // Locked afresh each round, so release() can get in between.
            std::lock_guard lock(mutex_);
            if (stopping_ || !held_.count(path)) break;
        }
        ::poll(nullptr, 0, 10);
    }
    {
        std::lock_guard lock(mutex_);
        // Looked up after the hold, so a route set meanwhile counts. The copy lets sending go on
        // without the lock.
        if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    }
    std::size_t sent = 0;
    while (sent < reply.bytes.size()) {
        // send() may take only part of the bytes. MSG_NOSIGNAL turns a departed client into an
        // error return instead of a SIGPIPE that would end the test process.
        ssize_t n =
            ::send(client, reply.bytes.data() + sent, reply.bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    if (reply.then == Then::Stall) {
        // Holds the connection open, sending nothing, until the client gives up or the server
        // stops.
        while (!stopping_) {
            pollfd waiting{.fd = client, .events = POLLIN, .revents = 0};
            if (::poll(&waiting, 1, 20) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) break;
        }
    }
    ::close(client);
}

}  // namespace engine::test
