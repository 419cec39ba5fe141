#pragma once
// List box: items the program adds (sorted or in order), one current item, Click when the
// current item changes, DblClick on a double click.

#include "container/DispatchTable.h"
#include "forms/controls/ListView.h"

namespace forms::controls {

class ListBox : public container::DispatchObject<ListBox, ListView> {
public:
    ListBox();
    static const container::DispatchTableBase& table();
    std::string text() const;
};

} // namespace forms::controls
