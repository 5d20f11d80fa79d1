#include "platform/cfnetwork/ReadStream.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/cfnetwork/CurlLibrary.h"
#include "platform/cfnetwork/URLParts.h"

namespace cf {

namespace {

// Before the I/O thread exists: a thread that adopted the transfers waits here. Adopted once,
// for the process; the thread that runs them may stop and be followed by another, which takes
// them over (attached: one is running them now).
struct Adoption {
    std::mutex mutex;
    std::condition_variable cv;
    bool adopted = false;
    std::thread::id adopter;
    bool woken = false;
    std::atomic<bool> attached{false};
    std::atomic<void (*)()> starter{nullptr};
};
thread_local bool adopterHere = false;
Adoption& adoption() {
    static Adoption* a = new Adoption();  // lives for the process
    return *a;
}

// The SSL options of an exchange. A kept handle set up for others is reset before it serves it:
// a default CA file has no value of ours to set back.
struct SSLProfile {
    long verifyPeer = 1;
    long verifyHost = 2;
    std::string caFile, certificateFile, keyFile;  // "" for curl's defaults
    bool operator==(const SSLProfile&) const = default;
};

// An easy handle kept between exchanges with what its options were last set to: those the same
// for every exchange are set once, the others only when they change, so each exchange sets
// every option it has to its own value and none of an earlier one's is left behind. Callbacks
// reach the exchange through it (impl), so the handle's data pointers never change either.
struct KeptEasy {
    // Unknown: to be set again (handing curl a body in memory makes it a POST).
    enum class Method { Get, Head, Post, Unknown };
    CURL* easy = nullptr;
    ReadStream::Impl* impl = nullptr;  // the exchange it serves now (I/O thread)
    char errorText[CURL_ERROR_SIZE] = {};
    // As last set; the defaults are curl's own, which a new or reset handle has.
    std::string url;
    CURLU* parsedURL = nullptr;  // url parsed, when curl accepts it (the handle points at it)
    long httpVersion = CURL_HTTP_VERSION_NONE;
    Method method = Method::Get;
    bool customMethod = false;
    std::string customRequest;
    curl_off_t postSize = -1;
    const void* postFields = nullptr;  // a body in memory that curl sends itself
    bool proxySet = false;             // unset, curl would read the proxy variables itself
    std::string proxy;
    bool fresh = false;  // FORBID_REUSE and FRESH_CONNECT
    SSLProfile ssl;
    // Header lists, rebuilt only when their lines change (each line ends with a NUL).
    std::string headerLines, proxyHeaderLines, scratch;
    curl_slist* headers = nullptr;
    curl_slist* proxyHeaders = nullptr;
    bool headersSet = false;  // the handle points at the lists above

    void freeLists() {
        if (headers) curl().slist_free_all(headers);
        if (proxyHeaders) curl().slist_free_all(proxyHeaders);
        headers = proxyHeaders = nullptr;
        headerLines.clear();
        proxyHeaderLines.clear();
        headersSet = false;
    }
    // Back to a new handle's state, then the options every exchange shares.
    void setUp(bool reset);
};

// A stream's step for the I/O thread: a plain function and the stream it is for (a
// std::function holding the stream's pointer would allocate for each one).
struct Command {
    void (*run)(ReadStream::Impl&) = nullptr;
    std::shared_ptr<ReadStream::Impl> impl;
    bool moves = true;  // the transfer then needs curl to run (a start, a resume)
};

// One thread drives every transfer through one curl multi handle, so connections are
// pooled across streams; streams hand it commands and it hands events back through
// each stream's scheduler. The thread is the I/O thread's own, or one that adopted the
// transfers to run them between its own work (so its events need no thread switch). Either is
// joined, never left to end by itself: a thread still ending while the process exits races the
// TLS library's own clean-up (a double free).
class IoThread {
  public:
    static IoThread& shared() {
        if (IoThread* t = instance_.load(std::memory_order_acquire)) return *t;  // no guard
        static IoThread* thread = new IoThread();  // lives for the process
        return *thread;
    }
    // nullptr until a stream first needed it.
    static IoThread* existing() { return instance_.load(std::memory_order_acquire); }

    void post(void (*step)(ReadStream::Impl&), std::shared_ptr<ReadStream::Impl> impl,
              bool moves = true) {
        bool wake = false;
        bool startAdopter = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            commands_.push_back(Command{step, std::move(impl), moves});
            if (adopted_)
                startAdopter = !exiting_ && !adoption().attached.load();
            else if (!running_ && !exiting_)
                start();
            wake = polling_;
            polling_ = false;  // one wake-up is enough for every command posted meanwhile
        }
        // A thread that is not waiting sees the command before it waits again.
        if (wake) signalWake();
        // The adopting thread was stopped: its owner starts it again to run the command.
        if (startAdopter)
            if (void (*s)() = adoption().starter.load()) s();
    }

    // Stops the thread between two steps and joins it; transfers in flight stay where they
    // are and go on when the thread starts again (on the next command), unless the process
    // is exiting. Bounded: a thread stuck in a step is left, so an exit never hangs here.
    void stop(bool exiting) {
        std::lock_guard<std::mutex> once(stopMutex_);
        std::unique_lock<std::mutex> lock(mutex_);
        exiting_ = exiting_ || exiting;
        if (adopted_) {
            // The adopting thread's owner stops and joins it; at exit it is parked outside curl
            // here first, for good, before the TLS library cleans up.
            if (!exiting || stopping_) return;
            stopping_ = true;
            if (adopterHere || !adoption().attached.load()) {
                stopped_ = true;  // none is in curl now, and none enters it again
                return;
            }
            signalWake();
            parked_.wait_for(lock, std::chrono::seconds(2), [this] { return stopped_; });
            return;
        }
        if (!running_) return;
        if (std::this_thread::get_id() == thread_.get_id()) return;  // cannot join itself
        stopping_ = true;
        signalWake();
        if (!parked_.wait_for(lock, std::chrono::seconds(2), [this] { return stopped_; })) return;
        lock.unlock();
        thread_.join();
        lock.lock();
        running_ = stopping_ = stopped_ = false;
        // A command posted while it was stopping is not left waiting for the next one.
        if (!commands_.empty() && !exiting_) start();
    }

    // A thread runs the transfers: the I/O thread's own, or the adopting one.
    bool running() {
        if (adopted_) return adoption().attached.load();
        std::lock_guard<std::mutex> lock(mutex_);
        return running_;
    }

    CURLM* multi() const { return multi_; }
    // Easy handles are kept for the next exchanges (I/O thread only), set up as far as they can
    // be: setting one up anew for each request costs more than the transfer of a small answer.
    // One already set up for the exchange's SSL options is taken first.
    KeptEasy* takeEasy(const SSLProfile& ssl) {
        for (auto it = spareEasy_.rbegin(); it != spareEasy_.rend(); ++it) {
            if ((*it)->ssl != ssl) continue;
            KeptEasy* k = *it;
            spareEasy_.erase(std::next(it).base());
            return k;
        }
        if (!spareEasy_.empty()) {
            KeptEasy* k = spareEasy_.back();
            spareEasy_.pop_back();
            k->setUp(true);  // every option back to its default; connections stay pooled
            return k;
        }
        CURL* e = curl().easy_init();
        if (!e) return nullptr;
        auto* k = new KeptEasy();
        k->easy = e;
        k->setUp(false);
        return k;
    }
    void giveBackEasy(KeptEasy* k) {
        k->impl = nullptr;
        if (spareEasy_.size() >= 16) {
            curl().easy_cleanup(k->easy);
            if (k->parsedURL) curl().url_cleanup(k->parsedURL);
            k->freeLists();
            delete k;
            return;
        }
        spareEasy_.push_back(k);
    }
    void wake() { signalWake(); }
    int runningTransfers() const { return transfersRunning_.load(std::memory_order_relaxed); }
    // The adopting thread's last wait ended on socket activity.
    bool socketsReady() const { return socketsReady_; }
    // Transfers whose request went out with no byte of their answer in yet (I/O thread).
    int transfersAwaitingAnswer() const { return awaitingAnswer_; }
    void countAwaitingAnswer(bool awaiting) { awaitingAnswer_ += awaiting ? 1 : -1; }
    // The adopting thread stopped, outside curl: an exit waiting for it to park goes on.
    void adopterLeft() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stopping_) return;
        stopped_ = true;
        parked_.notify_all();
    }
    // One round on the adopting thread: commands, transfers, then a wait of at most maxWait
    // seconds unless idle() says there is work of the caller's own.
    void runOnce(double maxWait, const std::function<bool()>& idle);

  private:
    IoThread() {
        multi_ = curl().multi_init();
        wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        curl().multi_setopt(multi_, CURLMOPT_MAXCONNECTS, 64L);
        // The TLS library may free its state at exit; a transfer still running then would use
        // it, and a thread still ending would free its part twice. Registered after the
        // library's own handler (libcurl is initialised by now), this one runs first.
        std::atexit([] { shared().stop(true); });
        Adoption& a = adoption();
        std::lock_guard<std::mutex> lock(a.mutex);
        adopted_ = a.adopted;
        instance_.store(this, std::memory_order_release);
        if (adopted_) a.cv.notify_all();  // the adopter waits for the multi handle to exist
    }

    void start() {                               // under mutex_; the I/O thread's own only
        if (thread_.joinable()) thread_.join();  // ended by an earlier stop
        running_ = true;
        thread_ = std::thread([this] { run(); });
    }

    // Wakes the thread from its poll, or makes the next poll return at once. An eventfd of our
    // own is cheaper to signal and to clear than curl's socket pair (no buffer to allocate on
    // the signalling thread, no read through a socket on the woken one).
    void signalWake() {
        if (wakeFd_ < 0) {
            curl().multi_wakeup(multi_);
            return;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
    }
    // Waits up to ms for the transfers' sockets or a wake-up; answers whether a socket is ready.
    bool poll(int ms) {
        curl_waitfd w{wakeFd_, CURL_WAIT_POLLIN, 0};
        int active = 0;
        curl().multi_poll(multi_, wakeFd_ < 0 ? nullptr : &w, wakeFd_ < 0 ? 0 : 1, ms, &active);
        if (w.revents) {
            std::uint64_t count = 0;
            [[maybe_unused]] ssize_t n = ::read(wakeFd_, &count, sizeof count);
            --active;
        }
        return active > 0;
    }
    void run();
    // Commands, then the transfers: always on the I/O thread's own loop; on an adopting thread
    // only when there is something for curl to do (sockets ready, a transfer started or resumed,
    // a timer of curl's due), since every needless multi_perform tries a read on every transfer.
    bool drive(bool socketsReady = true);

    static inline std::atomic<IoThread*> instance_{nullptr};
    CURLM* multi_ = nullptr;
    int wakeFd_ = -1;
    bool adopted_ = false;  // set once, before any command
    std::mutex stopMutex_;
    std::mutex mutex_;
    std::condition_variable parked_;
    std::thread thread_;
    bool running_ = false;
    bool stopping_ = false;
    bool stopped_ = false;
    bool exiting_ = false;
    bool polling_ = false;  // waiting in curl_multi_poll with no command left to run
    std::atomic<int> transfersRunning_{0};  // after the last multi_perform
    bool socketsReady_ = false;             // the adopting thread's last poll saw socket activity
    int awaitingAnswer_ = 0;                // I/O thread only
    std::vector<Command> commands_;
    std::vector<Command> runningCommands_;  // being run (I/O thread only)
    std::vector<KeptEasy*> spareEasy_;
};

// libcurl's failures in the platform's terms. The codes that say the connection went away
// (broken pipe, connection lost) invite the caller to send the request again, so they are given
// only while no byte of the answer has arrived; after that the exchange broke off midway or
// the answer could not be read, and the request is never to be sent again.
StreamError mapCurlError(CURLcode code, bool answerStarted, const char* detail) {
    StreamError e;
    e.domain = kErrorDomainCFNetwork;
    e.description = detail && *detail ? detail : curl().easy_strerror(code);
    const std::string text = e.description;
    auto mentions = [&text](const char* word) { return text.find(word) != std::string::npos; };
    switch (code) {
        case CURLE_SEND_ERROR:
            if (answerStarted) {
                e.code = kErrorHTTPConnectionLost;
            } else {
                e.domain = kErrorDomainPOSIX;
                e.code = 32;  // broken pipe
            }
            break;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
            if (!answerStarted)
                e.code = kErrorNetworkConnectionLost;
            else if (code == CURLE_RECV_ERROR && (mentions("header") || mentions("chunk")))
                e.code = kErrorHTTPParseFailure;
            else
                e.code = kErrorHTTPConnectionLost;
            break;
        case CURLE_OUT_OF_MEMORY:
            // libcurl's answer to a header line above its limit.
            if (answerStarted) {
                e.code = kErrorHTTPParseFailure;
                e.description = "the response header is too large (a header line over " +
                                std::to_string(CURL_MAX_HTTP_HEADER / 1024) + " KB)";
            } else {
                e.code = -1;
            }
            break;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_UNSUPPORTED_PROTOCOL:
            e.code = answerStarted ? kErrorHTTPParseFailure : -1;
            break;
        case CURLE_COULDNT_CONNECT:
            e.domain = kErrorDomainPOSIX;
            e.code = 61;  // connection refused
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            e.code = 2;  // host not found
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            e.domain = kErrorDomainOSStatus;
            e.code = -9807;  // invalid certificate chain
            break;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            e.domain = kErrorDomainOSStatus;
            e.code = -9800;  // SSL protocol error
            break;
        default:
            e.code = answerStarted ? kErrorHTTPConnectionLost : -1;
            break;
    }
    return e;
}

// Drained blocks of every stream, kept for the next streams: a block of its own for each
// answer cost a large allocation and free per request (and the allocator's consolidation of
// its small free chunks each time).
class BlockPool {
  public:
    static BlockPool& shared() {
        static auto* pool = new BlockPool();  // lives for the process
        return *pool;
    }
    std::vector<std::uint8_t> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (spares_.empty()) return {};
        std::vector<std::uint8_t> b = std::move(spares_.back());
        spares_.pop_back();
        return b;
    }
    void give(std::vector<std::uint8_t>&& b) {
        if (b.capacity() == 0) return;
        b.clear();
        std::lock_guard<std::mutex> lock(mutex_);
        if (spares_.size() < kKept) spares_.push_back(std::move(b));
    }

  private:
    static constexpr std::size_t kKept = 16;
    std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> spares_;
};

// Body bytes in arrival order, kept in blocks: adding and taking cost one copy each, whatever
// the sizes, and a drained block is kept for the next bytes instead of being freed.
class ByteQueue {
  public:
    ByteQueue() = default;
    ByteQueue(const ByteQueue&) = delete;
    ByteQueue& operator=(const ByteQueue&) = delete;
    ~ByteQueue() { clear(); }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    void append(const char* data, std::size_t n) {
        size_ += n;
        while (n > 0) {
            if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
                if (spare_.capacity() == 0) spare_ = BlockPool::shared().take();
                blocks_.emplace_back(std::move(spare_));
                spare_ = {};
                blocks_.back().clear();
                blocks_.back().reserve(kBlock);
            }
            std::vector<std::uint8_t>& b = blocks_.back();
            const std::size_t k = std::min(n, b.capacity() - b.size());
            // Bytes to bytes, so the insert is one memmove (char to uint8_t went byte by byte).
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
            b.insert(b.end(), bytes, bytes + k);
            data += k;
            n -= k;
        }
    }
    std::size_t take(std::uint8_t* out, std::size_t max) {
        std::size_t got = 0;
        while (got < max && !blocks_.empty()) {
            std::vector<std::uint8_t>& b = blocks_[first_];
            const std::size_t k = std::min(max - got, b.size() - front_);
            std::memcpy(out + got, b.data() + front_, k);
            got += k;
            front_ += k;
            if (front_ == b.size()) {
                BlockPool::shared().give(std::move(spare_));  // one spare is enough
                spare_ = std::move(b);
                front_ = 0;
                if (++first_ == blocks_.size()) {
                    blocks_.clear();
                    first_ = 0;
                } else if (first_ >= 8 && first_ * 2 >= blocks_.size()) {
                    blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<long>(first_));
                    first_ = 0;
                }
            }
        }
        size_ -= got;
        return got;
    }
    void clear() {
        for (auto& b : blocks_) BlockPool::shared().give(std::move(b));
        blocks_.clear();
        BlockPool::shared().give(std::move(spare_));
        spare_ = {};
        first_ = front_ = size_ = 0;
    }

  private:
    static constexpr std::size_t kBlock = 64 * 1024;
    // Blocks from first_ on hold bytes (a vector, not a deque: a stream's queue then costs no
    // allocation before its first bytes, and one for them).
    std::vector<std::vector<std::uint8_t>> blocks_;
    std::vector<std::uint8_t> spare_;
    std::size_t first_ = 0, front_ = 0, size_ = 0;
};

}  // namespace

struct ReadStream::Impl : std::enable_shared_from_this<ReadStream::Impl> {
    // Set before open, then owned by the I/O thread.
    std::shared_ptr<HTTPMessage> request;
    std::shared_ptr<InputStream> body;
    SSLSettings ssl;
    std::string proxy;  // "" for none
    bool persistent = true;
    long streamID = 0;
    KeptEasy* kept = nullptr;  // the handle, while the exchange has it
    CURL* easy() const { return kept ? kept->easy : nullptr; }
    bool bodyFailed = false;
    // The body's first bytes, read ahead of curl (I/O thread). All of it: curl sends it with the
    // request's head (`bodyInline`); else they go out first through the read callback.
    std::vector<std::uint8_t> bodyAhead;
    std::size_t bodyAheadSent = 0;
    bool bodyInline = false;
    bool answerStarted = false;         // a byte of the origin's answer arrived (I/O thread)
    bool awaitingAnswer = false;        // counted by the I/O thread
    std::shared_ptr<HTTPMessage> head;  // the origin's head being read (I/O thread)
    bool headShared = false;            // it is the response now

    mutable std::mutex mutex;
    std::shared_ptr<HTTPMessage> response;
    // Until the connection is ready, heads are the proxy's answers to a CONNECT.
    bool connected = false;
    std::shared_ptr<HTTPMessage> connectResponse;
    ByteQueue buffer;
    std::uint64_t bytesWritten = 0;
    std::uint64_t bytesReceived = 0;
    bool opened = false;
    bool closed = false;
    bool finished = false;
    bool endDelivered = false;
    bool headSignalled = false;
    bool paused = false;
    bool heldOff = false;  // unscheduled: the transfer is paused both ways
    bool deliveryPending = false;
    std::optional<StreamError> error;
    int eventMask = 0;
    // Shared, so a delivery takes it without copying the function (which allocates).
    std::shared_ptr<const Client> client;
    Scheduler scheduler;

    bool hasEvent() const;
    void postDelivery();
    void deliver();
    bool configure();
    void setHeaderLists(KeptEasy& k);
    void readBodyAhead(curl_off_t size);
    void finish(CURLcode code);
    void setAwaitingAnswer(bool awaiting) {
        if (awaitingAnswer == awaiting) return;
        awaitingAnswer = awaiting;
        IoThread::shared().countAwaitingAnswer(awaiting);
    }
    void stopAwaitingAnswer() { setAwaitingAnswer(false); }
    void failUnavailable(const std::string& why);
    void logFailure(CURLcode code);
    void release();  // I/O thread
    // Commands (I/O thread).
    static void start(Impl& impl);
    static void resume(Impl& impl);
    static void hold(Impl& impl);

    static size_t onHeader(char* data, size_t size, size_t n, void* self);
    static size_t onWrite(char* data, size_t size, size_t n, void* self);
    static size_t onRead(char* data, size_t size, size_t n, void* self);
    static int onConnected(void* self, char*, char*, int, int);
};

bool IoThread::drive(bool socketsReady) {
    // The two lists trade places, so neither allocates again once grown.
    std::vector<Command>& commands = runningCommands_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            // Out of curl for good (the process is exiting) or until the next command.
            stopped_ = true;
            polling_ = false;
            parked_.notify_all();
            return false;
        }
        commands.swap(commands_);
    }
    // A release or a hold leaves curl nothing to do at once (a timer it sets is seen below).
    bool moved = false;
    for (Command& c : commands) {
        c.run(*c.impl);
        moved = moved || c.moves;
    }
    commands.clear();
    if (!socketsReady && !moved) {
        long due = -1;
        curl().multi_timeout(multi_, &due);
        if (due != 0) return true;
    }
    int running = 0;
    curl().multi_perform(multi_, &running);
    transfersRunning_.store(running, std::memory_order_relaxed);
    int left = 0;
    while (CURLMsg* msg = curl().multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        KeptEasy* k = nullptr;
        curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &k);
        CURLcode result = msg->data.result;
        if (k && k->impl) k->impl->finish(result);
    }
    return true;
}

void IoThread::run() {
    for (;;) {
        if (!drive()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!commands_.empty() || stopping_) continue;
            polling_ = true;
        }
        poll(1000);
        std::lock_guard<std::mutex> lock(mutex_);
        polling_ = false;
    }
}

void IoThread::runOnce(double maxWait, const std::function<bool()>& idle) {
    bool stopped = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped = stopped_;
    }
    bool ready = socketsReady_;
    socketsReady_ = false;
    if (!ready && maxWait <= 0 && !stopped) {
        // Between the caller's own work: a look at the sockets costs one poll.
        ready = poll(0);
    }
    if (stopped || !drive(ready)) {
        // Exiting: no more curl; the caller's loop goes on until it stops too.
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(maxWait, 0.01)));
        return;
    }
    if (maxWait <= 0 || (idle && !idle())) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!commands_.empty() || stopping_) return;
        polling_ = true;
    }
    const int ms = static_cast<int>(std::min(maxWait, 1.0) * 1000.0 + 0.999);
    socketsReady_ = poll(ms);
    std::lock_guard<std::mutex> lock(mutex_);
    polling_ = false;
}

// The origin's head is read into a message of the I/O thread's own and shared once complete (or
// when the exchange ends): one lock for a head rather than one for each of its lines.
size_t ReadStream::Impl::onHeader(char* data, size_t size, size_t n, void* self) {
    Impl* impl = static_cast<KeptEasy*>(self)->impl;
    if (!impl) return 0;
    const size_t length = size * n;
    if (!impl->connected) {
        std::lock_guard<std::mutex> lock(impl->mutex);
        if (impl->closed) return 0;
        // The proxy's answer to the tunnel request: kept apart from the origin's answer.
        std::string line(data, length);
        if (!impl->connectResponse || line.rfind("HTTP/", 0) == 0)
            impl->connectResponse = HTTPMessage::createEmptyResponse();
        impl->connectResponse->appendResponseHeaderLine(line);
        return length;
    }
    impl->answerStarted = true;
    impl->stopAwaitingAnswer();
    if (!impl->head) {
        if (impl->headShared) return length;  // a trailer: the head is complete already
        impl->head = HTTPMessage::createEmptyResponse();
    }
    if (!impl->head->appendResponseHeaderLine(std::string_view(data, length))) return length;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        if (impl->closed) return 0;
        impl->response = std::move(impl->head);
        impl->headShared = true;
    }
    impl->postDelivery();
    return length;
}

size_t ReadStream::Impl::onWrite(char* data, size_t size, size_t n, void* self) {
    Impl* impl = static_cast<KeptEasy*>(self)->impl;
    if (!impl) return 0;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        if (impl->closed) return 0;
        if (impl->buffer.size() >= kReadStreamBufferLimit) {
            impl->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        impl->answerStarted = true;
        impl->stopAwaitingAnswer();
        impl->buffer.append(data, size * n);
        impl->bytesReceived += size * n;
    }
    impl->postDelivery();
    return size * n;
}

size_t ReadStream::Impl::onRead(char* data, size_t size, size_t n, void* self) {
    Impl* impl = static_cast<KeptEasy*>(self)->impl;
    if (!impl || !impl->body) return 0;
    if (impl->bodyFailed) return CURL_READFUNC_ABORT;
    long got = 0;
    if (impl->bodyAheadSent < impl->bodyAhead.size()) {
        got = static_cast<long>(std::min(size * n, impl->bodyAhead.size() - impl->bodyAheadSent));
        std::memcpy(data, impl->bodyAhead.data() + impl->bodyAheadSent, static_cast<size_t>(got));
        impl->bodyAheadSent += static_cast<std::size_t>(got);
    } else {
        got = impl->body->read(reinterpret_cast<std::uint8_t*>(data), size * n);
    }
    if (got < 0) {
        impl->bodyFailed = true;
        return CURL_READFUNC_ABORT;
    }
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->bytesWritten += static_cast<std::uint64_t>(got);
    return static_cast<size_t>(got);
}

int ReadStream::Impl::onConnected(void* self, char*, char*, int, int) {
    Impl* impl = static_cast<KeptEasy*>(self)->impl;
    if (!impl) return CURL_PREREQFUNC_ABORT;
    // The request goes out now (after the tunnel's CONNECT, if any).
    if (!impl->answerStarted) impl->setAwaitingAnswer(true);
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->connected = true;
    // A body curl sends with the head is handed to the connection now.
    if (impl->bodyInline) impl->bytesWritten = impl->bodyAhead.size();
    return CURL_PREREQFUNC_OK;
}

void KeptEasy::setUp(bool reset) {
    const CurlLibrary& c = curl();
    if (reset) {
        c.easy_reset(easy);  // every recorded value back to a new handle's
        url.clear();
        httpVersion = CURL_HTTP_VERSION_NONE;
        method = Method::Get;
        customMethod = false;
        customRequest.clear();
        postSize = -1;
        postFields = nullptr;
        proxySet = false;
        proxy.clear();
        fresh = false;
        ssl = SSLProfile{};
        headersSet = false;
    }
    c.easy_setopt(easy, CURLOPT_PRIVATE, this);
    c.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    c.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    c.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadStream::Impl::onHeader);
    c.easy_setopt(easy, CURLOPT_HEADERDATA, this);
    c.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ReadStream::Impl::onWrite);
    c.easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Read only for a POST (a body), which every exchange sets or clears itself.
    c.easy_setopt(easy, CURLOPT_READFUNCTION, &ReadStream::Impl::onRead);
    c.easy_setopt(easy, CURLOPT_READDATA, this);
    c.easy_setopt(easy, CURLOPT_HEADEROPT, CURLHEADER_SEPARATE);
    c.easy_setopt(easy, CURLOPT_PREREQFUNCTION, &ReadStream::Impl::onConnected);
    c.easy_setopt(easy, CURLOPT_PREREQDATA, this);
    // The CONNECT's answer reaches onHeader before the connection is ready: a refusal (a 407
    // with its challenge) becomes this exchange's answer, so the caller can authenticate.
    c.easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 0L);
}

// A small body of known length is read here, whole, and handed to curl, which sends it with the
// request's head in one send as it does any body in memory; through the read callback it would
// follow the head in a second send, which the server reads apart. Read through the stream, so
// that the stream's pacing and counting still apply: when a read gives less (paced), or fails,
// the read callback goes on from where it stopped.
void ReadStream::Impl::readBodyAhead(curl_off_t size) {
    // Below curl's own limit for a body that goes with the head.
    constexpr curl_off_t kBodyWithHeadLimit = 64 * 1024 - 1;
    bodyAhead.clear();
    bodyAheadSent = 0;
    bodyInline = false;
    if (size <= 0 || size > kBodyWithHeadLimit) return;
    bodyAhead.resize(static_cast<std::size_t>(size));
    const long got = body->read(bodyAhead.data(), bodyAhead.size());
    if (got < 0) {
        bodyFailed = true;  // the read callback aborts the transfer, as a failed read there does
        bodyAhead.clear();
        return;
    }
    bodyAhead.resize(static_cast<std::size_t>(got));
    bodyInline = bodyAhead.size() == static_cast<std::size_t>(size);
}

// Only the message's own fields go out: no default Accept, no 100-continue, no default
// Content-Type. The proxy's credentials go to an HTTP proxy only: on a tunnel's CONNECT and
// on a request the proxy forwards, never to the origin (nor through a SOCKS proxy).
void ReadStream::Impl::setHeaderLists(KeptEasy& k) {
    const CurlLibrary& c = curl();
    const std::string& method = request->requestMethod();
    const bool httpProxy = proxy.rfind("http://", 0) == 0;
    std::string& lines = k.scratch;
    std::string proxyLines;
    lines.clear();
    auto add = [](std::string& to, std::string_view name, std::string_view value) {
        to.append(name).append(": ").append(value).push_back('\0');
    };
    bool haveAccept = false, haveContentType = false;
    for (auto& [name, value] : request->allHeaderFields()) {
        if (equalsIgnoringCase(name, "Proxy-Authorization")) {
            if (httpProxy) add(proxyLines, name, value);
            continue;
        }
        if (!haveAccept && equalsIgnoringCase(name, "Accept")) haveAccept = true;
        if (!haveContentType && equalsIgnoringCase(name, "Content-Type")) haveContentType = true;
        add(lines, name, value);
    }
    using namespace std::string_view_literals;
    if (!haveAccept) lines.append("Accept:\0"sv);
    // curl adds these two only to a request with a body: each line costs curl work per request.
    if (body) {
        if (!haveContentType) lines.append("Content-Type:\0"sv);
        lines.append("Expect:\0"sv);
    }
    if (!body && (method == "POST" || method == "PUT")) lines.append("Content-Length: 0\0"sv);

    auto rebuild = [&c](curl_slist*& list, std::string& had, std::string& wanted) {
        if (list && had == wanted) return false;
        if (list) c.slist_free_all(list);
        list = nullptr;
        for (std::size_t at = 0; at < wanted.size(); at = wanted.find('\0', at) + 1)
            list = c.slist_append(list, wanted.c_str() + at);
        had.swap(wanted);
        return true;
    };
    bool changed = rebuild(k.headers, k.headerLines, lines);
    if (proxyLines.empty()) {
        if (k.proxyHeaders) c.slist_free_all(k.proxyHeaders);
        changed = changed || k.proxyHeaders;
        k.proxyHeaders = nullptr;
        k.proxyHeaderLines.clear();
    } else {
        changed = rebuild(k.proxyHeaders, k.proxyHeaderLines, proxyLines) || changed;
    }
    if (changed || !k.headersSet) {
        c.easy_setopt(k.easy, CURLOPT_HTTPHEADER, k.headers);
        c.easy_setopt(k.easy, CURLOPT_PROXYHEADER, k.proxyHeaders);
        k.headersSet = true;
    }
}

// Every option an exchange has is set to its own value, or left when the kept handle has it
// already.
bool ReadStream::Impl::configure() {
    SSLProfile wantSSL;
    wantSSL.verifyPeer = (ssl.validatesCertificateChain && !ssl.allowsAnyRoot) ? 1L : 0L;
    wantSSL.verifyHost = ssl.checksPeerName ? 2L : 0L;
    wantSSL.caFile = ssl.caFile;
    wantSSL.certificateFile = ssl.clientCertificateFile;
    if (!ssl.clientCertificateFile.empty()) wantSSL.keyFile = ssl.clientKeyFile;
    KeptEasy* k = IoThread::shared().takeEasy(wantSSL);
    if (!k) return false;
    const CurlLibrary& c = curl();
    kept = k;
    k->impl = this;
    k->errorText[0] = '\0';
    CURL* e = k->easy;

    if (k->url != request->requestURL()) {
        k->url = request->requestURL();
        c.easy_setopt(e, CURLOPT_URL, k->url.c_str());
        // Parsed here once for the exchanges that have the same URL: given only the text,
        // curl parses it and prints it back out for every transfer. With curl's own flags; a
        // URL it rejects (a message's URL has passed the same parser) goes as text.
        if (!k->parsedURL) k->parsedURL = c.url();
        const bool parsed =
            k->parsedURL && c.url_set(k->parsedURL, CURLUPART_URL, k->url.c_str(),
                                      CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
        c.easy_setopt(e, CURLOPT_CURLU, parsed ? k->parsedURL : nullptr);
    }
    const long version =
        request->version() == kHTTPVersion1_0 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1;
    if (k->httpVersion != version) {
        k->httpVersion = version;
        c.easy_setopt(e, CURLOPT_HTTP_VERSION, version);
    }

    const std::string& method = request->requestMethod();
    KeptEasy::Method kind = KeptEasy::Method::Get;
    bool custom = false;
    curl_off_t size = -1;
    if (body) {
        body->open();
        kind = KeptEasy::Method::Post;
        // The message's "Content-Length", else the body's own length; chunked only for a body
        // whose length nobody knows.
        const HeaderFields& fields = request->allHeaderFields();
        if (auto it = fields.find(std::string_view("Content-Length"));
            it != fields.end() && !it->second.empty()) {
            size = static_cast<curl_off_t>(std::strtoull(it->second.c_str(), nullptr, 10));
        } else if (std::optional<std::uint64_t> known = body->length()) {
            size = static_cast<curl_off_t>(*known);
        }
        custom = method != "POST";
        readBodyAhead(size);
    } else if (method == "HEAD") {
        kind = KeptEasy::Method::Head;
    } else {
        custom = method != "GET";
    }
    const void* fields = bodyInline ? bodyAhead.data() : nullptr;
    if (k->postFields != fields) {
        k->postFields = fields;
        c.easy_setopt(e, CURLOPT_POSTFIELDS, fields);
        k->method = KeptEasy::Method::Unknown;
    }
    if (k->method != kind) {
        k->method = kind;
        if (kind == KeptEasy::Method::Post)
            c.easy_setopt(e, CURLOPT_POST, 1L);
        else if (kind == KeptEasy::Method::Head)
            c.easy_setopt(e, CURLOPT_NOBODY, 1L);
        else
            c.easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (k->postSize != size) {
        k->postSize = size;
        c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, size);
    }
    if (k->customMethod != custom || (custom && k->customRequest != method)) {
        k->customMethod = custom;
        k->customRequest = custom ? method : std::string();
        c.easy_setopt(e, CURLOPT_CUSTOMREQUEST, custom ? k->customRequest.c_str() : nullptr);
    }

    setHeaderLists(*k);

    if (k->ssl != wantSSL) {  // a new or reset handle: its defaults are the profile's
        k->ssl = wantSSL;
        if (wantSSL.verifyPeer != 1) c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, wantSSL.verifyPeer);
        if (wantSSL.verifyHost != 2) c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, wantSSL.verifyHost);
        if (!wantSSL.caFile.empty()) c.easy_setopt(e, CURLOPT_CAINFO, k->ssl.caFile.c_str());
        if (!wantSSL.certificateFile.empty()) {
            c.easy_setopt(e, CURLOPT_SSLCERT, k->ssl.certificateFile.c_str());
            if (!wantSSL.keyFile.empty()) c.easy_setopt(e, CURLOPT_SSLKEY, k->ssl.keyFile.c_str());
        }
    }
    // An empty proxy text keeps curl from reading proxy variables itself: the caller decides.
    if (!k->proxySet || k->proxy != proxy) {
        k->proxySet = true;
        k->proxy = proxy;
        c.easy_setopt(e, CURLOPT_PROXY, k->proxy.c_str());
    }
    if (k->fresh != !persistent) {
        k->fresh = !persistent;
        c.easy_setopt(e, CURLOPT_FORBID_REUSE, k->fresh ? 1L : 0L);
        c.easy_setopt(e, CURLOPT_FRESH_CONNECT, k->fresh ? 1L : 0L);
    }
    return true;
}

// The real cause of a transport failure goes to standard error (the caller shows its own
// text): the origin only, never a path, query, credential or header.
void ReadStream::Impl::logFailure(CURLcode code) {
    std::string cause = error ? error->description : std::string(curl().easy_strerror(code));
    if (code == CURLE_PEER_FAILED_VERIFICATION) {
        long verify = 0;
        if (curl().easy_getinfo(easy(), CURLINFO_SSL_VERIFYRESULT, &verify) == CURLE_OK && verify)
            cause += " (certificate verification result " + std::to_string(verify) + ")";
    }
    if (code == CURLE_SSL_CACERT_BADFILE && !ssl.caFile.empty())
        cause += " (CA file " + ssl.caFile + ")";
    std::fprintf(stderr, "network: %s %s%s failed: %s [curl %d]\n",
                 request->requestMethod().c_str(), originForLog(request->requestURL()).c_str(),
                 proxy.empty() ? "" : (" via " + originForLog(proxy)).c_str(), cause.c_str(),
                 static_cast<int>(code));
}

void ReadStream::Impl::finish(CURLcode code) {
    stopAwaitingAnswer();
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        if (head) response = std::move(head);  // as far as it was read
        bool refusedTunnel = code != CURLE_OK && !connected && connectResponse &&
                             connectResponse->isHeaderComplete() &&
                             connectResponse->responseStatusCode() / 100 != 2;
        if (refusedTunnel) {
            response = connectResponse;
        } else if (code != CURLE_OK) {
            if (bodyFailed)
                error =
                    StreamError{kErrorDomainCFNetwork, -1, "the request body could not be read"};
            else
                error = mapCurlError(code, answerStarted, kept ? kept->errorText : nullptr);
            if (!closed) logFailure(code);  // a stream closed by its owner did not fail
        } else if (!response || !response->isHeaderComplete()) {
            error = answerStarted
                        ? StreamError{kErrorDomainCFNetwork, kErrorHTTPConnectionLost,
                                      "the connection closed before the response head was "
                                      "complete"}
                        : StreamError{kErrorDomainCFNetwork, kErrorNetworkConnectionLost,
                                      "the connection closed without an answer"};
        }
    }
    postDelivery();
}

// Without libcurl no exchange can start: the stream ends with the reason, as a failed
// transfer does, and no I/O thread is started.
void ReadStream::Impl::failUnavailable(const std::string& why) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        error = StreamError{kErrorDomainCFNetwork, -1, why};
    }
    std::fprintf(stderr, "network: %s request failed: %s\n", request->requestMethod().c_str(),
                 why.c_str());
    postDelivery();
}

void ReadStream::Impl::release() {
    stopAwaitingAnswer();
    if (kept) {
        curl().multi_remove_handle(IoThread::shared().multi(), kept->easy);
        IoThread::shared().giveBackEasy(kept);
        kept = nullptr;
    }
    // The body's one owner: closed here, once, when no transfer callback can read it.
    if (body) body->close();
    body.reset();
}

// Under mutex: a delivery now would hand the client an event (the event mask aside).
bool ReadStream::Impl::hasEvent() const {
    if (!buffer.empty() || (finished && !endDelivered)) return true;
    return !finished && !headSignalled && response && response->isHeaderComplete();
}

void ReadStream::Impl::postDelivery() {
    Scheduler s;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Nothing to hand over yet: the change that makes an event posts it then.
        if (closed || !scheduler || !client || deliveryPending || !hasEvent()) return;
        deliveryPending = true;
        s = scheduler;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    s([weak] {
        if (auto self = weak.lock()) self->deliver();
    });
}

void ReadStream::Impl::deliver() {
    int event = 0;
    std::shared_ptr<const Client> c;
    {
        std::lock_guard<std::mutex> lock(mutex);
        deliveryPending = false;
        if (closed || !scheduler || !client) return;
        bool headReady = response && response->isHeaderComplete();
        if (!buffer.empty() || (headReady && !headSignalled && !finished)) {
            headSignalled = headSignalled || headReady;
            event = kStreamEventHasBytesAvailable;
        } else if (finished && !endDelivered) {
            endDelivered = true;
            event = error ? kStreamEventErrorOccurred : kStreamEventEndEncountered;
        }
        if (!event || !(eventMask & event)) return;
        c = client;
    }
    (*c)(event);
    bool again = false, endNow = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        again = !closed && (!buffer.empty() || (finished && !endDelivered));
        // Every byte read and the transfer over: the end follows its bytes at once, not after
        // another trip through the run loop (once; the stream has nothing after it).
        endNow = again && buffer.empty() && event == kStreamEventHasBytesAvailable;
    }
    if (endNow)
        deliver();
    else if (again)
        postDelivery();
}

void ReadStream::Impl::start(Impl& impl) {
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        if (impl.closed) return;
    }
    if (!impl.configure() ||
        curl().multi_add_handle(IoThread::shared().multi(), impl.easy()) != CURLM_OK)
        impl.finish(CURLE_FAILED_INIT);
}

void ReadStream::Impl::resume(Impl& impl) {
    if (CURL* e = impl.easy()) curl().easy_pause(e, CURLPAUSE_CONT);
}

void ReadStream::Impl::hold(Impl& impl) {
    bool still;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        still = impl.heldOff;
    }
    if (CURL* e = impl.easy(); still && e) curl().easy_pause(e, CURLPAUSE_ALL);
}

std::shared_ptr<ReadStream> ReadStream::createForHTTPRequest(std::shared_ptr<HTTPMessage> request,
                                                             std::shared_ptr<InputStream> body) {
    if (!request || !request->isRequest()) return nullptr;
    auto s = std::make_shared<ReadStream>(Token{});
    s->impl_ = std::make_shared<Impl>();
    s->impl_->request = std::move(request);
    s->impl_->body = std::move(body);
    return s;
}

ReadStream::~ReadStream() { close(); }

void ReadStream::stopIOThread() {
    if (IoThread* t = IoThread::existing()) t->stop(false);
}

bool ReadStream::isIOThreadRunning() {
    IoThread* t = IoThread::existing();
    return t && t->running();
}

void ReadStream::setSSLSettings(const SSLSettings& settings) { impl_->ssl = settings; }

void ReadStream::setHTTPProxy(const std::string& host, int port) {
    impl_->proxy = "http://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) +
                   ":" + std::to_string(port);
}

void ReadStream::setSOCKSProxy(const std::string& host, int port) {
    impl_->proxy = "socks5h://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) +
                   ":" + std::to_string(port);
}

void ReadStream::setAttemptPersistentConnection(bool attempt) { impl_->persistent = attempt; }
void ReadStream::setStreamID(long id) { impl_->streamID = id; }

bool ReadStream::setClient(int eventMask, Client client) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->eventMask = client ? eventMask : 0;
        impl_->client = client ? std::make_shared<const Client>(std::move(client)) : nullptr;
    }
    impl_->postDelivery();
    return true;
}

void ReadStream::scheduleWithRunLoop(Scheduler scheduler) {
    bool resume = false;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->scheduler = std::move(scheduler);
        resume = impl_->heldOff;
        impl_->heldOff = false;
    }
    if (resume) {
        IoThread::shared().post(&Impl::resume, impl_);
    }
    impl_->postDelivery();
}

void ReadStream::unscheduleFromRunLoop() {
    bool hold = false;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->scheduler = nullptr;
        impl_->deliveryPending = false;
        hold = impl_->opened && !impl_->finished && !impl_->closed && !impl_->heldOff;
        if (hold) impl_->heldOff = true;
    }
    // Off its run loop a stream moves no bytes either way until it is scheduled again.
    if (hold) {
        IoThread::shared().post(&Impl::hold, impl_, false);
    }
}

bool ReadStream::isScheduled() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->scheduler != nullptr;
}

bool ReadStream::open() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (impl_->opened || impl_->closed) return false;
        impl_->opened = true;
    }
    if (const CurlLibrary& library = curl(); !library.available()) {
        impl_->failUnavailable(library.error);
        return true;
    }
    IoThread::shared().post(&Impl::start, impl_);
    return true;
}

void ReadStream::close() {
    if (!impl_) return;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (impl_->closed) return;
        impl_->closed = true;
        impl_->client = nullptr;
        impl_->scheduler = nullptr;
        impl_->buffer.clear();
        if (!impl_->opened) return;
    }
    if (!curl().available()) {
        impl_->release();  // nothing of curl's was made
        return;
    }
    IoThread::shared().post([](Impl& impl) { impl.release(); }, impl_, false);
}

long ReadStream::read(std::uint8_t* out, std::size_t maxLength) {
    bool resume = false;
    long n = 0;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (impl_->closed) return -1;
        if (impl_->buffer.empty()) return (impl_->finished && impl_->error) ? -1 : 0;
        n = static_cast<long>(impl_->buffer.take(out, maxLength));
        if (impl_->paused && impl_->buffer.size() < kReadStreamBufferLimit / 2 && !impl_->heldOff) {
            impl_->paused = false;
            resume = true;
        }
    }
    if (resume) {
        IoThread::shared().post(&Impl::resume, impl_);
    }
    return n;
}

bool ReadStream::hasBytesAvailable() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return !impl_->buffer.empty();
}

std::shared_ptr<HTTPMessage> ReadStream::copyResponseHeader() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->response) return nullptr;
    // A complete head is never changed again: it is shared instead of copied.
    if (impl_->response->isHeaderComplete()) return impl_->response;
    return std::make_shared<HTTPMessage>(*impl_->response);
}

std::uint64_t ReadStream::requestBytesWrittenCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->bytesWritten;
}

std::optional<StreamError> ReadStream::copyError() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->error;
}

bool ReadStream::isAtEnd() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->finished && impl_->buffer.empty();
}

bool adoptTransfersOnThisThread() {
    Adoption& a = adoption();
    std::lock_guard<std::mutex> lock(a.mutex);
    if (a.adopted) {
        if (a.attached.load()) return a.adopter == std::this_thread::get_id();
    } else if (IoThread::existing()) {
        return false;  // the I/O thread runs them already
    }
    // Adopted now, or taken over from the adopting thread that stopped before (joined by its
    // owner, so whatever it left of curl's is seen here).
    a.adopted = true;
    a.adopter = std::this_thread::get_id();
    a.attached = true;
    adopterHere = true;
    return true;
}

void releaseTransfersOnThisThread() {
    if (!adopterHere) return;
    {
        Adoption& a = adoption();
        std::lock_guard<std::mutex> lock(a.mutex);
        adopterHere = false;
        a.attached = false;
    }
    if (IoThread* io = IoThread::existing()) io->adopterLeft();
}

void setTransferThreadStarter(void (*start)()) { adoption().starter = start; }

bool isTransferThread() { return adopterHere; }

int runningTransfers() {
    IoThread* io = IoThread::existing();
    return io ? io->runningTransfers() : 0;
}

bool lastTransfersAnswerIsComing() {
    IoThread* io = IoThread::existing();
    return io && io->socketsReady() && io->runningTransfers() == 1 &&
           io->transfersAwaitingAnswer() == 1;
}

void runTransfers(double maxWait, const std::function<bool()>& idle) {
    if (IoThread* io = IoThread::existing()) {
        io->runOnce(maxWait, idle);
        return;
    }
    // No stream was opened yet: nothing of curl's to run, only a wake-up to wait for.
    Adoption& a = adoption();
    std::unique_lock<std::mutex> lock(a.mutex);
    if (maxWait > 0 && (!idle || idle()))
        a.cv.wait_for(lock, std::chrono::duration<double>(maxWait),
                      [&a] { return a.woken || IoThread::existing(); });
    a.woken = false;
}

void wakeTransfers() {
    if (IoThread* io = IoThread::existing()) {
        io->wake();  // remembered by curl when it is not polling yet
        return;
    }
    Adoption& a = adoption();
    std::lock_guard<std::mutex> lock(a.mutex);
    a.woken = true;
    a.cv.notify_all();
}

}  // namespace cf
