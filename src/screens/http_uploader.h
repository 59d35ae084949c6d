#pragma once
// Posts form fields to a web script as one multipart HTTP/1.0 request, the
// exact request the high-score site expects, and collects the answer's lines.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class THttpUploader {
 public:
  // A dotted address with at least three dots is read as w.x.y.z; any other
  // text is looked up by name (first IPv4 address). 0 when nothing is found.
  static uint32_t ResolveHost(const std::string& host);

  // Connects, sends the request and reads the answer until the server closes
  // the connection. Empty when the host is unknown or the connection fails.
  // Connecting and each wait for the answer are limited in time, so a silent
  // server cannot hold the caller for ever.
  std::vector<std::string> Post(const std::string& host, int port, const std::string& path);

  void AddField(const std::string& name, const std::string& value);

  // The request's bytes. A port other than 80 is named after the host.
  std::string Request(const std::string& host, int port, const std::string& path) const;

  int connectTimeoutMs = 10000;
  int readTimeoutMs = 10000;  // for the whole answer
  bool sent = false;          // the last Post sent its whole request
  std::string fault;          // why the last Post failed

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// Cuts the complete lines (ended by CR LF or LF) off the front of `buffer`.
void CutAnswerLines(std::string& buffer, std::vector<std::string>& lines);
