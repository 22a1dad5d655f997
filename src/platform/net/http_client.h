// Asynchronous HTTP requests and file downloads on libcurl's multi interface. Nothing runs on a thread
// of its own: Poll, called once per frame from the main thread (NetSystem does it), moves the data of
// every transfer and then runs the completion handlers, so handlers may touch the engine freely.
//
// Every transfer has a connect timeout, a stall timeout (too few bytes for too long), a limit on
// redirects and on the size of a body held in memory, and checks HTTPS certificates against the
// system's store. A download is written to "<path>.part" and renamed to its path only once it is
// complete and has passed its checks (length, optional SHA-256), so an interrupted run never leaves a
// half file under the real name.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velorand::net {

struct ClientSettings {
  long connectTimeoutSeconds = 10;
  long stallSeconds = 30;  // a transfer slower than 1 byte/s for this long fails
  long maxRedirects = 5;
  uint64_t maxBodyBytes = 16u << 20;  // text and image bodies kept in memory
  // Longest a single Poll keeps moving data while it keeps arriving, so a fast download cannot eat a
  // whole frame.
  double pollBudgetSeconds = 0.004;
  // HTTPS servers are checked against the system's certificates; a file here is trusted instead (a
  // private server with its own certificate).
  std::string caFile;
};

struct Response {
  bool ok = false;    // the transfer completed and the server answered 2xx
  long status = 0;    // HTTP status, 0 when no answer came
  std::string body;   // the body (text and image requests)
  std::string error;  // why it failed, for the log; empty when ok
};

enum class DownloadOutcome { kSucceeded, kFailed, kCancelled };

struct DownloadResult {
  DownloadOutcome outcome = DownloadOutcome::kFailed;
  uint64_t bytes = 0;  // bytes written
  std::string error;   // why it failed, for the log
};

struct DownloadOptions {
  // When set, the file must have exactly this many bytes; a longer body is stopped as soon as it
  // passes the limit.
  std::optional<uint64_t> expectedBytes;
  // When set, the SHA-256 of the file (64 hexadecimal digits, either case) must match.
  std::string sha256;
  // Refuses bodies larger than this even without an expected length.
  uint64_t maxBytes = uint64_t{2} << 30;
};

using RequestId = long;
using ResponseHandler = std::function<void(const Response&)>;
// Bytes received so far and the total announced by the server (0 while unknown).
using ProgressHandler = std::function<void(uint64_t received, uint64_t total)>;
using DownloadHandler = std::function<void(const DownloadResult&)>;

class HttpClient {
 public:
  explicit HttpClient(ClientSettings settings = {});
  ~HttpClient();  // cancels what still runs, without calling handlers
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestId Get(const std::string& url, ResponseHandler done);
  // An "application/x-www-form-urlencoded" POST of the fields, in order.
  RequestId PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                     ResponseHandler done);
  // Downloads `url` into `path` (through "<path>.part"). Progress is reported from Poll.
  RequestId Download(const std::string& url, const std::filesystem::path& path, DownloadOptions options,
                     ProgressHandler progress, DownloadHandler done);
  // Stops a transfer; its handler then reports kCancelled (downloads) or a failed response, at the
  // next Poll. Unknown or finished ids are ignored.
  void Cancel(RequestId id);

  // Moves data and runs the handlers of every transfer that finished.
  void Poll();
  size_t activeCount() const;
  bool IsActive(RequestId id) const;
  const ClientSettings& settings() const { return settings_; }

  // Per-transfer state, defined in the implementation.
  struct Transfer;

 private:
  RequestId Start(std::unique_ptr<Transfer> transfer);
  void Finish(Transfer& t, int curlCode);

  ClientSettings settings_;
  void* multi_ = nullptr;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
  RequestId nextId_ = 1;
  bool PastBudget() const;
  uint64_t moved_ = 0;  // bytes the callbacks took during the current perform
  std::chrono::steady_clock::time_point pollStart_;
};

}  // namespace velorand::net
