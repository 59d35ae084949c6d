/*
 * Posts form fields as one multipart HTTP/1.0 request and splits the answer into lines. Post
 * resolves the host, connects through TTcpConnection, sends the bytes Request builds, then reads
 * until the server closes or one deadline passes. The sent and fault members report how the last
 * Post ended.
 */
#include "screens/http_uploader.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "gfx/net.h"

namespace {

constexpr const char* kBoundary = "---------------------------23281168279961";

std::string Line(const std::string& text) { return text + "\r\n"; }

}  // namespace

uint32_t THttpUploader::ResolveHost(const std::string& host) {
  int dots = 0;
  bool dotted = !host.empty();
  for (char c : host) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      dotted = false;
  }
  if (!dotted || dots < 3) return LookUpHost(host);
  uint32_t address = 0;
  const char* part = host.c_str();
  for (int i = 0; i < 4; ++i) {
    address = (address << 8) + static_cast<uint32_t>(std::atoi(part));
    const char* dot = std::strchr(part, '.');
    if (dot) part = dot + 1;  // three dots at least: four numbers
  }
  return address;
}

void THttpUploader::AddField(const std::string& name, const std::string& value) { fields_.emplace_back(name, value); }

std::string THttpUploader::Request(const std::string& host, int port, const std::string& path) const {
  const std::string named = port == 80 ? host : host + ":" + std::to_string(port);
  // The body is built first so that Content-Length can give its exact size.
  std::string body;
  for (const auto& [name, value] : fields_) {
    body += Line(std::string("--") + kBoundary);
    body += Line("Content-Disposition: form-data; name=\"" + name + "\"");
    body += Line("");
    body += Line(value);
  }
  body += Line(std::string("--") + kBoundary + "--");
  body += Line("");
  std::string head;
  head += Line("POST http://" + named + path + " HTTP/1.0");
  head += Line("Host: " + named);
  head += Line("User-Agent: VarIvedozav");
  head += Line(std::string("Content-Type: multipart/form-data; boundary=") + kBoundary);
  head += Line("Content-Length: " + std::to_string(body.size()));
  head += Line("");
  return head + body;
}

// A partial last line stays in buffer until more bytes complete it.
void CutAnswerLines(std::string& buffer, std::vector<std::string>& lines) {
  for (size_t end; (end = buffer.find('\n')) != std::string::npos;) {
    const size_t length = end > 0 && buffer[end - 1] == '\r' ? end - 1 : end;
    lines.push_back(buffer.substr(0, length));
    buffer.erase(0, end + 1);
  }
}

std::vector<std::string> THttpUploader::Post(const std::string& host, int port, const std::string& path) {
  sent = false;
  fault.clear();
  std::vector<std::string> lines;
  const uint32_t address = ResolveHost(host);
  if (address == 0) {
    fault = "unknown host " + host;
    return lines;
  }
  auto connection = TTcpConnection::Connect(address, port, connectTimeoutMs, fault);
  if (!connection) return lines;
  // The read time limit also bounds sending.
  if (!connection->SendAll(Request(host, port, path), readTimeoutMs)) {
    fault = "the request could not be sent";
    return lines;
  }
  sent = true;
  using Clock = std::chrono::steady_clock;
  // One deadline covers the whole answer, and each Receive waits only for the time that remains.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs);
  std::string buffer;
  char chunk[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int n = left > 0 ? connection->Receive(chunk, sizeof chunk, static_cast<int>(left)) : -1;
    // A timeout or receive error leaves sent true but records a fault.
    if (n < 0) {
      fault = "no end of the answer within " + std::to_string(readTimeoutMs) + " ms";
      break;
    }
    // Zero bytes means the server closed the connection, which ends a complete answer.
    if (n == 0) break;
    buffer.append(chunk, static_cast<size_t>(n));
    CutAnswerLines(buffer, lines);
  }
  // Trailing text without a final newline is kept as the last line.
  if (!buffer.empty()) lines.push_back(buffer);
  return lines;
}
