// The high-score request, byte for byte, and what the uploader does when the
// site is missing, refuses or never answers. Only 127.0.0.1 is contacted.
#include <gtest/gtest.h>

#include "loopback_server.h"
#include "screens/http_uploader.h"

namespace {

// The request for one field, as the site expects it.
std::string ExpectedRequest(const std::string& host, const std::string& value) {
  const std::string body =
      "-----------------------------23281168279961\r\n"
      "Content-Disposition: form-data; name=\"data\"\r\n"
      "\r\n" +
      value +
      "\r\n"
      "-----------------------------23281168279961--\r\n"
      "\r\n";
  return "POST http://" + host +
         "/hs/add.php HTTP/1.0\r\n"
         "Host: " +
         host +
         "\r\n"
         "User-Agent: VarIvedozav\r\n"
         "Content-Type: multipart/form-data; boundary=---------------------------23281168279961\r\n"
         "Content-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

TEST(HttpUploader, RequestIsByteForByte) {
  THttpUploader uploader;
  uploader.AddField("data", "QUJD+/==");
  const std::string request = uploader.Request("highscore.vx4.example", 80, "/hs/add.php");
  EXPECT_EQ(request, ExpectedRequest("highscore.vx4.example", "QUJD+/=="));
  // The length counts the body alone: 43 + 2, 43 + 2, 2, 8 + 2, 45 + 2, 2.
  EXPECT_NE(request.find("Content-Length: 151\r\n"), std::string::npos);
}

TEST(HttpUploader, FieldsGoInInsertionOrder) {
  THttpUploader uploader;
  uploader.AddField("b", "2");
  uploader.AddField("a", "1");
  const std::string request = uploader.Request("h", 80, "/p");
  EXPECT_LT(request.find("name=\"b\"\r\n\r\n2\r\n"), request.find("name=\"a\"\r\n\r\n1\r\n"));
}

TEST(HttpUploader, ResolvesDottedAddressesWithoutALookUp) {
  EXPECT_EQ(THttpUploader::ResolveHost("127.0.0.1"), 0x7F000001u);
  EXPECT_EQ(THttpUploader::ResolveHost("10.200.3.4"), 0x0AC80304u);
  EXPECT_EQ(THttpUploader::ResolveHost("localhost"), 0x7F000001u);
  EXPECT_EQ(THttpUploader::ResolveHost("no-such-host.invalid"), 0u);
}

TEST(HttpUploader, PostsToALocalServerAndReadsItsLines) {
  TLoopbackServer server("HTTP/1.0 200 OK\r\nServer: test\n\r\nthanks", false);
  ASSERT_NE(server.port(), 0);
  THttpUploader uploader;
  uploader.AddField("data", "QUJD+/==");
  const std::vector<std::string> lines = uploader.Post("127.0.0.1", server.port(), "/hs/add.php");
  EXPECT_TRUE(uploader.sent);
  EXPECT_EQ(server.received(), ExpectedRequest("127.0.0.1:" + std::to_string(server.port()), "QUJD+/=="));
  EXPECT_EQ(lines, (std::vector<std::string>{"HTTP/1.0 200 OK", "Server: test", "", "thanks"}));
}

TEST(HttpUploader, FailuresGiveNoLinesAndAReason) {
  // A port nobody listens on: take one and let it go.
  int refusedPort = 0;
  {
    TLoopbackServer gone("", false);
    refusedPort = gone.port();
  }
  THttpUploader uploader;
  uploader.AddField("data", "x");
  EXPECT_TRUE(uploader.Post("127.0.0.1", refusedPort, "/").empty());
  EXPECT_FALSE(uploader.sent);
  EXPECT_NE(uploader.fault.find("refused"), std::string::npos) << uploader.fault;

  EXPECT_TRUE(uploader.Post("no-such-host.invalid", 80, "/").empty());
  EXPECT_FALSE(uploader.sent);
  EXPECT_NE(uploader.fault.find("unknown host"), std::string::npos) << uploader.fault;
}

// A server that takes the request and never answers nor closes: the read
// limit ends the wait and the request still counts as sent.
TEST(HttpUploader, SilentServerEndsAtTheReadLimit) {
  TLoopbackServer server("", true);
  THttpUploader uploader;
  uploader.readTimeoutMs = 300;
  uploader.AddField("data", "x");
  EXPECT_TRUE(uploader.Post("127.0.0.1", server.port(), "/").empty());
  EXPECT_TRUE(uploader.sent);
  EXPECT_NE(uploader.fault.find("no end of the answer"), std::string::npos) << uploader.fault;
}
