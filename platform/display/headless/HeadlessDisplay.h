#pragma once
// Surfaces in memory, a virtual clock and scripted input: the display of tests and of runs
// without a screen.

#include "platform/display/Display.h"
#include "platform/display/SurfaceSet.h"

#include <deque>

namespace display {

class HeadlessDisplay final : public Display {
public:
    HeadlessDisplay(win::SIZE screen, double scale);

    const char* name() const override { return "headless"; }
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
    bool movesWindows() const override { return false; }
    std::shared_ptr<gdi::Pixmap> pixels(SurfaceId id) const override;
    void present(SurfaceId id, const win::RECT& area) override;

    bool pollEvent(InputEvent& event) override;
    bool waitEvent(InputEvent& event, int timeoutMs) override;
    void postEvent(InputEvent event) override;

    uint64_t now() const override { return clock_; }
    void advance(uint64_t ms) override { clock_ += ms; }

    win::SIZE screenSize() const override { return screen_; }
    double scale() const override { return scale_; }

    // How many present() calls reached each surface: tests check that painting was shown.
    int presentCount(SurfaceId id) const;
    // The surface that was last given the keyboard and still exists, 0 for none.
    SurfaceId focused() const;

private:
    SurfaceSet surfaces_;
    std::deque<InputEvent> queue_;
    std::map<SurfaceId, int> presents_;
    SurfaceId focused_ = 0;
    HitTester tester_;
    uint64_t clock_ = 0;
    win::SIZE screen_;
    double scale_;
};

} // namespace display
