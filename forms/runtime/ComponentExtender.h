#pragma once
// What the Controls collection holds for a component: the site's own members (Name, Index,
// Left, Top, Width, Height, Visible, Tag, Container, Parent, hWnd) over the component's, whose
// members pass through unchanged. The merged type information gives the site's members ids
// above the component's own range so both can be told apart.

#include "container/Dispatch.h"

namespace forms {

class ComponentSite;

class ComponentExtender : public container::Dispatch {
public:
    explicit ComponentExtender(ComponentSite& site);
    const container::TypeInfo& typeInfo() const override { return info_; }
    container::Variant invoke(container::DispId id, container::InvokeKind kind,
                              std::span<container::Variant> args) override;

    // The site's members start here.
    static constexpr container::DispId kFirstExtenderId = 0x40000000;

private:
    container::Variant invokeOwn(container::DispId id, container::InvokeKind kind,
                                 std::span<container::Variant> args);

    ComponentSite& site_;
    container::TypeInfo info_;
};

} // namespace forms
