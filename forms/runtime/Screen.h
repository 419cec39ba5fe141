#pragma once
// The Screen object: the screen's size in twips and the twips-per-pixel factors that follow the
// display's density (15 at 96 dots per inch).

#include "container/DispatchTable.h"

#include <memory>

namespace forms {

class ScreenObject : public container::DispatchObject<ScreenObject> {
public:
    static const container::DispatchTableBase& table();
};

// The process's Screen object.
std::shared_ptr<ScreenObject> screen();

} // namespace forms
