// A small HTTP/1.1 server on 127.0.0.1 and a free port for the online tests: each path answers
// with a fixed status, body and Location, optionally late or cut short. It runs on its own
// threads from construction to destruction, so a test's waiting fetch meets a real server.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace daz::testing {

struct Route {
    int status = 200;
    std::string body;
    std::string location;   // sent as the Location header when not empty
    int delayMs = 0;        // waits this long before answering
    bool cutShort = false;  // announces twice the body's length, sends the body and closes
    // Announces no length and sends the body again and again, `dripMs` apart, until the client
    // hangs up or the server stops: a download that never ends.
    bool endless = false;
    int dripMs = 0;
};

class LocalHttpServer {
  public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path) const;
    void Serve(const std::string& path, Route route);
    // The paths asked for so far, in order.
    std::vector<std::string> Asked();

  private:
    void AcceptLoop();
    void Answer(int socket);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> asked_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace daz::testing
