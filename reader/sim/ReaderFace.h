#pragma once
// The simulated reader's face as a window sees it: what its display shows, what it waits for,
// and what a person can do with it (present a card, press its keys, sign). Header only and
// made of standard types: the window is a plug-in that takes nothing else from the program.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace reader {

enum class FaceKey { D0, D1, D2, D3, D4, D5, D6, D7, D8, D9, Clear, Cancel, Ok };
enum class FaceCard { Chip, Stripe };

struct FaceView {
    // What the reader waits for from the person in front of it.
    enum class Waiting {
        Nothing,    // showing a text, or idle
        Key,        // a text that a key (OK or cancel) or its time-out answers
        Amount,     // the amount keyed in before the card
        Card,       // a card to insert or swipe
        Pin,        // the PIN
        Signature,  // the cardholder's signature on the pad
        Phone,      // the receipt phone number
    };
    std::string name;  // the advertised name
    bool connected = false;
    // The display, at most kColumns columns a line (a Chinese character takes two).
    std::vector<std::string> lines;
    Waiting waiting = Waiting::Nothing;
    bool cardInserted = false;  // a chip card sits in the slot
    int beeps = 0;              // alerts of the text last shown
    std::uint64_t serial = 0;   // changes with every change of the face
};

class ReaderFace {
  public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 4;
    // A stroke of the signature: points with x and y from 0 to 1 across the pad.
    using Stroke = std::vector<std::pair<float, float>>;

    virtual ~ReaderFace() = default;
    virtual FaceView faceView() const = 0;
    // A card inserted (chip) or swiped (stripe); the reader reads it only while it waits for one.
    virtual void presentCard(FaceCard card) = 0;
    // The chip card taken out of the slot.
    virtual void removeCard() = 0;
    virtual void pressKey(FaceKey key) = 0;
    // The signature on the pad is confirmed (no strokes: an empty pad).
    virtual void signWith(const std::vector<Stroke>& strokes) = 0;
    // Called after every change, on any thread; a window moves to its own thread to redraw.
    virtual void setFaceListener(std::function<void()> listener) = 0;
};

// The entry of the face window plug-in ("libtolvane-readerface.so", symbol
// "tolvane_reader_face_open"), called on the main thread.
using OpenReaderFaceWindow = void (*)(const std::shared_ptr<ReaderFace>& face);

}  // namespace reader
