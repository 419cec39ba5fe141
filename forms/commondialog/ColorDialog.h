#pragma once
// The colour dialog: a modal form built from the form host's controls.
//
//   grdBasic    48 basic colours; grdCustom  the 16 custom colours (both pick with a click or
//               the arrow keys; a double click accepts)
//   txtColor    the colour as "&HBBGGRR&", which can be typed (see user::dialogs::parseColorText)
//   lblSample   the colour itself
//   cmdAdd      puts the colour into the next custom cell
//   cmdOK       the default button; cmdCancel the cancel button

#include "platform/user/DialogProviders.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace forms {
class Form;
namespace controls {
class Label;
class TextBox;
} // namespace controls
} // namespace forms

namespace forms::commondialog {

class ColorGrid;

class ColorDialog {
public:
    explicit ColorDialog(const user::dialogs::ColorRequest& request);
    ~ColorDialog();
    ColorDialog(const ColorDialog&) = delete;
    ColorDialog& operator=(const ColorDialog&) = delete;

    // Shows the dialog modally; empty when the user cancelled or closed it.
    std::optional<user::dialogs::ColorAnswer> run();

    static constexpr const char* kFormName = "frmColorDialog";
    static const std::vector<win::COLORREF>& basicColors();

private:
    void buildForm();
    void connectEvents();
    void show(win::COLORREF color, bool updateText);
    void picked(ColorGrid& grid);
    void typed();
    void addCustom();
    void accept();

    std::shared_ptr<Form> form_;
    ColorGrid* basic_ = nullptr;
    ColorGrid* custom_ = nullptr;
    controls::TextBox* text_ = nullptr;
    controls::Label* sample_ = nullptr;
    user::dialogs::ColorAnswer current_;
    int nextCustom_ = 0;
    bool updating_ = false;
    std::optional<user::dialogs::ColorAnswer> result_;
};

} // namespace forms::commondialog
