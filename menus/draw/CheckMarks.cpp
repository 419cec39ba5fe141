/*
 * Turns pictures embedded in the program into check-mark icons. A request goes from the mark's id
 * to an index, then to a picture for the wanted side, then to a new icon; a failed lookup gives a
 * null handle.
 */
#include "menus/draw/CheckMarks.h"

#include "platform/gdi/Icon.h"
#include "platform/shell/ByteView.h"
#include "platform/shell/IconFile.h"

#include <optional>

namespace menus {

namespace {

const win::shell::IconFile* resources() {
    // Parsed once, on first use; a failure is remembered too and not retried.
    static const std::optional<win::shell::IconFile> file =
        []() -> std::optional<win::shell::IconFile> {
        try {
            return win::shell::IconFile(std::vector<uint8_t>(
                kCheckMarkResources, kCheckMarkResources + kCheckMarkResourcesSize));
        } catch (const win::shell::IconFormatError&) {
            return std::nullopt;
        }
    }();
    return file ? &*file : nullptr;
}

} // namespace

win::HICON loadCheckMark(CheckMark mark, int side) {
    const win::shell::IconFile* file = resources();
    const auto index = file ? file->indexOfId(static_cast<uint32_t>(mark)) : std::nullopt;
    const auto picture = index ? file->picture(*index, side) : std::nullopt;
    return picture ? win::CreateIconFromRGBA(picture->width, picture->height, picture->argb.data())
                   : win::HICON{};
}

} // namespace menus
