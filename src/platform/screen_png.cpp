/*
 * Turns an SDL surface into PNG bytes. pixelValue reads one raw pixel of any byte width,
 * writeSurfacePngTo expands every pixel to three 8-bit channels in one buffer and hands its rows
 * to libpng, and writeSurfacePng opens and closes a file around that.
 */
#include "screen_png.h"

#include <cstdio>
#include <png.h>
#include <vector>

namespace {

Uint32 pixelValue(const SDL_Surface* s, int x, int y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    switch (s->format->BytesPerPixel) {
    case 1:
        return row[x];
    case 2:
        return reinterpret_cast<const Uint16*>(row)[x];
    case 3:
        // Three-byte pixels are assembled with the first byte lowest: bytes 0x10, 0x20, 0x30 give
        // 0x302010.
        return row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
    default:
        return reinterpret_cast<const Uint32*>(row)[x];
    }
}

} // namespace

bool writeSurfacePng(SDL_Surface* surface, const char* path) {
    if (!surface) {
        return false;
    }
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        return false;
    }
    bool written = writeSurfacePngTo(surface, file);
    // fclose is the left operand, so the file is closed even when writing failed.
    return std::fclose(file) == 0 && written;
}

bool writeSurfacePngTo(SDL_Surface* surface, std::FILE* file) {
    if (!surface) {
        return false;
    }
    // The size is taken in size_t before multiplying; 320x240 needs 230400 bytes.
    std::vector<png_byte> rgb(static_cast<size_t>(surface->w) * surface->h * 3);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            png_byte* out = &rgb[(static_cast<size_t>(y) * surface->w + x) * 3];
            SDL_GetRGB(pixelValue(surface, x, y), surface->format, &out[0], &out[1], &out[2]);
        }
    }
    SDL_UnlockSurface(surface);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on an error, with setjmp returning nonzero, and the structures are
    // freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, surface->w, surface->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface->h; ++y) {
        png_write_row(png, &rgb[static_cast<size_t>(y) * surface->w * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The flush is needed because the file stays open, so buffered bytes and write errors show up
    // now.
    return std::fflush(file) == 0 && !std::ferror(file);
}
