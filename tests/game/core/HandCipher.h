#pragma once
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"

namespace game::testing {

// --- An independent reading of the file format, straight on OpenSSL, so that a mistake
// made the same way when writing and reading cannot pass.

inline std::string OpenSslBase64(const std::vector<uint8_t>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

inline std::vector<uint8_t> OpenSslUnbase64(const std::string& text) {
    std::vector<uint8_t> out(3 * text.size() / 4 + 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    EXPECT_GE(n, 0) << "not Base64";
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    out.resize(static_cast<size_t>(n < 0 ? 0 : n) - padding);
    return out;
}

// AES-128-CBC without padding removal, key from PBKDF2-HMAC-SHA1 (1000 rounds, 16 bytes);
// the zero padding goes with the trailing NULs.
inline std::string AesDecrypt(const std::vector<uint8_t>& cipher, const std::string& password, const std::string& salt,
                       const std::string& iv) {
    unsigned char key[16];
    EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                                     1000, sizeof key, key),
              1);
    EXPECT_EQ(cipher.size() % 16, 0u) << "whole blocks";
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, reinterpret_cast<const unsigned char*>(iv.data()));
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    std::string plain(cipher.size() + 16, '\0');
    int n = 0;
    int tail = 0;
    EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, cipher.data(),
                      static_cast<int>(cipher.size()));
    EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &tail);
    plain.resize(static_cast<size_t>(n + tail));
    while (!plain.empty() && plain.back() == '\0') plain.pop_back();
    return plain;
}

// The JSON text held by a file written through both cipher layers with the settings'
// passwords, read back by hand: outer layer, Base64, inner layer.
inline std::string DecryptFileByHand(const std::vector<uint8_t>& fileBytes) {
    const std::string inner = eng::Settings::ConfigString("SaveInnerPassword");
    const std::string outer = eng::Settings::ConfigString("SaveOuterPassword");
    const std::string salt = eng::Settings::ConfigString("SaveSalt");
    const std::string iv = eng::Settings::ConfigString("SaveVector");
    const std::string c = AesDecrypt(fileBytes, outer, salt, iv);
    const std::vector<uint8_t> b = OpenSslUnbase64(c);
    const std::string a(b.begin(), b.end());
    return AesDecrypt(OpenSslUnbase64(a), inner, salt, iv);
}

}  // namespace game::testing
