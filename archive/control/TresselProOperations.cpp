// Compress, Files and Decompress.
//
// Temporary files are fresh, exclusively created files in the Windows directory, deleted when
// the operation leaves them, so no file that already exists is ever overwritten by a temporary
// name. A run abandoned through StopOperation ends the method quietly, without the Completed
// event; a file that Web refuses is skipped (Compress goes on with the next one).

#include "archive/control/ArchiveErrors.h"
#include "archive/control/ControlEngineHost.h"
#include "archive/control/TresselPro.h"
#include "archive/engine/FileEngine.h"
#include "archive/engine/FileStreams.h"
#include "archive/engine/PathText.h"
#include "archive/format/ArchiveReader.h"
#include "archive/format/ArchiveWriter.h"
#include "archive/format/EntryHeader.h"
#include "archive/format/Scrambler.h"
#include "platform/kernel/DateText.h"
#include "platform/kernel/FileLock.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <chrono>

namespace archive {

using container::Variant;

std::string TresselPro::scramble(std::string_view text) {
    return scrambleText(text, key_, [this] { doEvents(); });
}

std::string TresselPro::unscramble(std::string_view text) {
    return unscrambleText(text, key_, [this] { doEvents(); });
}

std::string TresselPro::archivePath() const {
    return destination() + outPutFile_ + (useExtension_ ? extension() : std::string(".kv"));
}

// Items between commas once a final comma is there; empty items stay in the list.
std::vector<std::string> TresselPro::splitSourceList() {
    std::string list = sourceFile_;
    if (list.empty() || list.back() != ',') {
        list += ',';
    }
    std::vector<std::string> items;
    std::string item;
    for (char c : list) {
        doEvents();
        if (c == ',') {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

Variant TresselPro::compress() {
    const container::KeepAlive keepAlive(*this);
    if (!compression_) {
        container::raise(errors::kCompressionOff);
    }
    if (sourceFile_.empty()) {
        container::raise(errors::kNoSourceFiles);
    }
    if (sourceFile_ == destination() + outPutFile_) {
        container::raise(errors::kSourceIsOutput);
    }
    if (destination().empty()) {
        container::raise(errors::kNoDestination);
    }
    sourceList_ = splitSourceList();
    if (busy_) {
        return {};
    }
    // Handlers may start another Compress during a yield: walk this call's own list.
    const std::vector<std::string> list = sourceList_;
    for (const std::string& path : list) {
        doEvents();
        bool stopped = false;
        compressOne(path, stopped);
        if (stopped) {
            return {};
        }
    }
    if (finished_) {
        raiseEvent("Completed");
    }
    return {};
}

void TresselPro::compressOne(const std::string& path, bool& stopped) {
    win::TempFile temp(win::windowsDirectory(), "kvc");
    const std::string dataPath = temp.path().string();
    ControlEngineHost host(*this);
    const FileRun run = compressFile(host, path, dataPath);
    if (run.status == FileRun::Status::Abandoned) {
        stopped = true;
        return;
    }
    if (run.status == FileRun::Status::Refused) {
        return;
    }
    // A source that was not there fails here, when its length is measured (53).
    const std::string header = buildEntryHeader(path, dataPath);
    appendEntry(archivePath(), dataPath, header, [this] { doEvents(); });
}

std::string TresselPro::buildEntryHeader(const std::string& path, const std::string& dataPath) {
    HeaderFields fields;
    fields.uncompressedSize = win::fileLength(path);
    signature_ = scramble(kSignature);
    fields.scrambledSignature = signature_;
    fields.scrambledPassword = password_.empty() ? std::string() : scramble(password_);
    fields.level = level();
    fields.name = fileNamePart(path);
    fields.compressedSize = win::fileLength(dataPath);
    fields.date =
        win::defaultDateTimeText(std::chrono::file_clock::to_sys(win::fileLastWrite(dataPath)));
    return buildHeader(fields);
}

void TresselPro::files(int16_t entry) {
    const container::KeepAlive keepAlive(*this);
    selectedEntry_ = entry;
    if (sourceFile_.empty()) {
        container::raise(errors::kNoArchive);
    }
    win::File file(sourceFile_, win::File::Mode::Read);
    const win::FileLock reading(file, win::FileLock::Kind::Shared, [this] { doEvents(); });
    FileInput input(file);
    ArchiveReader reader(input);
    update("MaxFiles", Variant(reader.count()));
    if (maxFiles_ < entry) {
        container::raise(errors::kIndexTooLarge);
    }
    const std::string header = reader.readHeader(entry);
    file.close();
    applyHeader(header);
}

// Properties change field by field, so a failure leaves the earlier fields applied.
void TresselPro::applyHeader(const std::string& header) {
    const std::vector<std::string_view> fields = splitHeaderFields(header);
    // A header without even a signature field is no entry of a compatible archive.
    if (fields.empty()) {
        container::raise(errors::kNotCompatible);
    }
    for (size_t i = 0; i < fields.size() && i < 9; ++i) {
        applyHeaderField(i + 1, fields[i]);
    }
    std::string value = fileProperties_;
    if (!value.empty()) {
        value.pop_back();
    }
    setFilePropertiesFromHeader(std::move(value));
}

void TresselPro::applyHeaderField(size_t number, std::string_view field) {
    switch (number) {
    case 1:
        if (unscramble(field).substr(0, kSignature.size()) != kSignature) {
            container::raise(errors::kNotCompatible);
        }
        break;
    case 2:
        if (!field.empty()) {
            update("Protected", true);
            storedPassword_ = unscramble(field);
        }
        break;
    case 3:
        setFilePropertiesFromHeader(std::string(field) + ",");
        break;
    case 9:
        update("Level", Variant(field));
        break;
    default:
        setFilePropertiesFromHeader(std::string(field) + "," + fileProperties_);
    }
}

void TresselPro::setFilePropertiesFromHeader(std::string value) {
    // Set by the control itself, so also at design time, where a host may not set it.
    fileProperties_ = std::move(value);
    propertyChanged("FileProperties");
}

void TresselPro::decompress() {
    const container::KeepAlive keepAlive(*this);
    if (!compression_) {
        container::raise(errors::kDecompressionOff);
    }
    if (sourceFile_.empty()) {
        container::raise(errors::kNoArchiveToDecompress);
    }
    if (destination().empty()) {
        container::raise(errors::kNoDestination);
    }
    if (decompressedFile_.empty()) {
        container::raise(errors::kNoOutputName);
    }
    if (protected_ && (password_.empty() || password_ != storedPassword_)) {
        container::raise(errors::kBadPassword);
    }
    if (busy_) {
        return;
    }
    // The archive is opened first: a missing one leaves no temporary file behind.
    win::File file(sourceFile_, win::File::Mode::Read);
    const win::FileLock reading(file, win::FileLock::Kind::Shared, [this] { doEvents(); });
    FileInput input(file);
    ArchiveReader reader(input);
    update("MaxFiles", Variant(reader.count()));
    if (maxFiles_ < selectedEntry_) {
        container::raise(errors::kIndexTooLarge);
    }
    const std::string header = reader.readHeader(selectedEntry_);
    const std::vector<std::string_view> fields = splitHeaderFields(header);
    if (fields.size() >= 2 && !fields[1].empty() && unscramble(fields[1]) != password_) {
        container::raise(errors::kBadPassword);
    }
    // The entry's data is expanded where it lies in the archive (its length was checked against
    // the archive's end).
    const int64_t length = reader.readDataLength();
    ControlEngineHost host(*this);
    const FileRun run = expandStream(host, file, length, destination() + decompressedFile_);
    if (run.status == FileRun::Status::Done && finished_) {
        raiseEvent("Completed");
    }
}

} // namespace archive
