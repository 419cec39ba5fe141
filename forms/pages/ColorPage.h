#pragma once
// The standard colour page: the object's colour properties, a palette of named colours and the
// system colours, the colour as "&H00BBGGRR&" text that can also be typed, and a sample.

#include "forms/pages/PropertyListPage.h"

#include <cstdint>
#include <map>
#include <optional>

namespace forms::pages {

class ColorPage : public PropertyListPage {
public:
    ColorPage();
    std::string caption() const override { return "Color"; }

    // The palette's entries in list order.
    struct NamedColor {
        const char* name;
        uint32_t value; // an OLE colour
    };
    static const std::vector<NamedColor>& palette();
    static std::string colorText(uint32_t value);
    // Parses "&H...&", "&H...", a decimal number; nullopt when it is none of them.
    static std::optional<uint32_t> parseColorText(const std::string& text);

protected:
    std::vector<std::string> propertiesOf(container::Dispatch& object) const override;
    void read(container::Dispatch& object, const std::vector<std::string>& names) override;
    void show(const std::string& property) override;
    void write(container::Dispatch& object, const std::string& property) override;
    void onChosen(container::PageField& field) override;
    void onTextChanged(container::PageField& field) override;

private:
    void showColor(uint32_t value, bool updateText);

    std::map<std::string, uint32_t> values_;
};

} // namespace forms::pages
