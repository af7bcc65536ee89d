#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Password-based text cipher used by the save file. Its parameters bind stored
// files, so nothing here may change without breaking existing saves:
//   key     = 16 bytes of PBKDF2-HMAC-SHA1, 1000 iterations, over the UTF-8
//             password with the UTF-8 bytes of a 16-byte salt text
//   cipher  = AES-128-CBC, IV = the UTF-8 bytes of a 16-byte text
//   padding = zero bytes up to the next 16-byte block, none when aligned
//             (an empty text encrypts to an empty ciphertext, "" in Base64)
//   output  = standard Base64 text of the ciphertext
// Decrypt reverses it and strips every trailing NUL, so texts ending in NULs
// do not survive a round trip.
//
// Both return nullopt (never throw) for: a salt or IV that is not exactly 16
// bytes, malformed Base64, a ciphertext that is not whole blocks, or a text
// that is not valid UTF-8 (a wrong password almost always shows up this way).
class Cipher {
public:
    static constexpr size_t kBlockSize = 16;
    static constexpr int kIterations = 1000;

    static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view password,
                                              std::string_view salt, std::string_view iv);
    static std::optional<std::string> Decrypt(std::string_view cipherTextBase64, std::string_view password,
                                              std::string_view salt, std::string_view iv);

    // Strict UTF-8 check (no overlong forms, no surrogates, nothing above U+10FFFF).
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace eng
