/*
 * Runs the file and colour dialogs by turning the caller's record into a request, handing it to
 * the dialog provider layer and writing the answer back. Both paths go through the same steps:
 * check the record, ask, tell unavailable from cancelled, then store the result. Each outcome also
 * sets the per-thread error code that CommDlgExtendedError returns, so a FALSE result can be
 * explained afterwards.
 */
#include "platform/user/CommonDialogCalls.h"

#include "platform/user/DialogProviders.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace win {

namespace {

using user::dialogs::ColorAnswer;
using user::dialogs::ColorRequest;
using user::dialogs::FileAnswer;
using user::dialogs::FileRequest;
using user::dialogs::Outcome;

thread_local DWORD lastError = 0;

// Records the error and yields the FALSE the caller returns. Cancelling uses fail(0), which is how
// it is told apart from a real failure.
BOOL fail(DWORD error) {
    lastError = error;
    return 0;
}

// Optional strings in the records may be null; they become empty strings in the request.
std::string text(const char* s) {
    return s ? s : "";
}

// "Text\0*.txt\0All\0*.*\0\0": pairs until an empty description; a lone description is dropped.
std::vector<user::dialogs::FileFilter> readFilters(const char* list) {
    std::vector<user::dialogs::FileFilter> filters;
    while (list && *list) {
        // Steps over the description and its NUL to the patterns. For "Text\0*.txt\0\0" one pair
        // is stored, and list then rests on the final NUL, which ends the loop.
        const char* patterns = list + std::strlen(list) + 1;
        if (!*patterns) {
            break;
        }
        filters.push_back({list, patterns});
        list = patterns + std::strlen(patterns) + 1;
    }
    return filters;
}

// Index of the name after the last separator of either kind: 8 for "C:\DATA\a.txt", 0 for a path
// without separators.
size_t nameOffset(const std::string& path) {
    const size_t sep = path.find_last_of("\\/");
    return sep == std::string::npos ? 0 : sep + 1;
}

// Splits a scripted answer at "|" and skips empty pieces, so "a||b" gives two paths. An answer
// with no path left is reported and yields no value.
std::optional<FileAnswer> readFileAnswer(const std::string& answer) {
    FileAnswer a;
    std::stringstream in(answer);
    for (std::string path; std::getline(in, path, '|');) {
        if (!path.empty()) {
            a.paths.push_back(path);
        }
    }
    if (a.paths.empty()) {
        user::dialogs::reportBadAnswer("file", answer, "no path");
        return std::nullopt;
    }
    return a;
}

// The chosen files as the record gives them back: one path, or for several files chosen in
// one folder the folder and then each name, each ended by a NUL, the list by another.
std::string resultText(const FileAnswer& answer, DWORD flags, WORD& offset) {
    const std::string& first = answer.paths.front();
    // The offset is where the name starts, in the single path or in the list built below.
    offset = static_cast<WORD>(nameOffset(first));
    if (answer.paths.size() == 1 || !(flags & OFN_ALLOWMULTISELECT)) {
        return first;
    }
    // For "C:\DATA\a.txt" and "C:\DATA\b.txt" the offset is 8 and the folder "C:\DATA". The result
    // is "C:\DATA\0a.txt\0b.txt\0", 20 bytes with the name still at 8. Only the first path's
    // folder is kept, so the files have to share it. The NUL that closes the list is added by
    // fileDialog.
    std::string folder = first.substr(0, offset ? offset - 1 : 0);
    std::string out = folder;
    out.push_back('\0');
    offset = static_cast<WORD>(out.size());
    for (const std::string& path : answer.paths) {
        out += path.substr(nameOffset(path));
        out.push_back('\0');
    }
    return out;
}

// Shared body of the open and save calls. The path buffer, offsets and filter index of the record
// are written only after an answer has come; on cancel the record stays as it was.
BOOL fileDialog(OPENFILENAMEA* ofn, bool save) {
    if (!ofn ||
        (ofn->lStructSize != sizeof(OPENFILENAMEA) && ofn->lStructSize != kOpenFileNameSize32)) {
        return fail(CDERR_STRUCTSIZE);
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        return fail(FNERR_INVALIDFILENAME);
    }
    FileRequest request;
    request.owner = ofn->hwndOwner;
    request.save = save;
    request.title = text(ofn->lpstrTitle);
    request.filters = readFilters(ofn->lpstrFilter);
    request.filterIndex = ofn->nFilterIndex ? static_cast<int>(ofn->nFilterIndex) : 1;
    request.initialDir = text(ofn->lpstrInitialDir);
    // The starting name is read no further than the buffer's size, so a buffer without a NUL is
    // not overrun.
    request.fileName = std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    request.defaultExt = text(ofn->lpstrDefExt);
    request.flags = ofn->Flags;
    // Names the dialog by its title, or by a default for its kind when the caller gave none.
    const std::string what = !request.title.empty() ? request.title : save ? "Save As" : "Open";
    auto reply = user::dialogs::ask<FileRequest, FileAnswer>("file", user::dialogs::fileDialogs(),
                                                             request, what, readFileAnswer);
    if (reply.outcome == Outcome::Unavailable) {
        return fail(CDERR_INITIALIZATION);
    }
    if (reply.outcome == Outcome::Cancelled || reply.answer.paths.empty()) {
        return fail(0);
    }
    WORD offset = 0;
    const std::string result = resultText(reply.answer, ofn->Flags, offset);
    // The added one is the final NUL. The two-file example above needs 21 bytes, so a buffer of 20
    // is refused.
    if (result.size() + 1 > ofn->nMaxFile) {
        // The first two bytes say how large the buffer has to be.
        const size_t needed = std::min<size_t>(result.size() + 1, 0xFFFF);
        if (ofn->nMaxFile >= 2) {
            // Low byte first: a needed size of 300 is stored as 0x2C, 0x01. Sizes beyond 16 bits
            // are reported as 0xFFFF.
            ofn->lpstrFile[0] = static_cast<char>(needed & 0xFF);
            ofn->lpstrFile[1] = static_cast<char>(needed >> 8);
        }
        return fail(FNERR_BUFFERTOOSMALL);
    }
    // Copied by length, because a multiple selection has NULs inside it.
    std::memcpy(ofn->lpstrFile, result.data(), result.size());
    ofn->lpstrFile[result.size()] = '\0';
    ofn->nFileOffset = offset;
    const std::string& first = reply.answer.paths.front();
    const std::string name = first.substr(nameOffset(first));
    const size_t dot = name.rfind('.');
    // For "C:\DATA\a.txt" the dot is at 1 in the name, giving 8 + 1 + 1 = 10, the first "t". A
    // name that only starts with a dot, such as ".profile", counts as having no extension. In a
    // multiple selection this index describes the first file.
    ofn->nFileExtension =
        dot == std::string::npos || dot == 0 ? 0 : static_cast<WORD>(nameOffset(first) + dot + 1);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        // A title that does not fit is cut off without an error, unlike the path.
        const size_t n = std::min<size_t>(name.size(), ofn->nMaxFileTitle - 1);
        std::memcpy(ofn->lpstrFileTitle, name.data(), n);
        ofn->lpstrFileTitle[n] = '\0';
    }
    // An answer that names no filter leaves the caller's index alone.
    if (reply.answer.filterIndex > 0) {
        ofn->nFilterIndex = static_cast<DWORD>(reply.answer.filterIndex);
    }
    ofn->Flags &= ~OFN_READONLY;
    lastError = 0;
    return 1;
}

std::optional<ColorAnswer> readColorAnswer(const std::string& answer, const ColorRequest& request) {
    std::optional<COLORREF> color = user::dialogs::parseColorText(answer);
    if (!color) {
        user::dialogs::reportBadAnswer("color", answer, "not a colour");
        return std::nullopt;
    }
    // A scripted answer carries just the chosen colour, so the custom colours go back as they came
    // in.
    return ColorAnswer{*color, request.custom};
}

} // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) {
    return fileDialog(ofn, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) {
    return fileDialog(ofn, true);
}

BOOL ChooseColorA(CHOOSECOLORA* cc) {
    if (!cc || (cc->lStructSize != sizeof(CHOOSECOLORA) && cc->lStructSize != kChooseColorSize32)) {
        return fail(CDERR_STRUCTSIZE);
    }
    if (!cc->lpCustColors) {
        return fail(CDERR_INITIALIZATION);
    }
    ColorRequest request;
    request.owner = cc->hwndOwner;
    // Without CC_RGBINIT the incoming rgbResult is ignored and the dialog starts on black.
    request.initial = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : 0;
    request.flags = cc->Flags;
    // The caller's array must have room for the whole custom palette: it is read here and written
    // back on success.
    std::copy_n(cc->lpCustColors, request.custom.size(), request.custom.begin());
    auto reply = user::dialogs::ask<ColorRequest, ColorAnswer>(
        "color", user::dialogs::colorDialogs(), request, "Color",
        [&request](const std::string& answer) { return readColorAnswer(answer, request); });
    if (reply.outcome == Outcome::Unavailable) {
        return fail(CDERR_INITIALIZATION);
    }
    if (reply.outcome == Outcome::Cancelled) {
        return fail(0);
    }
    // Keeps the 24 colour bits and drops whatever the answer has in the top byte.
    cc->rgbResult = reply.answer.color & 0xFFFFFF;
    std::copy(reply.answer.custom.begin(), reply.answer.custom.end(), cc->lpCustColors);
    lastError = 0;
    return 1;
}

DWORD CommDlgExtendedError() {
    return lastError;
}

} // namespace win
