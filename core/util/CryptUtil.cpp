/*
 * Turns request text into Base64 ciphertext, either with triple DES or with RSA. The RSA road
 * reads the certificate from the user defaults, hands it to the process-wide key holder and
 * encrypts with whatever public key that holder then has. Each key slot is filled at most once
 * under one mutex, so the first successful load decides the key for the rest of the process.
 * Encryption and decryption copy the key reference under the lock and do the slow arithmetic
 * outside it. Failures travel up as nullopt or as a nonzero status.
 */
#include "core/util/CryptUtil.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>

#include "core/util/Base64Codec.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

namespace core {

namespace {

constexpr std::size_t kTripleDesKeyLength = 24;
constexpr int kStatusRefused = -1;

// An empty file gives empty data, not nullopt; nullopt means the file did not open or a read
// failed. The extra parentheses around the first iterator keep the line from being parsed as a
// function declaration.
std::optional<ns::Data> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    ns::Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Looked up at each key load rather than kept here.
std::string trustedCAFile() { return ns::Settings::shared().string("certificateCAFile"); }

}  // namespace

std::optional<std::string> CryptUtil::tobase64(const ns::Data& data) {
    if (data.empty()) return std::nullopt;
    return Base64Codec::stringByEncodingData(data);
}

std::optional<ns::Data> CryptUtil::Encode3DESWithKey(const ns::Data& data,
                                                     std::string_view keyValue) {
    // A shorter key would leave part of the three keys constant zeros, a longer one would lose
    // key bits: both are refused.
    if (keyValue.size() != kTripleDesKeyLength) return std::nullopt;
    const ns::Data key(keyValue.begin(), keyValue.end());
    return cc::tripleDesEncrypt(key, data, cc::CipherMode::Ecb, cc::Padding::Pkcs7);
}

// PKCS#7 adds 1 to 8 bytes, so even empty text seals to one 8-byte block and tobase64 has
// something to encode. Eight ASCII characters become 16 bytes, then 24 Base64 characters.
std::optional<std::string> CryptUtil::encode3DESUtil(std::string_view text, std::string_view key) {
    const auto sealed = Encode3DESWithKey(ns::Data(text.begin(), text.end()), key);
    if (!sealed) return std::nullopt;
    return tobase64(*sealed);
}

std::optional<std::string> CryptUtil::encodeRsaUtil(std::string_view text,
                                                    std::string_view /*publicKey*/) {
    const std::string certificate = ns::UserDefaults::standard().objectForKey("clientCer").str();
    if (certificate.empty()) return " ";
    Security& security = Security::sharedSecurity();
    // The status is dropped on purpose of flow: once a key is held the answer is -1 on every later
    // call, and a failed first load shows up in the next step as nullopt.
    security.extractPublicKeyFromCertificateStr(certificate);  // keeps a key already held
    const auto sealed = security.encryptWithPublicKey(ns::Data(text.begin(), text.end()));
    if (!sealed) return std::nullopt;
    // Empty text seals to zero pieces, so tobase64 answers nullopt for it.
    return tobase64(*sealed);
}

Security& Security::sharedSecurity() {
    // Never freed: its keys must outlive OpenSSL's own clean-up at exit.
    static Security* const instance = new Security;
    return *instance;
}

int Security::extractEveryThingFromPKCS12File(const std::string& path,
                                              const std::string& passphrase) {
    // Held across the check, the file read and the store, so two callers cannot both load; the
    // second finds the key and gets -1 without touching the file.
    std::lock_guard lock(mutex_);
    if (privateKey_) return kStatusRefused;
    const auto bytes = readFile(path);
    if (!bytes) return kStatusRefused;
    const cc::KeyLoad load = cc::trustedPrivateKeyFromPkcs12(*bytes, passphrase, trustedCAFile());
    if (load.status != cc::KeyStatus::Ok) return static_cast<int>(load.status);
    privateKey_ = load.key;
    return 0;
}

int Security::extractPublicKeyFromCertificateStr(std::string_view certificateBase64) {
    const auto der =
        Base64Codec::decodeData(ns::Data(certificateBase64.begin(), certificateBase64.end()));
    if (!der) return kStatusRefused;
    return loadPublicKey(*der);
}

int Security::extractPublicKeyFromCertificateFile(const std::string& path) {
    const auto der = readFile(path);
    if (!der) return kStatusRefused;
    return loadPublicKey(*der);
}

// Both certificate entry points end here. The mutex is not recursive, so calling publicKey()
// inside this method instead of reading the field would deadlock.
int Security::loadPublicKey(const ns::Data& der) {
    std::lock_guard lock(mutex_);
    if (publicKey_) return kStatusRefused;
    const cc::KeyLoad load = cc::trustedPublicKeyFromCertificate(der, trustedCAFile());
    if (load.status != cc::KeyStatus::Ok) return static_cast<int>(load.status);
    publicKey_ = load.key;
    return 0;
}

std::optional<ns::Data> Security::encryptWithPublicKey(const ns::Data& data) const {
    const cc::RsaKeyRef key = publicKey();
    if (!key) return std::nullopt;
    const std::size_t k = key->blockSize();
    // Guards the subtraction: a smaller k would wrap around, and k = 11 would give a piece of 0
    // and an endless loop.
    if (k <= 11) return std::nullopt;
    // With a 2048-bit key k is 256 and a piece is 245 bytes, so 300 bytes are sealed as 245 + 55
    // and come out as 512 bytes.
    const std::size_t piece = k - 11;  // the PKCS#1 v1.5 limit
    ns::Data out;
    for (std::size_t at = 0; at < data.size(); at += piece) {
        const std::size_t len = std::min(piece, data.size() - at);
        const auto block = key->encryptBlock(std::span(data).subspan(at, len));
        if (!block) return std::nullopt;
        out.insert(out.end(), block->begin(), block->end());
    }
    return out;
}

std::optional<ns::Data> Security::decryptWithPrivateKey(const ns::Data& data) const {
    const cc::RsaKeyRef key = privateKey();
    if (!key) return std::nullopt;
    const std::size_t k = key->blockSize();
    // A step of 0 would never advance the loop below.
    if (k == 0) return std::nullopt;
    ns::Data out;
    for (std::size_t at = 0; at < data.size(); at += k) {
        // Input that is not a multiple of k leaves a short last piece, which goes to decryptBlock
        // as it is; if that fails, the plaintext gathered so far is dropped too.
        const std::size_t len = std::min(k, data.size() - at);
        const auto plain = key->decryptBlock(std::span(data).subspan(at, len));
        if (!plain) return std::nullopt;
        out.insert(out.end(), plain->begin(), plain->end());
    }
    return out;
}

// Hands out a copy of the reference, so the caller can go on using the key after the lock is
// released.
cc::RsaKeyRef Security::privateKey() const {
    std::lock_guard lock(mutex_);
    return privateKey_;
}

cc::RsaKeyRef Security::publicKey() const {
    std::lock_guard lock(mutex_);
    return publicKey_;
}

}  // namespace core
