#pragma once

// A function of the SDL2 that the SDL 1.2 compatibility layer runs on, for
// what the layer does not pass through; null under the classic library.
void* compatSdl2Function(const char* name);

template <typename Function> bool findCompatSdl2Function(const char* name, Function* function) {
    *function = reinterpret_cast<Function>(compatSdl2Function(name));
    return *function != nullptr;
}
