#pragma once
// A small control declared through a member table, used by the container's tests and built
// into the test module.

#include "container/ClassRegistry.h"
#include "container/Control.h"
#include "container/DispatchTable.h"

#include <string>
#include <vector>

namespace container::testing {

class Gauge : public DispatchObject<Gauge, Control> {
public:
    static const DispatchTableBase& table();
    static ClassInfo classInfo();

    int16_t level = 5;
    std::string caption = "Gauge";
    ObjectRef monitor;
    std::vector<std::string> lifecycle;

    void initialize() override { lifecycle.push_back("Initialize"); }
    void initProperties() override { lifecycle.push_back("InitProperties"); }
    void readProperties(const PropertyBag& bag) override;
    void writeProperties(PropertyBag& bag) const override;
    void terminate() override { lifecycle.push_back("Terminate"); }

    // Raises Changing(newLevel, cancel) with both arguments by reference.
    void setLevel(int16_t value);
};

} // namespace container::testing
