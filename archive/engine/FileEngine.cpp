#include "archive/engine/FileEngine.h"

#include "archive/engine/Expander.h"
#include "archive/engine/FastCompressor.h"
#include "archive/engine/FileStreams.h"
#include "archive/engine/PathText.h"
#include "platform/kernel/FileErrors.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/HostFiles.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace archive {

namespace {

// Busy stays set exactly while a run holds its files, whichever way the run ends.
class BusyGuard {
public:
    explicit BusyGuard(EngineHost& host) : host_(host) { host_.setBusy(true); }
    ~BusyGuard() { host_.setBusy(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    EngineHost& host_;
};

void refuseWhenStopped(EngineHost& host) {
    if (host.stopRequested()) {
        throw win::RuntimeError(kErrStopOperation, kTextStopOperation);
    }
}

// ext4 starts writing a file's data out when a file that was truncated (even an empty one) is
// closed, and deleting the file then waits for that writing to end: for the temporary file
// Compress writes, copies and deletes, about 5 to 15 ms per 16 MiB of wall time for data no one
// reads from the disk. An empty target, as the temporary files are, is opened without truncation.
win::File openEmptyTarget(const std::string& target) {
    win::File out(target, win::File::Mode::ReadWrite);
    if (out.length() > 0) {
        out.truncate(0);
    }
    return out;
}

// The staging file is created private; the extracted file gets the permissions of the file it
// replaces (without set-id bits, which were given to other content), or those any new file gets.
void giveUsualPermissions(const std::filesystem::path& staging,
                          const std::filesystem::path& target) {
    struct stat st {};
    const mode_t mode = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                            ? (st.st_mode & 0777)
                            : win::kernel::newFileMode();
    ::chmod(staging.c_str(), mode);
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

FileRun compressFile(EngineHost& host, const std::string& source, const std::string& target) {
    refuseWhenStopped(host);
    if (source.empty() || target.empty() || !win::fileExists(source)) {
        return {FileRun::Status::NotRun};
    }
    if (host.webRestricted() && isProtectedSystemFile(fileNamePart(source))) {
        return {FileRun::Status::Refused};
    }
    BusyGuard busy(host);
    win::File in(source, win::File::Mode::Read);
    const int64_t length = in.length();
    win::File out = openEmptyTarget(target);
    FileSource from(in);
    FileSink to(out);
    if (FastCompressor(host, from, length, to).run() == RunOutcome::Abandoned) {
        out.close();
        win::DeleteFileA(target);
        return {FileRun::Status::Abandoned};
    }
    out.close();
    host.setFinished();
    return {FileRun::Status::Done, win::fileLength(target)};
}

FileRun expandFile(EngineHost& host, const std::string& source, const std::string& target) {
    refuseWhenStopped(host);
    if (source.empty() || target.empty() || !win::fileExists(source)) {
        return {FileRun::Status::NotRun};
    }
    win::File in(source, win::File::Mode::Read);
    return expandStream(host, in, in.length(), target);
}

FileRun expandStream(EngineHost& host, win::File& in, int64_t length, const std::string& target) {
    refuseWhenStopped(host);
    if (target.empty()) {
        return {FileRun::Status::NotRun};
    }
    if (host.webRestricted() && isProtectedSystemFile(fileNamePart(target))) {
        return {FileRun::Status::Refused};
    }
    BusyGuard busy(host);
    const std::filesystem::path finalPath = win::hostPath(target);
    win::TempFile staging(folderOf(finalPath).string(), "kvx");
    // Fresh and empty, so opened without truncation (see openEmptyTarget): a new target's data
    // is then not forced out to the disk when the staging file is closed.
    win::File out(staging.path(), win::File::Mode::ReadWrite);
    FileSource from(in);
    FileSink to(out);
    if (Expander(host, from, length, to).run() == RunOutcome::Abandoned) {
        return {FileRun::Status::Abandoned};
    }
    out.close();
    giveUsualPermissions(staging.path(), finalPath);
    std::error_code error;
    std::filesystem::rename(staging.path(), finalPath, error);
    if (error) {
        win::kernel::raiseFileError(error.value(), finalPath);
    }
    staging.release();
    host.setFinished();
    return {FileRun::Status::Done, win::fileLength(target)};
}

} // namespace archive
