#pragma once
// The card reader's hardware-free stand-in on the simulated Bluetooth world: advertises a
// "VUDAZ_..." name, offers Device Information and the reader's vendor service, and answers
// every command frame with well-formed answer frames. Tests and the application (without
// hardware) script it. Interactive, it waits for a person instead: a card presented on its
// face, its keys, the PIN and the signature (ReaderFace), as a real reader does.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/sim/SimWorld.h"
#include "reader/sim/ReaderFace.h"

namespace reader {

class SimReader : public cb::sim::Device, public ReaderFace {
  public:
    static const cb::UUID& serviceUUID();
    static const cb::UUID& characteristicUUID();
    // Offers one SimReader in a simulated world that nobody has set up, so that the
    // application can be tried without hardware. With the setting "simReaderFace" "window"
    // that reader is interactive and its face opens in a window of its own (a plug-in).
    static void offerAsDefault();
    // Seconds the interactive reader waits for a card, a key entry or the signature.
    static constexpr double kOperationSeconds = 60;

    explicit SimReader(std::string name = "VUDAZ_SIM01",
                       std::string identifier = "6B1C3C1A-3F0E-4C43-9C2B-5D0A0C7E0001");
    ~SimReader() override;

    enum class Card { Chip, Magnetic };

    // What the reader answers. script() is for setting up before the connection; once the
    // reader is in use, change it through editScript.
    struct Script {
        std::string hv = "H1.0", sv = "S2.6", gv = "G1.0", bt = "B1.0";
        ns::Data serial = {0x12, 0x34, 0x5F};
        Card card = Card::Chip;
        ns::Data cardBlock;  // tag-2 value; empty: made from `card`
        // The amount keyed on the reader for a read without one (BCD fen): 123.45.
        ns::Data keyedAmount = {0x00, 0x00, 0x00, 0x01, 0x23, 0x45};
        std::optional<std::uint8_t> cardStatus;  // instead of card data: 2 cancel, 6 failure
        ns::Data pinBlock = {0x04, 0x12, 0x34, 0xFE, 0xDC, 0xBA, 0x98, 0x76};
        std::optional<std::uint8_t> pinStatus;
        ns::Data secondCipher = {0x91, 0x0A, 0x01, 0x02, 0x03, 0x04,
                                 0x05, 0x06, 0x07, 0x08, 0x30, 0x30};
        std::optional<std::uint8_t> responseStatus;
        std::vector<ns::Data> signature = {{0x01, 0x02, 0x03}, {0x04, 0x05}};
        ns::Data phone = {0x00, 0x01, 0x38, 0x00, 0x13, 0x80, 0x00};
        std::optional<std::uint8_t> phoneStatus;
        // Keys pressed on texts shown for some seconds (1 OK, 2 cancel, 0 none: the text
        // times out); when empty, OK.
        std::deque<std::uint8_t> keys;
        double answerDelay = 0.05;  // seconds before an answer
        double keyDelay = 1.0;      // seconds before a key press
        // Update keys (8 and 16 bytes) the reader checks authentication against.
        ns::Data desKey, tripleDesKey;
        bool corruptReadBack = false;  // data read back differs from what was written
        // The cards a person presents to the interactive reader (card numbers), and the key
        // its PIN blocks are enciphered with (two-key triple DES).
        std::string chipCardNumber = "6222021234567890123";
        std::string stripeCardNumber = "6228480402564890018";
        ns::Data pinKey = {0x3B, 0x91, 0x5E, 0x07, 0xC4, 0x62, 0xA8, 0x1D,
                           0x70, 0x2F, 0xD6, 0x83, 0x49, 0xE5, 0x0C, 0xBA};
    };

    // Faults for frames of one command byte.
    struct Fault {
        int silent = 0;           // ignore this many frames
        bool garble = false;      // junk before the next answer
        bool shortOnce = false;   // next answer cut in half, never completed
        bool crcOnce = false;     // next answer with a wrong CRC
        bool disconnect = false;  // drop the link on the next frame
        bool errorTag = false;    // next answer carries tag 11
    };

    Script& script() { return script_; }
    void editScript(const std::function<void(Script&)>& change);
    void setFault(std::uint8_t cmd, Fault f);

    // What was written: whole command frames in order, and each write's size.
    std::vector<ns::Data> frames() const;
    std::vector<std::size_t> writeSizes() const;
    // Texts shown (decoded from GB18030) with their display seconds.
    std::vector<std::pair<std::string, int>> displays() const;
    // Data written by the update session, and the packages of an update file.
    ns::Data updateMemory() const;
    int filePackages() const;

    void written(const cb::UUID& characteristic, const ns::Data& piece) override;

    // Frame helpers shared with tests.
    static std::uint16_t crc(const std::uint8_t* p, std::size_t n);
    static ns::Data answer(std::uint8_t cmd,
                           const std::vector<std::pair<std::uint8_t, ns::Data>>& tlvs);

    // A person works the reader: card reads, texts, PIN, signature and phone number wait for
    // the face (below) instead of being answered at once. Off by default.
    void setInteractive(bool on);
    bool interactive() const;

    FaceView faceView() const override;
    void presentCard(FaceCard card) override;
    void removeCard() override;
    void pressKey(FaceKey key) override;
    void signWith(const std::vector<Stroke>& strokes) override;
    void setFaceListener(std::function<void()> listener) override;

    // A text as the display shows it: kColumns columns a line, a Chinese character two; the
    // texts the driver sends are laid out with spaces for that width.
    static std::vector<std::string> layOut(const std::string& text);

  protected:
    void onAttached() override;
    void onDetached() override;

  private:
    // What the face shows and waits for (under m_).
    struct Face {
        FaceView::Waiting waiting = FaceView::Waiting::Nothing;
        std::vector<std::string> lines;
        std::string entry;                   // digits keyed in (amount, PIN, phone number)
        std::uint8_t cmd = 0;                // the command the face answers when the person is done
        std::uint64_t gen = 0;               // the time-out of an earlier wait does nothing
        ns::Data amount, otherAmount, date;  // from the card read (6, 6 and 3 BCD bytes)
        std::uint8_t txnType = 0;            // tag 9C of the card read
        bool hasAmount = false;
        std::string title;
        std::string cardNumber;  // of the card read last
        bool inserted = false;   // a chip card sits in the slot
        bool cardGone = false;   // it was taken out during the transaction
        bool connected = false;
        int beeps = 0;
        std::uint16_t counter = 0;  // the card's transaction counter
        std::vector<ns::Data> signature;
        std::uint64_t serial = 0;
    };
    bool faceHandles(std::uint8_t cmd, std::map<std::uint8_t, ns::Data>& tlv, const Script& sc);
    // Under m_: a new wait for the person; returns its generation for the time-out.
    std::uint64_t waitFor(FaceView::Waiting w, std::uint8_t cmd);
    void timeOut(std::uint64_t gen, std::uint8_t cmd, std::uint8_t status, double seconds);
    void faceChanged();
    ns::Data cardData(FaceCard card, const Script& sc);  // under m_
    ns::Data pinBlock(const Script& sc) const;           // under m_
    std::string amountText() const;                      // under m_

    void handle(const ns::Data& frame);
    void reply(std::uint8_t cmd, ns::Data frame, double delay);
    void handleUpdate(const Script& sc, const std::map<std::uint8_t, ns::Data>& tlv,
                      std::uint8_t mask);
    std::uint8_t nextKey();

    Script script_;
    mutable std::mutex m_;
    ns::Data in_;
    std::vector<ns::Data> frames_;
    std::vector<std::size_t> writes_;
    std::vector<std::pair<std::string, int>> displays_;
    std::map<std::uint8_t, Fault> faults_;
    ns::Data last_;
    std::uint64_t keyGen_ = 0;
    ns::Data memory_ = ns::Data(4096, 0);
    ns::Data challenge_;
    int packages_ = 0;
    std::uint64_t epoch_ = 0;
    std::atomic<bool> interactive_{false};
    Face face_;
    mutable std::mutex listenerM_;
    std::function<void()> listener_;
};

}  // namespace reader
