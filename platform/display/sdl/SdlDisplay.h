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
    SurfaceId createSurface(const win::RECT& bounds, const std::string& title) override;
    void destroySurface(SurfaceId id) override;
    bool exists(SurfaceId id) const override;
    void show(SurfaceId id, bool visible) override;
    bool visible(SurfaceId id) const override;
    void setTitle(SurfaceId id, const std::string& title) override;
    std::string title(SurfaceId id) const override;
    bool setBounds(SurfaceId id, const win::RECT& bounds) override;
    win::RECT bounds(SurfaceId id) const override;
    std::shared_ptr<gdi::Pixmap> pixels(SurfaceId id) const override;
    void present(SurfaceId id, const win::RECT& area) override;

    bool pollEvent(InputEvent& event) override;
    bool waitEvent(InputEvent& event, int timeoutMs) override;
    void postEvent(InputEvent event) override;

    uint64_t now() const override;
    void advance(uint64_t ms) override;

    win::SIZE screenSize() const override;
    double scale() const override;

    // The SDL window of a surface (tests find it on the X server through its title).
    SDL_Window* window(SurfaceId id) const;

private:
    // Turns an SDL event into ours; false for events that carry nothing for the caller.
    bool translate(const SDL_Event& sdl, InputEvent& event);
    bool translateWindowEvent(const SDL_Event& sdl, InputEvent& event);
    SurfaceId surfaceOf(uint32_t windowId) const;

    bool started_ = false;
    uint64_t startTicks_ = 0;
    SurfaceSet surfaces_;
    std::map<SurfaceId, SDL_Window*> windows_;
    std::deque<InputEvent> posted_;
};

} // namespace display
