// The save file's codec: one cipher call (key derivation included) and Base64 each way.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Base64.h"
#include "engine/platform/Cipher.h"

namespace {

using namespace eng;

// Fixed inputs, so that repeated runs work on the same bytes.
const std::string kPassword = "bench-password";
const std::string kSalt = "0123456789abcdef";
const std::string kIv = "fedcba9876543210";

// Repeats a 43-byte entry until the size is reached, then cuts: for 4096 bytes, 96 copies make
// 4128. The text may end inside an entry, which is harmless as the codec never parses it.
std::string SaveText(size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += "{\"id\":12,\"count\":3,\"name\":\"Rune of Frost\"},";
    s.resize(bytes);
    return s;
}

void BM_EncryptSave(benchmark::State& state) {
    const std::string text = SaveText(static_cast<size_t>(state.range(0)));
    // DoNotOptimize keeps the compiler from dropping a call whose result is not used.
    for (auto _ : state) benchmark::DoNotOptimize(Cipher::Encrypt(text, kPassword, kSalt, kIv));
}

void BM_DecryptSave(benchmark::State& state) {
    // Encrypted once before the loop, so only decryption is timed.
    const std::string text = *Cipher::Encrypt(SaveText(static_cast<size_t>(state.range(0))), kPassword, kSalt, kIv);
    for (auto _ : state) benchmark::DoNotOptimize(Cipher::Decrypt(text, kPassword, kSalt, kIv));
}

void BM_Base64Encode(benchmark::State& state) {
    const std::string bytes = SaveText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Base64::Encode(bytes));
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * state.range(0));
}

void BM_Base64Decode(benchmark::State& state) {
    const std::string text = Base64::Encode(SaveText(static_cast<size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Base64::Decode(text));
    // Counts the decoded bytes and not the Base64 text, which is about a third longer, so the rate
    // compares directly with that of BM_Base64Encode.
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_EncryptSave)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecryptSave)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Base64Encode)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Base64Decode)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
