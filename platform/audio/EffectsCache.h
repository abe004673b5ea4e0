#pragma once
// EffectsCache: the game's effects, synthesised once and kept in a file in the
// data directory, so that later starts read them instead of generating them.
//
// One file per sample rate ("sound-effects-<rate>.cache"). It holds a key of
// the code that generates the effects (set by the build from the synthesiser's
// sources, so a change to them makes every old file stale), the rate, each
// effect's length and a checksum of the samples. A file that is missing, stale,
// of another length or fails its checksum is not used: the effects are
// synthesised and the file written anew (to a temporary name, then renamed, so
// a run killed while writing leaves no half file under the real name). When
// the folder cannot be used, the effects are synthesised in memory for this run
// and one information line says why; the game sounds the same either way.

#include "platform/audio/Effect.h"

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Log;

using EffectSamples = std::array<std::vector<float>, kEffectCount>;

// Every effect at `sampleRate`: read from the cache in `directory`, or
// synthesised (and the cache written). An empty `directory`: synthesised only.
EffectSamples LoadOrSynthesizeEffects(Log& log, const std::filesystem::path& directory,
                                      int sampleRate);

// Decodes the bytes of a cache file: true (the effects in `out`) when they are
// exactly a cache this synthesiser made at `sampleRate`; false with `why`
// otherwise. Never reads past `bytes` (the file's reader and the fuzz target).
bool DecodeEffectsCache(std::span<const unsigned char> bytes, int sampleRate, EffectSamples& out,
                        std::string& why);

// The cache file for `sampleRate` in `directory`.
std::filesystem::path EffectsCacheFile(const std::filesystem::path& directory, int sampleRate);

} // namespace platform
