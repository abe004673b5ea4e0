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
    std::strncpy(h.key, GATHERTON_SYNTH_KEY, sizeof h.key);
    h.sampleRate = static_cast<std::uint32_t>(sampleRate);
    h.effectCount = static_cast<std::uint32_t>(kEffectCount);
    for (std::size_t i = 0; i < kEffectCount; ++i)
        h.lengths[i] = static_cast<std::uint32_t>(
            std::lround(EffectSeconds(static_cast<Effect>(i)) * static_cast<float>(sampleRate)));
    return h;
}

// The effects from `file` when it is whole and made by this synthesiser at
// this rate; false (with `why`) when it is not.
bool Read(const fs::path& file, int sampleRate, EffectSamples& out, std::string& why) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        why = "there is none yet";
        return false;
    }
    const Header expected = MakeHeader(sampleRate);
    Header h{};
    bool ok = std::fread(&h, sizeof h, 1, f) == 1;
    if (!ok) why = "it is shorter than its header";
    if (ok && (std::memcmp(h.magic, expected.magic, sizeof h.magic) != 0 ||
               std::memcmp(h.key, expected.key, sizeof h.key) != 0 ||
               h.sampleRate != expected.sampleRate || h.effectCount != expected.effectCount ||
               std::memcmp(h.lengths, expected.lengths, sizeof h.lengths) != 0)) {
        ok = false;
        why = "it was made by another version of the game or at another rate";
    }
    for (std::size_t i = 0; ok && i < kEffectCount; ++i) {
        out[i].resize(h.lengths[i]);
        ok = std::fread(out[i].data(), sizeof(float), out[i].size(), f) == out[i].size();
        if (!ok) why = "it is cut short";
    }
    if (ok && std::fgetc(f) != EOF) {
        ok = false;
        why = "it is longer than its effects";
    }
    std::fclose(f);
    if (ok && Checksum(out) != h.checksum) {
        ok = false;
        why = "its checksum does not match";
    }
    return ok;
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
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(temporary, file, ec);
    if (!ok || ec) {
        why = ec ? ec.message() : "the write failed";
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

fs::path EffectsCacheFile(const fs::path& directory, int sampleRate) {
    return directory / fmt::format("sound-effects-{}.cache", sampleRate);
}

EffectSamples LoadOrSynthesizeEffects(Log& log, const fs::path& directory, int sampleRate) {
    EffectSamples effects;
    const fs::path file = directory.empty() ? fs::path() : EffectsCacheFile(directory, sampleRate);
    std::string why;
    if (!file.empty() && Read(file, sampleRate, effects, why)) return effects;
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
