#include "sound_device.h"

#include "compat_failed_init.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>

// The game plays no sound, but it opens the sound device all the same, and
// ends when it cannot: on a desktop without a sound card, or with one another
// program holds, it would flash its window and go. So the device is tried
// first, here, and SDL's dummy driver, which opens whatever the machine, is
// put in its place when it fails.

namespace {

constexpr const char* SILENT_DRIVER = "dummy";

void quiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines about a card it cannot find before SDL returns its
// error; while the device is only tried, the line said here is the one to read.
void quietenAlsa(bool quieten) {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto setHandler =
            reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(quieten ? quiet : nullptr);
    }
    dlclose(alsa);
}

void silence(void*, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<size_t>(length));
}

// SDL converts to what the device takes, so any format shows whether it opens.
bool deviceOpens() {
    if (!startStoppedSubsystems(SDL_INIT_AUDIO)) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    wanted.callback = silence;
    quietenAlsa(true);
    bool opened = SDL_OpenAudio(&wanted, nullptr) == 0;
    quietenAlsa(false);
    if (opened) {
        SDL_CloseAudio();
    }
    return opened;
}

} // namespace

void playOnSilentWithoutSoundDevice(std::FILE* report) {
    if (deviceOpens()) {
        return;
    }
    std::string why = SDL_GetError();
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    bool silentFailed = asked && std::strcmp(asked, SILENT_DRIVER) == 0;
    if (!silentFailed) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", SILENT_DRIVER, 1);
        silentFailed = !deviceOpens();
    }
    std::fprintf(report, "hedgerow: no sound device could be opened (%s)%s\n", why.c_str(),
                 silentFailed ? ", not even SDL's silent one" : ": playing on, silent");
}
