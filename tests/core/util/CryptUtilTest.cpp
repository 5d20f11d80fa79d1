/*
 * Checks the base64, triple DES and RSA helpers, the last of them with real certificates made on
 * the spot by the openssl command. The first tests need no state; the fixture gives its tests a
 * temporary home for certificate files and fresh user defaults. The long RSA test depends on its
 * order, because the shared Security object keeps the first keys it loads: refusals come first,
 * then the loads, then sealing and opening, and last the route through the user default.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/util/Base64Codec.h"
#include "core/util/CryptUtil.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/home/TempHome.h"

using namespace core;

namespace {

namespace fs = std::filesystem;

ns::Data bytes(std::string_view text) { return ns::Data(text.begin(), text.end()); }

TEST(CryptUtilTest, Tobase64) {
    // Empty input gives no value, not an empty string, so callers need a fallback as in base64Of.
    EXPECT_FALSE(CryptUtil::tobase64({}));
    EXPECT_EQ(CryptUtil::tobase64({0x00}), "AA==");
    EXPECT_EQ(CryptUtil::tobase64(bytes("foobar")), "Zm9vYmFy");
}

TEST(CryptUtilTest, TripleDesTakesExactly24KeyBytes) {
    const std::string key = "0123456789abcdefghijklmn";
    const auto eight = CryptUtil::Encode3DESWithKey(bytes("12345678"), key);
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->size(), 16u);  // a whole block of padding
    const auto none = CryptUtil::Encode3DESWithKey({}, key);
    ASSERT_TRUE(none);
    // Empty input still fills one block, made of padding alone: eight bytes of value 8.
    EXPECT_EQ(none->size(), 8u);
    EXPECT_EQ(cc::tripleDesDecrypt(bytes(key), *eight, cc::CipherMode::Ecb, cc::Padding::Pkcs7),
              bytes("12345678"));
    // The text helper is the same encryption followed by base64, so both roads must end in the
    // same text.
    EXPECT_EQ(CryptUtil::encode3DESUtil("12345678", key), CryptUtil::tobase64(*eight));

    // Zero-padding a short key or cutting a long one would weaken or change the key.
    EXPECT_FALSE(CryptUtil::Encode3DESWithKey(bytes("x"), "short key"));
    // Together with the line above, the key lengths tried are 9, 25 and 0 bytes.
    EXPECT_FALSE(CryptUtil::Encode3DESWithKey(bytes("x"), key + "o"));
    EXPECT_FALSE(CryptUtil::encode3DESUtil("x", ""));
}

class SecurityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.ok());
        // The standard defaults are shared by the process, so a clientCer stored by one test could
        // otherwise reach the next.
        ns::UserDefaults::resetStandardForTests();
    }

    // Changes into dir_ first, so the commands can use bare file names; the single quotes keep a
    // path with blanks in one piece. True means exit status 0, so a machine without openssl shows
    // up as false and not as an exception.
    bool openssl(const std::string& args) {
        const std::string command =
            "cd '" + dir_.string() + "' && openssl " + args + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    // A CA, a 1024-bit leaf it signs (also as PKCS#12) and a self-signed stranger.
    bool makeCertificates() {
        // The order matters: signing the leaf reads ca.pem and ca.key, and the DER and PKCS#12
        // exports read the finished certificates. The chain stops at the first command that fails.
        // leaf.p12 carries the CA certificate along, self.p12 only its own.
        return openssl(
                   "req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 "
                   "-subj /CN=TestCA") &&
               openssl(
                   "req -newkey rsa:1024 -nodes -keyout leaf.key -out leaf.csr "
                   "-subj /CN=leaf") &&
               openssl(
                   "x509 -req -in leaf.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
                   "-out leaf.pem -days 2") &&
               openssl("x509 -in leaf.pem -outform DER -out leaf.der") &&
               openssl(
                   "pkcs12 -export -inkey leaf.key -in leaf.pem -certfile ca.pem "
                   "-passout pass:secret -out leaf.p12") &&
               openssl(
                   "req -x509 -newkey rsa:1024 -nodes -keyout self.key -out self.pem "
                   "-days 2 -subj /CN=self") &&
               openssl("x509 -in self.pem -outform DER -out self.der") &&
               openssl(
                   "pkcs12 -export -inkey self.key -in self.pem -passout pass:secret "
                   "-out self.p12");
    }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    // A file that cannot be read gives no bytes, tobase64 then gives no value, and the result is
    // an empty text. The failure therefore shows in the caller's check, not here.
    std::string base64Of(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        const ns::Data der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return CryptUtil::tobase64(der).value_or("");
    }

    testsupport::TempHome home_{"crypt-util"};
    // Has to stay below home_: members are initialised in declaration order, and this one takes
    // its path from home_.
    fs::path dir_ = home_.path();
};

TEST_F(SecurityTest, EncodeRsaUtilWithoutClientCertificateAnswersBlank) {
    ns::UserDefaults::standard().removeObject("clientCer");
    // With no certificate stored, the answer is a single blank, neither an empty text nor a
    // missing value.
    EXPECT_EQ(CryptUtil::encodeRsaUtil("text", "ignored"), " ");
}

TEST_F(SecurityTest, KeysComeOnlyFromCertificatesThatChainToTheConfiguredCA) {
    ASSERT_TRUE(makeCertificates());
    // The CA has to be configured before the first extract call, since trust is judged against it.
    ns::Settings::shared().set("certificateCAFile", ns::Value(path("ca.pem")));
    Security& security = Security::sharedSecurity();
    const auto status = [](cc::KeyStatus s) { return static_cast<int>(s); };

    // A self-signed certificate is not its own anchor.
    EXPECT_EQ(security.extractPublicKeyFromCertificateStr(base64Of("self.der")),
              status(cc::KeyStatus::Untrusted));
    EXPECT_EQ(security.extractEveryThingFromPKCS12File(path("self.p12"), "secret"),
              status(cc::KeyStatus::Untrusted));
    // Text that is not base64 and a file that does not exist end in a plain -1, while a
    // certificate or container that could be read is refused with a KeyStatus.
    EXPECT_EQ(security.extractPublicKeyFromCertificateStr("not base64!"), -1);
    EXPECT_EQ(security.extractPublicKeyFromCertificateFile(path("missing.der")), -1);
    EXPECT_EQ(security.extractEveryThingFromPKCS12File(path("leaf.p12"), "wrong"),
              status(cc::KeyStatus::BadPassphrase));
    // None of the refused inputs may leave a key behind, and without a public key there is nothing
    // to encrypt with.
    EXPECT_FALSE(security.publicKey());
    EXPECT_FALSE(security.privateKey());
    EXPECT_FALSE(security.encryptWithPublicKey(bytes("x")));

    ASSERT_EQ(security.extractPublicKeyFromCertificateStr(base64Of("leaf.der")), 0);
    ASSERT_EQ(security.extractEveryThingFromPKCS12File(path("leaf.p12"), "secret"), 0);
    const cc::RsaKeyRef first = security.publicKey();
    ASSERT_TRUE(first);
    // A 1024-bit key has a block of 1024 / 8 = 128 bytes, the size of one sealed piece below.
    EXPECT_EQ(first->blockSize(), 128u);
    // Loaded once, then kept.
    EXPECT_EQ(security.extractPublicKeyFromCertificateFile(path("leaf.der")), -1);
    EXPECT_EQ(security.extractPublicKeyFromCertificateStr(base64Of("leaf.der")), -1);
    EXPECT_EQ(security.extractEveryThingFromPKCS12File(path("leaf.p12"), "secret"), -1);
    EXPECT_EQ(security.publicKey(), first);

    // PKCS#1 v1.5 takes at most k - 11 = 117 bytes a piece.
    for (const auto& [length, sealedLength] :
         {std::pair{117u, 128u}, std::pair{118u, 256u}, std::pair{234u, 256u}}) {
        // 117 bytes fit one piece and seal to 128. One byte more needs a second piece, so 118
        // gives 256. 234 is 2 * 117 and fills two pieces exactly, without starting a third.
        const ns::Data plain(length, 0x42);
        const auto sealed = security.encryptWithPublicKey(plain);
        ASSERT_TRUE(sealed) << length;
        EXPECT_EQ(sealed->size(), sealedLength) << length;
        EXPECT_EQ(security.decryptWithPrivateKey(*sealed), plain) << length;
    }
    // The length is that of a whole block, so it is the content that has to be refused.
    EXPECT_FALSE(security.decryptWithPrivateKey(ns::Data(128, 0x01)));

    // The RSA road through the user default.
    ns::UserDefaults::standard().setObject(ns::Value(base64Of("leaf.der")), "clientCer");
    const auto text = CryptUtil::encodeRsaUtil("短信 text", "ignored");
    ASSERT_TRUE(text);
    // The helper answers base64 text, which is decoded before opening. The private key loaded from
    // leaf.p12 belongs to the certificate stored as clientCer, so the UTF-8 bytes come back
    // unchanged.
    const auto sealed = Base64Codec::decodeString(*text);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(security.decryptWithPrivateKey(*sealed), bytes("短信 text"));
}

}  // namespace
