#pragma once
// The standard picture page: the object's picture properties, a preview, the file a new picture
// comes from (typed, or chosen with "Browse..." through the common dialog control when it is
// installed) and "Clear" for no picture. A file that is not a picture reaches the user as
// LoadPicture's error when the page is applied.

#include "forms/pages/PropertyListPage.h"

#include <map>

namespace forms::pages {

class PicturePage : public PropertyListPage {
public:
    PicturePage();
    std::string caption() const override { return "Picture"; }

protected:
    std::vector<std::string> propertiesOf(container::Dispatch& object) const override;
    void read(container::Dispatch& object, const std::vector<std::string>& names) override;
    void show(const std::string& property) override;
    void write(container::Dispatch& object, const std::string& property) override;
    void onTextChanged(container::PageField& field) override;
    void onClicked(container::PageField& field) override;

private:
    struct Held {
        container::ObjectRef picture;
        std::string path; // empty: keep picture as it is (or none after Clear)
    };
    void browse();

    std::map<std::string, Held> values_;
};

} // namespace forms::pages
