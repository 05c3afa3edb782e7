// Web requests: a GET of a local or remote address, run in the background and polled by the
// frame loop.
//
//   WebRequest req = WebRequest::Get("file:///opt/isopaint/assets/data/qv_builds.txt");
//   co_await WaitUntil{[&] { return req.done(); }};     // inside a task: checked once a frame
//   if (req.result().ok) Use(req.result().text);
//
//   Get(url, options)   starts the transfer at once on the background worker
//   done()              true once the transfer has ended (or the request was cancelled); never blocks
//   result()            what came back; meaningful once done()
//   Cancel()            stops the transfer; the request is done at once, with `cancelled` set
//   progress()          0..1 while it runs (0 while the size is unknown), 1 once done and ok
//   bytesReceived() / bytesTotal()   what has arrived so far / the announced size (-1: unknown)
//   destructor          cancels a transfer that is still running (nothing waits for it)
//
// Addresses: file://, http://, https://. Redirects are followed (at most 5), and only to http(s),
// so a remote answer can never make a request read a local file. One process-wide worker thread
// runs every transfer; results are handed over to the main thread through done().
// With `outputFile` set the answer is written to that file as it arrives (created or truncated)
// instead of being kept in `text`: large downloads never sit in memory whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

struct WebResult {
  bool ok = false;         // the transfer completed and, for HTTP, the status is 2xx
  long status = 0;         // HTTP status; 0 for file:// and when no answer came
  int curlCode = 0;        // libcurl's code: 0 done, 7 refused, 28 timeout, 37 missing file, 42 cancelled
  std::string error;       // why !ok, ready to print; empty when ok
  std::string text;        // the answer, byte for byte (kept for error statuses too)
  bool cancelled = false;  // Cancel() or destruction ended it
  std::uint64_t bytesReceived = 0;  // the answer's length, in `text` or in the output file

  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
};

struct WebRequestOptions {
  double connectTimeoutSeconds = 15;
  double timeoutSeconds = 60;                 // the whole transfer; 0: no limit
  std::size_t maxBytes = std::size_t{64} << 20;  // a longer answer fails (curlCode 63)
  std::string outputFile;  // empty: the answer goes to `text`; else written to this file
};

namespace detail {
class WebWorker;
struct WebTransferState;
}  // namespace detail

class WebRequest {
 public:
  WebRequest() = default;  // no transfer: never done
  static WebRequest Get(std::string url, WebRequestOptions options = {});

  ~WebRequest();
  WebRequest(WebRequest&& other) noexcept;
  WebRequest& operator=(WebRequest&& other) noexcept;  // cancels the transfer it replaces
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool valid() const { return state_ != nullptr; }
  bool done() const;
  const WebResult& result() const;  // an empty result until done()
  void Cancel();
  const std::string& url() const;

  // Safe to read while the transfer runs (the worker updates them as bytes arrive).
  float progress() const;
  std::uint64_t bytesReceived() const;
  std::int64_t bytesTotal() const;

 private:
  std::shared_ptr<detail::WebTransferState> state_;
  std::shared_ptr<detail::WebWorker> worker_;  // keeps the worker alive while a request lives
  std::unique_ptr<WebResult> cancelled_;       // set by Cancel() before the transfer ended
};

}  // namespace engine
