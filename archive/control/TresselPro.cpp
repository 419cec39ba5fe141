#include "archive/control/TresselPro.h"

#include "archive/control/ArchiveErrors.h"
#include "archive/control/CustomPage.h"
#include "archive/engine/StreamFormat.h"
#include "archive/format/ScrambleKey.h"
#include "container/AboutPage.h"
#include "platform/kernel/RuntimeError.h"

namespace archive {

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

// The control keeps one size whatever the container asks for.
void TresselPro::resize() {
    keepFixedExtent(kWidthTwips, kHeightTwips);
}

std::vector<std::shared_ptr<container::PropertyPage>> TresselPro::propertyPages() {
    return {std::make_shared<CustomPage>(), std::make_shared<container::AboutPage>(aboutBox())};
}

std::string TresselPro::destination() const {
    return withTrailingSeparator(destination_);
}

// An empty text is ignored: the old value stays and nothing is announced.
bool TresselPro::setDestination(const std::string& value) {
    if (value.empty()) {
        return false;
    }
    destination_ = withTrailingSeparator(value);
    return true;
}

std::string TresselPro::extension() const {
    return useExtension_ ? extension_ : std::string();
}

// Without UseExtension the value is dropped again (the write is still announced): UseExtension
// comes first.
void TresselPro::setExtension(const std::string& value) {
    extension_ = useExtension_ ? value : std::string();
}

// Only loaded properties can hold a Level out of range; reading it then fails.
int16_t TresselPro::level() const {
    if (!levelInRange(level_)) {
        container::raise(errors::kLevelRange);
    }
    return level_;
}

void TresselPro::setLevel(int16_t value) {
    if (!levelInRange(value)) {
        container::raise(errors::kLevelRange);
    }
    level_ = value;
}

} // namespace archive
