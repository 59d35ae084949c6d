#pragma once
// TCP client connections and host-name look-up, with time limits so that a
// silent peer can never hold the caller for ever.
#include <cstdint>
#include <memory>
#include <string>

// The first IPv4 address of a host name (host byte order), 0 when none.
uint32_t LookUpHost(const std::string& name);

class TTcpConnection {
 public:
  ~TTcpConnection();
  TTcpConnection(const TTcpConnection&) = delete;
  TTcpConnection& operator=(const TTcpConnection&) = delete;

  // Connects to an IPv4 address (host byte order) from any local port. Null,
  // with the reason in `fault`, when the socket cannot be made or the
  // connection is refused or not made within `timeoutMs`.
  static std::unique_ptr<TTcpConnection> Connect(uint32_t address, int port, int timeoutMs, std::string& fault);

  // Sends every byte; false when the peer fails or stalls for `timeoutMs`.
  bool SendAll(const std::string& bytes, int timeoutMs);

  // Waits at most `timeoutMs` for bytes: the count read (> 0), 0 when the
  // peer closed the connection, -1 on an error or when the time ran out.
  int Receive(char* buffer, int size, int timeoutMs);

 private:
  explicit TTcpConnection(int socket) : socket_(socket) {}
  int socket_ = -1;
};
