/*
 * Lays out two labels of equal size, the box's title above its text, when the page is constructed.
 */
#include "container/AboutPage.h"

namespace container {

AboutPage::AboutPage(const AboutBox& about) {
    PageField title;
    title.name = "lblTitle";
    title.caption = about.title;
    title.x = 10;
    title.y = 20;
    title.width = 230;
    title.height = 14;
    addField(title);

    // Copying title keeps both labels aligned.
    PageField text = title;
    text.name = "lblVersion";
    text.caption = about.text;
    text.y = 44;
    addField(text);
}

} // namespace container
