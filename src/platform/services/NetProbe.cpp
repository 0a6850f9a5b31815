/*
 * Answers simple questions about the network with plain sockets: whether an interface is up, how
 * long a connection takes, how many bytes a web address returns. Split turns the text into host,
 * port and path, and Connect makes a non-blocking socket, so that poll can bound the waiting. Ping
 * and Fetch block their caller meanwhile and close the socket themselves. In the web build no
 * socket is opened.
 */
#include "platform/services/NetProbe.h"

#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tk {
namespace {

using Clock = std::chrono::steady_clock;

struct HostPort {
  std::string host, port, path = "/";
};

// "host:port", "[::1]:port" or "http://host[:port][/path]".
std::optional<HostPort> Split(std::string_view text, bool url) {
  HostPort out;
  if (url) {
    constexpr std::string_view kHttp = "http://";
    if (text.substr(0, kHttp.size()) != kHttp) return std::nullopt;
    text.remove_prefix(kHttp.size());
    const size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
      out.path = std::string(text.substr(slash));
      text = text.substr(0, slash);
    }
    // The default for a URL without a port; a port found below replaces it. The plain form has no
    // default, so "host" alone is rejected at the end.
    out.port = "80";
  }
  // An IPv6 address contains colons itself, so the brackets mark where it ends: "[::1]:80" gives
  // host "::1" and port "80".
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    out.host = std::string(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    if (!text.empty() && text.front() == ':') out.port = std::string(text.substr(1));
  } else {
    const size_t colon = text.rfind(':');
    out.host = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) out.port = std::string(text.substr(colon + 1));
  }
  if (out.host.empty() || out.port.empty()) return std::nullopt;
  return out;
}

double Left(Clock::time_point end) { return std::chrono::duration<double>(end - Clock::now()).count(); }

// A connected socket within the deadline, or -1.
int Connect(const HostPort& hp, Clock::time_point end) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(hp.host.c_str(), hp.port.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  // Tries each address in turn until one connects. All share one deadline, so a slow first address
  // leaves less time for the next.
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
    bool ok = false;
    if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      const double left = Left(end);
      if (left > 0 && poll(&p, 1, int(left * 1000)) == 1) {
        // A socket also turns writable when the connection failed, so SO_ERROR tells the two
        // apart.
        int err = 0;
        socklen_t len = sizeof err;
        ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
      }
    }
    if (!ok) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  return fd;
}

}  // namespace

bool NetProbe::NetworkUp(bool countLoopback) {
#ifdef __EMSCRIPTEN__
  // A page sees no interfaces: the browser says whether it is online.
  return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; }) != 0;
#endif
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // An interface may have no address at all, so the pointer is tested before its family is read.
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
    if (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6) continue;
    if ((i->ifa_flags & IFF_LOOPBACK) && !countLoopback) continue;
    up = true;
  }
  freeifaddrs(list);
  return up;
}

std::optional<double> NetProbe::Ping(std::string_view hostPort, double timeout) {
#ifdef __EMSCRIPTEN__
  return std::nullopt;  // a page opens no sockets (and would wait on the game's only thread)
#endif
  auto hp = Split(hostPort, false);
  if (!hp) return std::nullopt;
  // Started before Connect, so the result includes the name lookup and failed attempts at earlier
  // addresses.
  const auto start = Clock::now();
  const int fd = Connect(*hp, start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout)));
  if (fd < 0) return std::nullopt;
  close(fd);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

size_t NetProbe::Fetch(std::string_view url, double timeout, size_t enough) {
#ifdef __EMSCRIPTEN__
  return 0;  // as Ping
#endif
  auto hp = Split(url, true);
  if (!hp) return 0;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
  const int fd = Connect(*hp, end);
  if (fd < 0) return 0;
  const std::string request = "GET " + hp->path + " HTTP/1.0\r\nHost: " + hp->host + "\r\nConnection: close\r\n\r\n";
  size_t got = 0;
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
    char buf[512];
    // The count includes the response headers and can pass `enough` by part of a buffer: with
    // enough = 100, one read of 512 bytes returns 512.
    while (got < enough) {
      pollfd p{fd, POLLIN, 0};
      const double left = Left(end);
      // The added 1 rounds up: 0.4 ms left would otherwise become a wait of 0.
      if (left <= 0 || poll(&p, 1, int(left * 1000) + 1) != 1) break;
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      got += size_t(n);
    }
  }
  close(fd);
  return got;
}

bool NetProbe::IsLoopback(std::string_view text) {
  const bool url = text.substr(0, 7) == "http://";
  auto hp = Split(text, url);
  if (!hp) return false;
  if (hp->host == "localhost" || hp->host == "::1") return true;
  in_addr a{};
  return inet_pton(AF_INET, hp->host.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

}  // namespace tk
