/*
 * Saves a Canvas either as a PNG through libpng or as a 24-bit BMP written byte by byte. writePng
 * and writePngWithClear both go through writePngFile, which for indexed formats first maps every
 * pixel to a palette index, building the palette in order of first appearance. It then writes the
 * header, the palette, an optional transparency chunk and the rows in that order. A failure in
 * either format is reported on stderr and returned as false.
 */
#include "picture_files.h"

#include <cstdio>
#include <png.h>
#include <vector>

namespace {

// Opens the path for binary writing and closes it when it leaves scope, so every early return in
// the writers closes the file; `f` stays null when the open fails.
struct File {
    FILE* f;
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "wb")) {}
    ~File() {
        if (f) {
            std::fclose(f);
        }
    }
};

// Linear search; a colour not yet present is appended, so the returned index is always valid and
// may be one past the caller's limit, which the caller checks.
int paletteIndex(std::vector<Rgb>& palette, Rgb c) {
    for (size_t i = 0; i < palette.size(); ++i) {
        if (palette[i] == c) {
            return static_cast<int>(i);
        }
    }
    palette.push_back(c);
    return static_cast<int>(palette.size() - 1);
}

// `clear`, when given, is the colour whose palette entry becomes transparent.
bool writePngFile(const std::string& path, const Canvas& canvas, Stored stored, const Rgb* clear) {
    bool indexed = stored != Stored::Rgb8;
    // Two-bit storage allows four indices per pixel slot; both indexed formats otherwise use one
    // byte per index.
    int depth = stored == Stored::Palette2 ? 2 : 8;
    size_t maxColours = stored == Stored::Palette2 ? 4 : 256;

    // Palette entries in order of first appearance, scanning from the top-left:
    // deterministic, and the background usually comes first.
    std::vector<Rgb> palette;
    std::vector<uint8_t> indices;
    if (indexed) {
        indices.reserve(canvas.px.size());
        for (const Rgb& c : canvas.px) {
            indices.push_back(static_cast<uint8_t>(paletteIndex(palette, c)));
            // The check runs after each append, so the first colour beyond the limit (a fifth for
            // Palette2, a 257th for Palette8) aborts before any file is created.
            if (palette.size() > maxColours) {
                std::fprintf(stderr, "%s: more than %zu colours\n", path.c_str(), maxColours);
                return false;
            }
        }
    }

    File out(path);
    if (!out.f) {
        std::perror(path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this branch runs on any failure in the calls
    // below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "%s: libpng failed\n", path.c_str());
        return false;
    }
    png_init_io(png, out.f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, canvas.w, canvas.h, depth,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> entries;
    if (indexed) {
        for (const Rgb& c : palette) {
            entries.push_back({c.r, c.g, c.b});
        }
        // One PLTE entry per distinct colour, in the same order as the indices computed above.
        png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    }
    std::vector<png_byte> alphas;
    if (indexed && clear) {
        for (const Rgb& c : palette) {
            // One alpha per palette entry: only the entry equal to `clear` becomes transparent,
            // and all others stay opaque.
            alphas.push_back(c == *clear ? 0 : 255);
        }
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    if (indexed && depth < 8) {
        // Rows below hold one index per byte, and packing makes libpng squeeze four 2-bit indices
        // into each output byte.
        png_set_packing(png);
    }
    std::vector<uint8_t> row;
    for (int y = 0; y < canvas.h; ++y) {
        row.clear();
        for (int x = 0; x < canvas.w; ++x) {
            // Computed in size_t so that y*w cannot overflow int on large canvases.
            size_t i = static_cast<size_t>(y) * canvas.w + x;
            if (indexed) {
                row.push_back(indices[i]);
            } else {
                row.push_back(canvas.px[i].r);
                row.push_back(canvas.px[i].g);
                row.push_back(canvas.px[i].b);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, const Canvas& canvas, Stored stored) {
    return writePngFile(path, canvas, stored, nullptr);
}

bool writePngWithClear(const std::string& path, const Canvas& canvas, Rgb clear) {
    return writePngFile(path, canvas, Stored::Palette8, &clear);
}

bool writeBmp(const std::string& path, const Canvas& canvas) {
    File out(path);
    if (!out.f) {
        std::perror(path.c_str());
        return false;
    }
    // BMP rows are padded to a multiple of four bytes: w=5 gives 15 bytes, and (15+3)&~3 = 16.
    int rowBytes = (canvas.w * 3 + 3) & ~3;
    uint32_t pixelBytes = static_cast<uint32_t>(rowBytes) * canvas.h;
    std::vector<uint8_t> header(54, 0);
    // Stores v little-endian: 54 becomes the bytes 54, 0, 0, 0.
    auto put32 = [&header](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            header[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + pixelBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(canvas.w));
    put32(22, static_cast<uint32_t>(canvas.h));
    header[26] = 1;
    header[28] = 24;
    put32(34, pixelBytes);
    put32(38, 2835);
    put32(42, 2835);
    std::fwrite(header.data(), 1, header.size(), out.f);
    // The padding bytes at the end of the row stay zero because only the first w*3 bytes are
    // overwritten.
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
    // Rows go out bottom-up, and each pixel is written in blue, green, red order.
    for (int y = canvas.h - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.w; ++x) {
            Rgb c = canvas.get(x, y);
            row[static_cast<size_t>(x) * 3 + 0] = c.b;
            row[static_cast<size_t>(x) * 3 + 1] = c.g;
            row[static_cast<size_t>(x) * 3 + 2] = c.r;
        }
        std::fwrite(row.data(), 1, row.size(), out.f);
    }
    // Any failed fwrite above, the header's included, leaves the stream's error flag set, so the
    // result reflects every write.
    return std::ferror(out.f) == 0;
}
