// The test HTTP server: blocking sockets, a poll on the listener so that it can stop.
#include "tests/player/script/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// Answers HTTP requests on a loopback port so that client tests need no network. The constructor
// binds the port and starts a thread; that thread accepts one connection at a time, reads the
// whole request, picks a page by its path and closes the connection. The destructor raises a flag
// that the thread looks at between polls, then joins it.
std::string HeaderValue(const std::string& head, const std::string& name) {
    // The leading line break ties the name to the start of a line, so it cannot match inside
    // another header's value. The request line, having no break before it, is never searched as a
    // header.
    const std::string key = "\r\n" + name + ": ";
    const size_t at = head.find(key);
    if (at == std::string::npos) return std::string();
    const size_t start = at + key.size();
    return head.substr(start, head.find("\r\n", start) - start);
}

// Loops because send may take only part of the bytes, and gives up quietly on an error.
// MSG_NOSIGNAL keeps a client that hung up early from ending the test process with SIGPIPE.
void SendAll(int connection, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

// Text in extra must be whole header lines, each with its own line break, as it is pasted in
// before the last header.
std::string Response(int status, const std::string& reason, const std::string& body,
                     const std::string& extra = std::string()) {
    return "HTTP/1.0 " + std::to_string(status) + " " + reason + "\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + extra + "Connection: close\r\n\r\n" + body;
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listener at once.
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Joined before the listener is closed, since the thread may still be polling it.
    thread_.join();
    close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Serve() {
    while (!stop_) {
        pollfd entry{listener_, POLLIN, 0};
        // Waits at most 5 ms, so an idle server notices the stop flag soon.
        if (poll(&entry, 1, 5) <= 0) continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        Answer(connection);
        close(connection);
    }
}

void LocalHttpServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, size_t(n));
        headEnd = request.find("\r\n\r\n");
    }
    // Keeps the line break of the last header, which HeaderValue needs to find the end of its
    // value.
    const std::string head = request.substr(0, headEnd + 2);
    // Without the header the text is empty, atol gives 0 and no body is awaited.
    const size_t bodyLength = size_t(std::atol(HeaderValue(head, "Content-Length").c_str()));
    while (request.size() < headEnd + 4 + bodyLength) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, size_t(n));
    }
    // Counted once the request is complete; a connection dropped earlier does not count.
    ++requests_;
    const std::string body = request.substr(headEnd + 4);
    // In "GET /hello HTTP/1.1" the spaces are at 3 and 10, so the path starts at 4 and has 6
    // characters.
    const size_t pathStart = head.find(' ') + 1;
    const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
    if (path == "/hello") {
        SendAll(connection, Response(200, "OK", "hello world"));
    } else if (path == "/moved") {
        SendAll(connection, Response(302, "Found", "elsewhere", "Location: /hello\r\n"));
    } else if (path == "/echo") {
        SendAll(connection, Response(200, "OK", body));
    } else if (path == "/agent") {
        SendAll(connection, Response(200, "OK", HeaderValue(head, "User-Agent")));
    } else if (path == "/header") {
        SendAll(connection, Response(200, "OK", HeaderValue(head, "X-Probe"), "X-Reply: 42\r\n"));
    } else if (path == "/big") {
        std::string big(200000, '\0');
        for (size_t i = 0; i < big.size(); ++i) big[i] = char(i % 251);
        SendAll(connection, Response(200, "OK", big));
    } else {
        SendAll(connection, Response(404, "Not Found", "no such page"));
    }
}
