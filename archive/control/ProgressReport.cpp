// Progress reports to the host's progress object, by late binding: its "Value" property when
// UsingClass is True, its default member otherwise.

#include "archive/control/ArchiveErrors.h"
#include "archive/control/TresselPro.h"
#include "container/Dispatch.h"
#include "platform/kernel/RuntimeError.h"

namespace archive {

// Called after every input chunk or output block: the member's identifier is looked up once per
// progress object, and the call allocates nothing.
void TresselPro::assignProgress(double percent) {
    if (!progress_) {
        throw win::RuntimeError(win::err::ObjectNotSet);
    }
    container::Variant value(percent);
    if (!usingClass_) {
        progress_->invoke(container::DISPID_VALUE, container::InvokeKind::PropertyLet,
                          std::span(&value, 1));
        return;
    }
    // Compared by owner, so a new object made where a released one lay is looked up afresh.
    const bool known =
        !valueIdOwner_.owner_before(progress_) && !progress_.owner_before(valueIdOwner_);
    if (!known) {
        valueId_ = progress_->idOfName("Value");
        valueIdOwner_ = progress_;
    }
    progress_->invoke(valueId_, container::InvokeKind::PropertyLet, std::span(&value, 1));
}

// Compression passes every failure on: no object is 91, a missing member 438.
void TresselPro::reportCompressProgress(double percent) {
    assignProgress(percent);
}

// Extraction reports only while the object's value does not read as an empty text. A member
// the object lacks means UsingClass does not fit the object (7200); other failures of the
// assignment are ignored, and no object at all is 91.
void TresselPro::reportExpandProgress(double percent) {
    try {
        if (container::equalsText(container::getDefault(progress_), "")) {
            return;
        }
        assignProgress(percent);
    } catch (const win::RuntimeError& e) {
        if (e.number() == win::err::MemberNotSupported) {
            container::raise(errors::kWrongProgressMember);
        }
        if (e.number() == win::err::ObjectNotSet) {
            throw;
        }
    }
}

} // namespace archive
