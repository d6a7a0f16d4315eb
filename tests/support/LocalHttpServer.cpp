#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace pentra::test {

LocalHttpServer::LocalHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port
  socklen_t length = sizeof(address);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  // getsockname has rewritten address with the port the system chose, so Url can name it.
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  running_ = false;
  // Joining before closing the listener keeps Serve from polling a closed descriptor, and the loop
  // notices running_ within one 20 ms poll.
  thread_.join();
  ::close(listener_);
}

void LocalHttpServer::Route(const std::string& path, Handler handler) {
  std::lock_guard guard(lock_);
  routes_[path] = std::move(handler);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalHttpServer::LastRequest() const {
  std::lock_guard guard(lock_);
  return lastRequest_;
}

std::string LocalHttpServer::LastUserAgent() const {
  std::lock_guard guard(lock_);
  return lastUserAgent_;
}

bool LocalHttpServer::Send(int socket, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL makes a send to a client that has gone fail instead of raising SIGPIPE in the
    // test process.
    const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

void LocalHttpServer::Reply(int socket, const std::string& status, const std::string& body,
                            const std::string& extraHeaders) {
  Send(socket, "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
}

void LocalHttpServer::Serve() {
  while (running_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    Answer(connection);
    ::close(connection);
  }
}

void LocalHttpServer::Answer(int socket) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd readable{socket, POLLIN, 0};
    // A client silent for two seconds is dropped without a reply.
    if (::poll(&readable, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(socket, buffer, sizeof(buffer), 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  // A request with a body (a posted form) is read whole, so tests can look at it.
  const size_t headEnd = request.find("\r\n\r\n") + 4;
  const size_t lengthAt = request.find("Content-Length:");
  if (lengthAt != std::string::npos && lengthAt < headEnd) {
    // 15 is the length of "Content-Length:", and stoul skips the blank after it, so
    // "Content-Length: 12" reads 12. The lengthAt < headEnd check ignores the word when it appears
    // only in the body.
    const size_t length = std::stoul(request.substr(lengthAt + 15));
    while (request.size() < headEnd + length) {
      pollfd readable{socket, POLLIN, 0};
      if (::poll(&readable, 1, 2000) <= 0) return;
      const ssize_t n = ::recv(socket, buffer, sizeof(buffer), 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
  }
  const size_t pathStart = request.find(' ') + 1;
  // The path is the text between the first two spaces, so "GET /a?x=1 HTTP/1.1" gives "/a?x=1",
  // query included, and a route must match it exactly.
  const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  Handler handler;
  {
    std::lock_guard guard(lock_);
    lastRequest_ = request;
    const size_t agent = request.find("User-Agent:");
    if (agent != std::string::npos)
      lastUserAgent_ = request.substr(agent + 11, request.find("\r\n", agent) - agent - 11);
    const auto route = routes_.find(path);
    if (route != routes_.end()) handler = route->second;
  }
  // The handler was copied under the lock and runs outside it, so a handler may call Route or
  // LastRequest without waiting on a lock held by its own thread.
  if (handler)
    handler(socket);
  else
    Reply(socket, "404 Not Found", "no such page");
}

}  // namespace pentra::test
