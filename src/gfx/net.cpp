/*
 * A TCP client built on non-blocking sockets: Connect starts the connection and waits for it with
 * poll, and SendAll and Receive call WaitFor before each send or recv, so each wait is bounded by
 * the caller's time-out. The connection object owns its descriptor and closes it when destroyed.
 * LookUpHost turns a name into one IPv4 address in host byte order, the form Connect takes.
 */
#include "gfx/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Waits for the socket to become ready for `events`; false on a time-out or error.
bool WaitFor(int socket, short events, int timeoutMs) {
  // One descriptor, with no returned events yet; poll fills those in.
  pollfd p{socket, events, 0};
  for (;;) {
    const int ready = poll(&p, 1, timeoutMs);
    // An interrupted wait starts again with the full time-out.
    if (ready < 0 && errno == EINTR) continue;
    // Readiness includes poll's error and hang-up reports, so the next send or recv is the call
    // that surfaces the failure.
    return ready > 0;
  }
}

}  // namespace

uint32_t LookUpHost(const std::string& name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return 0;
  // Converted to host order here because Connect applies htonl again.
  uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(found);
  return address;
}

TTcpConnection::~TTcpConnection() {
  if (socket_ >= 0) close(socket_);
}

std::unique_ptr<TTcpConnection> TTcpConnection::Connect(uint32_t address, int port, int timeoutMs, std::string& fault) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) {
    fault = std::string("no socket: ") + std::strerror(errno);
    return nullptr;
  }
  // Owned at once, so every early null return below closes the socket through the destructor.
  std::unique_ptr<TTcpConnection> connection(new TTcpConnection(s));
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(address);
  // A non-blocking connect normally fails with EINPROGRESS and finishes later; an immediate
  // success skips the wait.
  if (connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    if (errno != EINPROGRESS) {
      fault = std::string("connect: ") + std::strerror(errno);
      return nullptr;
    }
    if (!WaitFor(s, POLLOUT, timeoutMs)) {
      fault = "connect: no answer within " + std::to_string(timeoutMs) + " ms";
      return nullptr;
    }
    // Writability only means the attempt ended; SO_ERROR says whether it worked, for example a
    // refusal.
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
      fault = std::string("connect: ") + std::strerror(error ? error : errno);
      return nullptr;
    }
  }
  return connection;
}

bool TTcpConnection::SendAll(const std::string& bytes, int timeoutMs) {
  size_t done = 0;
  while (done < bytes.size()) {
    if (!WaitFor(socket_, POLLOUT, timeoutMs)) return false;
    // MSG_NOSIGNAL makes a closed peer an error return instead of a signal. A partial send
    // advances `done`: 10000 bytes with 4096 accepted sends the remaining 5904 from offset 4096
    // next time round.
    const ssize_t n = send(socket_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0) {
      // EAGAIN after a ready report goes back to waiting instead of failing.
      if (errno == EAGAIN || errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

int TTcpConnection::Receive(char* buffer, int size, int timeoutMs) {
  for (;;) {
    if (!WaitFor(socket_, POLLIN, timeoutMs)) return -1;
    // A 0 from recv is the peer's orderly close and is passed on as 0.
    const ssize_t n = recv(socket_, buffer, static_cast<size_t>(size), 0);
    if (n >= 0) return static_cast<int>(n);
    if (errno != EAGAIN && errno != EINTR) return -1;
  }
}
