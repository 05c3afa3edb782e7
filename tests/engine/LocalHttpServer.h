// A tiny HTTP server on 127.0.0.1 for web request tests: one connection at a time, answers
// chosen by path. Started by the constructor on a free port, stopped by the destructor.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace enginetest {

class LocalHttpServer {
 public:
  // The whole answer for a path, or nullopt to hold the connection open until the client closes it.
  using Handler = std::function<std::optional<std::string>(const std::string& path)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listen_, 8) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) ::close(listen_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool running() const { return port_ != 0; }
  // After an answer the connection stays open until the client closes it: a transfer cut short by
  // the client's end rather than the server's.
  void SetHoldAfterAnswer(bool hold) { holdAfterAnswer_ = hold; }
  // Answers go out `chunk` bytes at a time with `millis` between: a transfer that takes a while.
  void SetPace(std::size_t chunk, int millis) {
    paceChunk_ = chunk;
    paceMillis_ = millis;
  }
  std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }
  int accepted() const { return accepted_; }
  int closedByClient() const { return closedByClient_; }

  static std::string Response(int status, std::string_view body, std::string_view headers = {}) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + std::string(headers) + "\r\n" + std::string(body);
  }

 private:
  // Waits for `fd` to become readable, giving up when the server stops.
  bool Readable(int fd) const {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  void Serve() {
    while (Readable(listen_)) {
      const int c = ::accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      ++accepted_;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos && Readable(c)) {
        const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      const auto start = request.find(' ');
      const auto end = request.find(' ', start + 1);
      const std::string path = start == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
      if (auto answer = handler_(path)) {
        const std::size_t chunk = paceChunk_ ? paceChunk_.load() : answer->size();
        for (std::size_t at = 0; at < answer->size() && !stop_; at += chunk) {
          if (::send(c, answer->data() + at, std::min(chunk, answer->size() - at), MSG_NOSIGNAL) < 0) break;
          if (paceChunk_) std::this_thread::sleep_for(std::chrono::milliseconds(paceMillis_.load()));
        }
        while (holdAfterAnswer_ && Readable(c))
          if (::recv(c, buffer, sizeof buffer, 0) <= 0) break;
      } else {
        while (Readable(c)) {
          if (::recv(c, buffer, sizeof buffer, 0) <= 0) {
            ++closedByClient_;
            break;
          }
        }
      }
      ::close(c);
    }
  }

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::atomic<int> closedByClient_{0};
  std::atomic<std::size_t> paceChunk_{0};
  std::atomic<int> paceMillis_{0};
  std::atomic<bool> holdAfterAnswer_{false};
  std::thread thread_;
};

}  // namespace enginetest
