#pragma once
// The reader's framed protocol and the driver's states, by name. The wire keeps the numbers.

#include <cstdint>

#include "platform/bluetooth/UUID.h"

namespace reader {

// The reader's GATT layout: Device Information with the System ID (its MAC address), and one
// vendor characteristic that takes the command frames and notifies the answers.
struct ReaderGatt {
    static const cb::UUID& deviceInformation();
    static const cb::UUID& systemId();
    static const cb::UUID& vendorService();
    static const cb::UUID& vendorCharacteristic();
};

// Command bytes: the CMD of a command frame, echoed in tag 3 of its answers.
struct ReaderCommand {
    static constexpr std::uint8_t Sign = 1;
    static constexpr std::uint8_t Phone = 2;
    static constexpr std::uint8_t ReadCard = 3;        // track type 2
    static constexpr std::uint8_t ReadBalance = 4;     // track type 1, balance enquiry
    static constexpr std::uint8_t ReadWithAmount = 5;  // track types 3 and 5
    static constexpr std::uint8_t Display = 6;
    static constexpr std::uint8_t IssuerAnswer = 7;
    static constexpr std::uint8_t Close = 8;
    static constexpr std::uint8_t Version = 9;
    static constexpr std::uint8_t Pin = 10;
    static constexpr std::uint8_t Update = 11;
    static constexpr std::uint8_t ClearG2 = 12;
};

// Element tags of answer frames.
struct ReaderTag {
    static constexpr std::uint8_t Data = 2;
    static constexpr std::uint8_t Echo = 3;
    static constexpr std::uint8_t Status = 5;
    static constexpr std::uint8_t Package = 6;
    static constexpr std::uint8_t End = 8;
    static constexpr std::uint8_t Error = 11;
};

// The value of a status element (tag 5): a key pressed on a text, or how a step ended.
struct ReaderStatus {
    static constexpr int Ok = 1;
    static constexpr int Cancelled = 2;
    static constexpr int KeyTimeOut = 3;        // no key before the text's seconds ran out
    static constexpr int OperationTimeOut = 4;  // the card holder took too long
    static constexpr int CardRemoved = 5;
    static constexpr int Failed = 6;
};

// The kinds of card read a screen asks for (the record's TrackType).
struct TrackKind {
    static constexpr int None = 0;
    static constexpr int Balance = 1;       // balance enquiry
    static constexpr int CardOnly = 2;      // card read without amount
    static constexpr int Amount = 3;        // with amount and title, then a signature
    static constexpr int Bind = 4;          // bind confirmation shown on the reader
    static constexpr int AmountNoSign = 5;  // with amount and title, no signature
};

// The command whose answer the driver is waiting for.
enum class Step : std::int32_t {
    Version = 0,  // also the resting step between card reads
    Display = 1,
    CardRead = 2,
    IssuerAnswer = 3,
    Signature = 4,
    Phone = 5,
    Pin = 6,
    Update = 7,
    ClearG2 = 8,
};

// Where a card transaction stands, mostly: which text the reader shows and what a key on it
// leads to.
enum class TradeStatus : std::int32_t {
    Start = 0,
    Verifying = 1,        // card data sent to the screen, its verification awaited
    VerifiedText = 2,     // the screen's text after verification; OK asks for the PIN
    Closing = 3,          // a closing text; any key starts the next run
    Online = 4,           // PIN sent to the screen, issuer data or trade result awaited
    Succeeded = 5,        // success text (or a signature being taken); OK asks for the signature
    Failed = 6,           // failure text; OK starts the next run
    SignatureSent = 7,    // signature sent to the screen, its result awaited
    SignAgainText = 8,    // a text before the signature is asked for again
    SignedText = 9,       // a text after the signature; any key asks for the phone number
    PhoneSent = 10,       // phone number sent to the screen, its result awaited
    PhoneAgainText = 11,  // a text before the phone number is asked for again
};

// Where an update session stands. It shares the record's status field with TradeStatus.
enum class UpdateStage : std::int32_t {
    WriteChallenge = 0,  // challenge asked before writing data
    WriteAuth = 1,       // DES answer sent; then the data in blocks
    LastBlock = 2,       // the last block sent; then the checksum
    Checksum = 3,        // checksum sent; then a new challenge
    ReadChallenge = 4,   // challenge asked before reading back
    ReadAuth = 5,        // DES answer sent; then the read-back
    ReadingBack = 6,     // more blocks to read back
    LastReadBack = 7,    // the last block asked for; then the comparison
    FileChallenge = 8,   // challenge asked before an update file
    FileAuth = 9,        // triple-DES answer sent; then the file's lines
    FileLines = 10,      // lines of the file, one package each
    Done = 11,           // the update succeeded
};

}  // namespace reader
