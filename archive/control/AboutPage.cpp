/*
 * Builds a page of two fixed captions, the title above the version.
 */
#include "archive/control/AboutPage.h"

namespace archive {

AboutPage::AboutPage() {
    container::PageField title;
    title.name = "lblTitle";
    title.caption = "Tressel Pro";
    title.x = 10;
    title.y = 20;
    title.width = 230;
    title.height = 14;
    addField(title);

    // Starts as a copy, so x, width and height match the title's.
    container::PageField version = title;
    version.name = "lblVersion";
    version.caption = "Version: 1.0f Build 1084";
    version.y = 44;
    addField(version);
}

} // namespace archive
