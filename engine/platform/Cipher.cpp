/*
 * Turns text into Base64 ciphertext and back with a key derived from a password and salt. Encrypt
 * checks its input, zero-pads it, gets the key, runs AES and encodes; Decrypt takes the same path
 * backwards and checks the resulting text. Both get keys through one process-wide cache guarded by
 * a mutex, and each holds its own key copy in a guard that wipes it on return.
 */
#include "engine/platform/Cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Base64.h"

namespace eng {
namespace {

using Key = std::array<unsigned char, Cipher::kBlockSize>;

// Wipes the derived key however we leave the function.
struct KeyGuard {
    Key key{};
    ~KeyGuard() { OPENSSL_cleanse(key.data(), key.size()); }
};

bool DeriveKeyNow(std::string_view password, std::string_view salt, Key& key) {
    // OpenSSL takes the length as an int, so a longer password is refused rather than cut by the
    // cast.
    if (password.size() > static_cast<size_t>(INT_MAX)) return false;
    // An empty view may have a null data pointer; this supplies a real address to go with length
    // 0.
    static const char kEmpty = 0;
    const char* pass = password.empty() ? &kEmpty : password.data();
    return PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                             Cipher::kIterations, EVP_sha1(), static_cast<int>(key.size()), key.data()) == 1;
}

// Deriving takes milliseconds and the game asks with the same few passwords all the time,
// so each (salt, password) is derived once per process. Bounded, and wiped at exit.
class KeyCache {
public:
    ~KeyCache() {
        for (Entry& e : entries_) Wipe(e);
    }
    // The lock is held during derivation too, so threads asking for the same new pair derive it
    // once, while others wait. A failed derivation is not stored and will be tried again.
    bool Get(std::string_view password, std::string_view salt, Key& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& e : entries_) {
            if (e.salt == salt && e.password == password) {
                key = e.key;
                return true;
            }
        }
        if (!DeriveKeyNow(password, salt, key)) return false;
        // Entries leave in the order they were added, since a hit does not move one. A ninth pair
        // pushes out the first.
        if (entries_.size() >= kCapacity) {
            Wipe(entries_.front());
            entries_.erase(entries_.begin());
        }
        entries_.push_back(Entry{std::string(password), std::string(salt), key});
        return true;
    }

private:
    static constexpr size_t kCapacity = 8;
    struct Entry {
        std::string password, salt;
        Key key;
    };
    static void Wipe(Entry& e) {
        OPENSSL_cleanse(e.key.data(), e.key.size());
        if (!e.password.empty()) OPENSSL_cleanse(e.password.data(), e.password.size());
    }
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

bool DeriveKey(std::string_view password, std::string_view salt, Key& key) {
    // Built on first use, with thread-safe initialization, and destroyed at process exit, when the
    // entries are wiped.
    static KeyCache cache;
    return cache.Get(password, salt, key);
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Runs AES-128-CBC over whole blocks without any padding of its own.
std::optional<std::vector<unsigned char>> RunAes(bool encrypt, const std::vector<unsigned char>& input, const Key& key,
                                                 std::string_view iv) {
    if (input.size() % Cipher::kBlockSize != 0 || input.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    // The last argument picks the direction, so one function serves both: 1 encrypts, 0 decrypts.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), ivBytes, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // OpenSSL pads by default and would add a whole extra block to aligned input, which would
    // break the stored format.
    if (EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) return std::nullopt;
    // The spare block is the room OpenSSL asks for beyond the input length; resize below cuts it
    // off.
    std::vector<unsigned char> out(input.size() + Cipher::kBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
    return out;
}

bool ValidParameters(std::string_view salt, std::string_view iv) {
    return salt.size() == Cipher::kBlockSize && iv.size() == Cipher::kBlockSize;
}

}  // namespace

std::optional<std::string> Cipher::Encrypt(std::string_view plainText, std::string_view password,
                                           std::string_view salt, std::string_view iv) {
    // Checked before the empty case, so an empty text with a wrong-sized salt or IV still gives
    // nullopt.
    if (!ValidParameters(salt, iv) || !IsValidUtf8(plainText)) return std::nullopt;
    if (plainText.empty()) return std::string();

    // Rounds up to whole blocks: 17 bytes give 32 / 16 * 16 = 32, while 16 give 31 / 16 * 16 = 16.
    const size_t padded = (plainText.size() + kBlockSize - 1) / kBlockSize * kBlockSize;
    std::vector<unsigned char> input(padded, 0);
    std::copy(plainText.begin(), plainText.end(), input.begin());

    KeyGuard guard;
    if (!DeriveKey(password, salt, guard.key)) return std::nullopt;
    auto out = RunAes(true, input, guard.key, iv);
    // Wiped before the result is checked, so the plain text copy is cleared after a failed run as
    // well.
    OPENSSL_cleanse(input.data(), input.size());
    if (!out) return std::nullopt;
    return Base64::Encode(std::span<const uint8_t>(out->data(), out->size()));
}

std::optional<std::string> Cipher::Decrypt(std::string_view cipherTextBase64, std::string_view password,
                                           std::string_view salt, std::string_view iv) {
    if (!ValidParameters(salt, iv)) return std::nullopt;
    auto bytes = Base64::Decode(cipherTextBase64);
    // Partial blocks are refused before a key is derived.
    if (!bytes || bytes->size() % kBlockSize != 0) return std::nullopt;
    if (bytes->empty()) return std::string();

    KeyGuard guard;
    if (!DeriveKey(password, salt, guard.key)) return std::nullopt;
    auto out = RunAes(false, *bytes, guard.key, iv);
    if (!out) return std::nullopt;

    // Zero padding carries no length, so the end is found by stepping back over zero bytes; a
    // block of only zeros gives an empty text.
    size_t end = out->size();
    while (end > 0 && (*out)[end - 1] == 0) --end;
    // The text must be copied out before the buffer is wiped.
    std::string text(reinterpret_cast<const char*>(out->data()), end);
    OPENSSL_cleanse(out->data(), out->size());
    if (!IsValidUtf8(text)) return std::nullopt;
    return text;
}

// Reads one sequence at a time: the lead byte sets the length and top bits, and each following
// byte adds six more.
bool Cipher::IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;  // continuation byte first, overlong lead (C0/C1) or above F4
        }
        // Stops a sequence cut off by the end of the text from being read past it.
        if (n - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            // E2 82 AC builds 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The lead byte alone cannot rule these out: E0 80 80 would decode to 0, an overlong form.
        if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        // F4 90 80 80 has an accepted lead byte but gives 0x110000, just past the limit.
        if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace eng
