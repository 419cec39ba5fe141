// Throughput of the rasterizer against plain references measured in the same run: fills
// against std::fill, blits against memcpy and SDL_BlitSurface, text against SDL_ttf rendering
// and blitting each run, icons against SDL's alpha blit.

#include "platform/gdi/FontResolver.h"
#include "platform/gdi/Gdi.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <string>
#include <vector>

namespace {

using namespace win;

constexpr int kW = 1920;
constexpr int kH = 1080;

// An off-screen 32-bit bitmap selected into its own memory DC for the lifetime of the object, so
// the benchmarks need no window.
struct Target {
    Target(int w, int h) {
        dc = CreateCompatibleDC(HDC{});
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Target() {
        // The bitmap must leave the DC before it is deleted, because GDI does not delete a bitmap
        // that is still selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HGDIOBJ bitmap, old;
};

void FillRectFullWindow(benchmark::State& state) {
    Target t(kW, kH);
    HGDIOBJ brush = CreateSolidBrush(RGB(192, 192, 192));
    RECT all{0, 0, kW, kH};
    for (auto _ : state) {
        FillRect(t.dc, &all, brush);
        // Tells the compiler that memory may be read here, so it cannot drop or merge the repeated
        // fills.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    // Four bytes a pixel, 8,294,400 bytes for each full frame; the references that report bytes
    // use the same formula, so their rates compare directly.
    state.SetBytesProcessed(state.iterations() * int64_t{kW} * kH * 4);
    DeleteObject(brush);
}
BENCHMARK(FillRectFullWindow);

void ReferenceStdFill(benchmark::State& state) {
    std::vector<uint32_t> pixels(size_t{kW} * kH);
    for (auto _ : state) {
        // The same grey as the brush above, 192 being 0xC0, with opaque alpha.
        std::fill(pixels.begin(), pixels.end(), 0xFFC0C0C0u);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t{kW} * kH * 4);
}
BENCHMARK(ReferenceStdFill);

void BitBlt1080p(benchmark::State& state) {
    Target from(kW, kH), to(kW, kH);
    for (auto _ : state) {
        BitBlt(to.dc, 0, 0, kW, kH, from.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t{kW} * kH * 4);
}
BENCHMARK(BitBlt1080p);

void ReferenceMemcpy1080p(benchmark::State& state) {
    // Both buffers are written here, before timing starts, so first-touch page faults stay out of
    // the loop. The size of b relies on a being declared first.
    std::vector<uint32_t> a(size_t{kW} * kH, 0xFF000000u), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t{kW} * kH * 4);
}
BENCHMARK(ReferenceMemcpy1080p);

void ReferenceSdlBlit1080p(benchmark::State& state) {
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL turns on blending for surfaces with an alpha channel by default; without this line the
    // loop would time an alpha blend instead of a copy.
    SDL_SetSurfaceBlendMode(a, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_BlitSurface(a, nullptr, b, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}
BENCHMARK(ReferenceSdlBlit1080p);

// Short labels such as a menu or status bar draws: with distinct > 512 the run cache misses.
std::vector<std::string> labels(int distinct) {
    std::vector<std::string> out;
    for (int i = 0; i < distinct; ++i) {
        out.push_back("Item " + std::to_string(i));
    }
    return out;
}

void TextOut10000(benchmark::State& state) {
    Target t(400, 300);
    LOGFONTA lf;
    // A negative height asks for the character height rather than the cell height, here 12 pixels.
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    HGDIOBJ font = CreateFontIndirectA(&lf);
    SelectObject(t.dc, font);
    SetBkMode(t.dc, TRANSPARENT);
    auto texts = labels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // With 20 labels each string is drawn 500 times per iteration; with 10000 each is
            // drawn once.
            const std::string& s = texts[static_cast<size_t>(i) % texts.size()];
            // The position steps scatter the runs over the target, x staying below 300 and y below
            // 280. The SDL_ttf reference uses the same formula, so both draw at the same places.
            TextOutA(t.dc, (i * 7) % 300, (i * 13) % 280, s.c_str(), static_cast<int>(s.size()));
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // Selects a stock font so that the created one is no longer in use by the DC when it is
    // deleted.
    SelectObject(t.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
BENCHMARK(TextOut10000)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

void ReferenceTtfRenderAndBlit10000(benchmark::State& state) {
    TTF_Init();
    // Resolves the same face name as the GDI benchmark, so that both sides rasterize comparable
    // glyphs.
    gdi::FaceFile file = gdi::resolveFace("MS Sans Serif", 400, false);
    TTF_Font* font = TTF_OpenFont(file.path.c_str(), 12);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    auto texts = labels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const std::string& s = texts[static_cast<size_t>(i) % texts.size()];
            // Each run is rendered and freed again, so repeated labels gain nothing here, unlike
            // in a cached text path.
            SDL_Surface* run = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{0, 0, 0, 255});
            // Rebuilt for every blit because SDL writes the clipped rectangle back into it; the
            // zero width and height are ignored on input.
            SDL_Rect at{(i * 7) % 300, (i * 13) % 280, 0, 0};
            SDL_BlitSurface(run, nullptr, target, &at);
            SDL_FreeSurface(run);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    SDL_FreeSurface(target);
    TTF_CloseFont(font);
}
BENCHMARK(ReferenceTtfRenderAndBlit10000)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

std::vector<uint32_t> iconPixels() {
    std::vector<uint32_t> p(32 * 32);
    for (int i = 0; i < 32 * 32; ++i) {
        int x = i % 32, y = i / 32;
        bool inside = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 15 * 15;
        // Mixes the three blending cases: an opaque disc of radius 15 around (16, 16), and outside
        // it half-covered black on every fourth diagonal with clear pixels between. For example
        // (0, 0) is half covered and (1, 0) is clear.
        p[static_cast<size_t>(i)] = inside ? 0xFF2050D0u : ((x + y) % 4 == 0 ? 0x80000000u : 0);
    }
    return p;
}

void DrawIconEx10000(benchmark::State& state) {
    Target t(640, 480);
    auto pixels = iconPixels();
    HICON icon = CreateIconFromRGBA(32, 32, pixels.data());
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Zero width and height draw the icon at its own size. The largest x is 599 and the
            // largest y 439, so a 32-pixel icon stays inside 640 x 480 and no draw is clipped.
            DrawIconEx(t.dc, (i * 37) % 600, (i * 53) % 440, icon, 0, 0, 0, HGDIOBJ{}, DI_NORMAL);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    DestroyIcon(icon);
}
BENCHMARK(DrawIconEx10000)->Unit(benchmark::kMillisecond);

void ReferenceSdlAlphaBlit10000(benchmark::State& state) {
    auto pixels = iconPixels();
    // SDL uses this memory without copying it, so the vector must outlive the surface. The pitch
    // of 128 is 32 pixels of four bytes.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 32, 32, 32, 128,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_BLEND);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            SDL_Rect at{(i * 37) % 600, (i * 53) % 440, 0, 0};
            SDL_BlitSurface(icon, nullptr, target, &at);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    SDL_FreeSurface(icon);
    SDL_FreeSurface(target);
}
BENCHMARK(ReferenceSdlAlphaBlit10000)->Unit(benchmark::kMillisecond);

void DrawEdgeRaised(benchmark::State& state) {
    Target t(200, 100);
    RECT r{10, 10, 110, 40};
    for (auto _ : state) {
        // BF_MIDDLE adds the interior fill to the measured work. Without BF_ADJUST the rectangle
        // is left alone, so every iteration draws the same area.
        DrawEdge(t.dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DrawEdgeRaised);

} // namespace

BENCHMARK_MAIN();
