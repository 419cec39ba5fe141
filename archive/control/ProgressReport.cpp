// Progress reports to the host's progress object, by late binding: its "Value" property when
// UsingClass is True, its default member otherwise.

#include "archive/control/ArchiveErrors.h"
#include "archive/control/TresselPro.h"
#include "container/Dispatch.h"
#include "platform/kernel/RuntimeError.h"

namespace archive {

namespace {

void assign(const container::ObjectRef& progress, bool usingClass, double percent) {
    if (!progress) {
        throw win::RuntimeError(win::err::ObjectNotSet);
    }
    if (usingClass) {
        progress->let("Value", container::Variant(percent));
    } else {
        container::letDefault(progress, container::Variant(percent));
    }
}

} // namespace

// Compression passes every failure on: no object is 91, a missing member 438.
void TresselPro::reportCompressProgress(double percent) {
    assign(progress_, usingClass_, percent);
}

// Extraction reports only while the object's value does not read as an empty text. A member
// the object lacks means UsingClass does not fit the object (7200); other failures of the
// assignment are ignored, and no object at all is 91.
void TresselPro::reportExpandProgress(double percent) {
    try {
        if (container::equalsText(container::getDefault(progress_), "")) {
            return;
        }
        assign(progress_, usingClass_, percent);
    } catch (const win::RuntimeError& e) {
        if (e.number() == win::err::MemberNotSupported) {
            throw win::RuntimeError(errors::kWrongProgressMember, errors::kTextWrongProgressMember);
        }
        if (e.number() == win::err::ObjectNotSet) {
            throw;
        }
    }
}

} // namespace archive
