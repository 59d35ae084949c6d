#pragma once
// A one-connection HTTP stand-in on 127.0.0.1 for tests: it records the
// bytes it receives until the request's body is complete, then answers and
// closes, or (when told to stay silent) keeps the connection open without a
// word until it is destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

class TLoopbackServer {
 public:
  TLoopbackServer(std::string answer, bool silent) : answer_(std::move(answer)), silent_(silent) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(listener_, 1) == 0 &&
        getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &length) == 0) {
      port_ = ntohs(at.sin_port);
    }
    thread_ = std::thread([this] { Serve(); });
  }
  ~TLoopbackServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  TLoopbackServer(const TLoopbackServer&) = delete;
  TLoopbackServer& operator=(const TLoopbackServer&) = delete;

  int port() const { return port_; }
  // What arrived; complete once the client's Post has returned.
  std::string received() const {
    while (!done_ && !stop_) usleep(1000);
    return received_;
  }

 private:
  // Waits for the socket in short steps so that the destructor can end it.
  bool Ready(int s) {
    pollfd p{s, POLLIN, 0};
    while (!stop_)
      if (poll(&p, 1, 20) > 0) return true;
    return false;
  }
  void Serve() {
    if (!Ready(listener_)) return;
    const int s = accept(listener_, nullptr, nullptr);
    char chunk[4096];
    while (!RequestComplete() && Ready(s)) {
      const ssize_t n = recv(s, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      received_.append(chunk, static_cast<size_t>(n));
    }
    if (!silent_) {
      send(s, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      done_ = true;
    } else {
      done_ = true;
      while (Ready(s)) {
        if (recv(s, chunk, sizeof chunk, 0) <= 0) break;
      }
    }
    close(s);
  }
  bool RequestComplete() const {
    const size_t head = received_.find("\r\n\r\n");
    const size_t field = received_.find("Content-Length: ");
    if (head == std::string::npos || field == std::string::npos) return false;
    return received_.size() >= head + 4 + std::strtoul(received_.c_str() + field + 16, nullptr, 10);
  }

  std::string answer_;
  bool silent_;
  int listener_ = -1;
  int port_ = 0;
  std::string received_;
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
