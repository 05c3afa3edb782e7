// Internals of WebRequest: the shared state of one transfer and the process-wide worker thread
// that runs every transfer on one curl multi handle. No promise of stability; include
// engine/core/WebRequest.h instead.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/WebRequest.h"

namespace engine::detail {

// Written by the worker until `finished` is set (release); read by the main thread after it
// observed `finished` (acquire). `cancel` goes the other way.
struct WebTransferState {
  std::string url;
  WebRequestOptions options;
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  std::atomic<std::uint64_t> received{0};
  std::atomic<std::int64_t> total{-1};
  WebResult result;
};

class WebWorker {
 public:
  // The one worker, started on first use; requests share ownership so it outlives them all.
  static std::shared_ptr<WebWorker> Instance();

  WebWorker();
  ~WebWorker();  // stops the thread; transfers still running are dropped
  WebWorker(const WebWorker&) = delete;
  WebWorker& operator=(const WebWorker&) = delete;

  void Submit(std::shared_ptr<WebTransferState> state);
  void Wake();  // makes the worker look at cancel flags now

  struct Transfer;  // one running transfer; seen by curl's callbacks

 private:
  void Run();
  void StartTransfer(std::shared_ptr<WebTransferState> state);
  void Finish(Transfer& transfer, int code);

  void* multi_ = nullptr;  // CURLM*, kept out of the header's includes
  bool globalInit_ = false;
  std::mutex mutex_;
  std::vector<std::shared_ptr<WebTransferState>> incoming_;
  bool stop_ = false;
  std::vector<std::unique_ptr<Transfer>> active_;  // worker thread only
  std::thread thread_;
};

}  // namespace engine::detail
