/*
 * Asks the shell about one path and keeps the answer: names, attributes, size and times come from
 * stored structures, while an icon request goes to the shell again. Both ways of filling an
 * instance start from a reset and set the valid flag only when the shell query succeeds. The
 * attributes and request flags they leave behind are reused by later icon requests. Times are
 * converted on first demand, unless the caller supplied them.
 */
#include "menus/model/FileInfo.h"

#include "platform/gdi/Icon.h"
#include "platform/kernel/FileTime.h"

#include <cstring>

namespace menus {

using container::Variant;

namespace {

// The only bits overlayFlags takes from a caller. Size bits passed in are dropped, so they cannot
// clash with the size the icon method chose.
constexpr win::UINT kOverlayBits =
    win::SHGFI_SELECTED | win::SHGFI_LINKOVERLAY | win::SHGFI_OPENICON;

std::string cutAtNul(const char* text, size_t size) {
    return std::string(text, ::strnlen(text, size));
}

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so a negative year is first lowered by 399 to round
    // the era down; yoe then stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March, which puts the leap day at the end of the year. 14 February 2009
    // counts as month 11 of 2008: (153 * 11 + 2) / 5 + 14 - 1 = 350.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

} // namespace

container::DateValue dateOf(const win::SYSTEMTIME& t) {
    // 1899-12-30 is 25569 days before 1970-01-01.
    const int64_t days = daysFromCivil(t.wYear, t.wMonth, t.wDay) + 25569;
    // 2009-02-14 00:31:30 gives 14289 + 25569 = 39858 days and 1890 / 86400 = 0.021875, together
    // 39858.021875.
    const double fraction = (t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond) / 86400.0;
    // Dates before 1899-12-30 count their time of day away from day 0, as the host's dates do.
    return {days >= 0 ? static_cast<double>(days) + fraction
                      : static_cast<double>(days) - fraction};
}

void CFileInfo::reset() {
    valid_ = false;
    item_ = Variant();
    shell_ = win::SHFILEINFOA{};
    find_ = win::WIN32_FIND_DATAA{};
    attributes_ = 0;
    requestFlags_ = 0;
    // The kept times must go too, or the next file would report those of the previous one.
    modified_.reset();
    accessed_.reset();
    created_.reset();
}

bool CFileInfo::create(const Variant& item) {
    reset();
    const std::string* path = item.get<std::string>();
    if (path == nullptr) {
        return false;
    }
    // "C:" alone is too short for this test and is searched for like a bare name.
    if (!(path->size() >= 3 && (*path)[1] == ':')) {
        const win::HFIND search = win::FindFirstFileA(*path, &find_);
        if (search == win::INVALID_HANDLE_VALUE) {
            return false;
        }
        win::FindClose(search);
        attributes_ = find_.dwFileAttributes;
        // With this flag the shell goes by the passed name and attributes instead of looking at
        // the file. It stays in requestFlags_ so that icon requests ask the same way; for a
        // drive-letter path it remains 0.
        requestFlags_ = win::SHGFI_USEFILEATTRIBUTES;
    }
    const bool ok =
        win::SHGetFileInfoA(*path, attributes_, &shell_, sizeof(shell_),
                            requestFlags_ | win::SHGFI_DISPLAYNAME | win::SHGFI_TYPENAME) != 0;
    if (ok) {
        item_ = item;
        valid_ = true;
    }
    return valid_;
}

bool CFileInfo::createFile(const std::string& path, win::DWORD attributes, int32_t length,
                           const Variant& modified, const Variant& accessed,
                           const Variant& created) {
    reset();
    attributes_ = attributes;
    find_.dwFileAttributes = attributes;
    find_.nFileSizeLow = static_cast<win::DWORD>(length);
    find_.nFileSizeHigh = 0;
    modified_ = modified;
    accessed_ = accessed;
    created_ = created;
    // SHGFI_USEFILEATTRIBUTES is left out here, so the shell looks at the real file and a path
    // that does not exist fails.
    const bool ok = win::SHGetFileInfoA(path, attributes, &shell_, sizeof(shell_),
                                        win::SHGFI_DISPLAYNAME | win::SHGFI_TYPENAME |
                                            win::SHGFI_ATTRIBUTES) != 0;
    if (ok) {
        item_ = Variant(path);
        valid_ = true;
        attributes_ = shell_.dwAttributes;
    }
    return valid_;
}

std::shared_ptr<forms::PictureObject> CFileInfo::iconWith(win::UINT flags) const {
    if (!valid_) {
        return nullptr;
    }
    win::SHFILEINFOA info;
    const std::string* path = item_.get<std::string>();
    if (path == nullptr ||
        win::SHGetFileInfoA(*path, attributes_, &info, sizeof(info), flags) == 0 || !info.hIcon) {
        return nullptr;
    }
    // The shell hands over a new icon with each request, and the picture takes ownership of it.
    return std::make_shared<forms::PictureObject>(gdi::Picture::fromIcon(info.hIcon, true));
}

namespace {

win::UINT overlayFlags(int32_t* overlay, win::UINT requestFlags, win::UINT size) {
    const win::UINT bits = overlay != nullptr ? static_cast<win::UINT>(*overlay) & kOverlayBits : 0;
    // An overlay of 0x19002 is masked to 0x18002; with request flag 0x10, icon 0x100 and small
    // icon 0x1 the result is 0x18113. It is written back before the shell is asked, so the caller
    // gets it even when no icon comes.
    const win::UINT flags = bits | requestFlags | win::SHGFI_ICON | size;
    if (overlay != nullptr) {
        *overlay = static_cast<int32_t>(flags);
    }
    return flags;
}

} // namespace

std::shared_ptr<forms::PictureObject> CFileInfo::smallIcon(int32_t* overlay) const {
    return iconWith(overlayFlags(overlay, requestFlags_, win::SHGFI_SMALLICON));
}

std::shared_ptr<forms::PictureObject> CFileInfo::largeIcon(int32_t* overlay) const {
    return iconWith(overlayFlags(overlay, requestFlags_, win::SHGFI_LARGEICON));
}

std::shared_ptr<forms::PictureObject> CFileInfo::shellIcon(int32_t* overlay) const {
    return iconWith(overlayFlags(overlay, requestFlags_, win::SHGFI_SHELLICONSIZE));
}

std::shared_ptr<forms::PictureObject> CFileInfo::icon(int32_t kind) const {
    // kind goes in unmasked, so the caller picks the size as well as the overlays.
    return iconWith(requestFlags_ | win::SHGFI_ICON | static_cast<win::UINT>(kind));
}

std::string CFileInfo::displayName() const {
    const std::string name = cutAtNul(shell_.szDisplayName, sizeof(shell_.szDisplayName));
    return name.empty() ? "Unknown" : name;
}

std::string CFileInfo::typeName() const {
    return valid_ ? cutAtNul(shell_.szTypeName, sizeof(shell_.szTypeName)) : std::string();
}

int32_t CFileInfo::attributes() const {
    const std::string* path = item_.get<std::string>();
    if (!valid_ || path == nullptr || path->empty()) {
        return 0;
    }
    // Read from find_ because createFile replaces attributes_ with the shell's answer.
    return static_cast<int32_t>(find_.dwFileAttributes);
}

int32_t CFileInfo::length() const {
    if (!valid_) {
        return 0;
    }
    // A size of 5 GiB has high part 1 and low part 0x40000000; without the first test it would
    // pass for 1 GiB. The second keeps the cast from turning negative.
    if (find_.nFileSizeHigh != 0 || find_.nFileSizeLow > 0x7FFFFFFFu) {
        return -1;
    }
    return static_cast<int32_t>(find_.nFileSizeLow);
}

Variant CFileInfo::timeOf(const win::FILETIME& t) {
    if (t.dwLowDateTime == 0 && t.dwHighDateTime == 0) {
        return {};
    }
    win::FILETIME local;
    win::SYSTEMTIME calendar;
    if (!win::FileTimeToLocalFileTime(&t, &local) ||
        !win::FileTimeToSystemTime(&local, &calendar)) {
        return {};
    }
    return Variant(dateOf(calendar));
}

Variant CFileInfo::modified() {
    // An Empty value handed to createFile also counts as worked out and is not replaced from
    // find_.
    if (!modified_) {
        const bool path = item_.get<std::string>() != nullptr;
        modified_ = path && valid_ ? timeOf(find_.ftLastWriteTime) : Variant();
    }
    return *modified_;
}

Variant CFileInfo::accessed() {
    if (!accessed_) {
        const bool path = item_.get<std::string>() != nullptr;
        accessed_ = path && valid_ ? timeOf(find_.ftLastAccessTime) : Variant();
    }
    return *accessed_;
}

Variant CFileInfo::created() {
    if (!created_) {
        created_ = timeOf(find_.ftCreationTime);
    }
    return *created_;
}

} // namespace menus
