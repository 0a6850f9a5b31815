// Small, bounded network probes for the connectivity check. Every call blocks its caller for at
// most its time-out, so callers run them off the main thread. They reach only the addresses they
// are given; nothing here has a default host. In the web build NetworkUp is the browser's
// online flag and Ping and Fetch reach nothing (a page opens no sockets).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tk {

struct NetProbe {
  // Whether the operating system has an interface up with an address: any but loopback, or also
  // loopback when `countLoopback`.
  static bool NetworkUp(bool countLoopback);
  // Seconds a TCP connection to "host:port" took, or nullopt (refused, unreachable, unresolvable or
  // over `timeout` seconds). The connection is closed at once.
  static std::optional<double> Ping(std::string_view hostPort, double timeout);
  // Bytes received for a plain GET of "http://host[:port]/path" within `timeout` seconds, stopping
  // early once `enough` bytes arrived; 0 when nothing came (or the address is not plain http).
  static size_t Fetch(std::string_view url, double timeout, size_t enough);
  // Whether "host:port" or an http address names a loopback host (127.x.x.x, localhost, ::1).
  static bool IsLoopback(std::string_view hostPortOrUrl);
};

}  // namespace tk
