/*
 * Runs HTTP requests and downloads side by side on one curl multi handle, without blocking the
 * caller. Get, PostFormBody and Download fill a Transfer, and Start configures its easy handle and
 * stores it in transfers_; no data moves until Poll. Poll lets curl deliver bytes to
 * Transfer::Write, moves ended transfers out of the map, and only then calls handlers, with Finish
 * turning each curl result into a Response or DownloadResult. Failures found while starting take
 * the same route, so the caller gets an id first and the error at the next Poll. Write and Poll
 * share the time budget through pollStart_ and moved_.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include <unistd.h>

#include "platform/core/log.h"

namespace velorand::net {

namespace {

// curl's global setup must not be run by two threads at once, so it happens once however many
// clients are made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Two lowercase digits per byte, high half first: 0xAF gives "af".
std::string Hex(const unsigned char* bytes, unsigned n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// Only A to F need changing, as the text is a hexadecimal hash compared with Hex's lowercase
// output.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

// Lives on the heap behind a unique_ptr, so its address stays the same while ownership moves
// between the map and Poll's finished list. curl holds pointers into it (the callback argument,
// the error buffer, the post body), which depend on that.
struct HttpClient::Transfer {
  enum class Kind { kMemory, kFile };

  HttpClient* client = nullptr;
  RequestId id = 0;
  Kind kind = Kind::kMemory;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // curl reads this in place and makes no copy, so it must stay unchanged until the transfer ends.
  std::string postBody;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  std::string body;  // kMemory
  uint64_t maxBody = 0;
  ResponseHandler responseDone;

  std::filesystem::path path, partPath;  // kFile
  FILE* file = nullptr;
  DownloadOptions options;
  EVP_MD_CTX* sha = nullptr;
  ProgressHandler progress;
  DownloadHandler downloadDone;
  // Start at a value no real count reaches, so the first known numbers always differ and get
  // reported.
  uint64_t reportedReceived = UINT64_MAX, reportedTotal = UINT64_MAX;

  uint64_t received = 0, total = 0;
  std::string writeError;  // set when the write callback stopped the transfer
  // Set by Cancel and acted on at the next Poll; it outranks any error in the reported result.
  bool cancelled = false;
  // True while the easy handle is attached to the multi handle. Poll ends a transfer without it
  // straight away, using the reason in writeError.
  bool added = false;
  bool paused = false;

  // The easy handle leaves the multi handle before it is cleaned up, and the header list is freed
  // after the handle that uses it. A file still open here means Finish never ran, so the partial
  // file is removed as well.
  ~Transfer() {
    if (easy) {
      if (added) curl_multi_remove_handle(static_cast<CURLM*>(client->multi_), easy);
      curl_easy_cleanup(easy);
    }
    if (headers) curl_slist_free_all(headers);
    if (file) {
      std::fclose(file);
      std::error_code ec;
      std::filesystem::remove(partPath, ec);
    }
    if (sha) EVP_MD_CTX_free(sha);
  }

  // Returning anything but n makes curl end the transfer with a write error; writeError keeps the
  // real reason, which Finish prefers to curl's own message.
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t n = size * count;
    // A frame's share is spent: curl keeps this piece and hands it over again at the next Poll.
    if (t.client->PastBudget()) {
      t.paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    t.client->moved_ += n;
    if (t.kind == Kind::kMemory) {
      // A body that fits exactly passes; one byte more stops the transfer. Checking before the
      // append keeps memory within the limit.
      if (t.body.size() + n > t.maxBody) {
        t.writeError = "the answer is larger than " + std::to_string(t.maxBody) + " bytes";
        return 0;
      }
      t.body.append(data, n);
      t.received += n;
      return n;
    }
    const uint64_t limit = t.Limit();
    if (t.received + n > limit) {
      t.writeError = "the file is longer than the " + std::to_string(limit) + " bytes allowed";
      return 0;
    }
    if (std::fwrite(data, 1, n, t.file) != n) {
      t.writeError = "cannot write " + t.partPath.string() + ": " + std::strerror(errno);
      return 0;
    }
    // Hashed as it arrives, so the finished file need not be read again.
    if (t.sha) EVP_DigestUpdate(t.sha, data, n);
    if (t.total == 0) {
      // The announced length is known once the headers are in, possibly before curl's progress call.
      curl_off_t length = -1;
      if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
        t.total = static_cast<uint64_t>(length);
    }
    t.received += n;
    return n;
  }

  // A file may be no longer than its listed length, nor than the cap, whichever is smaller.
  uint64_t Limit() const {
    // With 100 bytes expected and a cap of 2 GiB the limit is 100; with no expected length it is
    // the cap.
    return options.expectedBytes ? std::min(*options.expectedBytes, options.maxBytes) : options.maxBytes;
  }

  // curl passes 0 while the length is unknown, which must not wipe a total already found by Write.
  // Returning 0 lets the transfer go on.
  static int Progress(void* self, curl_off_t dlTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(self);
    if (dlTotal > 0) t.total = static_cast<uint64_t>(dlTotal);
    return 0;
  }
};

HttpClient::HttpClient(ClientSettings settings) : settings_(settings) {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  transfers_.clear();  // before the multi handle they are attached to
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Callers set the URL, and PostFormBody its headers, after this returns. That is early enough
// because curl first acts on the handle in the next Poll.
RequestId HttpClient::Start(std::unique_ptr<Transfer> transfer) {
  Transfer& t = *transfer;
  t.client = this;
  t.id = nextId_++;
  t.easy = curl_easy_init();
  CURL* e = t.easy;
  // Keeps curl from using signals for time-outs, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings_.maxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
  // curl takes a limit of 0 as no stall check at all, so the floor is 1.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, settings_.stallBytesPerSecond));
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, settings_.stallSeconds);
  // Makes an answer of 400 or above a failed transfer, so an error page is not saved as the
  // downloaded file.
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings_.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Velorand");
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 512L * 1024);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  // A body announced longer than allowed is refused before any of it arrives.
  const uint64_t cap = t.kind == Transfer::Kind::kMemory ? t.maxBody : t.Limit();
  // curl's offset type is signed, so a larger cap is cut to INT64_MAX instead of turning negative.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<uint64_t>(cap, INT64_MAX)));
  // PostFormBody sets headers, so an empty form is still sent as a POST, while Get and Download
  // leave both unset. The explicit size lets the body contain zero bytes.
  if (!t.postBody.empty() || t.headers) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.postBody.size()));
  }
  const RequestId id = t.id;
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) == CURLM_OK) t.added = true;
  transfers_[id] = std::move(transfer);
  if (!t.added) t.writeError = "the transfer could not be started";
  return id;
}

// Detaching the handle clears `added`, which makes the next Poll finish the transfer before it
// moves any data. The transfer must already be in the map, so callers run Start first.
void HttpClient::FailAtStart(Transfer& t, std::string error) {
  t.writeError = std::move(error);
  t.cancelled = false;
  if (t.added) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    t.added = false;
  }
}

RequestId HttpClient::Get(const std::string& url, ResponseHandler done, uint64_t maxBodyBytes) {
  auto t = std::make_unique<Transfer>();
  // With a 16 MiB setting, a request for 1 MiB gives 1 MiB, 32 MiB gives 16 MiB and 0 gives 16
  // MiB.
  t->maxBody = maxBodyBytes ? std::min(maxBodyBytes, settings_.maxBodyBytes) : settings_.maxBodyBytes;
  t->responseDone = std::move(done);
  RequestId id = Start(std::move(t));
  curl_easy_setopt(transfers_[id]->easy, CURLOPT_URL, url.c_str());
  return id;
}

// The fields a=1 and b="x y" become "a=1&b=x%20y". If a field cannot be escaped, the request is
// still created with an empty body and then failed, so the caller gets an id and its handler hears
// the reason from Poll.
RequestId HttpClient::PostForm(const std::string& url,
                               const std::vector<std::pair<std::string, std::string>>& fields,
                               ResponseHandler done) {
  GlobalInit();
  // curl_easy_escape gives null when it runs out of memory or a text is too long for an int.
  std::string body, escapeError;
  CURL* escaper = curl_easy_init();
  auto escape = [&](const std::string& text) -> std::string {
    char* escaped = nullptr;
    if (escaper && text.size() <= static_cast<size_t>(INT32_MAX))
      escaped = curl_easy_escape(escaper, text.c_str(), static_cast<int>(text.size()));
    if (!escaped) {
      if (escapeError.empty())
        escapeError = "a form field of " + std::to_string(text.size()) + " bytes cannot be escaped";
      return {};
    }
    std::string out(escaped);
    curl_free(escaped);
    return out;
  };
  for (auto& [name, value] : fields) {
    const std::string n = escape(name), v = escape(value);
    if (!escapeError.empty()) break;
    if (!body.empty()) body += '&';
    body += n + "=" + v;
  }
  if (escaper) curl_easy_cleanup(escaper);
  if (!escapeError.empty()) body.clear();
  RequestId id = PostFormBody(url, std::move(body), std::move(done));
  if (!escapeError.empty()) FailAtStart(*transfers_[id], escapeError);
  return id;
}

RequestId HttpClient::PostFormBody(const std::string& url, std::string body, ResponseHandler done,
                                   uint64_t maxBodyBytes) {
  auto t = std::make_unique<Transfer>();
  t->maxBody = maxBodyBytes ? std::min(maxBodyBytes, settings_.maxBodyBytes) : settings_.maxBodyBytes;
  t->postBody = std::move(body);
  // A form with no fields is still a POST.
  t->headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
  t->responseDone = std::move(done);
  RequestId id = Start(std::move(t));
  Transfer& started = *transfers_[id];
  curl_easy_setopt(started.easy, CURLOPT_HTTPHEADER, started.headers);
  curl_easy_setopt(started.easy, CURLOPT_URL, url.c_str());
  return id;
}

// One temporary file per transfer: a download of the same file started after a cancelled one never
// shares (or loses) its bytes. The process id keeps two runs that share a folder apart.
std::filesystem::path HttpClient::PartFile(const std::filesystem::path& path, RequestId id) {
  std::filesystem::path part = path;
  // Transfer 7 of process 4211 for "maps/a.bin" writes to "maps/a.bin.4211-7.part". Staying in the
  // same folder lets the final rename work without copying.
  part += "." + std::to_string(::getpid()) + "-" + std::to_string(id) + ".part";
  return part;
}

RequestId HttpClient::Download(const std::string& url, const std::filesystem::path& path,
                               DownloadOptions options, ProgressHandler progress, DownloadHandler done) {
  auto t = std::make_unique<Transfer>();
  t->kind = Transfer::Kind::kFile;
  t->path = path;
  // Start hands out this same nextId_, so no other transfer may be started between here and that
  // call.
  t->partPath = PartFile(path, nextId_);
  t->options = std::move(options);
  t->progress = std::move(progress);
  t->downloadDone = std::move(done);
  std::error_code ec;
  // An error here is ignored because opening the file then fails and gives the message.
  std::filesystem::create_directories(path.parent_path(), ec);
  t->file = std::fopen(t->partPath.c_str(), "wb");
  const bool opened = t->file != nullptr;
  // Built at once, before later calls can overwrite errno.
  const std::string openError =
      opened ? "" : "cannot create " + t->partPath.string() + ": " + std::strerror(errno);
  if (!t->options.sha256.empty()) {
    t->sha = EVP_MD_CTX_new();
    EVP_DigestInit_ex(t->sha, EVP_sha256(), nullptr);
  }
  RequestId id = Start(std::move(t));
  Transfer& started = *transfers_[id];
  curl_easy_setopt(started.easy, CURLOPT_URL, url.c_str());
  // Reported at the next Poll, like every other failure.
  if (!opened) {
    FailAtStart(started, openError);
  } else if (started.options.expectedBytes && *started.options.expectedBytes > started.options.maxBytes) {
    // Refused before any data moves, since Limit would cut the file at maxBytes and it could never
    // reach its listed length.
    FailAtStart(started, "the file is listed at " + std::to_string(*started.options.expectedBytes) +
                             " bytes, over the limit of " + std::to_string(started.options.maxBytes));
  }
  return id;
}

// Only sets a flag, so handlers may call it while Poll is running. A transfer Poll has already
// taken out of the map is not found, and its result stands.
void HttpClient::Cancel(RequestId id) {
  auto it = transfers_.find(id);
  if (it != transfers_.end()) it->second->cancelled = true;
}

bool HttpClient::PastBudget() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - pollStart_).count() >=
         settings_.pollBudgetSeconds;
}

size_t HttpClient::activeCount() const {
  return transfers_.size();
}

// Already false when the transfer's own completion handler runs, because Poll takes it out of the
// map first.
bool HttpClient::IsActive(RequestId id) const {
  return transfers_.count(id) != 0;
}

// The first error found wins: each later check runs only while `error` is empty, and cancellation
// overrides them all. A download is flushed and closed, measured, hashed, given to the caller's
// check and only then renamed.
void HttpClient::Finish(Transfer& t, int code) {
  const auto result = static_cast<CURLcode>(code);
  std::string error = t.writeError;
  // Past the connection, a time-out is the floor rate's: the body came too slowly.
  curl_off_t connected = 0;
  curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
  if (error.empty() && result == CURLE_OPERATION_TIMEDOUT && (connected > 0 || t.received > 0))
    error = std::string(kStallMessage) + ": under " + std::to_string(settings_.stallBytesPerSecond) +
            " bytes a second for " + std::to_string(settings_.stallSeconds) + " s";
  if (error.empty() && result == CURLE_FILESIZE_EXCEEDED)
    error = "the answer is announced longer than allowed";
  if (error.empty() && result != CURLE_OK)
    error = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(result);
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);

  if (t.kind == Transfer::Kind::kMemory) {
    Response r;
    r.status = status;
    // An answer such as 304 ends without a curl error but is still not ok, and gets "the server
    // answered 304".
    r.ok = !t.cancelled && error.empty() && status >= 200 && status < 300;
    if (t.cancelled) error = "cancelled";
    if (!r.ok && error.empty()) error = "the server answered " + std::to_string(status);
    r.error = error;
    if (r.ok) r.body = std::move(t.body);
    if (t.responseDone) t.responseDone(r);
    return;
  }

  DownloadResult d;
  d.bytes = t.received;
  if (t.file) {
    // Buffered bytes reach the disk here; a full disk may only show now.
    const bool flushed = std::fflush(t.file) == 0;
    // Saved because fclose may change errno before the message is built.
    const int flushErrno = errno;
    const bool closed = std::fclose(t.file) == 0;
    // Tells the destructor that the file is closed and its temporary path dealt with.
    t.file = nullptr;
    if (error.empty() && !(flushed && closed))
      error = "cannot write " + t.partPath.string() + ": " + std::strerror(flushed ? errno : flushErrno);
  }
  // Catches a body that is too short; one that is too long was already stopped in Write.
  if (error.empty() && t.options.expectedBytes && t.received != *t.options.expectedBytes)
    error = "received " + std::to_string(t.received) + " bytes, expected " +
            std::to_string(*t.options.expectedBytes);
  if (error.empty() && t.sha) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    EVP_DigestFinal_ex(t.sha, digest, &n);
    if (Hex(digest, n) != Lower(t.options.sha256)) error = "the file's SHA-256 does not match";
  }
  if (!t.cancelled && error.empty() && t.options.check) {
    // A check that throws refuses the file like one that says why.
    try {
      error = t.options.check(t.partPath);
    } catch (const std::exception& e) {
      error = std::string("the file's check failed: ") + e.what();
    }
  }
  std::error_code ec;
  if (!t.cancelled && error.empty()) {
    // Replaces an existing file at the path in one step, so readers see either the old or the new
    // file.
    std::filesystem::rename(t.partPath, t.path, ec);
    if (ec) error = "cannot rename " + t.partPath.string() + ": " + ec.message();
  }
  if (t.cancelled || !error.empty()) std::filesystem::remove(t.partPath, ec);
  d.outcome = t.cancelled ? DownloadOutcome::kCancelled
                          : (error.empty() ? DownloadOutcome::kSucceeded : DownloadOutcome::kFailed);
  d.error = t.cancelled ? "cancelled" : error;
  if (t.downloadDone) t.downloadDone(d);
}

// Ended transfers move into a local list that owns them until the handlers have run. Handlers can
// therefore add to or change transfers_ without disturbing a loop over it.
void HttpClient::Poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::pair<std::unique_ptr<Transfer>, int>> finished;
  // Cancelled transfers and those that could not start end first.
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& t = *it->second;
    if (t.cancelled || !t.added) {
      finished.emplace_back(std::move(it->second),
                            t.cancelled ? CURLE_ABORTED_BY_CALLBACK : CURLE_WRITE_ERROR);
      it = transfers_.erase(it);
    } else {
      ++it;
    }
  }

  // The budget starts here and covers moving data, not the time spent in handlers.
  pollStart_ = std::chrono::steady_clock::now();
  for (auto& [id, t] : transfers_) {
    if (!t->paused) continue;
    // Cleared before the call because curl may hand the kept piece to Write inside
    // curl_easy_pause, and Write may pause the transfer again.
    t->paused = false;
    curl_easy_pause(t->easy, CURLPAUSE_CONT);
  }
  // Repeats while bytes keep arriving. A round that moves none means curl is waiting for the
  // network, so the rest is left to the next Poll.
  while (!transfers_.empty()) {
    moved_ = 0;
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
        if (it->second->easy != msg->easy_handle) continue;
        // The transfer, and with it the easy handle, stays alive in `finished`. Erasing
        // invalidates the iterator, so the search stops right after.
        finished.emplace_back(std::move(it->second), msg->data.result);
        transfers_.erase(it);
        break;
      }
    }
    if (running == 0 || moved_ == 0 || PastBudget()) break;
  }

  // Handlers last: they may start or cancel transfers.
  std::vector<std::pair<ProgressHandler, std::pair<uint64_t, uint64_t>>> progress;
  // Handlers and numbers are copied first and called afterwards, since a handler may start a
  // download and change this map.
  for (auto& [id, t] : transfers_) {
    if (t->kind != Transfer::Kind::kFile || !t->progress || (t->received == 0 && t->total == 0)) continue;
    if (t->received == t->reportedReceived && t->total == t->reportedTotal) continue;
    t->reportedReceived = t->received;
    t->reportedTotal = t->total;
    progress.push_back({t->progress, {t->received, t->total}});
  }
  for (auto& [handler, values] : progress)
    handler(values.first, values.second);
  for (auto& [t, code] : finished) {
    // A finished download is no longer in the map, so the loop above missed its last bytes. With
    // no announced length, 500 bytes are reported as 500 of 500.
    if (t->kind == Transfer::Kind::kFile && t->progress && code == CURLE_OK &&
        t->received != t->reportedReceived)
      t->progress(t->received, t->total ? t->total : t->received);
    Finish(*t, code);
  }
}

}  // namespace velorand::net
