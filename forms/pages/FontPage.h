#pragma once
// The standard font page: the face from a list of the faces the drawing layer knows, the size,
// and bold, italic, underline and strikethrough. It edits a Font object property, or an object's
// FontName, FontSize, FontBold, FontItalic, FontUnderline and FontStrikethru members as one font.

#include "forms/pages/PropertyListPage.h"

#include <map>

namespace forms::pages {

class FontPage : public PropertyListPage {
public:
    FontPage();
    std::string caption() const override { return "Font"; }

    struct FontValue {
        std::string name;
        double size = 8.25;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikethrough = false;
    };

protected:
    std::vector<std::string> propertiesOf(container::Dispatch& object) const override;
    void read(container::Dispatch& object, const std::vector<std::string>& names) override;
    void show(const std::string& property) override;
    void write(container::Dispatch& object, const std::string& property) override;
    void onChosen(container::PageField& field) override;
    void onTextChanged(container::PageField& field) override;
    void onClicked(container::PageField& field) override;

private:
    std::map<std::string, FontValue> values_;
};

} // namespace forms::pages
