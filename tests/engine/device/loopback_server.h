#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for network tests: each path answers with
// exactly the bytes a test gives it, then closes the connection or stalls.

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

class LoopbackServer {
  public:
    enum class Then { Close, Stall };
    struct Reply {
        std::string bytes;  // the whole response: status line, headers, body
        Then then = Then::Close;
    };

    LoopbackServer();
    ~LoopbackServer();  // stops every connection, stalled ones too

    // Answers requests for `path` with `reply`; unknown paths get a 404.
    void route(const std::string& path, Reply reply);
    // Keeps the answers for `path` back until release(path): a load that arrives late.
    void hold(const std::string& path);
    void release(const std::string& path);
    // How many requests for `path` have come in.
    int requests(const std::string& path);
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    int port() const { return port_; }

    static std::string ok(const std::string& body, const std::string& type = "text/plain");

  private:
    void acceptLoop();
    void serve(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::map<std::string, int> requests_;
    std::set<std::string> held_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace engine::test
