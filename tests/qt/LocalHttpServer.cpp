#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace daz::testing {

namespace {

// send may write only part of the buffer, so it is called until everything is out. MSG_NOSIGNAL
// makes a closed peer return an error here instead of raising SIGPIPE.
bool SendAll(int socket, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string ReasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            // Any other status still needs a reason phrase in the status line, so a generic word
            // is used.
            return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0)
        throw std::runtime_error("no socket for the test server");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    // The port is read back with getsockname because binding asked for port 0.
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    // stopping_ is set before the joins, so the accept loop and each connection loop exit within
    // one poll or sleep step. The listener is closed only after the acceptor no longer uses it.
    stopping_ = true;
    acceptor_.join();
    for (auto& t : connections_)
        t.join();
    ::close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Serve(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::vector<std::string> LocalHttpServer::Asked() {
    std::lock_guard lock(mutex_);
    return asked_;
}

void LocalHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms timeout lets the loop recheck stopping_; a timeout or poll error simply loops
        // again.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket < 0)
            continue;
        connections_.emplace_back([this, socket] {
            Answer(socket);
            ::close(socket);
        });
    }
}

void LocalHttpServer::Answer(int socket) {
    std::string request;
    char buffer[4096];
    // Reads until the blank line that ends the headers, or until 64 KiB; any request body is
    // ignored.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{socket, POLLIN, 0};
        if (stopping_ || ::poll(&p, 1, 50) < 0)
            return;
        if (!(p.revents & POLLIN))
            continue;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<size_t>(n));
    }
    const size_t pathStart = request.find(' ') + 1;
    // The path is the text between the first and second spaces, so "GET /a HTTP/1.1" gives "/a".
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    Route route;
    {
        std::lock_guard lock(mutex_);
        asked_.push_back(path);
        const auto it = routes_.find(path);
        // The route is copied under the lock, so Serve may replace it while the reply is being
        // sent. Unknown paths get a 404 with "not found".
        route = it != routes_.end() ? it->second : Route{404, "not found", {}, 0, false};
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(route.delayMs);
    // Waits in 10 ms steps, so a stopping server is not held up by a long delay.
    while (!stopping_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (stopping_)
        return;
    // An endless reply has no Content-Length and repeats the body every dripMs until a send fails
    // or the server stops.
    if (route.endless) {
        if (!SendAll(socket,
                     "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                     "Connection: close\r\n\r\n"))
            return;
        while (!stopping_ && SendAll(socket, route.body))
            std::this_thread::sleep_for(std::chrono::milliseconds(route.dripMs));
        return;
    }
    // cutShort announces twice the body plus 16 bytes; a 100-byte body announces 216, then the
    // connection closes after 100 bytes.
    const size_t announced = route.cutShort ? route.body.size() * 2 + 16 : route.body.size();
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + ReasonOf(route.status) +
                       "\r\nContent-Length: " + std::to_string(announced) +
                       "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
    if (!route.location.empty())
        head += "Location: " + route.location + "\r\n";
    SendAll(socket, head + "\r\n" + route.body);
}

}  // namespace daz::testing
