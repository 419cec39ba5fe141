#pragma once
// The pages a control's property dialog shows: the control's own pages first, then the
// container's standard font, colour and picture pages the control asks for. Objects that are not
// component controls (forms and intrinsic controls) get the standard pages their members call
// for: colours (members ending in "Color"), a font (FontName and its companions, or a Font
// object) and pictures (object members named Picture or Icon, or ending so).

#include "container/Control.h"
#include "container/PropertyPage.h"

#include <memory>
#include <string>
#include <vector>

namespace forms::pages {

std::shared_ptr<container::PropertyPage> makeStandardPage(container::StandardPage kind);
std::vector<std::shared_ptr<container::PropertyPage>> pagesFor(const container::ObjectRef& object);

// What each standard page edits on an object, in member order.
std::vector<std::string> colorProperties(container::Dispatch& object);
std::vector<std::string> fontProperties(container::Dispatch& object);
std::vector<std::string> pictureProperties(container::Dispatch& object);

} // namespace forms::pages
