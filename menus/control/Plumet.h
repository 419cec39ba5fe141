#pragma once
// The owner-draw menu control ("Plumet32.Plumet"): captures its form's menu into per-entry
// records saved with the form, hooks the form at run time so that the menus are painted from
// those records (menus/hook, menus/draw), and builds popup, system and folder menus in code.
//
// Failures are skipped: a statement that fails (a record number outside the tables, a missing
// form, a failed system call) does nothing and the operation carries on. Only IsChecked,
// GetCaption, SetCaption, Insert, GetFormInfo and UseFormMenu report a failure to the host.

#include "container/ComponentClass.h"
#include "kit/VisibleControl.h"
#include "menus/hook/FormHook.h"
#include "menus/model/MenuRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace menus {

enum class MenuOptions : int16_t {
    AlignToControl = 1,
    MoveToXYCoordinates = 2,
    MouseCoordinates = 3
};
enum class MenuItemPosition : int16_t { CommandNum = 1, PositionInMenu = 2 };

// The arguments of AddMenuItems after the required six (omitted ones as declared).
struct AddItemOptions {
    win::HMENU popUp;
    std::string fileToExtractIconFrom;
    std::string hilightText;
    bool displayIcon = false;
    bool bold = false;
    bool italic = false;
    uint32_t textColor = 0x80000007;
    bool checked = false;
    std::optional<int32_t> loadFromOther;
    bool removeFirstItem = false;
};

class Plumet : public container::Component<Plumet, kit::VisibleControl>, public MenuHost {
public:
    static constexpr const char* kProgId = "Plumet32.Plumet";
    static const container::ComponentClass<Plumet>& declaration();

    Plumet();
    ~Plumet() override;

    // MenuHost.
    ItemTable& items() override { return items_; }
    MenuTable& menus() override { return menus_; }
    ControlState& state() override { return state_; }
    void raiseMenuHelp(int16_t menuNum, int16_t commandNum, int16_t index,
                       const std::string& helpText) override;
    void raiseClick(int16_t menuNum, int16_t commandNum, int16_t index) override;

    // Property exchange: the control-level values and, per record number, the indexed names.
    void initProperties() override;
    void readProperties(const container::PropertyBag& bag) override;
    void writeProperties(container::PropertyBag& bag) const override;

    // Control-level properties.
    int16_t menuItemCount() const { return state_.menuItemCount; }
    void setMenuItemCount(int16_t v);

    // Item properties: the record numbered CurrentItem (nullptr when it does not exist).
    MenuItemRecord* current();
    // Forgets a refused saved value of the current record's indexed name (it was set since).
    void touchCurrent(std::string_view name);

    // Attaching to the form.
    void setFormActive(const container::ObjectRef& form);
    void deActivateForm();
    void destroy();
    void getFormMenuInfo();
    void useFormMenu();
    void unhook();

    // Menus built in code.
    win::HMENU registerMenu(int16_t menuNum, win::HMENU handle, int16_t iconSize, int16_t width);
    win::HMENU createFormMenu(int16_t menuNum, int16_t iconSize, int16_t width);
    win::HMENU getFormMenu(int16_t menuNum, int16_t iconSize, int16_t width);
    win::HMENU getFormSystemMenu(int16_t menuNum, int16_t iconSize, int16_t width);
    void destroyPopUp(int16_t menuNum);
    void addMenuItems(int16_t menuNum, int16_t commandNum, int16_t id, const std::string& caption,
                      int16_t iconNumInFile, int32_t sepBar, const AddItemOptions& o);
    void removeMenuItem(int16_t menuNum, int16_t item, int16_t positionInMenu);
    void popMenuUp(const container::ObjectRef& lineUpTo, int16_t menuNum, int16_t alignment,
                   int16_t x, int16_t y);
    void enableMenuItem(int16_t menu, int16_t item, int16_t positionInMenu, bool topLevel,
                        bool refresh, bool enable);
    void checkMenu(int16_t menu, int16_t item, int16_t positionInMenu, bool checked);
    bool isChecked(int16_t menu, int16_t item, int16_t positionInMenu);
    std::string getCaption(int16_t menu, int16_t item, int16_t positionInMenu);
    void setCaption(int16_t menu, int16_t item, int16_t positionInMenu, const std::string& text);
    void setIcon(int16_t item, const container::Variant& pic);
    int32_t getMenuHwnd(int16_t menuNum);
    int32_t getSubMenuHwnd(int16_t menuNum);
    std::string getMenuFile(int16_t commandNum);
    void insert(const container::ObjectRef& list);
    void remove(const container::ObjectRef& list);
    void getFormInfo(const container::ObjectRef& list);

    // Files.
    void directoryDump(std::string path, const container::ObjectRef& list,
                       const container::ObjectRef& display);
    static std::string stripPath(const std::string& fileName);
    void runFile(const std::string& fileToRun);

    win::LRESULT windowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                            win::LRESULT& retVal);
    static bool isThisVB();

    win::HWND formWindow() const { return state_.formWindow; }

    // The control keeps one size on its form: 500 x 500 twips.
    void resize() override { keepFixedExtent(kExtentTwips, kExtentTwips); }

protected:
    static constexpr int32_t kExtentTwips = 500;
    void draw(win::HDC dc, const win::RECT& client) override;
    void terminating() override;

private:
    struct Listing;
    void listFolder(const std::string& path, Listing& listing);
    void showProgress(const std::string& folder, Listing& listing, bool now);
    void capture(bool bar);
    void attachWhenMenusArrive();
    void releaseMenus();
    void releaseIcons();
    // The records addressed by (menu, item, positionInMenu); empty when none.
    std::vector<MenuItemRecord*> addressed(int16_t menu, int16_t item, int16_t positionInMenu);
    int32_t extractFor(int16_t iconSize, int16_t iconNum, const std::string& file,
                       bool displayIcon);

    ItemTable items_;
    MenuTable menus_;
    ControlState state_;
    FormHook hook_;
    std::weak_ptr<container::Dispatch> parentForm_;
    kit::WindowSubclass
        attachWatch_; // until the form's menu bar exists (see attachWhenMenusArrive)
};

} // namespace menus
