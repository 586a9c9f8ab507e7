#include "app/Music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/MusicClip.h"
#include "platform/Log.h"

namespace app {

Music::~Music() {
    close();
}

void Music::close() {
    if (chunk_) {
        Mix_HaltChannel(-1);
        Mix_FreeChunk(chunk_);
    }
    if (audioOpen_) Mix_CloseAudio();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    chunk_ = nullptr;
    audioOpen_ = subsystem_ = false;
    channel_ = -1;
}

bool Music::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::logInfo(std::string("No audio, playing silent: ") + SDL_GetError());
        return false;
    }
    subsystem_ = true;
    // No device listed: opening one anyway only fills the terminal with the sound library's
    // complaints. (A driver that cannot list its devices answers -1 and is tried.)
    if (SDL_GetNumAudioDevices(0) == 0) {
        platform::logInfo("No audio device, playing silent");
        return false;
    }
    if (Mix_OpenAudio(kMusicSampleRate, AUDIO_S16SYS, 1, 2048) != 0) {
        platform::logInfo(std::string("No audio device, playing silent: ") + Mix_GetError());
        return false;
    }
    audioOpen_ = true;
    const std::vector<uint8_t> wav = wavFile(synthesizeThrenody(), kMusicSampleRate);
    // The mixer converts the clip to the device's format while loading, so the bytes can go after.
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk_) {
        platform::logWarning(std::string("Cannot load the music clip: ") + Mix_GetError());
        return false;
    }
    setVolume(volume_);
    return true;
}

void Music::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (chunk_) Mix_VolumeChunk(chunk_, int(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void Music::play() {
    if (!chunk_) return;
    if (channel_ >= 0) Mix_HaltChannel(channel_);
    channel_ = Mix_PlayChannel(-1, chunk_, 0);
}

void Music::stop() {
    if (chunk_ && channel_ >= 0) Mix_HaltChannel(channel_);
    channel_ = -1;
}

bool Music::playing() const {
    return chunk_ && channel_ >= 0 && Mix_Playing(channel_) != 0;
}

}  // namespace app
