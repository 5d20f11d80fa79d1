// Writing data into the reader, or playing an update file into it.
#include <cstring>
#include <filesystem>

#include "platform/bluetooth/Clock.h"
#include "reader/bt/BTDevice.h"

namespace reader {

namespace {

const ns::Data kChallenge = {0x00, 0x84, 0x00, 0x00, 0x08};

bool isOk(const ns::Data& d) { return d.size() == 2 && d[0] == 0x90 && d[1] == 0x00; }
bool endsOk(const ns::Data& d) {
    return d.size() >= 2 && d[d.size() - 2] == 0x90 && d[d.size() - 1] == 0x00;
}

}  // namespace

bool BTDevice::sendFileLine() {
    if (!Updatafp) return false;
    char line[512];
    if (!std::fgets(line, sizeof line, Updatafp)) return false;
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.size() > 512) text.resize(512);
    ns::Data bytes(text.size() / 2, 0);
    strToHexByte(text, bytes.data());
    reSendBuf = bytes;
    return setUpdate(mClient.get(), bytes);
}

void BTDevice::resolveUpdate(DEVICEINFO* r, const Answer& a, bool* reject) {
    const ns::Data& d = *a.data;
    r->setWaitFlag(0);
    auto request = [&](ns::Data req) {
        reSendBuf = req;
        setUpdate(r, req);
    };
    auto authenticate = [&](std::uint8_t ins, bool triple) {
        auto enc = triple ? encrypt3DES(d.data(), 8) : encryptDES(d.data(), 8);
        if (!enc || enc->size() < 8) {
            // Without the update keys there is nothing to answer with.
            insertData("Update key is not available");
            freeUpdateLock();
            return false;
        }
        ns::Data req = {0x00, ins, 0x00, 0x00, 0x08};
        req.insert(req.end(), enc->begin(), enc->begin() + 8);
        wipe(*enc);
        request(req);
        return true;
    };
    const int readStart = updateType == 2 ? 600 : 2648;
    auto readBack = [&](std::size_t done) {
        const std::size_t total = gUpdateBuf.size();
        const std::size_t left = total > done ? total - done : 0;
        const std::size_t le = left > 200 ? 200 : left;
        const std::size_t pos = static_cast<std::size_t>(readStart) + done;
        request({0x00, 0xA0, static_cast<std::uint8_t>(pos >> 8),
                 static_cast<std::uint8_t>(pos & 0xFF), static_cast<std::uint8_t>(le)});
        return left <= 200;
    };
    const UpdateStage stage = r->updateStage();
    switch (stage) {
        case UpdateStage::WriteChallenge:
        case UpdateStage::ReadChallenge:
        case UpdateStage::FileChallenge: {
            if (d.size() != 10) break;
            const bool file = stage == UpdateStage::FileChallenge;
            if (authenticate(file ? 0xA2 : 0xC1, file))
                r->setUpdateStage(file                                  ? UpdateStage::FileAuth
                                  : stage == UpdateStage::ReadChallenge ? UpdateStage::ReadAuth
                                                                        : UpdateStage::WriteAuth);
            return;
        }
        case UpdateStage::WriteAuth: {
            if (!isOk(d)) break;
            const std::size_t pos = static_cast<std::size_t>(updateBufWritePos);
            const std::size_t left = gUpdateBuf.size() - std::min(pos, gUpdateBuf.size());
            const std::size_t n = left > 200 ? 200 : left;
            if (left <= 200) r->setUpdateStage(UpdateStage::LastBlock);
            ns::Data req = {0x00, 0xC2, static_cast<std::uint8_t>(pos >> 8),
                            static_cast<std::uint8_t>(pos & 0xFF), static_cast<std::uint8_t>(n)};
            req.insert(req.end(), gUpdateBuf.begin() + static_cast<std::ptrdiff_t>(pos),
                       gUpdateBuf.begin() + static_cast<std::ptrdiff_t>(pos + n));
            updateBufWritePos += static_cast<std::int32_t>(n);
            request(req);
            return;
        }
        case UpdateStage::LastBlock: {
            if (!isOk(d)) break;
            const std::int32_t crc =
                CRC16(gUpdateBuf.data(), 0, static_cast<std::int32_t>(gUpdateBuf.size()));
            request({0x00, 0xC3, 0x00, 0x00, 0x03, updateType,
                     static_cast<std::uint8_t>((crc >> 8) & 0xFF),
                     static_cast<std::uint8_t>(crc & 0xFF)});
            r->setUpdateStage(UpdateStage::Checksum);
            return;
        }
        case UpdateStage::Checksum:
            if (!isOk(d)) break;
            updateBufWritePos = 0;
            request(kChallenge);
            r->setUpdateStage(UpdateStage::ReadChallenge);
            return;
        case UpdateStage::ReadAuth:
            if (!isOk(d)) break;
            r->setStatusFlag(readBack(0) ? 7 : 6);
            return;
        case UpdateStage::ReadingBack:
        case UpdateStage::LastReadBack:
            if (!endsOk(d)) break;
            greadUpdateBuf.insert(greadUpdateBuf.end(), d.begin(), d.end() - 2);
            if (stage == UpdateStage::ReadingBack) {
                if (readBack(greadUpdateBuf.size())) r->setUpdateStage(UpdateStage::LastReadBack);
                return;
            }
            if (greadUpdateBuf.size() >= gUpdateBuf.size()) {
                const std::size_t n = gUpdateBuf.size();
                if (bytesToHexStr(gUpdateBuf.data(), static_cast<std::int32_t>(n)) ==
                    bytesToHexStr(greadUpdateBuf.data(), static_cast<std::int32_t>(n)))
                    r->setUpdateStage(UpdateStage::Done);
            }
            freeUpdateLock();
            return;
        case UpdateStage::FileAuth:
            if (!isOk(d)) break;
            r->setUpdateStage(UpdateStage::FileLines);
            if (!sendFileLine()) {
                freeUpdateLock();
                *reject = true;
            }
            return;
        case UpdateStage::FileLines: {
            if (d.size() < 4) break;
            const std::int32_t sum = G2Cal(d.data(), 0, static_cast<std::int32_t>(d.size() - 2));
            if (d[d.size() - 2] != (sum & 0xFF) || d[d.size() - 1] != ((sum >> 8) & 0xFF)) {
                r->setWaitFlag(1);
                insertData("UpdataIndexG2: " + std::to_string(UpdataIndex));
                *reject = true;
                return;
            }
            if (d.size() - 2 == 4 && d[0] == 0xEF && d[1] == 0x01 && d[3] == 0x00) {
                ++UpdataIndex;
                if (!sendFileLine()) {
                    r->setUpdateStage(UpdateStage::Done);
                    freeUpdateLock();
                    *reject = true;
                }
            } else {
                freeUpdateLock();
            }
            return;
        }
        default:
            break;
    }
    // Not what this state waits for: the request stays outstanding.
    r->setWaitFlag(1);
}

bool BTDevice::BTUpdate(int kind, std::optional<std::string> data) {
    {
        std::lock_guard<Strand> g(strand_);
        if (!bluetoothOn()) {
            insertData("BlueTooth is not Enable");
            return false;
        }
        if (!mClient->mPeripheral()) {
            insertData("is not Connected state");
            return false;
        }
        if (mClient->step() != Step::Version) {
            insertData("There can't update");
            return false;
        }
        if (kind < 1 || kind > 3 || !data) return false;
        insertData("Update type:" + std::to_string(kind));
        updateType = static_cast<std::uint8_t>(kind);
        if (!BTUpdateavailable.try_acquire()) {
            insertData("Update esult:0");
            return false;
        }
        if (kind == 1 || kind == 2) {
            ns::Data bytes(data->size() / 2, 0);
            strToHexByte(data, bytes.data());
            if ((kind == 1 && data->size() >= 1874) || (kind == 2 && bytes.size() > 2048)) {
                freeUpdateLock();
                return false;
            }
            greadUpdateBuf.clear();
            gUpdateBuf.insert(gUpdateBuf.end(), bytes.begin(), bytes.end());
            mClient->setUpdateStage(UpdateStage::WriteChallenge);
            reSendBuf = kChallenge;
            if (!setUpdate(mClient.get(), *reSendBuf)) {
                freeUpdateLock();
                gUpdateBuf.clear();
                return false;
            }
        } else {
            // A plain file name in the documents folder, never a path elsewhere.
            const std::string& name = *data;
            if (name.empty() || name.find('/') != std::string::npos || name == "." ||
                name == "..") {
                freeUpdateLock();
                return false;
            }
            const std::string path = (std::filesystem::path(logDirectory()) / name).string();
            Updatafp = std::fopen(path.c_str(), "rb");
            if (!Updatafp) {
                freeUpdateLock();
                return false;
            }
            char line[512];
            MaxDataNum = 0;
            while (std::fgets(line, sizeof line, Updatafp)) ++MaxDataNum;
            if (MaxDataNum < 5) {
                freeUpdateLock();
                MaxDataNum = 0;
                std::fclose(Updatafp);
                Updatafp = nullptr;
                return false;
            }
            std::rewind(Updatafp);
            if (!isHaveG2_) {
                mClient->setUpdateStage(UpdateStage::FileLines);
                if (!std::fgets(line, sizeof line, Updatafp)) {
                    freeUpdateLock();
                    std::fclose(Updatafp);
                    Updatafp = nullptr;
                    return false;
                }
                std::string text(line);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                if (text.size() > 512) text.resize(512);
                ns::Data bytes(text.size() / 2, 0);
                strToHexByte(text, bytes.data());
                reSendBuf = bytes;
            } else {
                mClient->setUpdateStage(UpdateStage::FileChallenge);
                reSendBuf = kChallenge;
            }
            if (!setUpdate(mClient.get(), *reSendBuf)) {
                freeUpdateLock();
                std::fclose(Updatafp);
                Updatafp = nullptr;
                MaxDataNum = 0;
                return false;
            }
        }
    }
    // The receive loop frees the lock when the session ends or gives up.
    while (!BTUpdateavailable.try_acquire()) cb::sleepFor(0.05);
    BTUpdateavailable.release();
    std::lock_guard<Strand> g(strand_);
    gUpdateBuf.clear();
    greadUpdateBuf.clear();
    if (Updatafp) std::fclose(Updatafp);
    Updatafp = nullptr;
    const bool result = mClient->updateStage() == UpdateStage::Done;
    gRunTimes_ = 0;
    gRunForever_ = false;
    setTrackType(mClient.get());
    insertData("Update esult:" + std::to_string(result ? 1 : 0));
    MaxDataNum = 0;
    UpdataIndex = 0;
    return result;
}

}  // namespace reader
