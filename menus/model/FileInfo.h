#pragma once
// What the shell knows about one file: its icons (as picture objects that own their icon),
// display and type names, and, from a folder search, its attributes, size and three times in
// local time. Painting takes the small icon of an entry's file from here.

#include "container/Variant.h"
#include "forms/runtime/PictureObject.h"
#include "platform/kernel/FileTime.h"
#include "platform/shell/FileInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace menus {

class CFileInfo {
public:
    // Resets the instance and gathers what the shell says about a path. A path with a drive
    // letter ("C:\x") goes to the shell as it is; any other is searched for first (a bare name
    // in the current folder), and the search's attributes, size and times are kept. Only text
    // is accepted. The result is the valid flag.
    bool create(const container::Variant& item);
    // Resets the instance and takes attributes, size and times from the caller.
    bool createFile(const std::string& path, win::DWORD attributes, int32_t length,
                    const container::Variant& modified, const container::Variant& accessed,
                    const container::Variant& created);

    // Icons; null when not valid. overlay (optional) is masked to the selected, link-overlay
    // and open bits and receives the request flags used.
    std::shared_ptr<forms::PictureObject> smallIcon(int32_t* overlay = nullptr) const;
    std::shared_ptr<forms::PictureObject> largeIcon(int32_t* overlay = nullptr) const;
    std::shared_ptr<forms::PictureObject> shellIcon(int32_t* overlay = nullptr) const;
    std::shared_ptr<forms::PictureObject> icon(int32_t kind) const;

    std::string displayName() const; // "Unknown" when the shell gave none
    std::string typeName() const;    // empty when not valid
    int32_t attributes() const;      // 0 when not valid or the item is empty
    int32_t length() const;          // -1 when past 32 bits, 0 when not valid
    // Local times as dates; Empty for a zero time. Modified and Accessed are Empty unless the
    // item is a path and valid. Each is worked out once and then kept.
    container::Variant modified();
    container::Variant accessed();
    container::Variant created();

    bool valid() const { return valid_; }
    const container::Variant& item() const { return item_; }

private:
    void reset();
    std::shared_ptr<forms::PictureObject> iconWith(win::UINT flags) const;
    static container::Variant timeOf(const win::FILETIME& t);

    container::Variant item_;
    bool valid_ = false;
    win::SHFILEINFOA shell_;
    win::WIN32_FIND_DATAA find_;
    win::DWORD attributes_ = 0;
    win::UINT requestFlags_ = 0;
    std::optional<container::Variant> modified_;
    std::optional<container::Variant> accessed_;
    std::optional<container::Variant> created_;
};

// A date value (days since 1899-12-30 with the time as the fraction) of a calendar time,
// milliseconds dropped.
container::DateValue dateOf(const win::SYSTEMTIME& t);

} // namespace menus
