#include "sound/soundplayer.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace {

// The device's format, which the shipped files have already: SDL converts
// for a device that wants another.
constexpr int RATE = 22050;
constexpr Uint16 FORMAT = AUDIO_S16SYS;
constexpr int MAX_VOICES = 8;

// The samples of a WAV file converted to RATE, FORMAT, mono; empty, with
// one line naming the file, when it cannot be read.
std::vector<Sint16> readWav(const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) {
        std::cerr << "vorel: cannot read the sound \"" << file << "\": " << SDL_GetError() << "; it stays silent"
                  << std::endl;
        return {};
    }
    SDL_AudioCVT cvt;
    std::vector<Sint16> samples;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, FORMAT, 1, RATE) >= 0) {
        std::vector<Uint8> buffer(size_t(length) * std::max(1, cvt.len_mult));
        std::memcpy(buffer.data(), data, length);
        cvt.buf = buffer.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            samples.resize(size_t(cvt.len_cvt) / sizeof(Sint16));
            std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(Sint16));
        }
    }
    SDL_FreeWAV(data);
    if (samples.empty())
        std::cerr << "vorel: cannot convert the sound \"" << file << "\": " << SDL_GetError() << "; it stays silent"
                  << std::endl;
    return samples;
}

}  // namespace

const char* SoundPlayer::fileName(Sound sound) {
    static const char* const names[SOUNDS] = {"stone.wav", "capture.wav", "pass.wav", "tick.wav"};
    return names[sound];
}

SoundPlayer::SoundPlayer(std::string dir) : directory(std::move(dir)) {}

SoundPlayer::~SoundPlayer() { close(); }

void SoundPlayer::setOn(bool value) {
    on = value;
    if (on) {
        open();  // now rather than at the first stone, which would wait for the device
        return;
    }
    close();
    tried = false;  // turned on again, a device that has come since may be found
}

void SoundPlayer::play(Sound sound) {
    if (!on || !open() || samples[sound].empty()) return;
    SDL_LockAudio();
    if (voices.size() >= MAX_VOICES) voices.erase(voices.begin());
    voices.push_back({&samples[sound], 0});
    SDL_UnlockAudio();
}

bool SoundPlayer::open() {
    if (tried) return opened;
    tried = true;
    // No device, or a driver that does not exist: silence, as if the sounds were off.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = RATE;
    wanted.format = FORMAT;
    wanted.channels = 1;
    wanted.samples = 512;  // some 23 ms: a stone is heard with its click
    wanted.callback = &SoundPlayer::mix;
    wanted.userdata = this;
    // No 'obtained': SDL converts to whatever the device takes.
    if (SDL_OpenAudio(&wanted, nullptr) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    for (int s = 0; s < SOUNDS; ++s)
        if (samples[s].empty()) samples[s] = readWav(directory + "/" + fileName(Sound(s)));
    opened = true;
    SDL_PauseAudio(0);
    return true;
}

void SoundPlayer::close() {
    if (!opened) return;
    SDL_CloseAudio();  // waits for the audio thread: no voice is touched after this
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    voices.clear();
    opened = false;
}

void SoundPlayer::mix(void* self, Uint8* stream, int length) {
    auto& player = *static_cast<SoundPlayer*>(self);
    auto* out = reinterpret_cast<Sint16*>(stream);
    const size_t n = size_t(length) / sizeof(Sint16);
    // Sample by sample, on SDL's audio thread: nothing is allocated here.
    for (size_t i = 0; i < n; ++i) {
        int sum = 0;
        for (Voice& voice : player.voices)
            if (voice.at < voice.samples->size()) sum += (*voice.samples)[voice.at++];
        out[i] = static_cast<Sint16>(std::clamp(sum, -32768, 32767));
    }
    player.voices.erase(std::remove_if(player.voices.begin(), player.voices.end(),
                                       [](const Voice& v) { return v.at >= v.samples->size(); }),
                        player.voices.end());
}
