#include "archive/control/TresselPro.h"

#include "archive/control/AboutPage.h"
#include "archive/control/ArchiveErrors.h"
#include "archive/control/CustomPage.h"
#include "archive/engine/StreamFormat.h"
#include "archive/format/ScrambleKey.h"
#include "platform/kernel/RuntimeError.h"

namespace archive {

using container::PropertyBag;
using container::Variant;

namespace {

// A folder path as the archive names are built from it: ending in a separator of the kind the
// path already uses ("\" for C:\DATA, "/" for /home/ann).
std::string withTrailingSeparator(const std::string& path) {
    if (path.empty() || path.back() == '\\' || path.back() == '/') {
        return path;
    }
    const bool slashes =
        path.find('/') != std::string::npos && path.find('\\') == std::string::npos;
    return path + (slashes ? '/' : '\\');
}

bool levelInRange(int value) {
    return value >= stream::kMinLevel && value <= stream::kMaxLevel;
}

} // namespace

TresselPro::TresselPro() : key_(scrambleKeySetting()) {}

void TresselPro::initProperties() {
    maxFiles_ = 0;
    destination_.clear();
    progress_ = nullptr;
    compression_ = true;
    sourceFile_.clear();
    outPutFile_.clear();
    password_.clear();
    stopOperation_ = false;
    protected_ = false;
    fileProperties_.clear();
    useExtension_ = false;
    extension_.clear();
    usingClass_ = false;
    decompressedFile_.clear();
    web_ = false;
    level_ = kDefaultLevel;
}

// Saved values are taken as they stand, without the rules of the assignments.
void TresselPro::readProperties(const PropertyBag& bag) {
    maxFiles_ = bag.read("MaxFiles", int32_t{0}).toLong();
    destination_ = bag.read("Destination", "").toString();
    progress_ = bag.read("Progress").toObject();
    compression_ = bag.read("Compression", true).toBool();
    sourceFile_ = bag.read("SourceFile", "").toString();
    outPutFile_ = bag.read("OutPutFile", "").toString();
    password_ = bag.read("Password", "").toString();
    stopOperation_ = bag.read("StopOperation", false).toBool();
    protected_ = bag.read("Protected", false).toBool();
    fileProperties_ = bag.read("FileProperties", "").toString();
    useExtension_ = bag.read("UseExtension", false).toBool();
    extension_ = bag.read("Extension", "").toString();
    usingClass_ = bag.read("UsingClass", false).toBool();
    decompressedFile_ = bag.read("DecompressedFile", "").toString();
    web_ = bag.read("Web", false).toBool();
    level_ = bag.read("Level", kDefaultLevel).toInteger();
}

void TresselPro::writeProperties(PropertyBag& bag) const {
    bag.write("MaxFiles", maxFiles_, int32_t{0});
    bag.write("Destination", destination_, "");
    bag.write("Progress", progress_ ? Variant(progress_) : Variant(), Variant());
    bag.write("Compression", compression_, true);
    bag.write("SourceFile", sourceFile_, "");
    bag.write("OutPutFile", outPutFile_, "");
    bag.write("Password", password_, "");
    bag.write("StopOperation", stopOperation_, false);
    bag.write("Protected", protected_, false);
    bag.write("FileProperties", fileProperties_, "");
    bag.write("UseExtension", useExtension_, false);
    bag.write("Extension", extension_, "");
    bag.write("UsingClass", usingClass_, false);
    bag.write("DecompressedFile", decompressedFile_, "");
    bag.write("Web", web_, false);
    bag.write("Level", level_, kDefaultLevel);
    bag.write("Version", version(), std::string(kVersion));
}

// The control keeps one size whatever the container asks for.
void TresselPro::resize() {
    if (resizing_) {
        return;
    }
    resizing_ = true;
    setExtent(kWidthTwips, kHeightTwips);
    resizing_ = false;
}

std::vector<std::shared_ptr<container::PropertyPage>> TresselPro::propertyPages() {
    return {std::make_shared<CustomPage>(), std::make_shared<AboutPage>()};
}

void TresselPro::setMaxFiles(int32_t value) {
    maxFiles_ = value;
    announce("MaxFiles");
}

std::string TresselPro::destination() const {
    return withTrailingSeparator(destination_);
}

void TresselPro::setDestination(const std::string& value) {
    if (value.empty()) {
        return;
    }
    destination_ = withTrailingSeparator(value);
    announce("Destination");
}

void TresselPro::setProgress(container::ObjectRef value) {
    progress_ = std::move(value);
    announce("Progress");
}

void TresselPro::setCompression(bool value) {
    compression_ = value;
    announce("Compression");
}

void TresselPro::setSourceFile(const std::string& value) {
    sourceFile_ = value;
    announce("SourceFile");
}

void TresselPro::setOutPutFile(const std::string& value) {
    outPutFile_ = value;
    announce("OutPutFile");
}

void TresselPro::setPassword(const std::string& value) {
    password_ = value;
    announce("Password");
}

void TresselPro::setStopOperation(bool value) {
    stopOperation_ = value;
    announce("StopOperation");
}

void TresselPro::setProtected(bool value) {
    protected_ = value;
    announce("Protected");
}

void TresselPro::setFileProperties(const std::string& value) {
    if (!userMode()) {
        throw win::RuntimeError(win::err::GetNotSupportedWriteOnly);
    }
    fileProperties_ = value;
    announce("FileProperties");
}

void TresselPro::setUseExtension(bool value) {
    useExtension_ = value;
    announce("UseExtension");
}

std::string TresselPro::extension() const {
    return useExtension_ ? extension_ : std::string();
}

// Without UseExtension the value is announced and then dropped again: UseExtension comes first.
void TresselPro::setExtension(const std::string& value) {
    extension_ = value;
    announce("Extension");
    if (!useExtension_) {
        extension_.clear();
    }
}

void TresselPro::setUsingClass(bool value) {
    usingClass_ = value;
    announce("UsingClass");
}

void TresselPro::setDecompressedFile(const std::string& value) {
    decompressedFile_ = value;
    announce("DecompressedFile");
}

void TresselPro::setWeb(bool value) {
    web_ = value;
    announce("Web");
}

// Only loaded properties can hold a Level out of range; reading it then fails.
int16_t TresselPro::level() const {
    if (!levelInRange(level_)) {
        throw win::RuntimeError(errors::kLevelRange, errors::kTextLevelRange);
    }
    return level_;
}

void TresselPro::setLevel(int16_t value) {
    if (!levelInRange(value)) {
        throw win::RuntimeError(errors::kLevelRange, errors::kTextLevelRange);
    }
    level_ = value;
    announce("Level");
}

// The version is fixed: any assignment stores it again, without an announcement.
void TresselPro::setVersion(const std::string& value) {
    (void)value;
}

} // namespace archive
