// Sound effects. The audio device is opened on first use; when there is none
// (or it cannot be opened), everything here quietly does nothing.
#pragma once

#include <string>

namespace eng {

class Audio {
public:
    // 0..1 (clamped), applied to effects played afterwards.
    static void setEffectVolume(float volume);
    static float effectVolume();
    // Plays a sound file (resource name) once; false when it cannot be played.
    static bool playEffect(const std::string& name);
    static void preloadEffect(const std::string& name);
    // True once the device is open; tries to open it when it has not yet tried.
    static bool isAvailable();
    // Closes the device and frees every loaded effect.
    static void shutdown();
};

}  // namespace eng
