#pragma once
// A read stream for one HTTP exchange: sends the request message (and body stream), then
// yields the response head and the body bytes. One exchange only: redirects, content
// decoding and authentication are the caller's. Events reach the client through the
// scheduler it was scheduled with (the owner's run loop).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/cfnetwork/HTTPMessage.h"
#include "platform/cfnetwork/InputStream.h"

namespace cf {

enum StreamEvent : int {
    kStreamEventHasBytesAvailable = 2,
    kStreamEventErrorOccurred = 8,
    kStreamEventEndEncountered = 16,
};

inline constexpr const char* kErrorDomainPOSIX = "NSPOSIXErrorDomain";
inline constexpr const char* kErrorDomainCFNetwork = "kCFErrorDomainCFNetwork";
inline constexpr const char* kErrorDomainOSStatus = "NSOSStatusErrorDomain";

// The connection went away before any byte of the answer arrived (CFNetwork domain). With the
// POSIX broken pipe (32) and socket not connected (57), the only failures a caller may answer by
// sending the request again.
inline constexpr long kErrorNetworkConnectionLost = -1005;
// The exchange broke off after the answer had begun (cut short, closed midway).
inline constexpr long kErrorHTTPConnectionLost = 302;
// The answer could not be read: a malformed or oversized head, a bad chunk.
inline constexpr long kErrorHTTPParseFailure = 303;

struct StreamError {
    std::string domain;
    long code = 0;
    std::string description;
};

struct SSLSettings {
    bool validatesCertificateChain = true;
    bool allowsExpiredCertificates = false;
    bool allowsAnyRoot = false;
    bool checksPeerName = true;
    std::string caFile;                 // extra trusted roots (PEM); empty: the system's
    std::string clientCertificateFile;  // PEM client certificate (optional)
    std::string clientKeyFile;          // PEM key of the client certificate
};

class ReadStream {
  public:
    using Client = std::function<void(int event)>;
    using Scheduler = std::function<void(std::function<void()>)>;

    // nullptr when the message is not a request.
    static std::shared_ptr<ReadStream> createForHTTPRequest(
        std::shared_ptr<HTTPMessage> request, std::shared_ptr<InputStream> body = nullptr);
    ~ReadStream();
    ReadStream(const ReadStream&) = delete;
    ReadStream& operator=(const ReadStream&) = delete;

    void setSSLSettings(const SSLSettings& settings);
    void setHTTPProxy(const std::string& host, int port);
    void setSOCKSProxy(const std::string& host, int port);
    void setAttemptPersistentConnection(bool attempt);
    void setStreamID(long id);

    // Events in the mask (2, 8, 16) go to the client; an empty client clears it.
    bool setClient(int eventMask, Client client);
    void scheduleWithRunLoop(Scheduler scheduler);
    void unscheduleFromRunLoop();
    bool isScheduled() const;

    bool open();
    void close();

    long read(std::uint8_t* buffer, std::size_t maxLength);
    bool hasBytesAvailable() const;
    // The response message as read so far (read only: a complete head is shared, not copied);
    // nullptr before the first head line.
    std::shared_ptr<HTTPMessage> copyResponseHeader() const;
    std::uint64_t requestBytesWrittenCount() const;
    std::optional<StreamError> copyError() const;
    bool isAtEnd() const;

    // One I/O thread drives every stream. stopIOThread() stops it between two steps and joins
    // it; transfers in flight wait, and it starts again when a stream next needs it. The same
    // stop runs by itself when the process exits, after which it never starts again.
    static void stopIOThread();
    static bool isIOThreadRunning();

    struct Impl;

  private:
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit ReadStream(Token) {}  // made by createForHTTPRequest only

  private:
    std::shared_ptr<Impl> impl_;
};

// The transfers of every stream run on one thread. A long-lived thread that has a loop of its
// own may adopt them before the first stream is opened (false when too late): it then runs
// them with runTransfers between its own work, and the events of streams scheduled on its loop
// arrive without a thread switch. runTransfers waits at most maxWait seconds for network
// activity or wakeTransfers, and not at all when idle answers false after the round.
// The adopting thread may stop (releasing them, its last act; its owner joins it) and a thread
// that adopts them next takes them over. While none runs them, a stream's command calls the
// starter, which starts the adopting thread again.
bool adoptTransfersOnThisThread();
void releaseTransfersOnThisThread();
void setTransferThreadStarter(void (*start)());
bool isTransferThread();
// Transfers curl still had running after its last step.
int runningTransfers();
// The last wait of runTransfers (on the thread that runs them) ended on socket activity while
// curl runs one transfer, whose request went out and of whose answer no byte has come yet: most
// likely the answer is arriving.
bool lastTransfersAnswerIsComing();
void runTransfers(double maxWait, const std::function<bool()>& idle);
void wakeTransfers();

// Maximum body bytes a stream holds before it pauses the connection until they are read.
inline constexpr std::size_t kReadStreamBufferLimit = 512 * 1024;

}  // namespace cf
