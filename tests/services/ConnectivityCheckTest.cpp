// The connectivity check against a small server on the loopback address that each case starts
// itself: one that answers, one that answers too late, one that never sends a byte, an address
// nobody listens on, and no addresses configured at all.
#include "tests/services/ServicesFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/services/NetProbe.h"

namespace tk::test {
namespace {

enum class Reply { Answer, Slow, Silent };

// Accepts connections on 127.0.0.1 until destroyed; every wait inside is bounded.
class LoopbackServer {
 public:
  explicit LoopbackServer(Reply reply) : reply_(reply) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    listen(fd_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) != 1) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      char buf[512];
      pollfd in{c, POLLIN, 0};
      if (poll(&in, 1, 200) == 1) (void)recv(c, buf, sizeof buf, 0);
      if (reply_ == Reply::Slow)
        for (int i = 0; i < 50 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (reply_ != Reply::Silent) (void)send(c, "HTTP/1.0 200 OK\r\n\r\nok", 21, MSG_NOSIGNAL);
      else
        for (int i = 0; i < 100 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      close(c);
    }
  }
  Reply reply_;
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

using ConnectivityCheck = ServicesFixture;

TEST_F(ConnectivityCheck, AnswersByTheLoopbackServerWithinTheTimeOut) {
  struct Case {
    const char* name;
    std::optional<Reply> reply;  // none: an address nobody listens on
    bool connected;
  };
  for (const Case& c : {Case{"answers", Reply::Answer, true}, Case{"slow", Reply::Slow, false},
                        Case{"silent", Reply::Silent, false}, Case{"nobody", std::nullopt, false}}) {
    SCOPED_TRACE(c.name);
    std::optional<LoopbackServer> server;
    std::string address = "127.0.0.1:9";  // the discard port: nothing listens there here
    if (c.reply) {
      server.emplace(*c.reply);
      address = server->Address();
    }
    WriteSettings(R"({"connectivityHosts": [")" + address + R"("], "connectivityPages": ["http://)" + address +
                  R"(/"], "connectivityTimeout": 0.3})");
    Build();
    std::vector<bool> answers;
    master->CheckInternet([&](bool connected) { answers.push_back(connected); });
    master->CheckInternet([&](bool connected) { answers.push_back(connected); });  // joins the running one
    Seconds(1.9f);
    EXPECT_TRUE(answers.empty());  // the check waits 2 s first
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answers.empty() && std::chrono::steady_clock::now() < giveUp) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(answers, std::vector<bool>(2, c.connected));
    EXPECT_EQ(master->isConnected, c.connected);
    scene.reset();
  }
}

TEST_F(ConnectivityCheck, WithNothingConfiguredOnlyTheOperatingSystemIsAsked) {
  for (const char* network : {"online", "offline"}) {
    SCOPED_TRACE(network);
    WriteSettings(std::string(R"({"network": ")") + network + "\"}");
    Build();
    std::vector<bool> answers;
    master->CheckInternet([&](bool connected) { answers.push_back(connected); });
    Seconds(2.1f);  // no probe: answered on the frame the wait ends
    const bool expected = std::string(network) == "online" && NetProbe::NetworkUp(false);
    EXPECT_EQ(answers, std::vector<bool>{expected});
    scene.reset();
  }
}

}  // namespace
}  // namespace tk::test
