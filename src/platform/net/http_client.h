// Asynchronous HTTP requests and file downloads on libcurl's multi interface. Nothing runs on a thread
// of its own: Poll, called once per frame from the main thread (NetSystem does it), moves the data of
// every transfer and then runs the completion handlers, so handlers may touch the engine freely.
//
// Every transfer has a connect timeout, a stall timeout (too few bytes for too long), a limit on
// redirects and on the size of a body held in memory, and checks HTTPS certificates against the
// system's store. A download is written to a temporary file of its own beside its path
// ("<path>.<transfer>.part") and renamed over the path only once it is complete and has passed its
// checks (length, optional SHA-256, the caller's own), so an interrupted or refused download never
// leaves a half file under the real name, nor touches the file already there.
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
  // A transfer slower than stallBytesPerSecond on average over stallSeconds fails as stalled.
  long stallBytesPerSecond = 1024;
  long stallSeconds = 30;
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
  // Refuses bodies larger than this, whatever the expected length says: the smaller of the two
  // applies.
  uint64_t maxBytes = uint64_t{2} << 30;
  // Called with the complete file (still under its temporary name) once the length and hash have
  // passed; a non-empty result refuses the file: it is removed and the download fails with that
  // reason.
  std::function<std::string(const std::filesystem::path& file)> check = nullptr;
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

  // `maxBodyBytes` above 0 lowers the settings' limit for this answer.
  RequestId Get(const std::string& url, ResponseHandler done, uint64_t maxBodyBytes = 0);
  // An "application/x-www-form-urlencoded" POST of the fields, in order.
  RequestId PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                     ResponseHandler done);
  // A form POST whose body is sent exactly as given (already form-encoded, such as "NULL").
  // `maxBodyBytes` above 0 lowers the settings' limit for the answer.
  RequestId PostFormBody(const std::string& url, std::string body, ResponseHandler done,
                         uint64_t maxBodyBytes = 0);
  // Downloads `url` into `path` (through a temporary file of its own). Progress is reported from Poll.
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
  // The temporary file a download of `path` as transfer `id` writes to (a fresh client's first
  // transfer is 1).
  static std::filesystem::path PartFile(const std::filesystem::path& path, RequestId id);
  // Settings for the transfers started from now on.
  void Configure(const ClientSettings& settings) { settings_ = settings; }
  // The message of a transfer that failed as stalled starts with this.
  static constexpr const char* kStallMessage = "the transfer stalled";

  // Per-transfer state, defined in the implementation.
  struct Transfer;

 private:
  RequestId Start(std::unique_ptr<Transfer> transfer);
  // Ends a transfer that cannot go on before any data moved; reported at the next Poll.
  void FailAtStart(Transfer& t, std::string error);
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
