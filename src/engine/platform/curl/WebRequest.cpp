/*
 * The caller's handle on one web request. Get creates a shared state and submits it to the worker,
 * which fills it in while the handle polls its atomics. Cancelling gives the handle a result of
 * its own, so it never waits for the worker. Dropping or overwriting a handle cancels what it
 * still runs.
 */
#include "engine/core/WebRequest.h"

#include "engine/platform/curl/WebWorker.h"

namespace engine {

namespace {
const WebResult& EmptyResult() {
  static const WebResult empty;
  return empty;
}
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}
}  // namespace

WebRequest WebRequest::Get(std::string url, WebRequestOptions options) {
  WebRequest r;
  r.state_ = std::make_shared<detail::WebTransferState>();
  r.state_->url = std::move(url);
  r.state_->options = options;
  r.worker_ = detail::WebWorker::Instance();
  r.worker_->Submit(r.state_);
  return r;
}

WebRequest::~WebRequest() { Cancel(); }

// The source is left without a state, so its destructor's Cancel returns at once and the moved
// transfer goes on.
WebRequest::WebRequest(WebRequest&& other) noexcept
    : state_(std::move(other.state_)), worker_(std::move(other.worker_)), cancelled_(std::move(other.cancelled_)) {}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // The old transfer has to be cancelled while state_ still points at it.
    Cancel();
    state_ = std::move(other.state_);
    worker_ = std::move(other.worker_);
    cancelled_ = std::move(other.cancelled_);
  }
  return *this;
}

bool WebRequest::done() const {
  return cancelled_ || (state_ && state_->finished.load(std::memory_order_acquire));
}

const WebResult& WebRequest::result() const {
  // Comes first because the worker may still be writing state_->result after a cancel.
  if (cancelled_) return *cancelled_;
  if (state_ && state_->finished.load(std::memory_order_acquire)) return state_->result;
  return EmptyResult();
}

void WebRequest::Cancel() {
  // A finished request keeps its real result; cancelling it or cancelling twice does nothing.
  if (!state_ || cancelled_ || state_->finished.load(std::memory_order_acquire)) return;
  state_->cancel.store(true, std::memory_order_relaxed);
  if (worker_) worker_->Wake();
  cancelled_ = std::make_unique<WebResult>(
      WebResult{.curlCode = 42, .error = "the request was cancelled", .cancelled = true});
}

float WebRequest::progress() const {
  if (!state_) return 0;
  if (done()) return result().ok ? 1.0f : 0.0f;
  const std::int64_t total = state_->total.load(std::memory_order_relaxed);
  if (total <= 0) return 0;
  const double p = double(state_->received.load(std::memory_order_relaxed)) / double(total);
  // 500 of 2000 bytes gives 0.25. The clamp covers a received count that passes the announced
  // total.
  return static_cast<float>(p < 0 ? 0 : p > 1 ? 1 : p);
}

std::uint64_t WebRequest::bytesReceived() const {
  return state_ ? state_->received.load(std::memory_order_relaxed) : 0;
}

std::int64_t WebRequest::bytesTotal() const { return state_ ? state_->total.load(std::memory_order_relaxed) : -1; }

const std::string& WebRequest::url() const { return state_ ? state_->url : EmptyText(); }

}  // namespace engine
