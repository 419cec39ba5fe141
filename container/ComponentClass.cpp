/*
 * Holds the parts of a component declaration that do not depend on the component's type: the
 * registration bits, the access checks made before a getter or setter runs, and the handling of a
 * saved value that could not be loaded.
 */
#include "container/ComponentClass.h"

#include "platform/kernel/RuntimeError.h"

namespace container {

// Every class gets the first five bits, 0x20191 together; invisibleAtRunTime alone makes that
// 0x20591.
uint32_t miscStatusOf(const ClassSettings& settings) {
    uint32_t bits = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                    OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
    if (settings.invisibleAtRunTime) {
        bits |= OLEMISC_INVISIBLEATRUNTIME;
    }
    if (settings.controlContainer) {
        bits |= OLEMISC_SIMPLEFRAME;
    }
    if (settings.alignable) {
        bits |= OLEMISC_ALIGNABLE;
    }
    return bits;
}

void checkRead(const Control& control, const Access& access) {
    const int32_t refused = control.userMode() ? access.readAtRun : access.readAtDesign;
    if (refused != 0) {
        throw win::RuntimeError(refused);
    }
}

void checkWrite(const Control& control, const Access& access) {
    const int32_t refused = control.userMode() ? access.writeAtRun : access.writeAtDesign;
    if (refused != 0) {
        throw win::RuntimeError(refused);
    }
}

namespace {

std::string savedText(const Variant& saved) {
    if (saved.isObject()) {
        return "(object)";
    }
    // Some values have no text form and raise here; the type name stands in, so that reporting one
    // bad value does not abort the load.
    try {
        return saved.toString();
    } catch (const win::RuntimeError&) {
        return "(" + std::string(varTypeName(saved.type())) + ")";
    }
}

} // namespace

void refuseSavedValue(Control& control, std::string_view name, const Variant& saved,
                      const win::RuntimeError& error) {
    LoadWarning warning;
    warning.property = std::string(name);
    warning.savedText = savedText(saved);
    warning.number = error.number();
    warning.description = error.description();
    // Kept under the property's name so that writeProperties can put the original back; an
    // accepted write through the property's setter drops it.
    control.keepRefusedValue(name, saved);
    control.reportLoadWarning(warning);
}

} // namespace container
