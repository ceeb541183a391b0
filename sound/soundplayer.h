#pragma once
// The game's sounds: a stone, a capture, a pass and the clock's tick, read
// from WAV files and mixed into SDL's audio output by the program itself.
// Nothing is opened while the sounds are off; a
// system with no audio device (or SDL_AUDIODRIVER naming none that works)
// stays silent without a word, and the game goes on.

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

class SoundPlayer {
public:
    enum Sound { STONE, CAPTURE, PASS, TICK, SOUNDS };
    // The files' names in 'directory': "stone.wav", "capture.wav", "pass.wav", "tick.wav".
    static const char* fileName(Sound sound);

    explicit SoundPlayer(std::string directory);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // On opens the audio device and reads the files; off stops what plays
    // and closes the device.
    void setOn(bool on);
    bool isOn() const { return on; }
    // Starts the sound over whatever plays already.
    void play(Sound sound);
    // Whether a device is open (for the tests).
    bool deviceOpen() const { return opened; }

private:
    // Opens SDL's audio and reads the files, once; false without a device.
    bool open();
    void close();
    static void mix(void* self, Uint8* stream, int length);

    struct Voice {
        const std::vector<Sint16>* samples;
        size_t at;
    };
    std::string directory;
    bool on = false;
    bool tried = false;   // open() has been tried since the sounds were turned on
    bool opened = false;
    std::array<std::vector<Sint16>, SOUNDS> samples;  // at the device's rate, mono
    std::vector<Voice> voices;  // what plays; shared with the audio thread under SDL_LockAudio
};
