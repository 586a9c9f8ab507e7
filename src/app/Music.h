#pragma once
// Plays the game's music clip through SDL_mixer. Without an audio device the game runs silent:
// open() fails quietly (one log line) and play() does nothing.
#include <string>

struct Mix_Chunk;

namespace app {

class Music {
  public:
    Music() = default;
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    bool open();  // false: no audio device; the game runs silent
    void close();
    bool available() const { return chunk_ != nullptr; }
    void play();  // from the start; a clip already playing starts over
    void stop();
    bool playing() const;
    // 0 (silent) to 1 (as made); kept for a clip loaded later.
    void setVolume(float volume);

  private:
    bool audioOpen_ = false;
    bool subsystem_ = false;
    Mix_Chunk* chunk_ = nullptr;
    int channel_ = -1;
    float volume_ = 1;
};

}  // namespace app
