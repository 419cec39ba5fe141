#pragma once
// The designer's property browser: a window beside the design form with the list of objects,
// the chosen object's properties and values, the help text of the chosen property, a box to
// type a new value in, and buttons for the object's property pages and for saving the form
// (what saving does is the designer's).

#include "forms/design/DesignSession.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms::design {

class PropertyWindow {
public:
    explicit PropertyWindow(DesignSession& session);
    ~PropertyWindow();
    PropertyWindow(const PropertyWindow&) = delete;
    PropertyWindow& operator=(const PropertyWindow&) = delete;

    Form& form() { return *form_; }
    const std::string& selected() const { return selected_; }
    // Shows an object's properties; false for a name the form does not have.
    bool select(const std::string& objectName);
    // Chooses a property row by name (its help text and value come up).
    bool selectProperty(const std::string& property);
    // Reads the values again (after a page was applied or a value set).
    void refresh();
    // Writes the value box to the chosen property; an error goes to a message box.
    void setValue();
    // The property dialog of the chosen object, modal.
    void openPages();
    // What the Save Form and Save As buttons do.
    void setCommands(std::function<void()> save, std::function<void()> saveAs) {
        save_ = std::move(save);
        saveAs_ = std::move(saveAs);
    }

private:
    void showHelp();

    DesignSession& session_;
    std::shared_ptr<Form> form_;
    std::vector<std::string> objects_;
    std::vector<PropertyRow> rows_;
    std::string selected_;
    bool filling_ = false;
    std::function<void()> save_;
    std::function<void()> saveAs_;
};

} // namespace forms::design
