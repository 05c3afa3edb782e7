/*
 * Runs web transfers on one background thread through a curl multi handle. Submit queues a state
 * under the mutex and wakes the thread; Run turns it into a Transfer, drives it, and Finish
 * translates curl's outcome into a WebResult. Complete publishes that result to the requesting
 * side. Apart from Wake, the multi handle is used only by the worker thread while it runs, and by
 * the destructor once the thread is joined.
 */
#include "engine/platform/curl/WebWorker.h"
#include "engine/core/LateLibrary.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::detail {

namespace {
CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// libcurl is opened with the first web request, not at start: with what it brings (TLS, Kerberos,
// LDAP, SSH) it is some 4 MiB of resident libraries that most runs never use.
struct CurlApi {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  std::string error;  // why it could not be loaded; empty when it was
};

// Loading happens once, inside the static's initialiser, so a failure is remembered for the whole
// run. A non-empty error keeps the constructor from creating multi_, and without multi_ none of
// the other entry points is called.
const CurlApi& Curl() {
  static const CurlApi api = [] {
    CurlApi c;
    LateLibrary lib("libcurl.so.4", "libcurl");
    lib.Load(c.global_init, "curl_global_init");
    lib.Load(c.global_cleanup, "curl_global_cleanup");
    lib.Load(c.multi_init, "curl_multi_init");
    lib.Load(c.multi_cleanup, "curl_multi_cleanup");
    lib.Load(c.multi_wakeup, "curl_multi_wakeup");
    lib.Load(c.multi_add_handle, "curl_multi_add_handle");
    lib.Load(c.multi_remove_handle, "curl_multi_remove_handle");
    lib.Load(c.multi_perform, "curl_multi_perform");
    lib.Load(c.multi_info_read, "curl_multi_info_read");
    lib.Load(c.multi_poll, "curl_multi_poll");
    lib.Load(c.multi_strerror, "curl_multi_strerror");
    lib.Load(c.easy_init, "curl_easy_init");
    lib.Load(c.easy_cleanup, "curl_easy_cleanup");
    lib.Load(c.easy_setopt, "curl_easy_setopt");
    lib.Load(c.easy_getinfo, "curl_easy_getinfo");
    lib.Load(c.easy_strerror, "curl_easy_strerror");
    c.error = std::move(lib.error);
    return c;
  }();
  return api;
}
}  // namespace

struct WebWorker::Transfer {
  std::shared_ptr<WebTransferState> state;
  // Must be removed from the multi handle and cleaned up before this Transfer is destroyed, as
  // curl holds pointers into it.
  CURL* easy = nullptr;
  std::string body;
  std::FILE* file = nullptr;  // set when the answer goes to options.outputFile
  std::uint64_t written = 0;
  bool tooLarge = false;
  bool writeFailed = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// Returning fewer bytes than offered makes curl abort the transfer; the two flags let Finish tell
// why. With maxBytes 100 and 90 written, a chunk of 10 is taken, while one of 16 is refused whole
// and written stays at 90.
size_t OnWrite(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<WebWorker::Transfer*>(user);
  const size_t n = size * count;
  // Answers without a length are bounded here; curl's own limit only sees announced sizes.
  if (t.written + n > t.state->options.maxBytes) {
    t.tooLarge = true;
    return 0;
  }
  if (t.file) {
    if (std::fwrite(data, 1, n, t.file) != n) {
      t.writeFailed = true;
      return 0;
    }
  } else {
    t.body.append(data, n);
  }
  t.written += n;
  t.state->received.store(t.written, std::memory_order_relaxed);
  return n;
}

// Also lets a cancel stop a long read between two polls of the worker loop.
int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
  auto& state = *static_cast<WebWorker::Transfer*>(user)->state;
  // An unknown length arrives as 0 and is skipped, so total keeps its initial -1.
  if (downloadTotal > 0) state.total.store(downloadTotal, std::memory_order_relaxed);
  return state.cancel.load(std::memory_order_relaxed) ? 1 : 0;
}

// fclose can report a late write error, so its result counts as a failed write. Clearing the
// pointer makes a second call harmless.
void CloseFile(WebWorker::Transfer& t) {
  if (t.file && std::fclose(t.file) != 0) t.writeFailed = true;
  t.file = nullptr;
}

long Millis(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0L; }

// The order is the contract: the result is written first, then the release store makes it visible
// to whoever loads finished with acquire. After that the result must not be touched here. It runs
// on the worker thread, or on the caller's when Submit fails at once.
void Complete(WebTransferState& state, WebResult result) {
  state.result = std::move(result);
  state.finished.store(true, std::memory_order_release);
}

}  // namespace

std::shared_ptr<WebWorker> WebWorker::Instance() {
  static std::mutex mutex;
  static std::shared_ptr<WebWorker> worker;
  std::lock_guard lock(mutex);
  if (!worker) worker = std::make_shared<WebWorker>();
  return worker;
}

WebWorker::WebWorker() {
  if (!Curl().error.empty()) return;
  globalInit_ = Curl().global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (globalInit_) multi_ = Curl().multi_init();
  // Started last, because Run reads multi_ without a lock. From here until the join in the
  // destructor multi_ does not change.
  if (multi_) thread_ = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
  {
    // stop_ is set under the mutex Run reads it with, and the wake cuts its poll short. Only after
    // the join may this thread touch active_. Easy handles then go before the multi handle, and
    // curl's global state last.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Wake();
  if (thread_.joinable()) thread_.join();
  for (auto& t : active_) {
    CloseFile(*t);
    Curl().multi_remove_handle(Multi(multi_), t->easy);
    Curl().easy_cleanup(t->easy);
  }
  active_.clear();
  if (multi_) Curl().multi_cleanup(Multi(multi_));
  if (globalInit_) Curl().global_cleanup();
}

void WebWorker::Submit(std::shared_ptr<WebTransferState> state) {
  // Without a multi handle there is no thread to answer, so the request is finished here with an
  // error instead of staying pending.
  if (!multi_) {
    const std::string why = Curl().error.empty() ? "libcurl failed to start" : Curl().error;
    Complete(*state, {.curlCode = CURLE_FAILED_INIT, .error = "web requests are unavailable (" + why + ")"});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(state));
  }
  Wake();
}

void WebWorker::Wake() {
  // curl_multi_wakeup is the one multi call that may come from another thread while the worker is
  // polling.
  if (multi_) Curl().multi_wakeup(Multi(multi_));
}

// Each failure on the way completes the state and frees the easy handle, so a request that cannot
// start still reports done. Only a fully set up transfer enters active_.
void WebWorker::StartTransfer(std::shared_ptr<WebTransferState> state) {
  auto t = std::make_unique<Transfer>();
  t->state = std::move(state);
  t->easy = Curl().easy_init();
  if (!t->easy) {
    Complete(*t->state, {.curlCode = CURLE_FAILED_INIT, .error = "cannot start a web request"});
    return;
  }
  CURL* e = t->easy;
  const auto& o = t->state->options;
  if (!o.outputFile.empty()) {
    t->file = std::fopen(o.outputFile.c_str(), "wb");
    // curl hands over chunks of up to 16 KiB: written as they come, the file on disk is what arrived.
    if (t->file) std::setvbuf(t->file, nullptr, _IONBF, 0);
    if (!t->file) {
      Complete(*t->state, {.curlCode = CURLE_WRITE_ERROR,
                           .error = "cannot write " + o.outputFile + ": " + std::strerror(errno)});
      Curl().easy_cleanup(e);
      return;
    }
  }
  Curl().easy_setopt(e, CURLOPT_URL, t->state->url.c_str());
  Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "file,http,https");
  // A remote answer must not be able to send the request to a local file.
  Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals would reach the wrong thread
  Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(o.connectTimeoutSeconds));
  Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(o.timeoutSeconds));
  Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  Curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  Curl().easy_setopt(e, CURLOPT_USERAGENT, "isopaint/" ISOPAINT_VERSION);
  Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, OnWrite);
  // curl keeps this raw pointer. It stays valid when active_ grows, because the vector moves the
  // unique_ptr and not the Transfer.
  Curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  Curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  Curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  Curl().easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  if (const CURLMcode mc = Curl().multi_add_handle(Multi(multi_), e); mc != CURLM_OK) {
    Complete(*t->state, {.curlCode = CURLE_FAILED_INIT, .error = Curl().multi_strerror(mc)});
    CloseFile(*t);
    Curl().easy_cleanup(e);
    return;
  }
  active_.push_back(std::move(t));
}

void WebWorker::Finish(Transfer& t, int code) {
  WebResult r;
  r.curlCode = code;
  // Has to precede the checks below, since closing may set writeFailed.
  CloseFile(t);
  long status = 0;
  Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  // The flags are tested before curl's code: a refused chunk reaches curl as a plain write error,
  // which would hide the size limit.
  if (t.tooLarge) {
    r.curlCode = CURLE_FILESIZE_EXCEEDED;
    r.error = "the answer is larger than " + std::to_string(t.state->options.maxBytes) + " bytes";
  } else if (t.writeFailed) {
    r.curlCode = CURLE_WRITE_ERROR;
    r.error = "cannot write " + t.state->options.outputFile;
  } else if (code != CURLE_OK) {
    r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(Curl().easy_strerror(static_cast<CURLcode>(code)));
  } else if (status != 0 && (status < 200 || status > 299)) {
    r.error = "HTTP status " + std::to_string(status);
  } else {
    r.ok = true;
  }
  r.cancelled = code == CURLE_ABORTED_BY_CALLBACK && t.state->cancel.load();
  r.text = std::move(t.body);
  r.bytesReceived = t.written;
  Complete(*t.state, std::move(r));
}

void WebWorker::Run() {
  CURLM* multi = Multi(multi_);
  for (;;) {
    std::vector<std::shared_ptr<WebTransferState>> incoming;
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      // Swapping the queue out keeps the lock short: opening files and setting up curl happen
      // without blocking Submit.
      incoming.swap(incoming_);
    }
    for (auto& s : incoming) StartTransfer(std::move(s));

    // Cancelled transfers are dropped without a result: their requests already answer for them.
    std::erase_if(active_, [&](const std::unique_ptr<Transfer>& t) {
      // A request cancelled before it was picked up is started above and dropped here in the same
      // pass, before multi_perform can work on it.
      if (!t->state->cancel.load(std::memory_order_relaxed)) return false;
      CloseFile(*t);
      Curl().multi_remove_handle(multi, t->easy);
      Curl().easy_cleanup(t->easy);
      return true;
    });

    int running = 0;
    Curl().multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* m = Curl().multi_info_read(multi, &queued)) {
      if (m->msg != CURLMSG_DONE) continue;
      // Both values are copied out because the message is no longer valid once its handle is
      // removed.
      CURL* easy = m->easy_handle;
      const int code = m->data.result;
      auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->easy == easy; });
      if (it == active_.end()) continue;
      // Finish still queries the easy handle, so removal and cleanup follow it, and erasing the
      // Transfer comes last.
      Finish(**it, code);
      Curl().multi_remove_handle(multi, easy);
      Curl().easy_cleanup(easy);
      active_.erase(it);
    }
    // Wakes for socket activity, curl's own timers, Submit/Cancel (curl_multi_wakeup) or after 1 s.
    Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

}  // namespace engine::detail
