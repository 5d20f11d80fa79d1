#pragma once
// The card reader's hardware-free stand-in on the simulated Bluetooth world: advertises a
// "VUDAZ_..." name, offers Device Information and the reader's vendor service, and answers
// every command frame with well-formed answer frames. Tests and the application (without
// hardware) script it.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/sim/SimWorld.h"

namespace reader {

class SimReader : public cb::sim::Device {
  public:
    static const cb::UUID& serviceUUID();
    static const cb::UUID& characteristicUUID();
    // Offers one SimReader in a simulated world that nobody has set up, so that the
    // application can be tried without hardware.
    static void offerAsDefault();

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

  protected:
    void onDetached() override;

  private:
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
};

}  // namespace reader
