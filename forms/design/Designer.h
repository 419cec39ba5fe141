#pragma once
// The designer as a person uses it: the design form and its property browser side by side
// inside the work area, Save (Ctrl+S) to the form's own file, Save As (Ctrl+Shift+S or F12) to
// a file chosen in the save dialog, a confirmation before another existing file is written
// over, and closing (either window's close box, Alt+F4) that asks Yes / No / Cancel while
// there are unsaved changes: Yes saves first, No drops them, Cancel keeps the designer open.

#include "forms/design/DesignSession.h"
#include "forms/design/PropertyWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace forms::design {

class Designer {
public:
    // The file Save As writes to, given the form's own path; empty when the user cancelled.
    using FileChooser = std::function<std::optional<std::string>(const std::string& current)>;

    // Opens the form at design time (the form file's errors pass through).
    explicit Designer(const std::string& path);
    ~Designer();
    Designer(const Designer&) = delete;
    Designer& operator=(const Designer&) = delete;

    DesignSession& session() { return *session_; }
    // The browser exists once the windows are shown.
    PropertyWindow* browser() { return browser_.get(); }

    // Shows the design form and the browser beside it, both inside the work area.
    void show();
    // Runs the windows until the designer has closed.
    void run();
    // Handles the messages waiting now and returns (scripted runs and tests).
    void pump();
    bool closed() const { return closed_; }

    // The designer's own keys, seen before the focused window gets them; true when taken.
    bool preTranslate(const win::MSG& msg);

    // Writes the form to its own file; false (after a message box) when it could not.
    bool save();
    // Asks for a file and writes the form there; the form then belongs to that file. False
    // when the user cancelled or the file could not be written.
    bool saveAs();
    // Writes the form to a file, asking first when that is another file that exists already.
    bool saveTo(const std::string& path);
    // Closes both windows, asking about unsaved changes first; false when the user kept the
    // designer open (Cancel, or a save that failed).
    bool close();

    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

private:
    void watchClose(Form& form);
    void layOut();
    void afterMessage();
    void followModifiers(const win::MSG& msg);

    std::unique_ptr<DesignSession> session_;
    std::unique_ptr<PropertyWindow> browser_;
    FileChooser chooser_;
    bool closeAsked_ = false; // a window's close box or Alt+F4, waiting for the question
    bool closing_ = false;
    bool closed_ = false;
    bool ctrl_ = false;
    bool shift_ = false;
};

// The save dialog for a form file, starting in the folder of the current one; the one place
// that asks for a file name.
std::optional<std::string> chooseFormFile(const std::string& current);

} // namespace forms::design
