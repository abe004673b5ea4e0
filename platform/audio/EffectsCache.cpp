/*
 * Loads the effects' samples from a file, or generates them and tries to save them for the next
 * start. MakeHeader is the one description of a valid file: its lengths give the size ReadWhole
 * insists on, DecodeEffectsCache compares the stored header with it, and Write stores it with the
 * checksum filled in. Any refusal travels back as a reason in `why`, which ends up in the log
 * line, and leads to the same path of synthesising everything and writing again.
 */
#include "platform/audio/EffectsCache.h"

#include "platform/audio/Synth.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifndef GATHERTON_SYNTH_KEY
#error "the build sets GATHERTON_SYNTH_KEY from the synthesiser's sources"
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

// The file: the header, then each effect's samples in order (native floats).
struct Header {
    char magic[8]; // kMagic
    char key[16];  // the synthesiser's key (GATHERTON_SYNTH_KEY), zero-padded
    std::uint32_t sampleRate;
    std::uint32_t effectCount;
    // In samples, not bytes. The samples carry no separators, so these lengths alone say where one
    // effect ends and the next begins.
    std::uint32_t lengths[kEffectCount];
    std::uint64_t checksum; // FNV-1a of the samples' bytes
};

constexpr char kMagic[8] = {'G', 'T', 'S', 'F', 'X', 'v', '1', '\0'};

// FNV-1a over the samples' bit patterns, a word at a time (the bytes one by one
// would cost milliseconds at every start).
std::uint64_t Checksum(const EffectSamples& effects) {
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& samples : effects) {
        for (const float sample : samples) {
            // The bit pattern is hashed rather than the value, so even 0.0 and -0.0 count as
            // different.
            std::uint32_t bits;
            std::memcpy(&bits, &sample, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
    }
    return h;
}

Header MakeHeader(int sampleRate) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    // strncpy fills the rest of the field with zeros, which lets the decoder compare all 16 bytes;
    // a key of 16 characters has no terminator, so the field must not be read as a C string.
    std::strncpy(h.key, GATHERTON_SYNTH_KEY, sizeof h.key);
    h.sampleRate = static_cast<std::uint32_t>(sampleRate);
    h.effectCount = static_cast<std::uint32_t>(kEffectCount);
    for (std::size_t i = 0; i < kEffectCount; ++i)
        h.lengths[i] = static_cast<std::uint32_t>(
            std::lround(EffectSeconds(static_cast<Effect>(i)) * static_cast<float>(sampleRate)));
    return h;
}

// The whole file, when it has the size a cache at this rate has (so that no
// file of another size is read at all); empty otherwise, with `why`.
std::vector<unsigned char> ReadWhole(const fs::path& file, std::size_t expectedBytes,
                                     std::string& why) {
    std::vector<unsigned char> bytes;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) {
        why = "there is none yet";
        return bytes;
    }
    if (size != expectedBytes) {
        why = "it has another size than the effects it should hold";
        return bytes;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return bytes;
    }
    bytes.resize(expectedBytes);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        why = "it could not be read";
        // Empty is how the caller recognises failure, so a partly filled buffer must not be
        // returned.
        bytes.clear();
    }
    std::fclose(f);
    return bytes;
}

// Adds up in std::size_t, so the byte count does not wrap at 32 bits where std::size_t is wider.
// Two effects of 12000 samples would add 96000 bytes to the header.
std::size_t ExpectedBytes(const Header& h) {
    std::size_t n = sizeof(Header);
    for (std::uint32_t length : h.lengths)
        n += std::size_t{length} * sizeof(float);
    return n;
}

// Writes the cache; false (with `why`) when it cannot.
bool Write(const fs::path& file, int sampleRate, const EffectSamples& effects, std::string& why) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    fs::path temporary = file;
    temporary += ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    Header h = MakeHeader(sampleRate);
    h.checksum = Checksum(effects);
    bool ok = std::fwrite(&h, sizeof h, 1, f) == 1;
    for (const auto& samples : effects)
        ok = ok && std::fwrite(samples.data(), sizeof(float), samples.size(), f) == samples.size();
    // The close comes first in the condition so that it runs even after a failed write. Its result
    // counts too, because buffered data may only reach the disk here.
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(temporary, file, ec);
    if (!ok || ec) {
        // Taken before the remove below, which overwrites ec with its own result.
        why = ec ? ec.message() : "the write failed";
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

bool DecodeEffectsCache(std::span<const unsigned char> bytes, int sampleRate, EffectSamples& out,
                        std::string& why) {
    // Checked before MakeHeader, whose lengths are computed from the rate; both limits are
    // themselves accepted.
    if (sampleRate < 8000 || sampleRate > 384000) {
        why = "the rate is out of range";
        return false;
    }
    const Header expected = MakeHeader(sampleRate);
    Header h{};
    if (bytes.size() < sizeof h) {
        why = "it is shorter than its header";
        return false;
    }
    // Copied out because `bytes` need not be aligned for a Header.
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, expected.magic, sizeof h.magic) != 0 ||
        std::memcmp(h.key, expected.key, sizeof h.key) != 0 ||
        h.sampleRate != expected.sampleRate || h.effectCount != expected.effectCount ||
        std::memcmp(h.lengths, expected.lengths, sizeof h.lengths) != 0) {
        why = "it was made by another version of the game or at another rate";
        return false;
    }
    // The lengths are this game's own (checked above), never the file's word.
    if (bytes.size() != ExpectedBytes(expected)) {
        why = bytes.size() < ExpectedBytes(expected) ? "it is cut short"
                                                     : "it is longer than its effects";
        return false;
    }
    std::size_t at = sizeof h;
    for (std::size_t i = 0; i < kEffectCount; ++i) {
        out[i].resize(expected.lengths[i]);
        std::memcpy(out[i].data(), bytes.data() + at, out[i].size() * sizeof(float));
        at += out[i].size() * sizeof(float);
    }
    // By now `out` is already filled, so after a false return its contents must not be used.
    if (Checksum(out) != h.checksum) {
        why = "its checksum does not match";
        return false;
    }
    return true;
}

fs::path EffectsCacheFile(const fs::path& directory, int sampleRate) {
    return directory / fmt::format("sound-effects-{}.cache", sampleRate);
}

EffectSamples LoadOrSynthesizeEffects(Log& log, const fs::path& directory, int sampleRate) {
    EffectSamples effects;
    const fs::path file = directory.empty() ? fs::path() : EffectsCacheFile(directory, sampleRate);
    std::string why;
    if (!file.empty()) {
        const std::vector<unsigned char> bytes =
            ReadWhole(file, ExpectedBytes(MakeHeader(sampleRate)), why);
        // A refused file may have left samples in `effects`; the loop below replaces every entry,
        // so none of them survive.
        if (!bytes.empty() && DecodeEffectsCache(bytes, sampleRate, effects, why)) return effects;
    }
    for (std::size_t i = 0; i < kEffectCount; ++i)
        effects[i] = Synthesize(static_cast<Effect>(i), sampleRate);
    if (file.empty()) return effects;
    log.Info("audio: synthesised the effects into {} ({})", file.string(), why);
    if (std::string failed; !Write(file, sampleRate, effects, failed))
        log.Info("audio: cannot keep the effects in {} ({}); they are made anew at each start",
                 file.string(), failed);
    return effects;
}

} // namespace platform
