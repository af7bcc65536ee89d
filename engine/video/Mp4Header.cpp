/*
 * Walks the nested boxes of an MP4 to reach the movie header and reads its timescale and duration.
 * Parse and ReadFile wrap a buffer or a stream in a ByteSource, and ParseSource does the rest the
 * same way for both. It looks for 'moov' at the top level, then for 'mvhd' inside it, using
 * FindBox, which steps from box to box with ReadBox. Problems travel back as text through the
 * error strings, and no result is returned with them.
 */
#include "engine/video/Mp4Header.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace eng {
namespace {

// Random access to the bytes of a file or a buffer.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // False when the range is not all there.
    virtual bool Read(std::uint64_t offset, std::uint8_t* out, std::size_t n) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool Read(std::uint64_t offset, std::uint8_t* out, std::size_t n) override {
        // The offset is tested first so that the subtraction cannot wrap. With 10 bytes, offset 8
        // and n 4, only 2 remain and the read is refused.
        if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
        // An empty span may have a null data pointer, which memcpy must not be given even for zero
        // bytes.
        if (n) std::memcpy(out, bytes_.data() + offset, n);
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// Borrows the stream, so the stream must outlive this object.
class FileSource : public ByteSource {
public:
    FileSource(std::ifstream& in, std::uint64_t size) : in_(in), size_(size) {}
    std::uint64_t size() const override { return size_; }
    bool Read(std::uint64_t offset, std::uint8_t* out, std::size_t n) override {
        if (offset > size_ || n > size_ - offset) return false;
        // An earlier short read leaves the stream's fail bit set, and seekg would then fail too.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        if (!in_) return false;
        in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        return static_cast<std::size_t>(in_.gcount()) == n;
    }

private:
    std::ifstream& in_;
    std::uint64_t size_;
};

// Most significant byte first, whatever the machine's own order: 00 00 01 00 gives 256.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}
std::uint64_t Be64(const std::uint8_t* p) { return (std::uint64_t(Be32(p)) << 32) | Be32(p + 4); }

struct Box {
    std::string type;
    std::uint64_t payload = 0;  // first byte after the header
    std::uint64_t end = 0;      // one past the last byte
};

// Bytes outside printable ASCII become '?', which keeps error messages readable.
std::string Printable(const std::uint8_t* p) {
    std::string s(4, '?');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = (p[i] >= 0x20 && p[i] < 0x7f) ? static_cast<char>(p[i]) : '?';
    return s;
}

// The box at pos, which must lie wholly inside [pos, limit).
bool ReadBox(ByteSource& src, std::uint64_t pos, std::uint64_t limit, Box& box, std::string& error) {
    // Needs pos <= limit, or the subtraction wraps; FindBox calls this only while pos < to.
    const std::uint64_t room = limit - pos;
    std::array<std::uint8_t, 16> h{};
    if (room < 8 || !src.Read(pos, h.data(), 8)) {
        error = "truncated box header at byte " + std::to_string(pos);
        return false;
    }
    box.type = Printable(h.data() + 4);
    std::uint64_t size = Be32(h.data());
    std::uint64_t header = 8;
    // A 32-bit size of 1 means that the real size follows the type as 64 bits, making the header
    // 16 bytes long.
    if (size == 1) {
        if (room < 16 || !src.Read(pos + 8, h.data() + 8, 8)) {
            error = "truncated size of box '" + box.type + "' at byte " + std::to_string(pos);
            return false;
        }
        size = Be64(h.data() + 8);
        header = 16;
    } else if (size == 0) {
        size = room;  // runs to the end of its parent
    }
    // A 'uuid' box carries a 16-byte extended type after its size fields, so its header is 24 or
    // 32 bytes.
    if (box.type == "uuid") header += 16;
    // Besides rejecting nonsense, this puts the box's end at least 8 bytes past pos, so FindBox
    // moves forward at each step.
    if (size < header) {
        error = "box '" + box.type + "' at byte " + std::to_string(pos) + " is smaller than its header";
        return false;
    }
    // Compared with the room left and not as pos + size, since a huge 64-bit size could overflow
    // that sum.
    if (size > room) {
        error = "box '" + box.type + "' at byte " + std::to_string(pos) + " claims " + std::to_string(size) +
                " bytes but only " + std::to_string(room) + " remain";
        return false;
    }
    box.payload = pos + header;
    box.end = pos + size;
    return true;
}

// The first box of a type among the boxes that fill [from, to).
bool FindBox(ByteSource& src, std::uint64_t from, std::uint64_t to, const char* type, Box& found,
             std::string& error) {
    std::uint64_t pos = from;
    for (int count = 0; pos < to; ++count) {
        if (count >= Mp4Header::kMaxBoxesPerLevel) {
            error = "too many boxes";
            return false;
        }
        Box box;
        if (!ReadBox(src, pos, to, box, error)) return false;
        if (box.type == type) {
            found = box;
            return true;
        }
        pos = box.end;
    }
    error = std::string("no '") + type + "' box";
    return false;
}

std::optional<Mp4MovieHeader> ParseSource(ByteSource& src, std::string* errorOut) {
    std::string error;
    auto fail = [&](std::string why) -> std::optional<Mp4MovieHeader> {
        if (errorOut) *errorOut = std::move(why);
        return std::nullopt;
    };
    Box moov;
    if (!FindBox(src, 0, src.size(), "moov", moov, error)) return fail(error);
    Box mvhd;
    if (!FindBox(src, moov.payload, moov.end, "mvhd", mvhd, error)) return fail(error);
    const std::uint64_t room = mvhd.end - mvhd.payload;
    std::array<std::uint8_t, 32> b{};
    // The version byte is read alone first, because it decides how long the remaining fields are.
    if (room < 4 || !src.Read(mvhd.payload, b.data(), 4)) return fail("truncated 'mvhd' box");
    const int version = b[0];
    Mp4MovieHeader out;
    // After version and flags: creation and modification times, timescale, duration.
    if (version == 0) {
        if (room < 20 || !src.Read(mvhd.payload, b.data(), 20)) return fail("truncated 'mvhd' box");
        // Version 0 has 4 bytes of version and flags and two 4-byte times, so the timescale starts
        // at 12 and the duration at 16.
        out.timescale = Be32(b.data() + 12);
        out.duration = Be32(b.data() + 16);
        // All bits set is the format's mark for an unknown duration, not a length.
        if (out.duration == 0xFFFFFFFFu) return fail("the movie length is not known");
    } else if (version == 1) {
        if (room < 32 || !src.Read(mvhd.payload, b.data(), 32)) return fail("truncated 'mvhd' box");
        // In version 1 the two times take 8 bytes each, which moves the timescale to 20 and the
        // 64-bit duration to 24.
        out.timescale = Be32(b.data() + 20);
        out.duration = Be64(b.data() + 24);
        if (out.duration == ~std::uint64_t{0}) return fail("the movie length is not known");
    } else {
        return fail("unknown 'mvhd' version " + std::to_string(version));
    }
    // Refused here so that a returned header can be used as a divisor.
    if (out.timescale == 0) return fail("'mvhd' timescale is 0");
    return out;
}

}  // namespace

std::optional<Mp4MovieHeader> Mp4Header::Parse(std::span<const std::uint8_t> bytes, std::string* error) {
    MemorySource src(bytes);
    return ParseSource(src, error);
}

std::optional<Mp4MovieHeader> Mp4Header::ReadFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // The error_code form reports failure without throwing; ec is tested together with the stream
    // below.
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        if (error) *error = "cannot read the file";
        return std::nullopt;
    }
    FileSource src(in, static_cast<std::uint64_t>(size));
    return ParseSource(src, error);
}

}  // namespace eng
