#pragma once
// An engine host for fuzz targets: a fixed Level, never stopped, nothing reported.

#include "archive/engine/EngineHost.h"

#include <cstdint>

namespace archive::fuzz {

class FuzzHost : public EngineHost {
public:
    explicit FuzzHost(int level) : level_(level) {}
    int level() override { return level_; }
    bool stopRequested() override { return false; }
    void yield() override {}
    void compressProgress(double) override {}
    void expandProgress(double) override {}

private:
    int level_;
};

// A Level from the range, chosen by two bytes of the input.
inline int levelFrom(const uint8_t* data) {
    return 256 + (data[0] | (data[1] << 8)) % 2810;
}

} // namespace archive::fuzz
