/*
 * Plays sound effects through SDL_mixer, opening the audio device on first use and caching each
 * loaded sound by name. All functions share one state; shutdown() resets everything in it but the
 * volume, so a later call opens the device again.
 */
#include <eng/Audio.h>

#include <eng/Files.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {
namespace {

struct AudioState {
    bool tried = false;
    bool open = false;
    float volume = 1.0f;
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: could not be loaded
};

AudioState& state() {
    static AudioState s;
    return s;
}

bool ensureOpen() {
    AudioState& s = state();
    if (s.tried) return s.open;
    // Set before trying, so a failure is remembered and not repeated for every effect until
    // shutdown().
    s.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    s.open = true;
    return true;
}

Mix_Chunk* chunk(const std::string& name) {
    auto& chunks = state().chunks;
    auto it = chunks.find(name);
    if (it != chunks.end()) return it->second;
    return chunks[name] = Mix_LoadWAV(Files::fullPath(name).c_str());
}

}  // namespace

void Audio::setEffectVolume(float volume) { state().volume = std::clamp(volume, 0.0f, 1.0f); }
float Audio::effectVolume() { return state().volume; }

bool Audio::playEffect(const std::string& name) {
    if (name.empty() || !ensureOpen()) return false;
    Mix_Chunk* c = chunk(name);
    if (!c) return false;
    // The volume belongs to the shared chunk, so plays of it still running change too; 0.5 gives
    // 64 of 128.
    Mix_VolumeChunk(c, int(std::lround(state().volume * MIX_MAX_VOLUME)));
    // -1 takes a free channel; with all 16 busy this fails and the effect is dropped.
    return Mix_PlayChannel(-1, c, 0) >= 0;
}

void Audio::preloadEffect(const std::string& name) {
    if (ensureOpen()) chunk(name);
}

bool Audio::isAvailable() { return ensureOpen(); }

void Audio::shutdown() {
    AudioState& s = state();
    if (s.open) {
        Mix_HaltChannel(-1);
        // Chunks are freed after the channels using them stop and before the mixer closes.
        for (auto& [name, c] : s.chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.chunks.clear();
    s.open = false;
    s.tried = false;
}

}  // namespace eng
