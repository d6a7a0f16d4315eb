#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests that download or post. It answers one connection at a
// time from its own thread and closes every connection after the response.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace pentra::test {

class LocalHttpServer {
public:
  // Writes the response for one request on the connected socket.
  using Handler = std::function<void(int socket)>;

  LocalHttpServer();
  ~LocalHttpServer();

  void Route(const std::string& path, Handler handler);
  std::string Url(const std::string& path) const;
  std::string LastUserAgent() const;
  // The last request as it came: head and, when it had one, its whole body.
  std::string LastRequest() const;

  // Response helpers for handlers. Each returns false once the client has gone.
  static bool Send(int socket, const std::string& bytes);
  static void Reply(int socket, const std::string& status, const std::string& body,
                    const std::string& extraHeaders = "");

private:
  void Serve();
  void Answer(int socket);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> running_{true};
  mutable std::mutex lock_;
  std::map<std::string, Handler> routes_;
  std::string lastUserAgent_;
  std::string lastRequest_;
  std::thread thread_;
};

}  // namespace pentra::test
