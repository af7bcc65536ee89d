#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Cipher.h"

namespace {
using eng::Cipher;

// Test parameters only; the game's own texts come from settings.
constexpr std::string_view kSalt = "TestSalt-0123456";
constexpr std::string_view kIv = "TestVector-ABCDE";
constexpr std::string_view kInner = "pass";
constexpr std::string_view kOuter = "OuterPassword15";

// Expected texts were made once with the openssl command-line tool (OpenSSL 3.0):
//
//   key()  { openssl kdf -keylen 16 -kdfopt digest:SHA1 -kdfopt pass:"$1" -kdfopt salt:TestSalt-0123456 -kdfopt iter:1000 PBKDF2 | tr -d ':'; }
//   IVHEX=$(printf '%s' 'TestVector-ABCDE' | xxd -p)       # 54657374566563746f722d4142434445
//   enc()  { cp "$1" "$1.pad"; n=$(stat -c %s "$1.pad")
//            truncate -s $(( (n + 15) / 16 * 16 )) "$1.pad"   # zero bytes up to whole blocks
//            openssl enc -aes-128-cbc -K "$(key "$2")" -iv "$IVHEX" -nopad -in "$1.pad" | openssl base64 -A; echo; }
//   printf '%s' 'Sixteen bytes!!!' > aligned && enc aligned pass
//   printf '%s' 'abc' > short && enc short pass
//   printf '%s' '{"StoryVersionCode":4,"Money":110000}' > json && enc json pass
//   printf '%s' 'Ksatria café ✦ 日本語' > utf8 && enc utf8 pass
//   printf '%s' 'hello' > outer && enc outer OuterPassword15
//   head -c 16 /dev/zero > zeros && enc zeros pass
//
// key pass            = 3883E1DDF6CB7264234B80E127183C26
// key OuterPassword15 = 7FF30794F56EE769185A40810B0A04FC
struct Vector {
    const char* name;
    std::string plain;
    std::string_view password;
    std::string cipher;
};

const std::string kUtf8 = "Ksatria caf\xC3\xA9 \xE2\x9C\xA6 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 27 bytes

const std::vector<Vector> kVectors = {
    {"Aligned", "Sixteen bytes!!!", kInner, "LhTNz4buBTQj0sf7FOgw1Q=="},
    {"Short", "abc", kInner, "X9raazo/x299hHuHIxw65A=="},
    {"ThreeBlocks", "{\"StoryVersionCode\":4,\"Money\":110000}", kInner,
     "k/n5wg+cl2ivS6VZeJB2bBnqfMeXIGqTPSPG9fxt3YGyOG7QvlbSx9UsSJoRd7gw"},
    {"MultiByte", kUtf8, kInner, "NPv88xNJYPpyGGJMEA/rGX1mkYk//y1XM0yYd/W9sx0="},
    {"OuterPassword", "hello", kOuter, "Q1jHltkkzmvV/TAb3HDaMA=="},
};

TEST(Cipher, MatchesKnownAnswers) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(Cipher::Encrypt(v.plain, v.password, kSalt, kIv), v.cipher);
        EXPECT_EQ(Cipher::Decrypt(v.cipher, v.password, kSalt, kIv), v.plain);
    }
}

TEST(Cipher, TrailingNulsAreZeroPaddingAndVanishOnDecrypt) {
    // "abc" + NULs pads to the same block as "abc", up to a whole block of them.
    for (size_t nuls : {size_t{1}, size_t{3}, size_t{13}}) {
        SCOPED_TRACE(nuls);
        const std::string plain = "abc" + std::string(nuls, '\0');
        EXPECT_EQ(Cipher::Encrypt(plain, kInner, kSalt, kIv), "X9raazo/x299hHuHIxw65A==");
    }
    // Sixteen NULs are already aligned: one block, which decrypts to nothing.
    EXPECT_EQ(Cipher::Encrypt(std::string(16, '\0'), kInner, kSalt, kIv), "5zP95UgclrhPajf+VXnmnA==");
    EXPECT_EQ(Cipher::Decrypt("5zP95UgclrhPajf+VXnmnA==", kInner, kSalt, kIv), "");
    // NULs inside the text are kept.
    const std::string inner("a\0b", 3);
    auto encrypted = Cipher::Encrypt(inner, kInner, kSalt, kIv);
    ASSERT_TRUE(encrypted.has_value());
    EXPECT_EQ(Cipher::Decrypt(*encrypted, kInner, kSalt, kIv), inner);
}

TEST(Cipher, EmptyTextIsEmptyCipherText) {
    EXPECT_EQ(Cipher::Encrypt("", kInner, kSalt, kIv), "");
    EXPECT_EQ(Cipher::Decrypt("", kInner, kSalt, kIv), "");
}

TEST(Cipher, PaddingAddsNoBlockToAlignedText) {
    // 16 bytes -> one block (24 Base64 characters); 17 bytes -> two blocks (44).
    EXPECT_EQ(Cipher::Encrypt(std::string(16, 'x'), kInner, kSalt, kIv)->size(), 24u);
    EXPECT_EQ(Cipher::Encrypt(std::string(17, 'x'), kInner, kSalt, kIv)->size(), 44u);
}

TEST(Cipher, RefusesMalformedCipherText) {
    const std::vector<std::string> bad = {
        "X9raazo/x299hHuHIxw65A=",     // Base64 of wrong length
        "X9raazo/x299hHuH!xw65A==",    // character outside the alphabet
        "X9raazo/x299hHuH xw65A==",    // whitespace
        "QUJD",                        // 3 bytes: not a whole block
        "X9raazo/x299hHuHIxw65AAA",    // 18 bytes
        "X9raazo/x299hHuHIxw65A==X9raazo/x299hHuHIxw65A==",  // padding in the middle
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Cipher::Decrypt(text, kInner, kSalt, kIv).has_value());
    }
}

TEST(Cipher, WrongPasswordIsRefusedNotGarbage) {
    // With the outer key, "abc"'s block decrypts to 14ffe717... (checked with openssl enc -d),
    // which is not UTF-8.
    EXPECT_FALSE(Cipher::Decrypt("X9raazo/x299hHuHIxw65A==", kOuter, kSalt, kIv).has_value());
}

TEST(Cipher, RefusesSaltAndVectorThatAreNotSixteenBytes) {
    const std::vector<std::string> bad = {
        "",
        "TestSalt-012345",           // 15 bytes
        "TestSalt-01234567",         // 17 bytes
        "TestSalt-012345\xC3\xA9",  // 16 characters, 17 bytes
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Cipher::Encrypt("abc", kInner, text, kIv).has_value());
        EXPECT_FALSE(Cipher::Encrypt("abc", kInner, kSalt, text).has_value());
        EXPECT_FALSE(Cipher::Decrypt("X9raazo/x299hHuHIxw65A==", kInner, text, kIv).has_value());
        EXPECT_FALSE(Cipher::Decrypt("X9raazo/x299hHuHIxw65A==", kInner, kSalt, text).has_value());
    }
}

TEST(Cipher, RefusesPlainTextThatIsNotUtf8) {
    for (const std::string text : {"\xFF", "ab\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Cipher::IsValidUtf8(text));
        EXPECT_FALSE(Cipher::Encrypt(text, kInner, kSalt, kIv).has_value());
    }
    for (const std::string text : {"", "plain", "\xC3\xA9", "\xE2\x9C\xA6", "\xF0\x9F\x97\xA1", "\xF4\x8F\xBF\xBF"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Cipher::IsValidUtf8(text));
    }
}

}  // namespace

namespace {

TEST(Cipher, KeysKeptBetweenCallsStayApartByPasswordAndSalt) {
    // More passwords than the process keeps keys for, twice over, so kept keys are both
    // reused and dropped; each must still be its own.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE("round " + std::to_string(round) + ", password " + std::to_string(i));
            const std::string password = "password-" + std::to_string(i);
            const std::string other = "password-" + std::to_string((i + 1) % 12);
            const auto sealed = Cipher::Encrypt("hello", password, kSalt, kIv);
            ASSERT_TRUE(sealed.has_value());
            EXPECT_EQ(Cipher::Decrypt(*sealed, password, kSalt, kIv), "hello");
            EXPECT_EQ(Cipher::Decrypt(*sealed, other, kSalt, kIv), std::nullopt);
            EXPECT_NE(Cipher::Encrypt("hello", password, "OtherSalt-654321", kIv), sealed);
        }
        EXPECT_EQ(Cipher::Encrypt("abc", kInner, kSalt, kIv), "X9raazo/x299hHuHIxw65A==");
        EXPECT_EQ(Cipher::Decrypt("Q1jHltkkzmvV/TAb3HDaMA==", kOuter, kSalt, kIv), "hello");
    }
}

}  // namespace
