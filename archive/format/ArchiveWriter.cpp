/*
 * Appends one entry to an archive file while holding an exclusive lock on it. Existing content
 * must first walk as a complete archive; then the entry goes at the old end and the count at the
 * start is rewritten last. If writing fails, the file is cut back to its old length, or removed if
 * this append created it, and the first error is passed on.
 */
#include "archive/format/ArchiveWriter.h"

#include "archive/engine/FileStreams.h"
#include "archive/format/ArchiveReader.h"
#include "platform/kernel/FileLock.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>

namespace archive {

namespace {

template <class T> void writeLittleEndian(win::File& file, T value) {
    std::array<uint8_t, sizeof(T)> bytes;
    for (size_t i = 0; i < sizeof(T); ++i) {
        // Lowest byte first: an int16_t of 300 is written as 2C 01.
        bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    }
    file.write(bytes);
}

int16_t existingCount(win::File& file) {
    // A new file has no count field yet, and walkArchive would reject it for that.
    if (file.length() == 0) {
        return 0;
    }
    FileInput input(file);
    const std::optional<int16_t> count = walkArchive(input);
    if (!count) {
        throw win::RuntimeError(kErrNotCompatible, kTextNotCompatible);
    }
    return *count;
}

void writeEntry(win::File& file, int64_t at, std::string_view header, ByteSource& data,
                int64_t dataLength) {
    // Walking the archive has moved the position, so the place to write is set explicitly.
    file.seek(at);
    writeLittleEndian(file, static_cast<int16_t>(header.size()));
    file.write(std::span(reinterpret_cast<const uint8_t*>(header.data()), header.size()));
    writeLittleEndian(file, static_cast<int32_t>(dataLength));
    FileSink sink(file);
    copyBytes(data, sink, dataLength);
    file.flush();
}

// Appends to the open, locked archive.
void appendLocked(win::File& file, bool created, std::string_view header, ByteSource& data,
                  int64_t dataLength) {
    const int64_t oldLength = file.length();
    // Stays outside the try block: a file that is not an archive is refused without being
    // truncated or removed.
    const int16_t count = existingCount(file);
    if (count >= kMaxEntries) {
        throw win::RuntimeError(win::err::Overflow);
    }
    try {
        if (oldLength == 0) {
            writeLittleEndian(file, int16_t{0});
        }
        // A new archive's first entry starts at 2, just after the count. With a 5-byte header and
        // 10 data bytes it takes 2 + 5 + 4 + 10 = 21 bytes, so the file ends at 23.
        writeEntry(file, std::max<int64_t>(oldLength, 2), header, data, dataLength);
        // The count is raised only after the entry has been written and flushed, so it does not
        // announce an entry that is still being copied.
        file.seek(0);
        writeLittleEndian(file, static_cast<int16_t>(count + 1));
        file.flush();
    } catch (...) {
        try {
            file.truncate(oldLength);
            // Only a file that stayed empty until this append is removed: one another program
            // created meanwhile holds its entries already.
            if (created && oldLength == 0) {
                // Writers waiting for the lock then find their file gone from the path and start
                // over in appendEntry.
                std::filesystem::remove(file.path());
            }
            file.close();
        } catch (const std::exception&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

} // namespace

void appendEntry(const std::string& archivePath, const std::string& dataPath,
                 std::string_view header, const std::function<void()>& whileWaiting) {
    // Opened before the archive, so a data file that cannot be opened leaves the archive
    // untouched.
    win::File data(dataPath, win::File::Mode::Read);
    FileSource source(data);
    appendEntry(archivePath, header, source, data.length(), whileWaiting);
}

void appendEntry(const std::string& archivePath, std::string_view header, ByteSource& data,
                 int64_t dataLength, const std::function<void()>& whileWaiting) {
    // The reader takes both lengths as signed, so a header of 32768 bytes would come back as a
    // negative length.
    if (header.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()) ||
        dataLength > std::numeric_limits<int32_t>::max()) {
        throw win::RuntimeError(win::err::Overflow);
    }
    for (;;) {
        // Asked before the open, which itself creates a missing file, and asked again on every
        // round because the file may have come or gone during the wait.
        const bool existed = win::fileExists(archivePath);
        win::File file(archivePath, win::File::Mode::ReadWrite);
        const win::FileLock lock(file, win::FileLock::Kind::Exclusive, whileWaiting);
        // Removed by a failed append, or replaced, while this one waited: the lock is on a file
        // no one will read.
        if (lock.fileStillAtPath()) {
            appendLocked(file, !existed, header, data, dataLength);
            return;
        }
    }
}

} // namespace archive
