#pragma once
// Each surface a real SDL window showing its pixels; input from the user, real time.

#include "platform/display/Display.h"
#include "platform/display/SurfaceSet.h"

#include <deque>
#include <map>

struct SDL_Window;
union SDL_Event;

namespace display {

class SdlDisplay final : public Display {
public:
    // Starts SDL's video; check started() before use.
    SdlDisplay();
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;
    bool started() const { return started_; }

    const char* name() const override { return "window"; }
    SurfaceId createSurface(const win::RECT& bounds, const std::string& title,
                            SurfaceKind kind = SurfaceKind::Framed) override;
    void destroySurface(SurfaceId id) override;
    bool exists(SurfaceId id) const override;
    void show(SurfaceId id, bool visible) override;
    bool visible(SurfaceId id) const override;
    void setTitle(SurfaceId id, const std::string& title) override;
    std::string title(SurfaceId id) const override;
    bool setBounds(SurfaceId id, const win::RECT& bounds) override;
    win::RECT bounds(SurfaceId id) const override;
    void focus(SurfaceId id) override;
    void setHitTester(HitTester tester) override { tester_ = std::move(tester); }
    bool movesWindows() const override;
    std::shared_ptr<gdi::Pixmap> pixels(SurfaceId id) const override;
    void present(SurfaceId id, const win::RECT& area) override;

    bool pollEvent(InputEvent& event) override;
    bool waitEvent(InputEvent& event, int timeoutMs) override;
    void postEvent(InputEvent event) override;

    uint64_t now() const override;
    void advance(uint64_t ms) override;

    bool sharesClipboard() const override { return started_; }
    void setClipboardText(const std::string& text) override;
    std::optional<std::string> clipboardText() const override;

    win::SIZE screenSize() const override;
    double scale() const override;

    // The SDL window of a surface (tests find it on the X server through its title).
    SDL_Window* window(SurfaceId id) const;

private:
    // Turns an SDL event into ours; false for events that carry nothing for the caller.
    bool translate(const SDL_Event& sdl, InputEvent& event);
    bool translateWindowEvent(const SDL_Event& sdl, InputEvent& event);
    void pointerFromScreen(InputEvent& event) const;
    SurfaceId surfaceOf(uint32_t windowId) const;
    SurfaceId surfaceOfWindow(const SDL_Window* window) const;
    HitArea hitTest(const SDL_Window* window, int x, int y);
    // Any window of ours, for the calls that need a connection to the server.
    SDL_Window* anyWindow() const;
    friend struct SdlHitTest;

    bool started_ = false;
    uint64_t startTicks_ = 0;
    SurfaceSet surfaces_;
    std::map<SurfaceId, SDL_Window*> windows_;
    std::map<SurfaceId, SurfaceKind> kinds_;
    SurfaceId focused_ = 0; // the framed surface the window layer gave the keyboard
    HitTester tester_;
    bool x11_ = false;
    mutable uint64_t managerCheckedAt_ = 0;
    mutable bool managerRunning_ = false;
    std::deque<InputEvent> posted_;
};

} // namespace display
